/*
 * Implements the shared shape helpers: widening a box, comparing directions, and carrying
 * attributes, path commands and children over to a replacement element. The helpers keep no state
 * between calls; what they change is the accumulator or the elements passed in.
 */
#include "model/shape_utils.h"

#include <algorithm>
#include <cmath>

#include "model/attribute_pathdata.h"
#include "model/element.h"

namespace skivra {

void ShapeUtils::BoxAccumulator::add_x(double x) {
  min_x = std::min(min_x, x);
  max_x = std::max(max_x, x);
}

void ShapeUtils::BoxAccumulator::add_y(double y) {
  min_y = std::min(min_y, y);
  max_y = std::max(max_y, y);
}

Rect2 ShapeUtils::BoxAccumulator::to_rect() const {
  // The size is taken in double and narrowed afterwards, so rounding of the corners does not add
  // to it. An axis without values gives a size of minus infinity.
  return {static_cast<float>(min_x), static_cast<float>(min_y), static_cast<float>(max_x - min_x),
          static_cast<float>(max_y - min_y)};
}

double ShapeUtils::angle(DVec2 v) {
  // Without this, atan2 would give pi for y = 0 and x = -0.0.
  if (v.x == 0 && v.y == 0) return 0;
  return std::atan2(v.y, v.x);
}

bool ShapeUtils::angles_equal(double a, double b) {
  constexpr double EPSILON = 0.00001;
  // The first test lets equal infinities match, since their difference is NaN. The tolerance grows
  // with a: 0.00003 at a = 3. Full turns are not folded, so pi and -pi differ.
  return a == b || std::abs(a - b) < std::max(EPSILON, EPSILON * std::abs(a));
}

void ShapeUtils::copy_attribute_text(const Element& from, Element& to, std::string_view name) {
  copy_attribute_text_as(from, name, to, name);
}

void ShapeUtils::copy_attribute_text_as(const Element& from, std::string_view from_name, Element& to,
                                        std::string_view to_name) {
  auto a = from.find_attribute(from_name);
  if (!a) return;
  if (a->is_kept_as_written()) {
    to.set_attribute_as_written(to_name, a->get_value());
  } else {
    to.set_attribute(to_name, a->get_value());
  }
}

void ShapeUtils::set_path_commands(Element& element, std::vector<PathCommand> commands) {
  auto d = std::dynamic_pointer_cast<AttributePathdata>(element.get_attribute("d"));
  // When d is not held as path data the cast gives null and the commands are dropped.
  if (d) d->set_commands(std::move(commands));
}

void ShapeUtils::hand_over(Element& old, Element& replacement, const std::vector<std::string>& dropped) {
  // The old element gives up its children; it leaves the document right after.
  old.apply_to(replacement, dropped);
}

}  // namespace skivra
