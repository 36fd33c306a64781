/*
 * Closed point-list shape that can turn itself into a path or, when its outline is an upright
 * rectangle, into a rect. can_replace decides on the simplified points, and get_replacement asks
 * it first, so the rect branch may index eight numbers without a check of its own.
 */
#include "model/element_polygon.h"

#include <algorithm>
#include <cmath>

#include "model/shape_utils.h"

namespace skivra {

namespace {
// Four points whose sides are axis-parallel, compared exactly.
bool is_axis_parallel_quad(const std::vector<double>& p) {
  if (p.size() != 8) return false;
  const double x0 = p[0], y0 = p[1], x1 = p[2], y1 = p[3], x2 = p[4], y2 = p[5], x3 = p[6], y3 = p[7];
  // The first form starts along a vertical side, the second along a horizontal one: 0,0 4,0 4,3
  // 0,3 fits the second.
  return (x0 == x1 && y1 == y2 && x2 == x3 && y3 == y0) || (y0 == y1 && x1 == x2 && y2 == y3 && x3 == x0);
}
}  // namespace

const std::string& ElementPolygon::name() const {
  static const std::string tag = "polygon";
  return tag;
}

const std::vector<std::string>& ElementPolygon::possible_conversions() const {
  static const std::vector<std::string> tags{"path", "rect"};
  return tags;
}

std::string ElementPolygon::_get_own_default(std::string_view name) const {
  if (name == "opacity") return "1";
  return {};
}

void ElementPolygon::user_setup(const std::vector<double>& what) { _setup_position(what); }

bool ElementPolygon::can_replace(std::string_view tag) const {
  if (tag == "path") return true;
  if (tag == "rect") return is_axis_parallel_quad(get_simplified_points());
  return false;
}

std::shared_ptr<Element> ElementPolygon::get_replacement(std::string_view tag) {
  if (!can_replace(tag)) return nullptr;
  auto e = DB::element(tag);
  std::vector<std::string> dropped;
  if (tag == "rect") {
    const std::vector<double> p = get_simplified_points();
    // Points 0 and 2 are opposite corners, whatever the winding or the starting corner; with 0,0
    // and 4,3 the rect gets width 4 and height 3.
    e->set_attribute("x", std::min(p[0], p[4]));
    e->set_attribute("y", std::min(p[1], p[5]));
    e->set_attribute("width", std::abs(p[0] - p[4]));
    e->set_attribute("height", std::abs(p[1] - p[5]));
    dropped = {"points", "rx", "ry", "cx", "cy", "width", "height", "x", "y"};
  } else {
    ShapeUtils::set_path_commands(*e, _path_commands());
    dropped = {"points", "d"};
  }
  ShapeUtils::hand_over(*this, *e, dropped);
  return e;
}

}  // namespace skivra
