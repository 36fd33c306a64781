#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/field_value.h"

namespace skivra {

// The value rules of a choice out of a list (Dropdown), without the widget. Values may be of
// any kind a FieldValue holds; typed text is a text value, so a restricted list of other kinds
// takes typed text only through an alias.
class DropdownLogic {
public:
  std::vector<FieldValue> values;           // the choices, in list order
  std::vector<FieldValue> disabled_values;  // shown disabled in the list
  std::map<std::string, FieldValue, std::less<>> aliases;  // typed texts that stand for a value
  bool restricted = true;                   // typed text must be one of `values`
  std::map<FieldValue, std::string> value_text_map;  // shown text per value

  // A value written as text, without value_text_map ("" for none).
  static std::string plain_text(const FieldValue& value);
  // The text shown for a value.
  std::string text_of(const FieldValue& value) const;

  const FieldValue& value() const { return _value; }
  std::string text() const { return text_of(_value); }
  // Stores a different value; true when it changed.
  bool set_value(const FieldValue& new_value);

  bool has_value(const FieldValue& value) const;
  // Typed text with an alias replaced by its value.
  FieldValue resolve(std::string_view text) const;
  // The value a submitted text stands for, or none when it is refused (the value is shown again).
  std::optional<FieldValue> submission(std::string_view text) const;
  // Whether typed text gets the error colour (only a restricted list colours its text).
  bool shows_error(std::string_view text) const;

  struct Entry {
    std::string text;
    FieldValue value;
    bool disabled = false;
  };
  // The list: entries of disabled values and of the current value are disabled.
  std::vector<Entry> entries() const;

private:
  FieldValue _value;
};

}  // namespace skivra
