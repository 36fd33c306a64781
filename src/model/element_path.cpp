/*
 * Implements the path kind, most of it an exact bounding box. The box walks through the commands,
 * turns each into absolute points and adds its end; curves and arcs also add the points where they
 * turn in x or y, since they can reach beyond their ends. The helpers treat each axis on its own
 * for Bézier curves and both axes together for arcs. Values that are not finite are filtered out
 * before they reach the box.
 */
#include "model/element_path.h"

#include <cmath>
#include <numbers>

#include "base/utils.h"
#include "model/attribute_pathdata.h"
#include "model/shape_utils.h"

namespace skivra {

namespace {
constexpr double PI = std::numbers::pi;
constexpr double TAU = 2 * std::numbers::pi;

using Box = ShapeUtils::BoxAccumulator;

// Turning points of a cubic curve on one axis, strictly inside the curve.
template <typename Add>
void cubic_extremes(double p0, double p1, double p2, double p3, Add add) {
  const double i = p1 - p0, j = p2 - p1, k = p3 - p2;
  // The arguments are the coefficients of the curve's derivative. For 0, 10, 10, 0 they are 0, -60
  // and 30, so t is 0.5 and the extreme 7.5. An infinite or NaN root, possible when the first one
  // is 0, fails the range test.
  for (double t : ElementPath::_solve_quadratic(3 * i - 6 * j + 3 * k, 6 * j - 6 * i, 3 * i))
    if (t > 0 && t < 1) add(Utils::cubic_bezier_point(p0, p1, p2, p3, t));
}

// Adds the single turning point of a quadratic curve on one axis. For 0, 10, 0 the denominator is
// -20, t is 0.5 and the point 5. A zero denominator means the axis advances evenly, so the ends
// already bound it.
template <typename Add>
void quadratic_extreme(double p0, double p1, double p2, Add add) {
  const double denominator = p0 - 2 * p1 + p2;
  if (denominator == 0) return;
  const double t = (p0 - p1) / denominator;
  if (t >= 0 && t <= 1) add(Utils::quadratic_bezier_point(p0, p1, p2, t));
}

// The extremes of an elliptical arc from p1 to p2, by the endpoint to centre conversion.
void arc_extremes(DVec2 p1, DVec2 p2, double rx, double ry, double rot_degrees, bool large_arc, bool sweep,
                  Box& box) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  const double phi = rot_degrees * PI / 180;
  const double cos_phi = std::cos(phi), sin_phi = std::sin(phi);
  const DVec2 h = (p1 - p2) * 0.5;
  const double xp = h.x * cos_phi + h.y * sin_phi;
  const double yp = -h.x * sin_phi + h.y * cos_phi;
  // Above 1 the radii are too small to span both ends and are scaled up until they just do. Ends
  // 10 apart with both radii 2 give 6.25, so the radii grow by 2.5 to 5.
  const double lambda = xp * xp / (rx * rx) + yp * yp / (ry * ry);
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double d = rx * rx * yp * yp + ry * ry * xp * xp;
  // After such scaling the radicand is 0 apart from rounding, which could make it slightly
  // negative; max keeps the root real.
  double s = std::sqrt(std::max(0.0, (rx * rx * ry * ry - d) / d));
  if (large_arc == sweep) s = -s;
  const DVec2 cp{s * rx * yp / ry, -s * ry * xp / rx};
  const DVec2 c = DVec2{cp.x * cos_phi - cp.y * sin_phi, cp.x * sin_phi + cp.y * cos_phi} + (p1 + p2) * 0.5;
  const DVec2 u{(xp - cp.x) / rx, (yp - cp.y) / ry};
  const DVec2 v{(-xp - cp.x) / rx, (-yp - cp.y) / ry};
  double theta1 = std::atan2(u.y, u.x);
  double delta = std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
  if (delta < 0) delta += TAU;
  // An arc against the sweep direction is turned round: it covers the rest of the ellipse,
  // starting from its end angle, so the test below only needs increasing angles.
  if (!sweep) {
    theta1 += delta;
    delta = TAU - delta;
  }
  theta1 = std::fmod(theta1, TAU);
  if (theta1 < 0) theta1 += TAU;
  if (!std::isfinite(theta1) || !std::isfinite(delta) || !std::isfinite(c.x) || !std::isfinite(c.y)) return;

  // Where x and where y of the ellipse turn, each with its opposite.
  const double e1 = std::atan2(-ry * sin_phi, rx * cos_phi);
  const double e2 = std::atan2(ry * cos_phi, rx * sin_phi);
  for (double t : {e1, e2, e1 + PI, e2 + PI}) {
    bool passes = false;
    // theta1 lies within one turn from 0 and the arc may run for up to another, while t may be
    // negative, so the same angle is tried in several turns.
    for (int k = -1; k <= 3 && !passes; ++k) {
      const double tk = t + TAU * k;
      passes = tk >= theta1 && tk <= theta1 + delta;
    }
    if (!passes) continue;
    const double ct = std::cos(t), st = std::sin(t);
    box.add(c.x + rx * ct * cos_phi - ry * st * sin_phi, c.y + rx * ct * sin_phi + ry * st * cos_phi);
  }
}
}  // namespace

const std::string& ElementPath::name() const {
  static const std::string tag = "path";
  return tag;
}

const std::vector<std::string>& ElementPath::possible_conversions() const {
  static const std::vector<std::string> tags{};
  return tags;
}

std::string ElementPath::_get_own_default(std::string_view name) const {
  if (name == "opacity") return "1";
  return {};
}

void ElementPath::user_setup(const std::vector<double>& what) {
  if (what.size() < 2 || (what[0] == 0 && what[1] == 0)) return;
  // get_attribute also works when there is no d yet: the fresh attribute joins the element once
  // the command gives it a value. The cast relies on d being of the path data kind.
  auto d = std::static_pointer_cast<AttributePathdata>(get_attribute("d"));
  d->insert_command(0, 'M', {what[0], what[1]});
}

std::vector<double> ElementPath::_solve_quadratic(double a, double b, double c) {
  if (a == 0) return {-c / b};
  const double discriminant = b * b - 4 * a * c;
  if (discriminant < 0) return {};
  const double root = std::sqrt(discriminant);
  // A discriminant of 0 yields the same root twice.
  return {(-b + root) / (2 * a), (-b - root) / (2 * a)};
}

Rect2 ElementPath::get_bounding_box() const {
  auto stored = std::dynamic_pointer_cast<AttributePathdata>(find_attribute("d"));
  if (!stored) return {};
  const AttributePathdata& d = *stored;
  const auto& commands = d.get_commands();
  Box box;
  auto add_x = [&](double x) { box.add_x(x); };
  auto add_y = [&](double y) { box.add_y(y); };
  for (int i = 0; i < static_cast<int>(commands.size()); ++i) {
    const PathCommand& c = commands[i];
    const DVec2 start = c.get_start();
    // Relative commands count from the current point, absolute ones from the origin: a relative 5,
    // 5 after (10, 10) ends at (15, 15). Implied control points get the same offset, so they have
    // to be in the command's own frame.
    const DVec2 frame = c.is_relative() ? start : DVec2{};
    const DVec2 end = DVec2{c.x, c.y} + frame;
    switch (c.get_kind()) {
      case 'M':
      case 'L': box.add(end); break;
      // Only x moves here; y is that of the current point.
      case 'H': box.add_x(end.x); break;
      case 'V': box.add_y(end.y); break;
      case 'C':
      case 'S': {
        const DVec2 p1 = (c.get_kind() == 'C' ? DVec2{c.x1, c.y1} : d.get_implied_S_control_precise(i)) + frame;
        const DVec2 p2 = DVec2{c.x2, c.y2} + frame;
        box.add(end);
        cubic_extremes(start.x, p1.x, p2.x, end.x, add_x);
        cubic_extremes(start.y, p1.y, p2.y, end.y, add_y);
        break;
      }
      case 'Q':
      case 'T': {
        // A T that only T commands precede has no control point, hence no extreme.
        const DVec2 p1 = (c.get_kind() == 'Q' ? DVec2{c.x1, c.y1} : d.get_implied_T_control_precise(i)) + frame;
        box.add(end);
        if (std::isfinite(p1.x) && std::isfinite(p1.y)) {
          quadratic_extreme(start.x, p1.x, end.x, add_x);
          quadratic_extreme(start.y, p1.y, end.y, add_y);
        }
        break;
      }
      case 'A':
        box.add(end);
        // SVG drops an arc without distance and draws one with a zero radius as a straight line,
        // so the end is enough. It also keeps arc_extremes from dividing by zero.
        if (end == start || c.rx == 0 || c.ry == 0) break;
        arc_extremes(start, end, c.rx, c.ry, c.rot, c.large_arc_flag != 0, c.sweep_flag != 0, box);
        break;
      default: break;  // Z ends where its subpath began
    }
  }
  return box.to_rect();
}

}  // namespace skivra
