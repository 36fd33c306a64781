/*
 * Stores an attribute's text and announces its changes. set_value stores formatted text,
 * keep_as_written stores it raw and sets _kept_as_written, and set_value_as_written chooses
 * between them. Both paths store first, then call _sync, then _announce_change, so listeners meet
 * a rebuilt view.
 */
#include "model/attribute.h"

#include "model/formatter.h"
#include "model/number_parser.h"
#include "model/xml_chars.h"

namespace skivra {

Attribute::Attribute(std::string new_name) : name(std::move(new_name)) {}

void Attribute::set_value(std::string_view new_value) { _set_value_base(new_value); }

void Attribute::_set_value_base(std::string_view new_value) {
  // Text kept as written may not be in formatted form, so setting the same text again must still
  // go through format.
  if (new_value == _value && !_kept_as_written) return;
  std::string proposed = format(new_value);
  // Cleared before the comparison: if formatting changes nothing, the value becomes an ordinary
  // one without an announcement.
  _kept_as_written = false;
  if (proposed == _value) return;
  _value = std::move(proposed);
  _sync();
  _announce_change();
}

std::string Attribute::format(std::string_view text) const { return _format(text, Formatters::editor()); }

std::string Attribute::get_export_value() const {
  if (_stored_is_export_form()) return _value;
  return _format(_value, Formatters::export_formatter());
}

// The view points into _value or storage and is valid only until that string changes.
std::string_view Attribute::get_export_view(std::string& storage) const {
  if (_stored_is_export_form()) return _value;
  storage = _format(_value, Formatters::export_formatter());
  return storage;
}

void Attribute::set_value_as_written(std::string_view value, std::string_view written) {
  // Plain text, ids and references hold XML text: references are part of what they say.
  const AttributeType type = get_type();
  if (type == AttributeType::UNKNOWN || type == AttributeType::ID || type == AttributeType::HREF) {
    if (_keeps_meaning(written)) {
      set_value(written);
    } else {
      keep_as_written(written);
    }
  } else if (!_keeps_meaning(value) || !_set_value_unless_lost(value)) {
    keep_as_written(written);
  }
}

bool Attribute::_set_value_unless_lost(std::string_view value) {
  if (NumberParser::has_number_lost_in_writing(value)) return false;
  set_value(value);
  return true;
}

void Attribute::keep_as_written(std::string_view text) {
  // Equal text that is not yet marked still goes on, so that the flag gets set.
  if (text == _value && _kept_as_written) return;
  _value = std::string(text);
  _kept_as_written = true;
  _sync();
  _announce_change();
}

Attribute::NameValidityLevel Attribute::get_name_validity(std::string_view id) {
  // The scan goes on after a bad name character, since later whitespace still lowers the result to
  // INVALID. An empty id gives VALID.
  NameValidityLevel result = NameValidityLevel::VALID;
  size_t i = 0;
  while (i < id.size()) {
    char32_t c = xml_chars::next_code_point(id, i);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return NameValidityLevel::INVALID;
    if (!xml_chars::is_name_code_point(c)) result = NameValidityLevel::INVALID_XML_NAMETOKEN;
  }
  return result;
}

}  // namespace skivra
