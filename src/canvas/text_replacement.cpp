#include "canvas/text_replacement.h"

#include <algorithm>
#include <cstddef>

#include "base/common_ends.h"

namespace skivra {

namespace {

bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

TextReplacement TextReplacement::between(std::u16string_view old_text, std::u16string_view new_text) {
  const std::size_t shorter = std::min(old_text.size(), new_text.size());
  std::size_t prefix = common_ends::prefix(old_text.data(), new_text.data(), shorter);
  if (prefix == old_text.size() && prefix == new_text.size()) return {prefix, 0, 0};
  // A prefix that ends between the halves of a pair gives the high half back.
  if (prefix > 0 && ((prefix < old_text.size() && is_low_surrogate(old_text[prefix])) ||
                     (prefix < new_text.size() && is_low_surrogate(new_text[prefix]))))
    --prefix;
  const std::size_t limit = shorter - prefix;
  std::size_t suffix =
      common_ends::suffix(old_text.data() + old_text.size(), new_text.data() + new_text.size(), limit);
  // The kept suffix starts at a whole character.
  if (suffix > 0 && is_low_surrogate(old_text[old_text.size() - suffix])) --suffix;
  return {prefix, old_text.size() - prefix - suffix, new_text.size() - prefix - suffix};
}

}  // namespace skivra
