/*
 * Implements the circle kind: its defaults, its setup at a position, its box, and its conversion
 * to an ellipse, rect or path. All geometry is read back from cx, cy and r as numbers whenever it
 * is needed, so nothing is cached. A conversion first checks can_replace, then builds the new
 * element from those numbers, and finally passes the rest of this element over through
 * ShapeUtils::hand_over.
 */
#include "model/element_circle.h"

#include <algorithm>

#include "model/shape_utils.h"

namespace skivra {

const std::string& ElementCircle::name() const {
  static const std::string tag = "circle";
  return tag;
}

const std::vector<std::string>& ElementCircle::possible_conversions() const {
  static const std::vector<std::string> tags{"ellipse", "rect", "path"};
  return tags;
}

std::string ElementCircle::_get_own_default(std::string_view name) const {
  if (name == "cx") return "0";
  if (name == "cy") return "0";
  if (name == "r") return "0";
  if (name == "opacity") return "1";
  return {};
}

// The radius is always written because its default of 0 would draw nothing. The centre is written
// only when it differs from the default origin: {0, 5} sets both cx and cy, {0, 0} sets neither.
void ElementCircle::user_setup(const std::vector<double>& what) {
  set_attribute("r", 1.0);
  if (what.size() >= 2 && (what[0] != 0 || what[1] != 0)) {
    set_attribute("cx", what[0]);
    set_attribute("cy", what[1]);
  }
}

// Geometry only, in the element's own coordinates: neither stroke width nor transform is taken
// into account.
Rect2 ElementCircle::get_bounding_box() const {
  const double cx = get_attribute_num("cx"), cy = get_attribute_num("cy"), r = get_attribute_num("r");
  return {static_cast<float>(cx - r), static_cast<float>(cy - r), static_cast<float>(2 * r),
          static_cast<float>(2 * r)};
}

// Searches the list of possible_conversions, so a tag added there is accepted here and reaches the
// last branch of get_replacement unless it gets one of its own.
bool ElementCircle::can_replace(std::string_view tag) const {
  const auto& tags = possible_conversions();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::shared_ptr<Element> ElementCircle::get_replacement(std::string_view tag) {
  if (!can_replace(tag)) return nullptr;
  auto e = DB::element(tag);
  const double cx = get_attribute_num("cx"), cy = get_attribute_num("cy"), r = get_attribute_num("r");
  std::vector<std::string> dropped;
  if (tag == "ellipse") {
    ShapeUtils::copy_attribute_text_as(*this, "r", *e, "rx");
    ShapeUtils::copy_attribute_text_as(*this, "r", *e, "ry");
    dropped = {"r", "rx", "ry"};
  } else if (tag == "rect") {
    // The square around the circle, with corner radii of half its side: cx 50, cy 40, r 10 give x
    // 40, y 30, width and height 20, radii 10.
    e->set_attribute("x", cx - r);
    e->set_attribute("y", cy - r);
    e->set_attribute("width", 2 * r);
    e->set_attribute("height", 2 * r);
    ShapeUtils::copy_attribute_text_as(*this, "r", *e, "rx");
    ShapeUtils::copy_attribute_text_as(*this, "r", *e, "ry");
    dropped = {"r", "cx", "cy", "rx", "ry", "width", "height", "x", "y"};
  } else {
    // Two half arcs, from the top to the bottom and back, because an arc that ends where it starts
    // draws nothing.
    ShapeUtils::set_path_commands(*e, {PathCommand::move_command(cx, cy - r, true),
                                       PathCommand::elliptical_arc_command(r, r, 0, 0, 0, 0, 2 * r, true),
                                       PathCommand::elliptical_arc_command(r, r, 0, 0, 0, 0, -2 * r, true),
                                       PathCommand::close_command(true)});
    // Besides the circle's own geometry this names d, which was just computed, so that a stray d
    // on the circle does not replace it.
    dropped = {"r", "cx", "cy", "d"};
  }
  ShapeUtils::hand_over(*this, *e, dropped);
  return e;
}

}  // namespace skivra
