#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace skivra {

// One replacement that turns a text into another, the longest common prefix and suffix kept:
// what a history step stores instead of the two whole texts. Works on bytes; applying it and
// reverting it give back the exact texts.
struct TextChange {
  std::size_t start = 0;
  std::string removed;
  std::string inserted;

  static TextChange between(std::string_view old_text, std::string_view new_text);
  // Turns the old text into the new one, in place.
  void apply(std::string& text) const;
  // Turns the new text back into the old one, in place.
  void revert(std::string& text) const;
  // The bytes the change holds.
  std::size_t memory_size() const { return sizeof(TextChange) + removed.size() + inserted.size(); }
};

}  // namespace skivra
