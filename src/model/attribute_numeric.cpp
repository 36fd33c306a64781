/*
 * Turns the text of a single number into a double and a percentage flag, and back. text_to_num and
 * text_check_percentage read the text for _sync and _format, while set_num makes text from a
 * number. As the reading is lenient, _keeps_meaning tests separately whether the text says no more
 * than the reading takes from it.
 */
#include "model/attribute_numeric.h"

#include <cmath>

#include "base/log.h"

#include "model/formatter.h"
#include "model/number_parser.h"

namespace skivra {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trim_end(std::string_view s) {
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

AttributeNumeric::AttributeNumeric(std::string name) : Attribute(std::move(name)) {}

void AttributeNumeric::set_num(double new_number) {
  // A refused number leaves both the old number and the old text in place.
  if (!std::isfinite(new_number)) {
    Log::error("AttributeNumeric::set_num: a number that is not finite was refused for " + name);
    return;
  }
  _number = new_number;
  _set_value_base(num_to_text(new_number));
}

std::string AttributeNumeric::num_to_text(double number, const Formatter& formatter) const {
  return NumberParser::num_to_text(number, formatter);
}

std::string AttributeNumeric::num_to_text(double number) const { return num_to_text(number, Formatters::editor()); }

double AttributeNumeric::text_to_num(std::string_view text) {
  text = trim_end(text);
  if (text.empty()) return std::numeric_limits<double>::quiet_NaN();
  // The "%" is cut off before the reading: "50%" reads 50 and gives 0.5.
  if (text.back() == '%') return NumberParser::lenient_read(text.substr(0, text.size() - 1)) / 100.0;
  return NumberParser::lenient_read(text);
}

bool AttributeNumeric::text_check_percentage(std::string_view text) {
  text = trim_end(text);
  return !text.empty() && text.back() == '%';
}

void AttributeNumeric::_sync() {
  if (_value.empty()) return;
  _number = text_to_num(_value);
  _percentage = text_check_percentage(_value);
}

std::string AttributeNumeric::_format(std::string_view text, const Formatter& formatter) const {
  double number = text_to_num(text);
  if (text_check_percentage(text)) {
    // text_to_num gave the fraction, so 0.5 is scaled back and written "50%". A number without
    // text gets no lone "%".
    std::string t = num_to_text(number * 100.0, formatter);
    return t.empty() ? t : t + "%";
  }
  return num_to_text(number, formatter);
}

bool AttributeNumeric::_keeps_meaning(std::string_view text) const {
  // Leading blanks as the lenient reading skips them.
  size_t begin = 0;
  while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\n')) ++begin;
  std::string_view t = trim_end(text.substr(begin));
  if (t.empty()) return true;
  if (t.ends_with('%')) {
    t.remove_suffix(1);
  } else if (t.ends_with("px")) {
    t.remove_suffix(2);
  }
  // What is left must be a number as a whole, so "12px" passes and "12em" does not.
  return NumberParser::is_number_text(t);
}

}  // namespace skivra
