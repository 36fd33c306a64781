/*
 * Keeps a number within optional bounds and reports whether it was stored anew. NaN stands for no
 * value yet.
 */
#include "gui/widgets/number_edit_logic.h"

#include <cmath>

#include "base/utils.h"
#include "model/numstring_parser.h"

namespace skivra {

bool NumberEditLogic::set_min_value(double min_value) {
  if (min_value == _min_value) return false;
  _min_value = min_value;
  // Comparing with NaN is false, so a box without a value stays without one. The pull happens even
  // when allow_lower is true.
  return _value < _min_value && set_value(_min_value);
}

bool NumberEditLogic::set_max_value(double max_value) {
  if (max_value == _max_value) return false;
  _max_value = max_value;
  return _value > _max_value && set_value(_max_value);
}

bool NumberEditLogic::set_value(double new_value) {
  if (!std::isfinite(new_value) || new_value == _value) return false;
  if (!allow_higher && new_value > _max_value) {
    new_value = _max_value;
  } else if (!allow_lower && new_value < _min_value) {
    new_value = _min_value;
  }
  // Checked again after bounding: with allow_higher off, a maximum of 10 and 10 stored, entering
  // 12 changes nothing. An infinite bound is not stored either.
  if (new_value == _value || !std::isfinite(new_value)) return false;
  _value = new_value;
  return true;
}

void NumberEditLogic::enter() {
  // Written directly, since set_value would apply the bounds.
  if (!has_value() && std::isfinite(initial_value)) _value = initial_value;
}

bool NumberEditLogic::submit(std::string_view text) {
  return set_value(NumstringParser::evaluate(text));
}

std::string NumberEditLogic::text() const {
  std::string t = Utils::num_simple(_value, Utils::MAX_NUMERIC_PRECISION);
  return t == "-0" ? "0" : t;
}

}  // namespace skivra
