/*
 * Turns typed text into a number adjusted to the mode, and stores finite numbers that differ from
 * the current one.
 */
#include "gui/widgets/mini_number_field_logic.h"

#include <cmath>

#include "model/numstring_parser.h"

namespace skivra {

namespace {
constexpr double SMALLEST_POSITIVE = 1e-6;  // one unit at the 6 decimals shown

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace

bool MiniNumberFieldLogic::set_value(double new_value) {
  // The initial NaN equals nothing, so the first finite value is always stored.
  if (!std::isfinite(new_value) || new_value == _value) return false;
  _value = new_value;
  return true;
}

double MiniNumberFieldLogic::evaluate_after_input(std::string_view eval_text) const {
  const double n = NumstringParser::evaluate(eval_text);
  if (!std::isfinite(n)) return n;
  switch (mode) {
    case Mode::DEFAULT: return n;
    // The sign is dropped and zero is raised: -3 gives 3, 0 gives 0.000001.
    case Mode::ONLY_POSITIVE: return std::max(std::abs(n), SMALLEST_POSITIVE);
    // fmod keeps the sign: 450 gives 90, -450 gives -90 and 360 gives 0.
    case Mode::ANGLE: return std::fmod(n, 360.0);
    case Mode::HALF_ANGLE: return std::fmod(n, 180.0);
  }
  return n;
}

double MiniNumberFieldLogic::submitted_value(std::string_view text) const {
  // Empty text counts as blank too, and the default is returned without the mode's adjustment.
  if (std::isfinite(default_value)) {
    bool blank = true;
    for (char c : text) blank = blank && is_blank(c);
    if (blank) return default_value;
  }
  return evaluate_after_input(text);
}

std::string MiniNumberFieldLogic::text_of(double value) {
  if (!std::isfinite(value)) return {};
  return NumstringParser::basic_num_to_text(value);
}

}  // namespace skivra
