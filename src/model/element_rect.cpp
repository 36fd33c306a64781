/*
 * Rectangle with optional rounded corners, and its conversions to circle, ellipse, polygon and
 * path. The effective radii from get_rx() and get_ry() drive both the outline and the choice of
 * conversions that hold, so the stored rx and ry are not read directly there. get_replacement asks
 * can_replace first, builds the new element from the rect's box, and then calls hand_over with the
 * attributes to drop.
 */
#include "model/element_rect.h"

#include <algorithm>

#include "model/shape_utils.h"

namespace skivra {

const std::string& ElementRect::name() const {
  static const std::string tag = "rect";
  return tag;
}

const std::vector<std::string>& ElementRect::possible_conversions() const {
  static const std::vector<std::string> tags{"circle", "ellipse", "polygon", "path"};
  return tags;
}

std::string ElementRect::_get_own_default(std::string_view name) const {
  if (name == "x") return "0";
  if (name == "y") return "0";
  if (name == "width") return "0";
  if (name == "height") return "0";
  if (name == "rx") return "auto";
  if (name == "ry") return "auto";
  if (name == "opacity") return "1";
  return {};
}

void ElementRect::user_setup(const std::vector<double>& what) {
  set_attribute("width", 1.0);
  set_attribute("height", 1.0);
  // x and y default to 0, so a rect placed at the origin stores neither.
  if (what.size() >= 2 && (what[0] != 0 || what[1] != 0)) {
    set_attribute("x", what[0]);
    set_attribute("y", what[1]);
  }
}

// With width 10, height 4 and only ry = 3 set, rx becomes min(3, 5) = 3 while get_ry() gives
// min(3, 2) = 2.
double ElementRect::get_rx() const {
  const double half = get_attribute_num("width") / 2;
  if (has_attribute("rx")) return std::min(get_attribute_num("rx"), half);
  if (has_attribute("ry")) return std::min(get_attribute_num("ry"), half);
  return 0;
}

double ElementRect::get_ry() const {
  const double half = get_attribute_num("height") / 2;
  if (has_attribute("ry")) return std::min(get_attribute_num("ry"), half);
  if (has_attribute("rx")) return std::min(get_attribute_num("rx"), half);
  return 0;
}

Rect2 ElementRect::get_bounding_box() const {
  return {static_cast<float>(get_attribute_num("x")), static_cast<float>(get_attribute_num("y")),
          static_cast<float>(get_attribute_num("width")), static_cast<float>(get_attribute_num("height"))};
}

std::vector<PathCommand> ElementRect::_path_commands() const {
  const double x = get_attribute_num("x"), y = get_attribute_num("y");
  const double w = get_attribute_num("width"), h = get_attribute_num("height");
  const double rx = get_rx(), ry = get_ry();
  // Straight lengths left between the corners; the radii are capped at half a side, so neither
  // goes below zero.
  const double p = w - 2 * rx, q = h - 2 * ry;
  using C = PathCommand;
  auto arc = [&](double dx, double dy) { return C::elliptical_arc_command(rx, ry, 0, 0, 1, dx, dy, true); };
  if (rx == 0 && ry == 0)
    return {C::move_command(x, y, true), C::horizontal_line_command(w, true), C::vertical_line_command(h, true),
            C::horizontal_line_command(-w, true), C::close_command(true)};
  if (p > 0 && q > 0)
    return {C::move_command(x, y + ry, true), arc(rx, -ry), C::horizontal_line_command(p, true), arc(rx, ry),
            C::vertical_line_command(q, true),     arc(-rx, ry), C::horizontal_line_command(-p, true),
            arc(-rx, -ry),                         C::close_command(true)};
  // The corners meet on the left and right, so each pair of quarter arcs merges into one half arc:
  // 10 by 4 with radii 2 leaves p = 6 and q = 0.
  if (p > 0)
    return {C::move_command(x + rx + p, y, true), arc(0, h), C::horizontal_line_command(-p, true), arc(0, -h),
            C::close_command(true)};
  if (q > 0)
    return {C::move_command(x, y + ry, true), arc(w, 0), C::vertical_line_command(q, true), arc(-w, 0),
            C::close_command(true)};
  // No straight part is left. Two half arcs are needed, since an arc that ends where it starts
  // draws nothing.
  return {C::move_command(x + rx, y, true), arc(0, h), arc(0, -h), C::close_command(true)};
}

bool ElementRect::can_replace(std::string_view tag) const {
  const double w = get_attribute_num("width"), h = get_attribute_num("height");
  const double rx = get_rx(), ry = get_ry();
  // The capped radii cannot exceed half a side, so >= here amounts to equality.
  if (tag == "circle") return w == h && rx >= w / 2 && ry >= w / 2;
  if (tag == "ellipse") return rx >= w / 2 && ry >= h / 2;
  if (tag == "polygon") return rx == 0 && ry == 0;
  return tag == "path";
}

std::shared_ptr<Element> ElementRect::get_replacement(std::string_view tag) {
  if (!can_replace(tag)) return nullptr;
  auto e = DB::element(tag);
  const double x = get_attribute_num("x"), y = get_attribute_num("y");
  const double w = get_attribute_num("width"), h = get_attribute_num("height");
  // Filled per branch with the rect's own geometry and the attributes the new element has just
  // been given.
  std::vector<std::string> dropped;
  if (tag == "circle") {
    e->set_attribute("r", w / 2);
    e->set_attribute("cx", x + w / 2);
    e->set_attribute("cy", y + h / 2);
    dropped = {"x", "y", "width", "height", "rx", "ry", "r", "cx", "cy"};
  } else if (tag == "ellipse") {
    e->set_attribute("rx", w / 2);
    e->set_attribute("ry", h / 2);
    e->set_attribute("cx", x + w / 2);
    e->set_attribute("cy", y + h / 2);
    dropped = {"x", "y", "width", "height", "rx", "ry", "cx", "cy"};
  } else if (tag == "polygon") {
    // Clockwise from the top left; the polygon closes the last side itself.
    e->set_attribute("points", std::vector<double>{x, y, x + w, y, x + w, y + h, x, y + h});
    dropped = {"x", "y", "width", "height", "rx", "ry", "points"};
  } else {
    ShapeUtils::set_path_commands(*e, _path_commands());
    dropped = {"x", "y", "width", "height", "rx", "ry", "d"};
  }
  ShapeUtils::hand_over(*this, *e, dropped);
  return e;
}

}  // namespace skivra
