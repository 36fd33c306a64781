#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace skivra {

// Key codes. The values are those of Qt::Key, so the GUI converts by a cast. Printable keys
// are the Unicode value of their unshifted upper-case character; keys not listed here may
// still be held (any Qt::Key value cast to Key).
enum class Key : std::uint32_t {
  None = 0,
  Space = 0x20,
  Exclam = 0x21,
  QuoteDbl = 0x22,
  NumberSign = 0x23,
  Dollar = 0x24,
  Percent = 0x25,
  Ampersand = 0x26,
  Apostrophe = 0x27,
  ParenLeft = 0x28,
  ParenRight = 0x29,
  Asterisk = 0x2a,
  Plus = 0x2b,
  Comma = 0x2c,
  Minus = 0x2d,
  Period = 0x2e,
  Slash = 0x2f,
  Digit0 = 0x30, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Colon = 0x3a,
  Semicolon = 0x3b,
  Less = 0x3c,
  Equal = 0x3d,
  Greater = 0x3e,
  Question = 0x3f,
  At = 0x40,
  A = 0x41, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  BracketLeft = 0x5b,
  Backslash = 0x5c,
  BracketRight = 0x5d,
  AsciiCircum = 0x5e,
  Underscore = 0x5f,
  QuoteLeft = 0x60,
  BraceLeft = 0x7b,
  Bar = 0x7c,
  BraceRight = 0x7d,
  AsciiTilde = 0x7e,

  Escape = 0x01000000,
  Tab = 0x01000001,
  Backtab = 0x01000002,
  Backspace = 0x01000003,
  Return = 0x01000004,
  Enter = 0x01000005,
  Insert = 0x01000006,
  Delete = 0x01000007,
  Pause = 0x01000008,
  Print = 0x01000009,
  SysReq = 0x0100000a,
  Clear = 0x0100000b,
  Home = 0x01000010,
  End = 0x01000011,
  Left = 0x01000012,
  Up = 0x01000013,
  Right = 0x01000014,
  Down = 0x01000015,
  PageUp = 0x01000016,
  PageDown = 0x01000017,
  Shift = 0x01000020,
  Control = 0x01000021,
  Meta = 0x01000022,
  Alt = 0x01000023,
  CapsLock = 0x01000024,
  NumLock = 0x01000025,
  ScrollLock = 0x01000026,
  F1 = 0x01000030, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  F13, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24,
  Menu = 0x01000055,
};

// A key code with its modifiers as one value. The modifier bits are those of
// Qt::KeyboardModifier (Shift, Control, Alt), so the value reads like a QKeyCombination.
using KeyCombination = std::uint32_t;

namespace key_mask {
constexpr KeyCombination SHIFT = 0x02000000;
constexpr KeyCombination COMMAND_OR_CONTROL = 0x04000000;  // Qt::ControlModifier: Command on macOS
constexpr KeyCombination ALT = 0x08000000;
constexpr KeyCombination CODE = 0x01ffffff;
}  // namespace key_mask

// A key binding: a key code with the Shift, Alt and command-or-control flags (Command on
// macOS, Ctrl elsewhere). The character is carried along for display and is not part of the
// combination. The GUI hands Shift+Tab over as Tab with Shift (never as Backtab).
struct KeyBinding {
  Key key = Key::None;
  bool shift = false;
  bool alt = false;
  bool command_or_control = false;
  char32_t unicode = 0;

  constexpr KeyBinding() = default;
  constexpr KeyBinding(Key k, bool shift_ = false, bool alt_ = false, bool cmd_ = false)
      : key(k), shift(shift_), alt(alt_), command_or_control(cmd_) {}

  static constexpr KeyBinding plain(Key k) { return {k}; }
  static constexpr KeyBinding with_shift(Key k) { return {k, true}; }
  static constexpr KeyBinding ctrl(Key k) { return {k, false, false, true}; }
  static constexpr KeyBinding ctrl_shift(Key k) { return {k, true, false, true}; }
  static constexpr KeyBinding ctrl_alt(Key k) { return {k, false, true, true}; }

  bool is_empty() const { return key == Key::None; }

  KeyCombination get_combination() const {
    KeyCombination c = static_cast<KeyCombination>(key) & key_mask::CODE;
    if (shift) c |= key_mask::SHIFT;
    if (alt) c |= key_mask::ALT;
    if (command_or_control) c |= key_mask::COMMAND_OR_CONTROL;
    return c;
  }
  static KeyBinding from_combination(KeyCombination c) {
    return KeyBinding(static_cast<Key>(c & key_mask::CODE), (c & key_mask::SHIFT) != 0, (c & key_mask::ALT) != 0,
                      (c & key_mask::COMMAND_OR_CONTROL) != 0);
  }

  // Same key and modifiers (the shortcut is the same).
  bool matches(const KeyBinding& other) const { return get_combination() == other.get_combination(); }
  // The other has at least this binding's modifiers (inexact matching).
  bool matches_inexact(const KeyBinding& other) const;

  // The combination as text, "Ctrl+Shift+Z" (modifiers in the order Ctrl, Alt, Shift). On
  // macOS the names are "Cmd" and "Option". Empty for Key::None.
  std::string to_text() const;
  std::string to_text(bool macos) const;
  // Reads what to_text writes (either platform's names; case of names ignored). Nothing
  // for text that names no key.
  static std::optional<KeyBinding> from_text(std::string_view text);

  friend bool operator==(const KeyBinding& a, const KeyBinding& b) {
    return a.get_combination() == b.get_combination() && a.unicode == b.unicode;
  }
};

// The name of a key as shown ("Z", "Delete", "F11", "="); "" for Key::None.
std::string key_name(Key key);

// An input event that may trigger actions: a key event, or a synthetic action event that the
// program injects for an action without a usable key binding.
struct InputEvent {
  enum class Kind { KEY, ACTION };
  Kind kind = Kind::KEY;
  bool pressed = true;
  // Key events: the key and modifiers; echo marks a key repeat of a held key.
  KeyBinding binding;
  bool echo = false;
  // Action events: the action's name and, when set, the index of one of its bindings in the
  // action map, which then stands in for the event.
  std::string action;
  int binding_index = -1;

  static InputEvent key_press(const KeyBinding& b, bool echo = false) {
    InputEvent e;
    e.binding = b;
    e.echo = echo;
    return e;
  }
  static InputEvent key_release(const KeyBinding& b) {
    InputEvent e;
    e.binding = b;
    e.pressed = false;
    return e;
  }
  static InputEvent action_event(std::string action_name, bool pressed = true, int index = -1) {
    InputEvent e;
    e.kind = Kind::ACTION;
    e.action = std::move(action_name);
    e.pressed = pressed;
    e.binding_index = index;
    return e;
  }
  bool is_key() const { return kind == Kind::KEY; }
  bool is_action() const { return kind == Kind::ACTION; }
};

}  // namespace skivra
