/*
 * Translates key events between Qt and the program's bindings in both directions. Incoming events
 * become a binding first, to which to_input_event adds press, release or auto-repeat; a key that
 * yields no binding yields no input event either. The way back builds a Qt event from the
 * binding's key, modifiers and character.
 */
#include "gui/frame/key_event_adapter.h"

namespace skivra {

std::optional<KeyBinding> KeyEventAdapter::to_key_binding(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  if (mods & Qt::MetaModifier) return std::nullopt;
  int key = event.key();
  bool shift = mods & Qt::ShiftModifier;
  // Qt reports Shift+Tab as a key of its own. It is turned back into Tab with Shift, so a binding
  // made from those two matches it.
  if (key == Qt::Key_Backtab) {
    key = Qt::Key_Tab;
    shift = true;
  }
  if (key == 0 || key == Qt::Key_unknown) return std::nullopt;
  KeyBinding binding(static_cast<Key>(static_cast<std::uint32_t>(key) & key_mask::CODE), shift,
                     (mods & Qt::AltModifier) != 0, (mods & Qt::ControlModifier) != 0);
  const QList<uint> chars = event.text().toUcs4();
  // Control characters are not typed text: Ctrl+C may arrive with the text 0x03, and the binding
  // then has its key and modifier but no character. Decoding to UCS-4 keeps a character outside
  // the basic plane whole instead of as half a surrogate pair.
  if (!chars.isEmpty() && chars.front() >= 0x20 && chars.front() != 0x7f) binding.unicode = chars.front();
  return binding;
}

std::optional<InputEvent> KeyEventAdapter::to_input_event(const QKeyEvent& event) {
  auto binding = to_key_binding(event);
  if (!binding) return std::nullopt;
  if (event.type() == QEvent::KeyRelease) return InputEvent::key_release(*binding);
  return InputEvent::key_press(*binding, event.isAutoRepeat());
}

Qt::KeyboardModifiers KeyEventAdapter::to_modifiers(const KeyBinding& binding) {
  Qt::KeyboardModifiers mods;
  if (binding.shift) mods |= Qt::ShiftModifier;
  if (binding.alt) mods |= Qt::AltModifier;
  if (binding.command_or_control) mods |= Qt::ControlModifier;
  return mods;
}

std::unique_ptr<QKeyEvent> KeyEventAdapter::to_qt_event(const KeyBinding& binding, bool pressed) {
  // Only a binding that carries its character types it; an injected shortcut types nothing.
  QString text;
  if (binding.unicode != 0) {
    const char32_t c = binding.unicode;
    text = QString::fromUcs4(&c, 1);
  }
  return std::make_unique<QKeyEvent>(pressed ? QEvent::KeyPress : QEvent::KeyRelease,
                                     static_cast<int>(binding.key), to_modifiers(binding), text);
}

}  // namespace skivra
