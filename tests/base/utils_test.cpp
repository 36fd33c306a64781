/*
 * Checks small shared helpers: letter case, file names and paths, Bézier and ellipse geometry, and
 * enumeration values. Curve polylines are judged against the point formulas, which are themselves
 * first checked with hand-computed weights. The path tests change the process's HOME variable, so
 * they run in a fixture that puts it back.
 */
#include "base/utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>

namespace skivra {
namespace {

TEST(Utils, StringCase) {
  struct Case {
    const char* text;
    bool upper, lower;
  };
  // A text is upper case when it holds no lower-case letter, and the other way round, so digits
  // and the empty text are both.
  const Case cases[] = {
      {"1", true, true}, {"", true, true}, {"m", false, true}, {"M", true, false},
      {"Mm", false, false}, {"ABC-1", true, false}, {"z ", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utils::is_string_upper(c.text), c.upper) << c.text;
    EXPECT_EQ(Utils::is_string_lower(c.text), c.lower) << c.text;
  }
}

TEST(Utils, FileName) {
  struct Case {
    const char *path, *expected;
  };
  // Only the last extension goes: "a.b.svg" gives "a.b". A dot in a folder name is no extension,
  // and backslashes separate folders too.
  const Case cases[] = {
      {"/home/u/a.b.svg", "a.b"}, {"name", "name"},        {"/x/name", "name"},
      {"C:\\pics\\cat.svg", "cat"}, {"/dir.d/file", "file"}, {"rel/one.svg", "one"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::get_file_name(c.path), c.expected) << c.path;
}

// Sets HOME for one test and restores it afterwards.
class HomeFolder : public ::testing::Test {
protected:
  void SetUp() override {
    // Copied into a string, because the text getenv points to may not outlive the setenv calls of
    // the test.
    if (const char* h = std::getenv("HOME")) saved_ = h;
  }
  void TearDown() override {
    // An empty optional means HOME was not set at all, which differs from being set to an empty
    // text.
    if (saved_) {
      setenv("HOME", saved_->c_str(), 1);
    } else {
      unsetenv("HOME");
    }
  }
  std::optional<std::string> saved_;
};

TEST_F(HomeFolder, SimplifyFilePath) {
  struct Case {
    const char *home, *path, *expected;
  };
  // HOME must match whole folder names: "/home/u" is no prefix of "/home/user2". A trailing slash
  // in HOME makes no difference, and an empty HOME shortens nothing.
  const Case cases[] = {
      {"/home/u", "/home/u/x.svg", "~/x.svg"},
      {"/home/u", "/home/u/a/b.svg", "~/a/b.svg"},
      {"/home/u", "/home/user2/x.svg", "/home/user2/x.svg"},
      {"/home/u", "/srv/x.svg", "/srv/x.svg"},
      {"/home/u", "/home/u", "~/"},
      {"/home/u/", "/home/u/x.svg", "~/x.svg"},
      {"", "/home/u/x.svg", "/home/u/x.svg"},
      {"/", "/etc/x.svg", "~/etc/x.svg"},
  };
  for (const Case& c : cases) {
    setenv("HOME", c.home, 1);
    EXPECT_EQ(Utils::simplify_file_path(c.path), c.expected) << c.home << " " << c.path;
  }
  unsetenv("HOME");
  EXPECT_EQ(Utils::simplify_file_path("/home/u/x.svg"), "/home/u/x.svg");
}

TEST(Utils, BezierPointsOfOneCoordinate) {
  EXPECT_DOUBLE_EQ(Utils::quadratic_bezier_point(1, 5, 3, 0), 1);
  EXPECT_DOUBLE_EQ(Utils::quadratic_bezier_point(1, 5, 3, 1), 3);
  // The weights at t = 0.5 are 1/4, 1/2 and 1/4, giving 3.5; for the cubic below they are 1/8,
  // 3/8, 3/8 and 1/8, giving 14 / 8 = 1.75.
  EXPECT_DOUBLE_EQ(Utils::quadratic_bezier_point(1, 5, 3, 0.5), 0.25 + 2.5 + 0.75);
  EXPECT_DOUBLE_EQ(Utils::cubic_bezier_point(1, 5, -3, 7, 0), 1);
  EXPECT_DOUBLE_EQ(Utils::cubic_bezier_point(1, 5, -3, 7, 1), 7);
  EXPECT_DOUBLE_EQ(Utils::cubic_bezier_point(1, 5, -3, 7, 0.5), (1 + 15 - 9 + 7) / 8.0);
}

// Largest distance from the true curve (sampled densely) to the polyline.
double max_deviation(const std::vector<Vec2>& poly, double (*x)(double), double (*y)(double)) {
  double worst = 0;
  for (int i = 0; i <= 2000; ++i) {
    // With fewer than two points in the polyline, best stays infinite and the caller's limit
    // fails.
    double t = i / 2000.0, px = x(t), py = y(t), best = INFINITY;
    for (size_t k = 0; k + 1 < poly.size(); ++k) {
      double ax = poly[k].x, ay = poly[k].y, bx = poly[k + 1].x - ax, by = poly[k + 1].y - ay;
      double len2 = bx * bx + by * by;
      // The nearest place on the chord, clamped to its ends; a chord of no length counts as its
      // start point, which avoids dividing by zero.
      double s = len2 > 0 ? std::clamp(((px - ax) * bx + (py - ay) * by) / len2, 0.0, 1.0) : 0.0;
      best = std::min(best, std::hypot(px - (ax + s * bx), py - (ay + s * by)));
    }
    worst = std::max(worst, best);
  }
  return worst;
}

TEST(Utils, CubicPolylineFollowsTheCurve) {
  // An S curve: the chords meeting at t = 0.5 are in line, yet the curve bends on both halves.
  Vec2 a{0, 0}, h1{100, 0}, h2{-100, 0}, b{100, 100};
  // The handles are offsets from their own end points: the control points are (100, 0) and (100 -
  // 100, 100 + 0) = (0, 100), as in the lambdas below.
  auto poly = Utils::get_cubic_bezier_points(a, h1, h2, b);
  ASSERT_GE(poly.size(), 3u);
  EXPECT_EQ(poly.front(), a);
  EXPECT_EQ(poly.back(), b);
  EXPECT_LE(poly.size(), 2u + 63u);
  // y(t) = 100 (3t² - 2t³) never falls between 0 and 1, so rising y shows that the points come in
  // curve order.
  for (size_t i = 1; i < poly.size(); ++i) EXPECT_LE(poly[i - 1].y, poly[i].y) << "parameter order at " << i;
  auto x = [](double t) { return Utils::cubic_bezier_point(0, 100, 0, 100, t); };
  auto y = [](double t) { return Utils::cubic_bezier_point(0, 0, 100, 100, t); };
  EXPECT_LT(max_deviation(poly, x, y), 0.1);
}

TEST(Utils, StraightAndDegenerateCubicsGiveTheirEnds) {
  // Control points (10, 10) and (30 - 10, 30 - 10) = (20, 20) lie on the line itself, so no point
  // is needed between the ends.
  auto line = Utils::get_cubic_bezier_points({0, 0}, {10, 10}, {-10, -10}, {30, 30});
  EXPECT_EQ(line.size(), 2u);
  // Even a curve shrunk to one point gives two equal points.
  auto point = Utils::get_cubic_bezier_points({5, 5}, {0, 0}, {0, 0}, {5, 5});
  EXPECT_EQ(point.size(), 2u);
}

TEST(Utils, QuadraticPolylineLiesOnTheQuadratic) {
  // Control point above the middle: x runs linearly with t, so y is a function of x.
  auto poly = Utils::get_quadratic_bezier_points({0, 0}, {50, 100}, {100, 0});
  ASSERT_GE(poly.size(), 3u);
  EXPECT_EQ(poly.front(), (Vec2{0, 0}));
  EXPECT_EQ(poly.back(), (Vec2{100, 0}));
  // Here the control point is a position, not an offset, so x = 100 t and t can be recovered as
  // p.x / 100.
  for (const Vec2& p : poly)
    EXPECT_NEAR(p.y, Utils::quadratic_bezier_point(0, 100, 0, p.x / 100.0), 1e-3) << p.x;
}

TEST(Utils, EllipsePointAndDerivative) {
  const double c = std::cos(0.3), s = std::sin(0.3);
  Vec2 centre{10, 20}, r{3, 2};
  Vec2 p = Utils::E(centre, r, c, s, 0);
  EXPECT_NEAR(p.x, 10 + 3 * c, 1e-5);
  EXPECT_NEAR(p.y, 20 + 3 * s, 1e-5);
  // At a quarter turn the unrotated offset is (0, 2); cosine 0 and sine 1 turn it into (-2, 0),
  // giving (8, 20).
  Vec2 q = Utils::E(centre, r, 0, 1, std::numbers::pi / 2);  // rotated by 90 degrees
  EXPECT_NEAR(q.x, 10 - 2, 1e-5);
  EXPECT_NEAR(q.y, 20, 1e-5);
  for (double t : {0.0, 1.0, 2.5, -4.0}) {
    const double h = 1e-4;
    Vec2 a = Utils::E(centre, r, c, s, t - h), b = Utils::E(centre, r, c, s, t + h);
    Vec2 d = Utils::Et(r, c, s, t);
    // The derivative is compared with a central difference. Dividing by 2h = 0.0002 magnifies
    // rounding in the points 5000 times, hence the wider tolerance.
    EXPECT_NEAR(d.x, (b.x - a.x) / (2 * h), 2e-2) << t;
    EXPECT_NEAR(d.y, (b.y - a.y) / (2 * h), 2e-2) << t;
  }
}

TEST(Utils, SharedEnumerations) {
  using IT = Utils::InteractionType;
  IT t = IT::NONE;
  t |= IT::HOVERED;
  t |= IT::SELECTED;
  EXPECT_EQ(t, IT::HOVERED_SELECTED);
  // The two flags share no bit, so setting both gives 3.
  EXPECT_EQ(static_cast<int>(t), 3);
  EXPECT_EQ(IT::NONE | IT::SELECTED, IT::SELECTED);
  EXPECT_EQ(static_cast<int>(Utils::LayoutPart::VIEWPORT), 3);
  EXPECT_EQ(static_cast<int>(Utils::LayoutPart::CODE_EDITOR), 1);
}

}  // namespace
}  // namespace skivra
