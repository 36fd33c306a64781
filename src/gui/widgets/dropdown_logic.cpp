/*
 * Turns values into shown text and typed text back into values, and decides which typed texts are
 * accepted. The check while typing and the one on submission both go through resolve and
 * has_value, so they agree on the same text.
 */
#include "gui/widgets/dropdown_logic.h"

#include <algorithm>
#include <charconv>

#include "base/utils.h"

namespace skivra {

std::string DropdownLogic::plain_text(const FieldValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    char buf[24];
    // The longest 64-bit number takes 20 characters with its sign, so the buffer cannot overflow
    // and the result's error code needs no check.
    auto res = std::to_chars(buf, buf + sizeof(buf), *i);
    return std::string(buf, res.ptr);
  }
  if (const auto* d = std::get_if<double>(&value)) {
    std::string t = Utils::num_simple(*d, Utils::MAX_NUMERIC_PRECISION);
    return t == "-0" ? "0" : t;
  }
  return {};
}

std::string DropdownLogic::text_of(const FieldValue& value) const {
  auto it = value_text_map.find(value);
  return it != value_text_map.end() ? it->second : plain_text(value);
}

bool DropdownLogic::set_value(const FieldValue& new_value) {
  // Values of different kinds differ: the integer 1 and the text "1" count as a change.
  if (new_value == _value) return false;
  _value = new_value;
  return true;
}

bool DropdownLogic::has_value(const FieldValue& value) const {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Typed "5" becomes the text "5", not the number 5, unless an alias "5" maps to the number.
FieldValue DropdownLogic::resolve(std::string_view text) const {
  auto it = aliases.find(text);
  if (it != aliases.end()) return it->second;
  return FieldValue(std::string(text));
}

std::optional<FieldValue> DropdownLogic::submission(std::string_view text) const {
  FieldValue value = resolve(text);
  if (!restricted || has_value(value)) return value;
  return std::nullopt;
}

bool DropdownLogic::shows_error(std::string_view text) const {
  return restricted && !has_value(resolve(text));
}

std::vector<DropdownLogic::Entry> DropdownLogic::entries() const {
  std::vector<Entry> out;
  out.reserve(values.size());
  for (const FieldValue& v : values) {
    // With values 1, 2, 3, current value 2 and 3 disabled, just 1 can be chosen.
    const bool disabled =
        v == _value || std::find(disabled_values.begin(), disabled_values.end(), v) != disabled_values.end();
    out.push_back({text_of(v), v, disabled});
  }
  return out;
}

}  // namespace skivra
