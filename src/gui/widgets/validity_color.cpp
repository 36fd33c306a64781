/*
 * Picks the text colour for valid or erroneous input from a replaceable source held in a
 * function-local static, or from two fixed colours while that source is empty.
 */
#include "gui/widgets/validity_color.h"

#include <utility>

#include "gui/theme/theme_utils.h"

namespace skivra {

namespace {
ValidityColor::Source& source() {
  static ValidityColor::Source s;
  return s;
}
}  // namespace

Color ValidityColor::get(bool error_condition) {
  if (source()) return source()(error_condition);
  return error_condition ? hex_color("ff9999") : hex_color("99ff99");
}

ValidityColor::Source ValidityColor::set_source(Source new_source) {
  return std::exchange(source(), std::move(new_source));
}

}  // namespace skivra
