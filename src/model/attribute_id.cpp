/*
 * Decides which texts may serve as ids. get_validity refuses what is_markup_safe rejects and
 * leaves the rest to the base class's name check; set_value and _keeps_meaning accept any level
 * but INVALID.
 */
#include "model/attribute_id.h"

namespace skivra {

namespace {
bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_ref_name_start(char c) {
  // Bytes from 0x80 up, as in multi-byte UTF-8 characters, count as name characters. The cast
  // matters because a plain char may be signed and would then be negative.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}
bool is_ref_name_char(char c) { return is_ref_name_start(c) || is_ascii_digit(c) || c == '-' || c == '.'; }

// Length of the reference starting at the "&" at i ("&name;", "&#123;", "&#x1F;"), or 0.
size_t reference_length(std::string_view s, size_t i) {
  size_t j = i + 1;
  if (j < s.size() && s[j] == '#') {
    ++j;
    bool hex = j < s.size() && s[j] == 'x';
    if (hex) ++j;
    size_t digits_start = j;
    while (j < s.size() && (hex ? is_hex_digit(s[j]) : is_ascii_digit(s[j]))) ++j;
    if (j == digits_start) return 0;
  } else {
    if (j >= s.size() || !is_ref_name_start(s[j])) return 0;
    while (j < s.size() && is_ref_name_char(s[j])) ++j;
  }
  // The length counts both "&" and ";": "&#x1F;" at i = 0 leaves j at 5 and gives 6.
  return j < s.size() && s[j] == ';' ? j + 1 - i : 0;
}
}  // namespace

AttributeID::AttributeID(std::string name) : Attribute(std::move(name)) {}

bool AttributeID::is_markup_safe(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"' || c == '\'' || c == '<' || static_cast<unsigned char>(c) < 0x20) return false;
    if (c == '&') {
      size_t len = reference_length(text, i);
      if (len == 0) return false;
      // Stops on the closing ";", which the loop's ++i then steps past.
      i += len - 1;
    }
  }
  return true;
}

Attribute::NameValidityLevel AttributeID::get_validity(std::string_view id) {
  if (id.empty() || id.starts_with('#') || !is_markup_safe(id)) return NameValidityLevel::INVALID;
  return get_name_validity(id);
}

void AttributeID::set_value(std::string_view new_value) {
  _set_value_base(get_validity(new_value) == NameValidityLevel::INVALID ? std::string_view() : new_value);
}

bool AttributeID::_keeps_meaning(std::string_view text) const {
  // Empty text is INVALID as an id but has no meaning to lose, so it is let through first.
  return text.empty() || get_validity(text) != NameValidityLevel::INVALID;
}

}  // namespace skivra
