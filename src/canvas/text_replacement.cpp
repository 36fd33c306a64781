#include "canvas/text_replacement.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace skivra {

namespace {

bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whole blocks are compared with memcmp, which is far quicker than unit by unit.
constexpr std::size_t BLOCK = 256;

std::size_t common_prefix(const char16_t* a, const char16_t* b, std::size_t n) {
  std::size_t i = 0;
  while (i + BLOCK <= n && std::memcmp(a + i, b + i, BLOCK * sizeof(char16_t)) == 0) i += BLOCK;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The common length at the ends of a and b, which both hold n more units before their ends.
std::size_t common_suffix(const char16_t* a_end, const char16_t* b_end, std::size_t n) {
  std::size_t i = 0;
  while (i + BLOCK <= n && std::memcmp(a_end - i - BLOCK, b_end - i - BLOCK, BLOCK * sizeof(char16_t)) == 0)
    i += BLOCK;
  while (i < n && a_end[-1 - static_cast<std::ptrdiff_t>(i)] == b_end[-1 - static_cast<std::ptrdiff_t>(i)]) ++i;
  return i;
}

}  // namespace

TextReplacement TextReplacement::between(std::u16string_view old_text, std::u16string_view new_text) {
  const std::size_t shorter = std::min(old_text.size(), new_text.size());
  std::size_t prefix = common_prefix(old_text.data(), new_text.data(), shorter);
  if (prefix == old_text.size() && prefix == new_text.size()) return {prefix, 0, 0};
  // A prefix that ends between the halves of a pair gives the high half back.
  if (prefix > 0 && ((prefix < old_text.size() && is_low_surrogate(old_text[prefix])) ||
                     (prefix < new_text.size() && is_low_surrogate(new_text[prefix]))))
    --prefix;
  const std::size_t limit = shorter - prefix;
  std::size_t suffix =
      common_suffix(old_text.data() + old_text.size(), new_text.data() + new_text.size(), limit);
  // The kept suffix starts at a whole character.
  if (suffix > 0 && is_low_surrogate(old_text[old_text.size() - suffix])) --suffix;
  return {prefix, old_text.size() - prefix - suffix, new_text.size() - prefix - suffix};
}

}  // namespace skivra
