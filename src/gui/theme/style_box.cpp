/*
 * Resolves a box's content margins and provides the chained setters that fill its plain data. The
 * setters store values as given, negative ones too, and return the same box so that calls can
 * follow one another.
 */
#include "gui/theme/style_box.h"

namespace skivra {

int StyleBox::get_margin(Side side) const {
  const auto& margin = content_margin[static_cast<int>(side)];
  // A margin set to 0 counts as set: a flat box with a border of 2 then gives 0, not 2.
  if (margin) {
    return *margin;
  }
  return kind == Kind::FLAT ? get_border_width(side) : 0;
}

StyleBox& StyleBox::set_border(Color color, int width) {
  border_color = color;
  return set_border_width_all(width);
}

StyleBox& StyleBox::set_border_width(Side side, int width) {
  border_width[static_cast<int>(side)] = width;
  return *this;
}

StyleBox& StyleBox::set_border_width_all(int width) {
  border_width.fill(width);
  return *this;
}

StyleBox& StyleBox::set_corner_radius(Corner corner, int radius) {
  corner_radius[static_cast<int>(corner)] = radius;
  return *this;
}

StyleBox& StyleBox::set_corner_radius_all(int radius) {
  corner_radius.fill(radius);
  return *this;
}

StyleBox& StyleBox::set_margin(Side side, int margin) {
  content_margin[static_cast<int>(side)] = margin;
  return *this;
}

StyleBox& StyleBox::set_margin_all(int margin) {
  content_margin.fill(margin);
  return *this;
}

StyleBox& StyleBox::set_no_fill() {
  draw_center = false;
  return *this;
}

}  // namespace skivra
