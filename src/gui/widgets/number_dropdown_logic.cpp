/*
 * Reads text as a number, rounds and bounds it, and keeps the result as text. That written form
 * decides whether the value changed and which preset is the current one.
 */
#include "gui/widgets/number_dropdown_logic.h"

#include <algorithm>
#include <cmath>

#include "base/utils.h"
#include "model/number_parser.h"

namespace skivra {

std::string NumberDropdownLogic::to_str(double num) const {
  std::string t = Utils::num_simple(num, is_integer ? 0 : Utils::MAX_NUMERIC_PRECISION);
  return t == "-0" ? "0" : t;
}

double NumberDropdownLogic::read_number(std::string_view text) {
  return NumberParser::lenient_read(text);
}

bool NumberDropdownLogic::is_preset(double num) const {
  return std::find(values.begin(), values.end(), num) != values.end();
}

bool NumberDropdownLogic::set_value(std::string_view new_value) {
  double num = read_number(new_value);
  if (is_integer) num = std::round(num);
  // Presets skip the bounds. A restricted box skips them for every number and does not refuse
  // others here; accepts_submission has to be asked first.
  if (!restricted && !is_preset(num)) {
    // std::clamp needs lo <= hi, so with a minimum of 5 and a maximum of 2 both ends become 5.
    double lo = min_value, hi = std::max(min_value, max_value);
    // An integer box stays on the integers within the bounds.
    if (is_integer && std::ceil(lo) <= std::floor(hi)) {
      // Bounds of 0.5 and 3.7 become 1 and 3. Bounds of 0.2 and 0.8 hold no integer (1 > 0) and
      // stay as they are.
      lo = std::ceil(lo);
      hi = std::floor(hi);
    }
    num = std::clamp(num, lo, hi);
  }
  // Numbers count as equal when they are written the same.
  const std::string text = to_str(num);
  // An empty _value means nothing is stored yet.
  if (!_value.empty() && text == _value) return false;
  _value = text;
  return true;
}

bool NumberDropdownLogic::accepts_submission(std::string_view text) const {
  return !restricted || is_preset(read_number(text));
}

bool NumberDropdownLogic::shows_error(std::string_view text) const {
  return restricted && !is_preset(read_number(text));
}

std::vector<NumberDropdownLogic::Entry> NumberDropdownLogic::entries() const {
  std::vector<Entry> out;
  out.reserve(values.size());
  for (double preset : values) {
    std::string text = to_str(preset);
    // Must be worked out before text is moved from.
    const bool current = text == _value;
    out.push_back({std::move(text), current});
  }
  return out;
}

}  // namespace skivra
