/*
 * Open point-list shape that can become a path, or a line when exactly two points remain after
 * simplification. can_replace sets that condition, and get_replacement relies on it before reading
 * four coordinates.
 */
#include "model/element_polyline.h"

#include "model/shape_utils.h"

namespace skivra {

const std::string& ElementPolyline::name() const {
  static const std::string tag = "polyline";
  return tag;
}

const std::vector<std::string>& ElementPolyline::possible_conversions() const {
  static const std::vector<std::string> tags{"path", "line"};
  return tags;
}

std::string ElementPolyline::_get_own_default(std::string_view name) const {
  if (name == "opacity") return "1";
  return {};
}

void ElementPolyline::user_setup(const std::vector<double>& what) {
  _setup_position(what);
  // The root's defaults are a black fill and no stroke, which would leave an open line filled
  // rather than drawn, so both are set explicitly.
  set_attribute("fill", "none");
  set_attribute("stroke", "black");
}

bool ElementPolyline::can_replace(std::string_view tag) const {
  if (tag == "path") return true;
  if (tag == "line") return get_simplified_points().size() == 4;
  return false;
}

std::shared_ptr<Element> ElementPolyline::get_replacement(std::string_view tag) {
  if (!can_replace(tag)) return nullptr;
  auto e = DB::element(tag);
  std::vector<std::string> dropped;
  if (tag == "line") {
    const std::vector<double> p = get_simplified_points();
    e->set_attribute("x1", p[0]);
    e->set_attribute("y1", p[1]);
    e->set_attribute("x2", p[2]);
    e->set_attribute("y2", p[3]);
    // A line has no interior and no joins, so the fill attributes and stroke-linejoin are dropped
    // along with the geometry.
    dropped = {"points", "rx",   "ry",           "cx",           "cy", "width", "height", "fill",
               "fill-opacity", "stroke-linejoin", "x1", "y1", "x2", "y2"};
  } else {
    ShapeUtils::set_path_commands(*e, _path_commands());
    dropped = {"points", "d"};
  }
  ShapeUtils::hand_over(*this, *e, dropped);
  return e;
}

}  // namespace skivra
