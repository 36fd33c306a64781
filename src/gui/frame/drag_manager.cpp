/*
 * Runs drags inside one window from the mouse events of registered source widgets. A left press is
 * remembered, and motion beyond a threshold asks the source's provider for data and begins the
 * drag. Further motion moves the preview and looks up the target under the pointer, and the
 * release offers the data to that target. Every ending passes through one method that clears the
 * state, frees the preview and emits the outcome.
 */
#include "gui/frame/drag_manager.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>

#include <cmath>

#include "base/frame_loop.h"
#include "gui/frame/ui_scale.h"

namespace skivra {

DragManager::DragManager(QWidget* window, QObject* parent) : QObject(parent), _window(window) {}

DragManager::~DragManager() {
  for (const auto& [source, provider] : _sources) source->removeEventFilter(this);
  // Deleted directly, not through the frame loop as during normal running.
  delete _preview.data();
}

void DragManager::add_source(QWidget* source, DataProvider provider) {
  if (!source) return;
  // Adding a known source only swaps its provider; a second connection would run the cleanup
  // twice.
  const bool known = _sources.contains(source);
  _sources[source] = std::move(provider);
  if (known) return;
  source->installEventFilter(this);
  connect(source, &QObject::destroyed, this, [this, source] {
    // The widget is already being destroyed, so its pointer serves only as a key and for
    // comparison.
    _sources.erase(source);
    // A widget emits this before its pointers clear, so compare with it too.
    if (_press && (!_press->source || _press->source == source)) _press.reset();
    if (_dragging && (!_source || _source == source)) cancel();
  });
}

void DragManager::remove_source(QWidget* source) {
  if (_sources.erase(source) == 0) return;
  source->removeEventFilter(this);
  disconnect(source, &QObject::destroyed, this, nullptr);
  if (_press && _press->source == source) _press.reset();
  if (_dragging && _source == source) cancel();
}

void DragManager::add_target(QWidget* target, Target hooks) {
  if (!target) return;
  const bool known = _targets.contains(target);
  _targets[target] = std::move(hooks);
  if (known) return;
  connect(target, &QObject::destroyed, this, [this, target] {
    _targets.erase(target);
    // The hooks were erased with the target, so its leave hook is not called.
    if (_hovered == target) _hovered = nullptr;
  });
}

void DragManager::remove_target(QWidget* target) {
  if (_targets.erase(target) == 0) return;
  disconnect(target, &QObject::destroyed, this, nullptr);
  if (_hovered == target) _hovered = nullptr;
}

void DragManager::set_drag_preview(QWidget* preview) {
  // Setting the same preview again must not go on, as the next step would free it.
  if (preview == _preview) return;
  _free_preview();
  if (!preview) return;
  _preview = preview;
  if (_window) preview->setParent(_window);
  // The preview lies under the pointer, and without this the search for a target would find it
  // instead of the widget below.
  preview->setAttribute(Qt::WA_TransparentForMouseEvents);
  preview->adjustSize();
  if (_dragging) {
    preview->show();
    preview->raise();
  } else {
    preview->hide();
  }
}

void DragManager::force_drag(QWidget* source, DragData data, QWidget* preview) {
  // The old drag has to end before the new preview is set, because ending a drag frees the current
  // preview.
  if (_dragging) cancel();
  if (preview) set_drag_preview(preview);
  // Motion and release are followed through the source's event filter, so the source must have
  // been added for the drag to move and drop.
  _begin(source, std::move(data), QCursor::pos());
}

void DragManager::cancel() {
  if (_dragging) _end(false);
  // A waiting press is dropped too, or the next motion could start a drag from it.
  _press.reset();
}

bool DragManager::eventFilter(QObject* watched, QEvent* event) {
  auto* source = qobject_cast<QWidget*>(watched);
  if (!source || !_sources.contains(source)) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || _dragging) return false;
      const QPoint global = mouse->globalPosition().toPoint();
      _press = Press{source, source->mapFromGlobal(global), global};
      // The press is only noted, not consumed, so the source still reacts to it as usual.
      return false;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint global = mouse->globalPosition().toPoint();
      if (_dragging) {
        if (_source != source) return false;
        _move(global);
        return true;
      }
      if (!_press || _press->source != source || !(mouse->buttons() & Qt::LeftButton)) return false;
      const QPoint delta = global - _press->global;
      // The distance is measured in a straight line: a move of 3 across and 4 down counts as 5,
      // and starts a drag only if the scaled threshold is less than that.
      if (std::hypot(delta.x(), delta.y()) <= ui(DRAG_THRESHOLD)) return false;
      // One attempt per press: a source with nothing to drag here gets its motion as usual.
      const Press press = *_press;
      _press.reset();
      // The provider gets the point of the press, not the present one, so the drag takes what the
      // user first grabbed.
      std::optional<DragData> data = _sources[source](press.local);
      // The provider may have destroyed the source, so its pointer is checked again after the
      // call.
      if (!data || !press.source) return false;
      _begin(source, std::move(*data), global);
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      _press.reset();
      if (!_dragging || _source != source) return false;
      _release(mouse->globalPosition().toPoint());
      return true;
    }
    default:
      return false;
  }
}

void DragManager::_begin(QWidget* source, DragData data, QPoint global) {
  _dragging = true;
  _data = std::move(data);
  _source = source;
  _press.reset();
  if (_preview) {
    _preview->show();
    _preview->raise();
  }
  Q_EMIT drag_began();
  // A receiver of the signal may have cancelled the drag. Otherwise the first move is made at
  // once, so preview and hover are right before the mouse moves again.
  if (_dragging) _move(global);
}

void DragManager::_move(QPoint global) {
  _place_preview(global);
  QWidget* target = _target_at(global);
  if (target) {
    const Target& hooks = _targets[target];
    // A target without a can_drop hook refuses everything, and a refusing target does not count as
    // hovered.
    if (!hooks.can_drop || !hooks.can_drop(target->mapFromGlobal(global), _data)) target = nullptr;
  }
  _set_hovered(target);
}

void DragManager::_release(QPoint global) {
  bool dropped = false;
  if (QWidget* target = _target_at(global)) {
    // Copies: a drop may remove the target or its hooks.
    const Target hooks = _targets[target];
    const QPoint pos = target->mapFromGlobal(global);
    if (hooks.can_drop && hooks.can_drop(pos, _data)) {
      // The drop hook may cancel the drag, which clears the stored data, so it works on a copy.
      const DragData data = _data;
      if (hooks.drop) hooks.drop(pos, data);
      dropped = true;
    }
  }
  // If the hook has already ended the drag, it must not be ended a second time.
  if (_dragging) _end(dropped);
}

void DragManager::_end(bool dropped) {
  // The hovered target gets its leave call first, while the drag still counts as running; the flag
  // and the result are set before the signal goes out, so receivers see a finished drag.
  _set_hovered(nullptr);
  _dragging = false;
  _last_successful = dropped;
  _source = nullptr;
  _free_preview();
  Q_EMIT drag_ended(dropped);
  _data = {};
}

QWidget* DragManager::_target_at(QPoint global) const {
  if (!_window) return nullptr;
  const QPoint local = _window->mapFromGlobal(global);
  if (!_window->rect().contains(local)) return nullptr;
  QWidget* w = _window->childAt(local);
  if (!w) w = _window;
  // Climbs from the deepest widget under the pointer to the window, and the nearest registered one
  // wins: over a label in a registered row of a registered list, the row is returned. If that row
  // refuses the data, the list is not tried.
  for (; w; w = w->parentWidget()) {
    if (_targets.contains(w)) return w;
    if (w == _window) break;
  }
  return nullptr;
}

void DragManager::_set_hovered(QWidget* target) {
  if (_hovered == target) return;
  QPointer<QWidget> previous = _hovered;
  // Updated before the leave hook runs, so a hook that asks for the hovered target sees the new
  // one.
  _hovered = target;
  if (previous) {
    auto it = _targets.find(previous.data());
    if (it != _targets.end() && it->second.leave) it->second.leave();
  }
}

void DragManager::_place_preview(QPoint global) {
  if (!_preview || !_window) return;
  _preview->move(_window->mapFromGlobal(global));
  _preview->raise();
}

void DragManager::_free_preview() {
  if (!_preview) return;
  QPointer<QWidget> doomed = _preview;
  _preview = nullptr;
  doomed->hide();
  // The preview is hidden now but deleted later, outside the current event; the guarded pointer
  // covers the case that its parent window deletes it first.
  frame_loop().call_deferred([doomed] { delete doomed.data(); });
}

}  // namespace skivra
