#pragma once
#include <sigc++/signal.h>
#include <sigc++/trackable.h>

#include <memory>

namespace skivra {

// Base of every persisted record. `changed` is raised at once on each field change;
// `changed_deferred` at most once per frame, at its end, after all of them.
class ConfigResource : public sigc::trackable {
public:
  ConfigResource(const ConfigResource&) = delete;
  ConfigResource& operator=(const ConfigResource&) = delete;
  virtual ~ConfigResource();

  sigc::signal<void()> changed;
  sigc::signal<void()> changed_deferred;

  void emit_changed_deferred();

protected:
  ConfigResource() = default;
  // Connects `changed` to the end-of-frame notification. Derived records call it last in
  // their constructor, so the values they are made with raise no `changed_deferred`.
  void _connect_deferred();

private:
  void _queue_deferred();
  bool _pending = false;
  bool _connected = false;
  // Shared with queued calls so that a call that outlives the record does nothing.
  std::shared_ptr<ConfigResource*> _self;
};

}  // namespace skivra
