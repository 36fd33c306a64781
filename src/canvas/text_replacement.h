#pragma once
#include <cstddef>
#include <string_view>

namespace skivra {

// The one replacement that turns a text into another with the longest common prefix and
// suffix kept, in UTF-16 units (as Qt's text documents count), never splitting a surrogate
// pair.
struct TextReplacement {
  std::size_t start = 0;
  std::size_t removed = 0;
  std::size_t inserted = 0;

  bool is_empty() const { return removed == 0 && inserted == 0; }
  friend bool operator==(const TextReplacement&, const TextReplacement&) = default;

  static TextReplacement between(std::u16string_view old_text, std::u16string_view new_text);
};

}  // namespace skivra
