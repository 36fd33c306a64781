/*
 * Folds repeated `changed` signals into one `changed_deferred`: each queues a call, but the first
 * to run clears the pending flag and the rest do nothing.
 */
#include "model/config_resource.h"

#include "base/frame_loop.h"

namespace skivra {

ConfigResource::~ConfigResource() {
  if (_self) *_self = nullptr;
}

void ConfigResource::_connect_deferred() {
  if (_connected) return;
  _connected = true;
  _self = std::make_shared<ConfigResource*>(this);
  changed.connect(sigc::mem_fun(*this, &ConfigResource::_queue_deferred));
}

void ConfigResource::_queue_deferred() {
  _pending = true;
  std::weak_ptr<ConfigResource*> weak = _self;
  frame_loop().call_deferred([weak] {
    if (auto p = weak.lock(); p && *p) (*p)->emit_changed_deferred();
  });
}

void ConfigResource::emit_changed_deferred() {
  if (!_pending) return;
  // Cleared before emitting, so changes made by handlers are announced later.
  _pending = false;
  changed_deferred.emit();
}

}  // namespace skivra
