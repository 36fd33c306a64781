#pragma once
#include <QKeyEvent>

#include <memory>
#include <optional>

#include "base/key_binding.h"

namespace skivra {

// Converts between Qt's key events and the program's key bindings and input events.
class KeyEventAdapter {
public:
  KeyEventAdapter() = delete;

  // The key event as an input event; nothing for a key held with the Meta modifier (the
  // Super key; Control on macOS), which no binding can name.
  static std::optional<InputEvent> to_input_event(const QKeyEvent& event);
  static std::optional<KeyBinding> to_key_binding(const QKeyEvent& event);

  static Qt::KeyboardModifiers to_modifiers(const KeyBinding& binding);
  // A Qt key event for the binding, as a press or a release.
  static std::unique_ptr<QKeyEvent> to_qt_event(const KeyBinding& binding, bool pressed);
};

}  // namespace skivra
