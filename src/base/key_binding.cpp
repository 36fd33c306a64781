/*
 * Converts key bindings to text and back, and compares them loosely. to_text puts modifier
 * prefixes before the result of key_name; from_text strips such prefixes and gives the remainder
 * to key_from_name. Both directions share the table of named keys, then fall back on function key
 * numbers and single characters. Letter case is folded for ASCII only.
 */
#include "base/key_binding.h"

#include <array>
#include <cstdio>
#include <utility>

#include "base/platform.h"
#include "base/utils.h"

namespace skivra {

namespace {

struct NamedKey {
  Key key;
  const char* name;
};

// The first entry that fits wins in both directions. The names are also what from_text accepts, so
// renaming one makes text written with the old name unreadable unless key_from_name gets an alias
// for it.
constexpr std::array<NamedKey, 28> NAMED_KEYS{{
    {Key::Space, "Space"},       {Key::Escape, "Escape"},     {Key::Tab, "Tab"},
    {Key::Backtab, "Backtab"},   {Key::Backspace, "Backspace"}, {Key::Return, "Return"},
    {Key::Enter, "Enter"},       {Key::Insert, "Insert"},     {Key::Delete, "Delete"},
    {Key::Pause, "Pause"},       {Key::Print, "Print"},       {Key::SysReq, "SysReq"},
    {Key::Clear, "Clear"},       {Key::Home, "Home"},         {Key::End, "End"},
    {Key::Left, "Left"},         {Key::Up, "Up"},             {Key::Right, "Right"},
    {Key::Down, "Down"},         {Key::PageUp, "PageUp"},     {Key::PageDown, "PageDown"},
    {Key::Shift, "Shift"},       {Key::Control, "Ctrl"},      {Key::Meta, "Meta"},
    {Key::Alt, "Alt"},           {Key::CapsLock, "CapsLock"}, {Key::NumLock, "NumLock"},
    {Key::Menu, "Menu"},
}};

constexpr std::uint32_t F1_CODE = static_cast<std::uint32_t>(Key::F1);
// The last code of the function key range, F1 + 34. Key names them only up to F24; the higher ones
// exist as cast values.
constexpr std::uint32_t F35_CODE = 0x01000052;

// Decodes one UTF-8 scalar that fills the whole text; 0 when the text is anything else.
char32_t decode_single_utf8(std::string_view s) {
  if (s.empty()) return 0;
  auto b0 = static_cast<unsigned char>(s[0]);
  // The leading bits of the first byte give the sequence length; 0 marks a continuation byte or an
  // invalid start.
  std::size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  if (len == 0 || s.size() != len) return 0;
  char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1f) : len == 3 ? (b0 & 0x0f) : (b0 & 0x07);
  for (std::size_t i = 1; i < len; ++i) {
    auto b = static_cast<unsigned char>(s[i]);
    // Each following byte has to start with the bits 10 and adds six bits: C3 A9 gives 3, then (3
    // << 6) | 0x29 = 0xE9.
    if ((b >> 6) != 2) return 0;
    c = (c << 6) | (b & 0x3f);
  }
  // Smallest value that needs each length, indexed by length. Anything below it is an overlong
  // encoding and is refused, as are surrogates and values above 0x10FFFF.
  constexpr char32_t min_for_len[5] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < min_for_len[len] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return 0;
  return c;
}

// Only a to z are folded; bytes of non-ASCII characters have to be equal.
bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::optional<Key> key_from_name(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (const auto& k : NAMED_KEYS)
    if (iequals(name, k.name)) return k.key;
  // Extra spellings that are read but not written; key_name gives the names from the table.
  if (iequals(name, "Esc")) return Key::Escape;
  if (iequals(name, "Del")) return Key::Delete;
  if (iequals(name, "Control")) return Key::Control;
  // A lone "F" is too short for this branch and is read as the letter key below.
  if ((name[0] == 'F' || name[0] == 'f') && name.size() >= 2 && name.size() <= 3) {
    int n = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return std::nullopt;
      n = n * 10 + (name[i] - '0');
    }
    // "F35" gives n = 35 and lands exactly on F35_CODE; "F0" and "F36" name no key.
    if (n >= 1 && F1_CODE + static_cast<std::uint32_t>(n - 1) <= F35_CODE)
      return static_cast<Key>(F1_CODE + static_cast<std::uint32_t>(n - 1));
    return std::nullopt;
  }
  char32_t c = decode_single_utf8(name);
  // Covers the decoder's 0 for a failure as well as control characters and a literal space, which
  // is written as "Space".
  if (c <= 0x20) return std::nullopt;
  // Key codes use the upper-case letter, so "z" and "Z" give the same key.
  if (c >= 'a' && c <= 'z') c -= 32;
  return static_cast<Key>(c);
}

}  // namespace

std::string key_name(Key key) {
  auto code = static_cast<std::uint32_t>(key);
  if (key == Key::None) return "";
  // The table comes before the character case, so that a space gets its name instead of a blank.
  for (const auto& k : NAMED_KEYS)
    if (k.key == key) return k.name;
  if (code >= F1_CODE && code <= F35_CODE) return "F" + std::to_string(code - F1_CODE + 1);
  // Codes that are printable Unicode values become the character itself; surrogates and DEL are
  // left to the hexadecimal form.
  if (code > 0x20 && code < 0x110000 && !(code >= 0xd800 && code <= 0xdfff) && code != 0x7f) {
    std::string out;
    Utils::append_utf8(out, static_cast<char32_t>(code));
    return out;
  }
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%x", static_cast<unsigned>(code));
  return buf;
}

bool KeyBinding::matches_inexact(const KeyBinding& other) const {
  // The mask compares the bare key codes without modifier bits.
  if ((static_cast<std::uint32_t>(key) & key_mask::CODE) != (static_cast<std::uint32_t>(other.key) & key_mask::CODE))
    return false;
  // One-sided: Ctrl+Z accepts Ctrl+Shift+Z, but Ctrl+Shift+Z does not accept Ctrl+Z.
  return (!shift || other.shift) && (!alt || other.alt) && (!command_or_control || other.command_or_control);
}

std::string KeyBinding::to_text() const { return to_text(Platform::is_macos()); }

std::string KeyBinding::to_text(bool macos) const {
  // Without a key the modifier flags are dropped too, so no text such as "Ctrl+" is produced.
  if (key == Key::None) return "";
  std::string out;
  if (command_or_control) out += macos ? "Cmd+" : "Ctrl+";
  if (alt) out += macos ? "Option+" : "Alt+";
  if (shift) out += "Shift+";
  out += key_name(key);
  return out;
}

std::optional<KeyBinding> KeyBinding::from_text(std::string_view text) {
  KeyBinding b;
  // The number selects the flag to set: 0 command or control, 1 Alt, 2 Shift. 3 is Meta, for which
  // KeyBinding has no flag.
  static constexpr std::array<std::pair<std::string_view, int>, 8> MODS{{
      {"Ctrl+", 0}, {"Control+", 0}, {"Cmd+", 0}, {"Command+", 0},
      {"Alt+", 1}, {"Option+", 1}, {"Shift+", 2}, {"Meta+", 3},
  }};
  bool found = true;
  // Takes one prefix per pass and starts again, so modifiers may come in any order: "Shift+Ctrl+Z"
  // loses "Shift+", then "Ctrl+", and leaves "Z".
  while (found) {
    found = false;
    for (const auto& [prefix, which] : MODS) {
      // "Ctrl++" keeps the last "+" as the key.
      if (text.size() > prefix.size() && iequals(text.substr(0, prefix.size()), prefix)) {
        // Rejects the whole text, since dropping Meta would yield a different shortcut.
        if (which == 3) return std::nullopt;
        (which == 0 ? b.command_or_control : which == 1 ? b.alt : b.shift) = true;
        text.remove_prefix(prefix.size());
        found = true;
        break;
      }
    }
  }
  // A prefix with nothing after it was not stripped above, so "Ctrl+" arrives here whole and names
  // no key.
  auto key = key_from_name(text);
  if (!key) return std::nullopt;
  b.key = *key;
  return b;
}

}  // namespace skivra
