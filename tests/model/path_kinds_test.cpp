/*
 * Checks the geometry of path, polygon and polyline elements: bounding boxes, simplification of
 * point lists and conversion to other elements. Elements are mostly built from attribute text and
 * compared with exact text for boxes and attributes. Where hand-picked cases are too few, seeded
 * random shapes are compared with a second computation that shares no code with the element: dense
 * sampling for curves and arcs, and a backtracking matcher for simplified polylines. The fixed
 * seeds make a failing case repeat on the next run with the same library.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "base/frame_loop.h"
#include "model/attribute_pathdata.h"
#include "model/element_path.h"
#include "model/element_polygon.h"
#include "model/element_polyline.h"
#include "model/formatter.h"
#include "shape_test_helpers.h"

namespace skivra {
namespace {

using shape_test::Attrs;
using shape_test::dump;
using shape_test::make;
using shape_test::rect_text;

class PathKinds : public ::testing::Test {
protected:
  // Both members live for one test: they are built in this order before the body runs and
  // destroyed in reverse order after it, so no test sees the loop or formatters of another.
  ScopedManualFrameLoop loop;
  ScopedFormatters formatters;
};

Rect2 path_box(std::string_view d) {
  ElementPath path;
  // The shape goes through its attribute text, so a wrong box can come from parsing as well as
  // from the geometry.
  auto owner = std::static_pointer_cast<ElementPath>(make("path", {{"d", std::string(d)}}));
  return owner->get_bounding_box();
}

TEST_F(PathKinds, UserSetup) {
  struct Case {
    const char* tag;
    std::vector<double> position;
    const char* expected;
  };
  // A path placed at 0,0 gets no data, just like one with no position. 0.1 + 0.2 is not exactly
  // 0.3 in binary, yet is written as .3, and the minus sign of -1 doubles as the separator. A
  // polyline gets its fill and stroke even without a position.
  const Case cases[] = {
      {"path", {3, 4}, R"(d="M3 4")"},
      {"path", {0.1 + 0.2, -1}, R"(d="M.3-1")"},
      {"path", {}, ""},
      {"path", {0, 0}, ""},
      {"polygon", {3, 4}, R"(points="3 4")"},
      {"polygon", {}, ""},
      {"polyline", {3, 4}, R"(points="3 4" fill="none" stroke="black")"},
      {"polyline", {}, R"(fill="none" stroke="black")"},
  };
  for (const auto& c : cases) {
    auto e = DB::element_with_setup(c.tag, c.position);
    EXPECT_EQ(dump(*e), c.expected) << c.tag;
  }
  // A path without commands must give a box of plain zeros, not one with infinite or undefined
  // sides.
  auto path = std::static_pointer_cast<ElementPath>(DB::element_with_setup("path", {}));
  EXPECT_EQ(rect_text(path->get_bounding_box()), "(0, 0, 0, 0)");
}

TEST_F(PathKinds, PathBoundingBoxIncludesTurningPoints) {
  struct Case {
    const char* d;
    const char* expected;
  };
  // Control points must not count, only the curve. In the first case y(t) = 30t(1-t), which peaks
  // at 7.5 for t = 0.5 although the control points lie at 10. The quadratic peaks at 5 in the same
  // way. Radii of 1 cannot span a chord of 10, so they grow to 5 and give the box of the 5 5 arc.
  // For S, the control point 10,10 mirrored about 10,0 is 10,-10, so the second half dips to -7.5.
  const Case cases[] = {
      {"M 0 0 C 0 10 10 10 10 0", "(0, 0, 10, 7.5)"},
      {"m10 10 c0 10 10 10 10 0", "(10, 10, 10, 7.5)"},
      {"M 0 0 Q 5 10 10 0", "(0, 0, 10, 5)"},
      {"M 0 0 q 5 10 10 0", "(0, 0, 10, 5)"},
      {"M 0 0 A 5 5 0 0 1 10 0", "(0, -5, 10, 5)"},
      {"M 0 0 A 5 5 0 0 0 10 0", "(0, 0, 10, 5)"},
      {"M 0 0 A 1 1 0 0 1 10 0", "(0, -5, 10, 5)"},
      {"M 0 0 a 5 5 0 0 1 10 0", "(0, -5, 10, 5)"},
      {"M 0 0 A 5 5 0 1 0 0 10", "(-5, 0, 5, 10)"},
      // An arc back to its start, or with a zero radius, gives its end point only.
      {"M 1 1 A 5 5 0 0 1 1 1", "(1, 1, 0, 0)"},
      {"M 0 0 A 0 5 0 0 1 10 0", "(0, 0, 10, 0)"},
      {"M 0 0 A 5 0 0 0 1 10 0", "(0, 0, 10, 0)"},
      // The implied control points of S and T.
      {"M0 0 C 0 10 10 10 10 0 S 20 -10 20 0", "(0, -7.5, 20, 15)"},
      {"M0 0 C 0 10 10 10 10 0 s 10 -10 10 0", "(0, -7.5, 20, 15)"},
      {"M0 0 Q 5 10 10 0 T 20 0", "(0, -5, 20, 10)"},
      {"M0 0 Q 5 10 10 0 t 10 0", "(0, -5, 20, 10)"},
      {"T 10 0", "(10, 0, 0, 0)"},
      {"M 0 0 H 5 V 3", "(0, 0, 5, 3)"},
      {"M1 1 h 4 v 2 z", "(1, 1, 4, 2)"},
      {"M1 1 L 5 3 Z m 2 2 l 1 1", "(1, 1, 4, 3)"},
  };
  for (const auto& c : cases) EXPECT_EQ(rect_text(path_box(c.d)), c.expected) << c.d;
}

TEST_F(PathKinds, AxisWithoutContributionHasNoPositiveSize) {
  // H gives x values only, here 5 and 0, so nothing sets a y range. The height is tested as "not
  // greater than 0" because its exact value is left open; that test also accepts a negative number
  // or NaN.
  Rect2 box = path_box("H5 H0");
  EXPECT_EQ(box.width, 5);
  EXPECT_FALSE(box.height > 0);
  box = path_box("Z");
  EXPECT_FALSE(box.width > 0);
  EXPECT_FALSE(box.height > 0);
}

TEST_F(PathKinds, RotatedArcPastFullTurnIncludesEveryExtreme) {
  // The tilt moves the extremes away from multiples of 90 degrees in the ellipse's own angle. All
  // four lie on this arc, so the box is that of the whole ellipse: the width is 2 * sqrt(25 * 0.25
  // + 100 * 0.75) = 18.028, which is 0.7113 + 17.3164. Losing one extreme would shrink a side.
  Rect2 box = path_box("M 0 0 A 5 10 60 1 0 -5 5");
  EXPECT_NEAR(box.x, -17.3164, 1e-4);
  EXPECT_NEAR(box.y, -5.4556, 1e-4);
  EXPECT_NEAR(box.x + box.width, 0.7113, 1e-4);
  EXPECT_NEAR(box.y + box.height, 7.7731, 1e-4);
}

// An independent sampler of an arc: centre parametrisation as in the SVG implementation notes.
struct ArcSamples {
  // Ordered from the start of the arc to its end, both included, so n steps give n + 1 points.
  std::vector<DVec2> points;
};

// Works in a frame centred on the middle of the chord and turned by -rot, where the ellipse is
// axis-aligned and the end points are (x1, y1) and (-x1, -y1). It finds the centre there, then the
// start angle and signed sweep, and maps each sample back. The end points must differ and both
// radii must be nonzero, since the formulas divide by them.
ArcSamples sample_arc(DVec2 p1, DVec2 p2, double rx, double ry, double rot, bool fa, bool fs, int n) {
  const double phi = rot * std::numbers::pi / 180, c = std::cos(phi), s = std::sin(phi);
  rx = std::abs(rx);
  ry = std::abs(ry);
  const double dx = (p1.x - p2.x) / 2, dy = (p1.y - p2.y) / 2;
  const double x1 = c * dx + s * dy, y1 = -s * dx + c * dy;
  // Above 1 the ellipse is too small to reach both end points. Radii of 1 with a chord of 10 give
  // x1 = -5 and scale 5, so both radii become 5 and the chord is a diameter.
  const double scale = std::sqrt(x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry));
  if (scale > 1) {
    rx *= scale;
    ry *= scale;
  }
  double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  // After scaling, num is zero in exact arithmetic, but rounding can leave it slightly negative.
  // Clamping keeps the square root from giving NaN.
  double coef = std::sqrt(std::max(0.0, num / (rx * rx * y1 * y1 + ry * ry * x1 * x1)));
  // Two ellipses of this size pass through both end points, with centres on opposite sides of the
  // chord. The two flags together pick one, and the sign of coef selects it.
  if (fa == fs) coef = -coef;
  const double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
  const double cx = c * cxp - s * cyp + (p1.x + p2.x) / 2, cy = s * cxp + c * cyp + (p1.y + p2.y) / 2;
  auto vec_angle = [](double ux, double uy, double vx, double vy) {
    // atan2 of cross and dot product gives the signed angle from u to v, between -pi and pi,
    // without normalising either vector.
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double t1 = vec_angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
  // Dividing by the radii turns the ellipse into a unit circle, so these are angles of the ellipse
  // parameter, as the sampling loop needs.
  double dt = vec_angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
  // The angle found is the short way round, and the sweep flag fixes the direction. With the flag
  // off, pi/2 becomes -3pi/2: the same end point reached the other way.
  if (!fs && dt > 0) dt -= 2 * std::numbers::pi;
  if (fs && dt < 0) dt += 2 * std::numbers::pi;
  ArcSamples out;
  for (int i = 0; i <= n; ++i) {
    const double t = t1 + dt * i / n;
    out.points.push_back({cx + rx * std::cos(t) * c - ry * std::sin(t) * s, cy + rx * std::cos(t) * s + ry * std::sin(t) * c});
  }
  return out;
}

TEST_F(PathKinds, ArcBoxesMatchSampledPoints) {
  std::mt19937 rng(4);
  std::uniform_real_distribution<double> coord(-50, 50), radius(0.5, 40), angle(-360, 360);
  for (int k = 0; k < 400; ++k) {
    const DVec2 p1{coord(rng), coord(rng)}, p2{coord(rng), coord(rng)};
    // Every fifth case uses 0, 90, 180 or 270 degrees, where the ellipse is axis-aligned and the
    // sine or cosine is close to zero. Random angles would practically never land there. The small
    // radii against long chords also make many arcs need scaling.
    const double rx = radius(rng), ry = radius(rng), rot = k % 5 == 0 ? 90 * (k % 4) : angle(rng);
    const bool fa = rng() & 1, fs = rng() & 1;
    const bool relative = k % 3 == 0;
    std::vector<PathCommand> commands{PathCommand::move_command(p1.x, p1.y)};
    // A relative command stores its end as an offset from the current point, which here is the
    // start of the arc.
    DVec2 end = relative ? p2 - p1 : p2;
    commands.push_back(PathCommand::elliptical_arc_command(rx, ry, rot, fa, fs, end.x, end.y, relative));
    auto path = std::static_pointer_cast<ElementPath>(make("path"));
    std::static_pointer_cast<AttributePathdata>(path->get_attribute("d"))->set_commands(commands);
    // The stored numbers are those of the text: sample the arc the text describes.
    const auto& stored = std::static_pointer_cast<AttributePathdata>(path->get_attribute("d"))->get_commands();
    ASSERT_EQ(stored.size(), 2u);
    const PathCommand& a = stored[1];
    const DVec2 s{stored[0].x, stored[0].y};
    // Undoes the relative form, since the sampler takes absolute end points. Adding s is enough
    // because the move is the only command before the arc.
    const DVec2 e = a.is_relative() ? DVec2{a.x, a.y} + s : DVec2{a.x, a.y};
    ArcSamples samples = sample_arc(s, e, a.rx, a.ry, a.rot, a.large_arc_flag, a.sweep_flag, 20000);
    SCOPED_TRACE(path->get_attribute_value("d"));
    // The sampler is right when it runs from the start to the end.
    ASSERT_NEAR(samples.points.front().x, s.x, 1e-6);
    ASSERT_NEAR(samples.points.front().y, s.y, 1e-6);
    ASSERT_NEAR(samples.points.back().x, e.x, 1e-6);
    ASSERT_NEAR(samples.points.back().y, e.y, 1e-6);
    double min_x = INFINITY, min_y = INFINITY, max_x = -INFINITY, max_y = -INFINITY;
    for (DVec2 p : samples.points) {
      min_x = std::min(min_x, p.x);
      min_y = std::min(min_y, p.y);
      max_x = std::max(max_x, p.x);
      max_y = std::max(max_y, p.y);
    }
    const Rect2 box = path->get_bounding_box();
    // Exact up to float storage and the sampling step.
    const double tol = 1e-3;
    EXPECT_NEAR(box.x, min_x, tol);
    EXPECT_NEAR(box.y, min_y, tol);
    EXPECT_NEAR(box.x + box.width, max_x, tol);
    EXPECT_NEAR(box.y + box.height, max_y, tol);
  }
}

TEST_F(PathKinds, CurveBoxesMatchSampledPoints) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(-50, 50);
  for (int k = 0; k < 200; ++k) {
    double v[8];
    // The samples below are computed from v and not from the stored commands as in the arc test,
    // so digits lost in storing would count as errors. Three decimals keep the numbers short.
    for (double& x : v) x = std::round(coord(rng) * 1000) / 1000;
    const bool cubic = k % 2 == 0;
    auto path = std::static_pointer_cast<ElementPath>(make("path"));
    std::vector<PathCommand> commands{PathCommand::move_command(v[0], v[1])};
    if (cubic) {
      commands.push_back(PathCommand::cubic_bezier_command(v[2], v[3], v[4], v[5], v[6], v[7]));
    } else {
      // v[4] and v[5] are drawn but left out here, so that v[6], v[7] is the end point of both
      // kinds of curve.
      commands.push_back(PathCommand::quadratic_bezier_command(v[2], v[3], v[6], v[7]));
    }
    std::static_pointer_cast<AttributePathdata>(path->get_attribute("d"))->set_commands(commands);
    double min_x = INFINITY, min_y = INFINITY, max_x = -INFINITY, max_y = -INFINITY;
    for (int i = 0; i <= 20000; ++i) {
      // Including both 0 and 1 matters: when a side has no turning point, its extreme is an end
      // point of the curve.
      const double t = i / 20000.0, u = 1 - t;
      double x, y;
      if (cubic) {
        x = u * u * u * v[0] + 3 * u * u * t * v[2] + 3 * u * t * t * v[4] + t * t * t * v[6];
        y = u * u * u * v[1] + 3 * u * u * t * v[3] + 3 * u * t * t * v[5] + t * t * t * v[7];
      } else {
        x = u * u * v[0] + 2 * u * t * v[2] + t * t * v[6];
        y = u * u * v[1] + 2 * u * t * v[3] + t * t * v[7];
      }
      min_x = std::min(min_x, x);
      min_y = std::min(min_y, y);
      max_x = std::max(max_x, x);
      max_y = std::max(max_y, y);
    }
    const Rect2 box = path->get_bounding_box();
    SCOPED_TRACE(path->get_attribute_value("d"));
    EXPECT_NEAR(box.x, min_x, 1e-3);
    EXPECT_NEAR(box.y, min_y, 1e-3);
    EXPECT_NEAR(box.x + box.width, max_x, 1e-3);
    EXPECT_NEAR(box.y + box.height, max_y, 1e-3);
  }
}

TEST_F(PathKinds, SolveQuadratic) {
  // The coefficients go from the highest power down, so this is 2t - 1 = 0. A zero leading
  // coefficient must fall back to the linear case and not divide by it.
  EXPECT_EQ(ElementPath::_solve_quadratic(0, 2, -1), std::vector<double>{0.5});
  // With no unknown left, the result is one value that is not finite, not an empty list, so a
  // caller has to filter the roots by range before using them.
  auto none = ElementPath::_solve_quadratic(0, 0, 1);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_FALSE(std::isfinite(none[0]));
  EXPECT_TRUE(ElementPath::_solve_quadratic(1, 0, 1).empty());
  // A double root is listed twice, and in the next case the larger root comes first. The
  // comparison is by order, so swapping the roots would fail.
  EXPECT_EQ(ElementPath::_solve_quadratic(1, -2, 1), (std::vector<double>{1, 1}));
  EXPECT_EQ(ElementPath::_solve_quadratic(1, -3, 2), (std::vector<double>{2, 1}));
}

TEST_F(PathKinds, PointListBoundingBoxes) {
  struct Case {
    const char* tag;
    const char* points;
    const char* expected;
  };
  // A trailing number without a partner forms no point: "1 1 9" has the box of 1,1 alone.
  const Case cases[] = {
      {"polygon", "0 0 5 -2 3 7", "(0, -2, 5, 9)"},
      {"polyline", "0 0 5 -2 3 7", "(0, -2, 5, 9)"},
      {"polyline", "1 1 9", "(1, 1, 0, 0)"},
      {"polygon", "", "(0, 0, 0, 0)"},
  };
  for (const auto& c : cases) {
    auto e = std::static_pointer_cast<ElementPointList>(make(c.tag, {{"points", c.points}}));
    EXPECT_EQ(rect_text(e->get_bounding_box()), c.expected) << c.tag << " " << c.points;
  }
  auto lone = std::static_pointer_cast<ElementPointList>(make("polygon", {{"points", "4"}}));
  // A single number leaves no complete point at all, so only the absence of a positive width is
  // required.
  EXPECT_FALSE(lone->get_bounding_box().width > 0);
}

TEST_F(PathKinds, SimplifyDropsOnlyVerticesOnTheWayBetweenNeighbours) {
  struct Case {
    const char* tag;
    const char* points;
    const char* expected;  // the points text after simplify
  };
  // A polygon wraps round, so its first vertex can go too: 5 0 lies between the last vertex 0 0
  // and 10 0, and the list then starts at 10 0. The polyline with 0.0000001 shows that "on the
  // way" has a small tolerance.
  const Case cases[] = {
      {"polygon", "0 0 5 0 10 0 10 10 0 10", "0 0 10 0 10 10 0 10"},
      {"polygon", "0 0 10 0 10 10 0 10 0 5", "0 0 10 0 10 10 0 10"},
      {"polygon", "5 0 10 0 10 10 0 10 0 0", "10 0 10 10 0 10 0 0"},
      {"polyline", "0 0 5 5 10 10", "0 0 10 10"},
      {"polyline", "0 0 2 0 4 0 6 0", "0 0 6 0"},
      {"polyline", "0 0 5 0.0000001 10 0", "0 0 10 0"},
      // Where the outline doubles back, the turning vertex is drawn and stays.
      {"polyline", "0 0 10 0 5 0 5 5", "0 0 10 0 5 0 5 5"},
      {"polyline", "0 0 5 0 10 0 7 0", "0 0 10 0 7 0"},
      {"polygon", "0 0 10 0 10 10 10 5 0 10", "0 0 10 0 10 10 10 5 0 10"},
      {"polygon", "0 0 5 0 10 0", "0 0 10 0"},
      // Repeated points: one stays, and so does the corner after them.
      {"polyline", "0 0 5 5 5 5 10 5", "0 0 5 5 10 5"},
      {"polyline", "0 0 5 5 5 5 10 0", "0 0 5 5 10 0"},
      {"polygon", "0 0 10 0 10 10 0 0", "0 0 10 0 10 10"},
      {"polygon", "1 1 1 1 1 1", "1 1"},
      // Ends of a polyline always stay; a single point stands twice.
      {"polyline", "3 4", "3 4 3 4"},
      {"polyline", "0 0 5 5 10 10 7", "0 0 10 10"},
      {"polygon", "3 4", "3 4"},
      {"polygon", "0 0 4 4", "0 0 4 4"},
  };
  for (const auto& c : cases) {
    auto e = std::static_pointer_cast<ElementPointList>(make(c.tag, {{"points", c.points}}));
    // The result is written back to the attribute, so the text is compared and not just a returned
    // list.
    e->simplify();
    EXPECT_EQ(e->get_attribute_value("points"), c.expected) << c.tag << " " << c.points;
  }
  auto empty = std::static_pointer_cast<ElementPointList>(make("polyline"));
  // Simplifying an element without points must not create an empty attribute.
  empty->simplify();
  EXPECT_FALSE(empty->has_attribute("points"));
}

// Whether out[j..] can be matched, in order, to points of list from index i on, with every
// point left out lying, in order, on the segment between the matched points around it.
bool traces_same(const std::vector<DVec2>& list, const std::vector<DVec2>& out, size_t i, size_t j) {
  // The last kept point has to be the last point of the list as well, so a result that drops the
  // tail fails. out must hold at least one point.
  if (j + 1 == out.size()) return i + 1 == list.size() && list[i] == out[j];
  if (!(list[i] == out[j])) return false;
  const DVec2 a = list[i];
  // Points can repeat, so the first equal point may be the wrong partner. Each later one is tried,
  // and a failed recursion moves on to the next.
  for (size_t next = i + 1; next < list.size(); ++next) {
    if (list[next] == out[j + 1]) {
      const DVec2 ab = list[next] - a;
      bool on_segment = true;
      double last = 0;
      for (size_t m = i + 1; m < next && on_segment; ++m) {
        const DVec2 ap = list[m] - a;
        const double along = ab.x * ap.x + ab.y * ap.y;
        // The cross product must be exactly zero, which is sound because the grid coordinates are
        // small integers. along may not decrease or pass the squared length of ab: from 0,0 to
        // 3,0, skipping 2,0 and then 1,0 gives 6 and then 3, a step back that is refused.
        on_segment = ab.x * ap.y - ab.y * ap.x == 0 && along >= last && along <= ab.x * ab.x + ab.y * ab.y;
        last = along;
      }
      if (on_segment && traces_same(list, out, next, j + 1)) return true;
    }
  }
  return false;
}

// On a small grid with many collinear and repeated points, the simplified line draws the same.
TEST_F(PathKinds, SimplifiedPolylineTracesTheSameLine) {
  std::mt19937 rng(11);
  // Only 16 grid positions for up to nine points, so repeats, straight runs and reversals come up
  // often.
  std::uniform_int_distribution<int> coord(0, 3), count(2, 9);
  for (int k = 0; k < 3000; ++k) {
    std::vector<double> numbers;
    std::vector<DVec2> list;
    for (int i = count(rng); i > 0; --i) {
      list.push_back({double(coord(rng)), double(coord(rng))});
      numbers.push_back(list.back().x);
      numbers.push_back(list.back().y);
    }
    auto e = std::static_pointer_cast<ElementPolyline>(make("polyline"));
    e->set_attribute("points", numbers);
    const std::vector<double> simplified = e->get_simplified_points();
    std::vector<DVec2> out;
    // The simplified points come as a flat list of x and y in turn, and are paired here for the
    // matcher.
    for (size_t i = 0; i + 1 < simplified.size(); i += 2) out.push_back({simplified[i], simplified[i + 1]});
    EXPECT_TRUE(traces_same(list, out, 0, 0))
        << ::testing::PrintToString(numbers) << " gave " << ::testing::PrintToString(simplified);
  }
}

TEST_F(PathKinds, Conversions) {
  struct Case {
    const char* from;
    Attrs attrs;
    const char* to;
    const char* expected;  // nullptr: not offered
  };
  // A rectangle is recognised from any starting corner and in either direction, and a vertex along
  // a side does not prevent it, while the path keeps that vertex. The source's own x, rx, d or x1
  // never reach the result: x1="99" becomes 0 from the points. For a line, fill and
  // stroke-linejoin are dropped as well, though a path keeps the fill.
  const Case cases[] = {
      {"polygon", {{"id", "p"}, {"points", "0 0 5 0 10 0 10 10 0 10"}}, "rect",
       R"(x="0" y="0" width="10" height="10" id="p")"},
      {"polygon", {{"points", "10 10 0 10 0 0 10 0"}, {"x", "7"}, {"rx", "2"}, {"fill", "red"}}, "rect",
       R"(x="0" y="0" width="10" height="10" fill="red")"},
      {"polygon", {{"points", "0 0 0 4 3 4 3 0"}}, "rect", R"(x="0" y="0" width="3" height="4")"},
      {"polygon", {{"points", "0 0 10 1 10 10 0 10"}}, "rect", nullptr},
      {"polygon", {{"points", "0 0 10 0 10 10"}}, "rect", nullptr},
      {"polygon", {{"points", "0 0 5 0 10 0 10 10 0 10"}, {"stroke", "red"}}, "path",
       R"(d="M0 0 5 0 10 0 10 10 0 10Z" stroke="red")"},
      // Closed: there and back, with joins at both ends instead of an open line's caps.
      {"polygon", {{"points", "0 0 5 5"}}, "path", R"(d="M0 0 5 5Z")"},
      {"polygon", {{"points", "3 4"}}, "path", R"(d="M3 4")"},
      {"polygon", {{"points", "0 0 5 5 0 5"}, {"d", "M9 9"}}, "path", R"(d="M0 0 5 5 0 5Z")"},
      {"polygon", {{"fill", "red"}}, "path", R"(fill="red")"},
      {"polygon", {{"points", "0 0 5 5"}}, "line", nullptr},

      {"polyline",
       {{"points", "0 0 5 5 10 10"}, {"fill", "none"}, {"stroke", "black"}, {"stroke-linejoin", "round"},
        {"x1", "99"}, {"id", "l"}},
       "line", R"(x1="0" y1="0" x2="10" y2="10" stroke="black" id="l")"},
      {"polyline", {{"points", "3 4"}}, "line", R"(x1="3" y1="4" x2="3" y2="4")"},
      // A spike is drawn: the polyline is no line.
      {"polyline", {{"points", "0 0 10 0 5 0"}}, "line", nullptr},
      {"polyline", {{"points", "0 0 5 5 10 10"}, {"fill", "none"}}, "path", R"(d="M0 0 5 5 10 10" fill="none")"},
      {"polyline", {{"points", "0 0 5 5 10 10"}}, "rect", nullptr},

      {"path", {{"d", "M0 0H5"}}, "polyline", nullptr},
  };
  for (const auto& c : cases) {
    auto e = make(c.from, c.attrs);
    SCOPED_TRACE(std::string(c.from) + " to " + c.to + ": " + dump(*e));
    // The offer and the actual replacement must agree: a refused conversion gives null and an
    // offered one gives an element.
    EXPECT_EQ(e->can_replace(c.to), c.expected != nullptr);
    auto r = e->get_replacement(c.to);
    if (!c.expected) {
      EXPECT_EQ(r, nullptr);
      continue;
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name(), c.to);
    EXPECT_EQ(dump(*r), c.expected);
  }
  // This list depends on the kind of element and not on its points: rect is listed for a polygon
  // with none, while can_replace above refuses it for a triangle.
  EXPECT_EQ(make("polygon")->possible_conversions(), (std::vector<std::string>{"path", "rect"}));
  EXPECT_EQ(make("polyline")->possible_conversions(), (std::vector<std::string>{"path", "line"}));
  EXPECT_TRUE(make("path")->possible_conversions().empty());
}

}  // namespace
}  // namespace skivra
