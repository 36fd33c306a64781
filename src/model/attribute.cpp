#include "model/attribute.h"

#include "model/formatter.h"

namespace skivra {

Attribute::Attribute(std::string new_name) : name(std::move(new_name)) {}

void Attribute::set_value(std::string_view new_value) { _set_value_base(new_value); }

void Attribute::_set_value_base(std::string_view new_value) {
  if (new_value == _value && !_kept_as_written) return;
  std::string proposed = format(new_value);
  _kept_as_written = false;
  if (proposed == _value) return;
  _value = std::move(proposed);
  _sync();
  value_changed.emit();
}

std::string Attribute::format(std::string_view text) const { return _format(text, Formatters::editor()); }

std::string Attribute::get_export_value() const {
  if (_kept_as_written) return _value;
  return _format(_value, Formatters::export_formatter());
}

void Attribute::set_value_as_written(std::string_view text) {
  if (_keeps_meaning(text)) {
    set_value(text);
    return;
  }
  if (text == _value && _kept_as_written) return;
  _value = std::string(text);
  _kept_as_written = true;
  _sync();
  value_changed.emit();
}

namespace {
// Decodes one UTF-8 code point at i and advances past it; malformed bytes give 0xFFFFFFFF.
char32_t next_code_point(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0) return 0xFFFFFFFF;
  char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) >> 6) != 0x2) return 0xFFFFFFFF;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

bool is_name_char(char32_t c) {
  if (c == ':' || c == '_' || c == '-' || c == '.') return true;
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
         (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}
}  // namespace

Attribute::NameValidityLevel Attribute::get_name_validity(std::string_view id) {
  NameValidityLevel result = NameValidityLevel::VALID;
  size_t i = 0;
  while (i < id.size()) {
    char32_t c = next_code_point(id, i);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return NameValidityLevel::INVALID;
    if (!is_name_char(c)) result = NameValidityLevel::INVALID_XML_NAMETOKEN;
  }
  return result;
}

}  // namespace skivra
