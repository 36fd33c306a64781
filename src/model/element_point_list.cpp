#include "model/element_point_list.h"

#include "model/path_command.h"
#include "model/shape_utils.h"

namespace skivra {

namespace {
std::vector<DVec2> to_points(const std::vector<double>& list) {
  std::vector<DVec2> points;
  points.reserve(list.size() / 2);
  for (size_t i = 0; i + 1 < list.size(); i += 2) points.push_back({list[i], list[i + 1]});
  return points;
}

double dot(DVec2 a, DVec2 b) { return a.x * b.x + a.y * b.y; }

// Whether v lies on the way from prev to next: the same direction from prev, and not past next.
bool on_the_way(DVec2 prev, DVec2 v, DVec2 next) {
  if (v == prev || v == next) return false;
  return ShapeUtils::angles_equal(ShapeUtils::angle(v - prev), ShapeUtils::angle(next - prev)) &&
         dot(v - prev, next - v) >= 0;
}
}  // namespace

Rect2 ElementPointList::get_bounding_box() const {
  if (!has_attribute("points")) return {};
  ShapeUtils::BoxAccumulator box;
  for (DVec2 p : to_points(get_attribute_list("points"))) box.add(p);
  return box.to_rect();
}

std::vector<double> ElementPointList::get_simplified_points() const {
  const std::vector<double> list = get_attribute_list("points");
  const std::vector<DVec2> p = to_points(list);
  const size_t n = p.size();
  std::vector<DVec2> kept;
  if (_is_closed()) {
    if (n < 2) return list;
    for (size_t i = 0; i < n; ++i) {
      const DVec2 prev = p[(i + n - 1) % n], next = p[(i + 1) % n];
      // A repeated point goes; the first of a run of equal points stays.
      const bool repeated = (i > 0 && p[i] == p[i - 1]) || (i == n - 1 && p[i] == p[0]);
      if (!repeated && !on_the_way(prev, p[i], next)) kept.push_back(p[i]);
    }
  } else {
    if (n == 0) return list;
    kept.push_back(p[0]);
    for (size_t i = 1; i + 1 < n; ++i) {
      const bool repeated = p[i] == p[i - 1];
      if (!repeated && !on_the_way(p[i - 1], p[i], p[i + 1])) kept.push_back(p[i]);
    }
    kept.push_back(p[n - 1]);
  }
  std::vector<double> out;
  out.reserve(kept.size() * 2);
  for (DVec2 v : kept) {
    out.push_back(v.x);
    out.push_back(v.y);
  }
  return out;
}

void ElementPointList::simplify() { set_attribute("points", get_simplified_points()); }

std::vector<PathCommand> ElementPointList::_path_commands() const {
  const std::vector<DVec2> p = to_points(get_attribute_list("points"));
  std::vector<PathCommand> commands;
  if (p.empty()) return commands;
  commands.push_back(PathCommand::move_command(p[0].x, p[0].y));
  for (size_t i = 1; i < p.size(); ++i) commands.push_back(PathCommand::line_command(p[i].x, p[i].y));
  // A closed outline of two points runs there and back: it has joins, not an open line's caps.
  if (_is_closed() && p.size() >= 2) commands.push_back(PathCommand::close_command());
  return commands;
}

void ElementPointList::_setup_position(const std::vector<double>& what) {
  if (what.size() >= 2 && (what[0] != 0 || what[1] != 0)) set_attribute("points", std::vector<double>{what[0], what[1]});
}

}  // namespace skivra
