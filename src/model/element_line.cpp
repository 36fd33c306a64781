/*
 * Implements the line kind and its conversion to a path or polyline. The four end coordinates
 * default to 0, so setup has to write at least one of them to give the line a length. Conversions
 * read both ends as numbers, write them in the target's form and hand over the rest.
 */
#include "model/element_line.h"

#include <algorithm>

#include "model/shape_utils.h"

namespace skivra {

const std::string& ElementLine::name() const {
  static const std::string tag = "line";
  return tag;
}

const std::vector<std::string>& ElementLine::possible_conversions() const {
  static const std::vector<std::string> tags{"path", "polyline"};
  return tags;
}

std::string ElementLine::_get_own_default(std::string_view name) const {
  if (name == "x1") return "0";
  if (name == "y1") return "0";
  if (name == "x2") return "0";
  if (name == "y2") return "0";
  if (name == "opacity") return "1";
  return {};
}

void ElementLine::user_setup(const std::vector<double>& what) {
  const bool positioned = what.size() >= 2 && (what[0] != 0 || what[1] != 0);
  if (positioned) {
    set_attribute("x1", what[0]);
    set_attribute("y1", what[1]);
    // y2 would otherwise stay at 0 and tilt the line.
    set_attribute("y2", what[1]);
  }
  // The new line is horizontal and one unit long: {5, 3} gives (5, 3) to (6, 3), and no position
  // gives (0, 0) to (1, 0).
  set_attribute("x2", positioned ? what[0] + 1 : 1.0);
  // A line has no interior to fill, and stroke defaults to none, so it would be invisible without
  // this.
  set_attribute("stroke", "black");
}

Rect2 ElementLine::get_bounding_box() const {
  const double x1 = get_attribute_num("x1"), y1 = get_attribute_num("y1");
  const double x2 = get_attribute_num("x2"), y2 = get_attribute_num("y2");
  // The ends may come in any order, so the box is gathered from both points instead of taking the
  // first as its corner.
  ShapeUtils::BoxAccumulator box;
  box.add(x1, y1);
  box.add(x2, y2);
  return box.to_rect();
}

bool ElementLine::can_replace(std::string_view tag) const { return tag == "path" || tag == "polyline"; }

std::shared_ptr<Element> ElementLine::get_replacement(std::string_view tag) {
  if (!can_replace(tag)) return nullptr;
  auto e = DB::element(tag);
  const double x1 = get_attribute_num("x1"), y1 = get_attribute_num("y1");
  const double x2 = get_attribute_num("x2"), y2 = get_attribute_num("y2");
  std::vector<std::string> dropped;
  if (tag == "polyline") {
    e->set_attribute("points", std::vector<double>{x1, y1, x2, y2});
    // A fill of the line's own is handed over and replaces this one.
    e->set_attribute("fill", "none");
    dropped = {"x1", "y1", "x2", "y2", "points"};
  } else {
    // The second command is relative to the first: a line from (10, 20) to (30, 25) becomes a move
    // by 10, 20 and a line by 20, 5.
    ShapeUtils::set_path_commands(
        *e, {PathCommand::move_command(x1, y1, true), PathCommand::line_command(x2 - x1, y2 - y1, true)});
    dropped = {"x1", "y1", "x2", "y2", "d"};
  }
  ShapeUtils::hand_over(*this, *e, dropped);
  return e;
}

}  // namespace skivra
