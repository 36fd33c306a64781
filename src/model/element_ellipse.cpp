/*
 * Implements the ellipse kind, including its conversion to a circle, rect or path. Box and
 * conversions take the radii from get_rx and get_ry, which let one given radius stand in for a
 * missing one. A conversion writes the computed geometry first and then hands over the remaining
 * attributes and the children, leaving out the names that would clash.
 */
#include "model/element_ellipse.h"

#include "model/shape_utils.h"

namespace skivra {

const std::string& ElementEllipse::name() const {
  static const std::string tag = "ellipse";
  return tag;
}

// The tags that may be offered at all; can_replace still decides by the current radii whether
// circle is possible.
const std::vector<std::string>& ElementEllipse::possible_conversions() const {
  static const std::vector<std::string> tags{"circle", "rect", "path"};
  return tags;
}

std::string ElementEllipse::_get_own_default(std::string_view name) const {
  if (name == "cx") return "0";
  if (name == "cy") return "0";
  if (name == "rx") return "auto";
  if (name == "ry") return "auto";
  if (name == "opacity") return "1";
  return {};
}

// Both radii are written even at the origin, since an ellipse without them has no size. The centre
// is left to its defaults when both coordinates are 0.
void ElementEllipse::user_setup(const std::vector<double>& what) {
  set_attribute("rx", 1.0);
  set_attribute("ry", 1.0);
  if (what.size() >= 2 && (what[0] != 0 || what[1] != 0)) {
    set_attribute("cx", what[0]);
    set_attribute("cy", what[1]);
  }
}

// A missing rx follows ry, as auto does in SVG: with only ry="20" both radii are 20. With neither
// present the result is 0.
double ElementEllipse::get_rx() const {
  if (has_attribute("rx")) return get_attribute_num("rx");
  if (has_attribute("ry")) return get_attribute_num("ry");
  return 0;
}

// Mirrors get_rx, with ry preferred over rx.
double ElementEllipse::get_ry() const {
  if (has_attribute("ry")) return get_attribute_num("ry");
  if (has_attribute("rx")) return get_attribute_num("rx");
  return 0;
}

Rect2 ElementEllipse::get_bounding_box() const {
  const double cx = get_attribute_num("cx"), cy = get_attribute_num("cy"), rx = get_rx(), ry = get_ry();
  return {static_cast<float>(cx - rx), static_cast<float>(cy - ry), static_cast<float>(2 * rx),
          static_cast<float>(2 * ry)};
}

bool ElementEllipse::can_replace(std::string_view tag) const {
  // A percentage radius refers to the width or the height, the circle's to the diagonal: no
  // text for r draws the same in general.
  if (tag == "circle")
    return get_attribute_num("rx") == get_attribute_num("ry") && !is_attribute_percentage("rx") &&
           !is_attribute_percentage("ry");
  return tag == "rect" || tag == "path";
}

std::shared_ptr<Element> ElementEllipse::get_replacement(std::string_view tag) {
  if (!can_replace(tag)) return nullptr;
  auto e = DB::element(tag);
  // The resolved radii are used here, so an ellipse with a single radius still yields a full rect
  // or path.
  const double cx = get_attribute_num("cx"), cy = get_attribute_num("cy"), rx = get_rx(), ry = get_ry();
  std::vector<std::string> dropped;
  if (tag == "circle") {
    ShapeUtils::copy_attribute_text_as(*this, "rx", *e, "r");
    dropped = {"rx", "ry", "r"};
  } else if (tag == "rect") {
    // For cx 50, cy 40, rx 20, ry 10 this gives x 30, y 30, width 40, height 20.
    e->set_attribute("x", cx - rx);
    e->set_attribute("y", cy - ry);
    e->set_attribute("width", 2 * rx);
    e->set_attribute("height", 2 * ry);
    // rx and ry stay: as corner radii they round the rect into the ellipse.
    dropped = {"cx", "cy", "x", "y", "width", "height"};
  } else {
    // Starts at the top, runs half the outline down by 2 * ry and the other half back up. The
    // leading relative move counts from the origin, so it lands on the absolute point (cx, cy -
    // ry).
    ShapeUtils::set_path_commands(*e, {PathCommand::move_command(cx, cy - ry, true),
                                       PathCommand::elliptical_arc_command(rx, ry, 0, 0, 0, 0, 2 * ry, true),
                                       PathCommand::elliptical_arc_command(rx, ry, 0, 0, 0, 0, -2 * ry, true),
                                       PathCommand::close_command(true)});
    dropped = {"cx", "cy", "rx", "ry", "d"};
  }
  // Has to follow the setters above: an attribute handed over replaces one already set, which is
  // why the computed names are in dropped.
  ShapeUtils::hand_over(*this, *e, dropped);
  return e;
}

}  // namespace skivra
