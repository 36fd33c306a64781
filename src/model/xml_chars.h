#pragma once
// Character classes of XML text. The byte tests treat bytes of 0x80 and above as parts of
// non-ASCII characters; the code point tests decide those exactly.
#include <cstddef>
#include <string_view>

namespace skivra::xml_chars {

inline bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

inline bool is_name_start(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}

inline bool is_name_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  return is_name_start(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}

inline bool is_all_space(std::string_view s) {
  for (char c : s) {
    if (!is_space(c)) return false;
  }
  return true;
}

// What next_code_point gives for bytes that are no valid UTF-8.
inline constexpr char32_t INVALID_CODE_POINT = 0xFFFFFFFF;

// Decodes the UTF-8 sequence at i and advances past it. Malformed, overlong and truncated
// sequences, surrogates and code points past U+10FFFF give INVALID_CODE_POINT and advance by
// one byte.
char32_t next_code_point(std::string_view s, std::size_t& i);

// The characters XML allows in a document (tab, line feed, carriage return and everything
// from U+0020 but surrogates, U+FFFE and U+FFFF).
bool is_char(char32_t c);
bool is_name_start_code_point(char32_t c);
bool is_name_code_point(char32_t c);
// Whether the UTF-8 text is one XML name.
bool is_name(std::string_view s);
// The offset of the first byte that does not belong to an allowed character; npos when
// every character is allowed.
std::size_t find_invalid_char(std::string_view s);

}  // namespace skivra::xml_chars
