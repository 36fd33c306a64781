/*
 * Decodes UTF-8 one code point at a time and sorts code points into the classes XML uses for text
 * and names. The name and text checks rest on the decoder, whose error value lies outside every
 * accepted range, so malformed bytes fail them without a separate test.
 */
#include "model/xml_chars.h"

#include <cstdint>
#include <cstring>

namespace skivra::xml_chars {

char32_t next_code_point(std::string_view s, std::size_t& i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The lead byte tells how many bytes follow; a stray continuation byte or 0xF8 and above gives
  // -1.
  const int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return INVALID_CODE_POINT;
  }
  // The mask keeps the lead byte's payload bits. For C3 A9, 0xC3 gives 3, and 3 shifted by 6
  // joined with 0x29 is U+00E9.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b >> 6) != 0x2) {
      // Advancing by one lets the byte that broke the sequence be decoded on its own next.
      ++i;
      return INVALID_CODE_POINT;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return INVALID_CODE_POINT;
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

bool is_char(char32_t c) {
  if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
  return c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool is_name_start_code_point(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool is_name_code_point(char32_t c) {
  if (is_name_start_code_point(c)) return true;
  return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x203F && c <= 0x2040);
}

bool is_name(std::string_view s) {
  std::size_t i = 0;
  bool first = true;
  while (i < s.size()) {
    const char32_t c = next_code_point(s, i);
    if (!(first ? is_name_start_code_point(c) : is_name_code_point(c))) return false;
    first = false;
  }
  // Still true only for empty text, which is no name.
  return !first;
}

std::size_t find_invalid_char(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // Eight printable ASCII bytes at a time: none has its high bit set or lies below 0x20.
    constexpr std::uint64_t ONES = 0x0101010101010101ull, HIGHS = 0x8080808080808080ull;
    while (i + 8 <= s.size()) {
      std::uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      // The subtraction sets the high bit of a byte below 0x20. A borrow may also flag its
      // neighbour, which merely sends the word to the bytewise path, where tabs and line breaks
      // are accepted.
      if (((w | ((w - 0x20 * ONES) & ~w)) & HIGHS) != 0) break;
      i += 8;
    }
    if (i >= s.size()) break;
    const auto b = static_cast<unsigned char>(s[i]);
    if (b >= 0x20 && b < 0x80) {
      ++i;
      continue;
    }
    const std::size_t at = i;
    if (!is_char(next_code_point(s, i))) return at;
  }
  return std::string_view::npos;
}

}  // namespace skivra::xml_chars
