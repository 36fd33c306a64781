/*
 * Turns one SVG shape element into polylines, for code that needs its outline as plain points.
 * build() clears the old result, picks a helper by tag name, and fills three shared lists: the
 * points, the pieces that mark ranges of them, and the guide segments. Helpers wrap each run of
 * _add calls in _begin and _end, and a piece carries the index of the path command or list point
 * it came from, or -1 for a whole shape. Path arcs go through arc_params and arc_split, which
 * arc_piece_count reuses so that its count agrees with arc_points.
 */
#include "canvas/element_outline.h"

#include <cmath>
#include <numbers>

#include "base/utils.h"
#include "model/attribute_list.h"
#include "model/attribute_pathdata.h"
#include "model/element.h"
#include "model/element_ellipse.h"
#include "model/element_rect.h"
#include "model/list_parser.h"

namespace skivra {

namespace {
constexpr double PI = std::numbers::pi;
Vec2 f(DVec2 p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }
float num(const Element& e, const char* name) { return static_cast<float>(e.get_attribute_num(name)); }
// Remainder shifted into the range from 0 to a positive b, where std::fmod keeps the sign of a:
// -90 degrees becomes 270.
double fposmod(double a, double b) {
  double r = std::fmod(a, b);
  if (r < 0) r += b;
  return r;
}

// The arc in the centre parametrisation: centre, radii, rotation, start angle and sweep.
struct ArcParams {
  // Stays false when start and end coincide, so the arc yields no points. With straight set, the
  // fields below keep their defaults and must not be used.
  bool drawn = false;
  bool straight = false;
  DVec2 c;
  Vec2 r;
  double cos_phi = 1, sin_phi = 0;
  double theta1 = 0, delta = 0;
};

// Converts SVG's endpoint form of an arc to the centre form. The work is done in a frame centred
// on the chord's midpoint and rotated by -phi, then moved back.
ArcParams arc_params(DVec2 start, DVec2 end, double rx, double ry, double rot, int large, int sweep) {
  ArcParams a;
  if (start == end) return a;
  a.drawn = true;
  if (rx == 0 || ry == 0) {
    a.straight = true;
    return a;
  }
  rx = std::abs(rx);
  ry = std::abs(ry);
  const double phi = rot * PI / 180.0;
  a.cos_phi = std::cos(phi);
  a.sin_phi = std::sin(phi);
  const DVec2 h = (start - end) * 0.5;
  const double x1 = h.x * a.cos_phi + h.y * a.sin_phi;
  const double y1 = -h.x * a.sin_phi + h.y * a.cos_phi;
  const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  // Radii too small to span the chord grow by the same factor until they just do. From (0,0) to
  // (4,0) with radius 1, lambda is 4, both radii become 2 and the centre falls on the midpoint.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double d = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // After the scaling above the numerator is zero in theory and may round to just below it; the
  // clamp keeps NaN out of the centre.
  double k = std::sqrt(std::max(0.0, (rx * rx * ry * ry - d) / d));
  if (large == sweep) k = -k;
  const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
  const DVec2 mid = (start + end) * 0.5;
  a.c = {cx1 * a.cos_phi - cy1 * a.sin_phi + mid.x, cx1 * a.sin_phi + cy1 * a.cos_phi + mid.y};
  a.r = {static_cast<float>(rx), static_cast<float>(ry)};
  const DVec2 u{(x1 - cx1) / rx, (y1 - cy1) / ry};
  const DVec2 v{(-x1 - cx1) / rx, (-y1 - cy1) / ry};
  a.theta1 = std::atan2(u.y, u.x);
  a.delta = fposmod(std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y), 2 * PI);
  // A negative sweep is stored as the same arc walked backwards, so delta stays positive but the
  // points run from end to start. For the unit circle from (1,0) to (0,1) with large 1 and sweep
  // 0, theta1 goes from 0 to 90 degrees and delta from 90 to 270.
  if (sweep == 0) {
    a.theta1 += a.delta;
    a.delta = 2 * PI - a.delta;
  }
  return a;
}

// Full quarter-pi pieces and whether a remainder piece follows.
void arc_split(const ArcParams& a, int& full, bool& remainder) {
  const double m = a.delta * 4 / PI;
  const double n = std::floor(m);
  full = static_cast<int>(n);
  // A sliver just above a whole number of pieces is rounding and gets no piece of its own. 100
  // degrees gives m = 2.22, so two full pieces and a remainder; 90 degrees gives two and none.
  remainder = n != std::ceil(m) && !(std::abs(m - n) < 1e-5 * std::max(n, 1.0));
}

void append(std::vector<Vec2>& out, const std::vector<Vec2>& more) { out.insert(out.end(), more.begin(), more.end()); }

// cos and sin at every 2 degrees, 0 to 358.
struct UnitSteps {
  // Entry i holds the angle 2 * i degrees, so entry 45 is 90 degrees.
  std::array<float, 180> cos, sin;
  UnitSteps() {
    for (int i = 0; i < 180; ++i) {
      const double a = 2 * PI * i / 180.0;
      cos[i] = static_cast<float>(std::cos(a));
      sin[i] = static_cast<float>(std::sin(a));
    }
  }
};
const UnitSteps& unit_steps() {
  static const UnitSteps steps;
  return steps;
}
}  // namespace

// ---- arcs ----------------------------------------------------------------------------------

std::vector<Vec2> ElementOutline::arc_points(DVec2 start, DVec2 end, double rx, double ry, double rot, int large,
                                             int sweep) {
  const ArcParams a = arc_params(start, end, rx, ry, rot, large, sweep);
  if (!a.drawn) return {};
  if (a.straight) return {f(start), f(end)};
  int full = 0;
  bool remainder = false;
  arc_split(a, full, remainder);
  const Vec2 c = f(a.c);
  // Appends one Bezier for the angles t to t2. The tangents scaled by alpha are handles relative
  // to their end points; the second is negated because it points back along the arc.
  auto piece = [&](double t, double t2, double alpha, std::vector<Vec2>& out) {
    const Vec2 p = Utils::E(c, a.r, a.cos_phi, a.sin_phi, t);
    const Vec2 p2 = Utils::E(c, a.r, a.cos_phi, a.sin_phi, t2);
    const float al = static_cast<float>(alpha);
    append(out, Utils::get_cubic_bezier_points(p, Utils::Et(a.r, a.cos_phi, a.sin_phi, t) * al,
                                               Utils::Et(a.r, a.cos_phi, a.sin_phi, t2) * -al, p2));
  };
  std::vector<Vec2> out;
  for (int j = 0; j < full; ++j) {
    const double t = a.theta1 + j * PI / 4;
    piece(t, t + PI / 4, ARC_ALPHA, out);
  }
  if (remainder) {
    const double t = a.theta1 + full * PI / 4;
    // The handles shrink in proportion to the angle: a 10 degree remainder uses 10/45 of
    // ARC_ALPHA.
    piece(t, a.theta1 + a.delta, ARC_ALPHA * std::fmod(a.delta, PI / 4) / (PI / 4), out);
  }
  return out;
}

// Number of Beziers arc_points joins, with a straight arc counting as 1 and coincident ends as 0.
int ElementOutline::arc_piece_count(DVec2 start, DVec2 end, double rx, double ry, double rot, int large,
                                    int sweep) {
  const ArcParams a = arc_params(start, end, rx, ry, rot, large, sweep);
  if (!a.drawn) return 0;
  if (a.straight) return 1;
  int full = 0;
  bool remainder = false;
  arc_split(a, full, remainder);
  return full + (remainder ? 1 : 0);
}

// ---- shapes --------------------------------------------------------------------------------

bool ElementOutline::is_drawn_shape(const Element& e) {
  const std::string& tag = e.name();
  if (tag == "circle" || tag == "ellipse" || tag == "rect" || tag == "line" || tag == "polygon" ||
      tag == "polyline")
    return true;
  if (tag != "path") return false;
  auto data = std::dynamic_pointer_cast<AttributePathdata>(e.find_attribute("d"));
  // The count is tested first because command 0 exists only in a non-empty path. _path applies the
  // same condition before it draws.
  return data && data->get_command_count() > 0 && data->get_command(0).get_kind() == 'M';
}

ElementOutline ElementOutline::of(const Element& e) {
  ElementOutline o;
  o.build(e);
  return o;
}

void ElementOutline::clear() {
  points.clear();
  pieces.clear();
  guides.clear();
}

// Copies the half-open range from begin to end; i is not checked.
std::vector<Vec2> ElementOutline::piece_points(size_t i) const {
  return {points.begin() + pieces[i].begin, points.begin() + pieces[i].end};
}

// Opens a piece whose end is a placeholder until _end sets it. Positions are stored as indices,
// which survive a reallocation of points.
void ElementOutline::_begin(int inner_index) {
  pieces.push_back({inner_index, static_cast<std::uint32_t>(points.size()), 0});
}

void ElementOutline::_end() {
  pieces.back().end = static_cast<std::uint32_t>(points.size());
  // Drops a piece that received no points, such as an arc with equal ends, so pieces can be fewer
  // than the commands and must be matched by their stored index.
  if (pieces.back().end == pieces.back().begin) pieces.pop_back();
}

void ElementOutline::build(const Element& e) {
  clear();
  const std::string& tag = e.name();
  if (tag == "circle") {
    const Vec2 c{num(e, "cx"), num(e, "cy")};
    const float r = num(e, "r");
    _circle(c, r, r);
    guides.push_back({-1, c, c + Vec2{r, 0}});
  } else if (tag == "ellipse") {
    const auto* el = dynamic_cast<const ElementEllipse*>(&e);
    const Vec2 c{num(e, "cx"), num(e, "cy")};
    // The typed getters are preferred over the raw attributes, which serve only when the cast
    // fails.
    const float rx = el ? static_cast<float>(el->get_rx()) : num(e, "rx");
    const float ry = el ? static_cast<float>(el->get_ry()) : num(e, "ry");
    _circle(c, rx, ry);
    guides.push_back({-1, c, c + Vec2{rx, 0}});
    guides.push_back({-1, c, c + Vec2{0, ry}});
  } else if (tag == "rect") {
    _rect(e);
  } else if (tag == "line") {
    _begin(-1);
    _add({num(e, "x1"), num(e, "y1")});
    _add({num(e, "x2"), num(e, "y2")});
    _end();
  } else if (tag == "polygon" || tag == "polyline") {
    _points(e, tag == "polygon");
  } else if (tag == "path") {
    _path(e);
  }
}

void ElementOutline::_circle(Vec2 c, float rx, float ry) {
  const UnitSteps& u = unit_steps();
  _begin(-1);
  // Indexes the 180-entry tables directly, so CIRCLE_POINTS must not exceed 181. The closing point
  // is a copy of the first, which makes the two exactly equal.
  for (int i = 0; i < CIRCLE_POINTS - 1; ++i) _add({c.x + rx * u.cos[i], c.y + ry * u.sin[i]});
  _add(points[pieces.back().begin]);
  _end();
}

void ElementOutline::_rect(const Element& e) {
  const float x = num(e, "x"), y = num(e, "y"), w = num(e, "width"), h = num(e, "height");
  guides.push_back({-1, {x, y}, {x + w, y}});
  guides.push_back({-1, {x, y}, {x, y + h}});
  const auto* r = dynamic_cast<const ElementRect*>(&e);
  const float rx = r ? static_cast<float>(r->get_rx()) : 0.0f;
  const float ry = r ? static_cast<float>(r->get_ry()) : 0.0f;
  _begin(-1);
  if (rx == 0 || ry == 0) {
    for (Vec2 p : {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}, Vec2{x, y}}) _add(p);
    _end();
    return;
  }
  const UnitSteps& u = unit_steps();
  // Adds 45 points at 2 degree steps, up to 88 degrees past the start. A start of 270 reads
  // entries 135 to 179, the end of the table, so no larger start fits.
  auto corner = [&](Vec2 k, int from_degrees) {
    for (int i = 0; i < 45; ++i) {
      const int step = from_degrees / 2 + i;
      _add({k.x + rx * u.cos[step], k.y + ry * u.sin[step]});
    }
  };
  const std::uint32_t first = static_cast<std::uint32_t>(points.size());
  _add({x + rx, y});
  _add({x + w - rx, y});
  corner({x + w - rx, y + ry}, 270);
  _add({x + w, y + h - ry});
  corner({x + w - rx, y + h - ry}, 0);
  _add({x + rx, y + h});
  corner({x + rx, y + h - ry}, 90);
  _add({x, y + ry});
  corner({x + rx, y + ry}, 180);
  _add(points[first]);
  _end();
}

void ElementOutline::_points(const Element& e, bool closed) {
  const std::vector<Vec2> pts = ListParser::list_to_points(e.get_attribute_list("points"));
  for (size_t i = 1; i < pts.size(); ++i) {
    // Each segment is indexed by the point it ends at, and the closing one by 0: a triangle gives
    // pieces 1, 2 and 0. Fewer than two points give nothing, and a two-point polygon gets no
    // closing segment.
    _begin(static_cast<int>(i));
    _add(pts[i - 1]);
    _add(pts[i]);
    _end();
  }
  if (closed && pts.size() > 2) {
    _begin(0);
    _add(pts.back());
    _add(pts.front());
    _end();
  }
}

void ElementOutline::_path(const Element& e) {
  auto data = std::dynamic_pointer_cast<AttributePathdata>(e.find_attribute("d"));
  if (!data || data->get_command_count() == 0 || data->get_command(0).get_kind() != 'M') return;
  const int count = data->get_command_count();
  int last_move = -1;
  for (int i = 0; i < count; ++i) {
    const PathCommand& c = data->get_command(i);
    const char kind = c.get_kind();
    const bool rel = c.is_relative();
    const DVec2 p0 = c.get_start();
    // Added to the coordinates of a relative command to make them absolute; zero for an absolute
    // one.
    const DVec2 off = rel ? p0 : DVec2{};
    const DVec2 end{c.x + off.x, c.y + off.y};
    if (kind == 'M') {
      last_move = i;
      continue;
    }
    _begin(i);
    switch (kind) {
      case 'L':
        _add(f(p0));
        _add(f(end));
        break;
      case 'H':
        _add(f(p0));
        // Built from x alone, with y taken from the start, since H carries no y of its own; V
        // mirrors this.
        _add(f(DVec2{rel ? p0.x + c.x : c.x, p0.y}));
        break;
      case 'V':
        _add(f(p0));
        _add(f(DVec2{p0.x, rel ? p0.y + c.y : c.y}));
        break;
      case 'C':
      case 'S': {
        DVec2 c1;
        if (kind == 'C') {
          c1 = DVec2{c.x1, c.y1} + off;
        } else {
          c1 = data->get_implied_S_control_precise(i) + off;
        }
        const DVec2 c2 = DVec2{c.x2, c.y2} + off;
        // The cubic helper takes its control points as offsets from the nearer end point, whereas
        // the quadratic one below takes an absolute point. Subtracting before narrowing to float
        // keeps small handles precise at large coordinates.
        _add(Utils::get_cubic_bezier_points(f(p0), f(c1 - p0), f(c2 - end), f(end)));
        guides.push_back({i, f(p0), f(c1)});
        guides.push_back({i, f(c2), f(end)});
        break;
      }
      case 'Q':
      case 'T': {
        DVec2 q1;
        if (kind == 'Q') {
          q1 = DVec2{c.x1, c.y1} + off;
        } else {
          const DVec2 implied = data->get_implied_T_control_precise(i);
          // NaN in both coordinates marks a T without an implied control point; it is drawn as a
          // straight line and adds no guides.
          if (std::isnan(implied.x) && std::isnan(implied.y)) {
            _add(f(p0));
            _add(f(end));
            break;
          }
          q1 = implied + off;
        }
        _add(Utils::get_quadratic_bezier_points(f(p0), f(q1), f(end)));
        guides.push_back({i, f(p0), f(q1)});
        guides.push_back({i, f(q1), f(end)});
        break;
      }
      case 'A': _add(arc_points(p0, end, c.rx, c.ry, c.rot, c.large_arc_flag, c.sweep_flag)); break;
      case 'Z': {
        DVec2 target = p0;
        if (last_move >= 0) {
          const PathCommand& m = data->get_command(last_move);
          // Z returns to the latest M. A relative M counts from its own start: m 5 5 issued at
          // (10,10) gives (15,15).
          target = DVec2{m.x, m.y} + (m.is_relative() ? m.get_start() : DVec2{});
        }
        _add(f(p0));
        _add(f(target));
        break;
      }
      default: break;
    }
    _end();
  }
}

}  // namespace skivra
