#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "canvas/canvas_grid.h"

namespace skivra {
namespace {

using V = std::vector<double>;

TEST(CanvasGrid, RatePerZoom) {
  const struct {
    double zoom;
    std::int64_t rate;
  } cases[] = {{0.125, 128}, {0.2, 128}, {0.3, 64}, {0.49, 64}, {0.5, 32}, {0.98, 32}, {1.0, 16},
               {1.9, 16},    {2.0, 8},   {3.7, 8},  {4.0, 4},   {7.1, 4},  {7.2, 2},   {12.7, 2},
               {12.9, 1},    {16, 1},    {512, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    EXPECT_EQ(CanvasGrid::get_rate(c.zoom), c.rate);
  }
}

std::vector<std::int64_t> label_values(const CanvasGrid::Lines& g) {
  std::vector<std::int64_t> out;
  for (const auto& l : g.labels) out.push_back(l.value);
  return out;
}

TEST(CanvasGrid, ZoomOneMajorEvery64MinorEvery16) {
  const auto g = CanvasGrid::build({0, 0}, {128, 0.5f}, 1.0);
  EXPECT_EQ(g.major_x, (V{0, 64, 128}));
  EXPECT_EQ(g.minor_x, (V{16, 32, 48, 80, 96, 112}));
  EXPECT_EQ(label_values(g), (std::vector<std::int64_t>{0, 64, 128, 0}));
  // Rows stop before the bottom edge, columns include the right edge.
  const auto rows = CanvasGrid::build({0, 0}, {0.5f, 128}, 1.0);
  EXPECT_EQ(rows.major_y, (V{0, 64}));
}

TEST(CanvasGrid, ZoomEightAndSixteenAndLabelsFrom128) {
  const auto g8 = CanvasGrid::build({0, 0}, {16, 0.1f}, 8.0);
  EXPECT_EQ(g8.major_x, (V{0, 8, 16}));
  EXPECT_EQ(g8.minor_x, (V{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}));

  const auto g16 = CanvasGrid::build({0, 0}, {8, 0.1f}, 16.0);
  EXPECT_EQ(g16.major_x, (V{0, 4, 8}));
  EXPECT_EQ(g16.minor_x, (V{1, 2, 3, 5, 6, 7}));
  EXPECT_EQ(label_values(g16), (std::vector<std::int64_t>{0, 4, 8, 0}));

  const auto g128 = CanvasGrid::build({0, 0}, {3, 0.1f}, 128.0);
  EXPECT_EQ(label_values(g128), (std::vector<std::int64_t>{0, 1, 2, 3, 0}));
}

TEST(CanvasGrid, NegativeStartAndLabelPlaces) {
  // Starts at -70 (rounded toward zero): the major lines at -64 and 0.
  const auto g = CanvasGrid::build({-70.5f, -20}, {80, 30}, 1.0);
  EXPECT_EQ(g.major_x, (V{-64, 0}));
  EXPECT_EQ(g.major_y, (V{0}));
  ASSERT_EQ(g.labels.size(), 3u);
  // Column labels 4 px right of the line, baseline 14 px below the top; row labels 4 px from
  // the left, baseline 14 px below the line.
  EXPECT_FLOAT_EQ(g.labels[1].position.x, 70.5f + 4);
  EXPECT_FLOAT_EQ(g.labels[1].position.y, 14);
  EXPECT_EQ(g.labels[2].value, 0);
  EXPECT_FLOAT_EQ(g.labels[2].position.x, 4);
  EXPECT_FLOAT_EQ(g.labels[2].position.y, 20 + 14);
}

TEST(CanvasGrid, LabelOffsetsFollowTheInterfaceScale) {
  // One column label (x = 0) and one row label (y = 0) in a view from (-10, -20) at zoom 2.
  const struct {
    double scale;
    float inset, baseline;
  } cases[] = {{1.0, 4, 14}, {2.0, 8, 28}, {1.5, 6, 21},
               // Not a usable scale: placed as at scale 1.
               {0.0, 4, 14}, {-2.0, 4, 14}, {std::numeric_limits<double>::quiet_NaN(), 4, 14}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    const auto g = CanvasGrid::build({-10, -20}, {15, 30}, 2.0, c.scale);
    ASSERT_EQ(label_values(g), (std::vector<std::int64_t>{0, 0}));
    // The lines do not move with the scale.
    EXPECT_EQ(g.major_x, (V{0}));
    EXPECT_FLOAT_EQ(g.labels[0].position.x, 10 * 2 + c.inset);
    EXPECT_FLOAT_EQ(g.labels[0].position.y, c.baseline);
    EXPECT_FLOAT_EQ(g.labels[1].position.x, c.inset);
    EXPECT_FLOAT_EQ(g.labels[1].position.y, 20 * 2 + c.baseline);
  }
}

TEST(CanvasGrid, LinesAreSpacedInInterfaceUnits) {
  // At scale s and zoom s*z the lines and labelled values are those of scale 1 and zoom z.
  const struct {
    double zoom;
    Vec2 size;
  } views[] = {{1.0, {128, 0.5f}}, {8.0, {16, 0.1f}}, {64.0, {3, 0.1f}}, {128.0, {3, 0.1f}}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.zoom);
    const auto one = CanvasGrid::build({0, 0}, v.size, v.zoom);
    const auto two = CanvasGrid::build({0, 0}, v.size, 2 * v.zoom, 2.0);
    EXPECT_EQ(two.major_x, one.major_x);
    EXPECT_EQ(two.minor_x, one.minor_x);
    EXPECT_EQ(label_values(two), label_values(one));
  }
  // Zoom 2 at scale 2 is not zoom 2 at scale 1: the major lines lie twice as far apart.
  EXPECT_EQ(CanvasGrid::build({0, 0}, {128, 0.5f}, 2.0).major_x, (V{0, 32, 64, 96, 128}));
  EXPECT_EQ(CanvasGrid::build({0, 0}, {128, 0.5f}, 2.0, 2.0).major_x, (V{0, 64, 128}));
}

TEST(CanvasGrid, NeverWalksWithoutEnd) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto huge = CanvasGrid::build({-1e12f, 0}, {2e12f, 1}, 1.0);
  EXPECT_LE(huge.major_x.size() + huge.minor_x.size(), static_cast<size_t>(CanvasGrid::MAX_COORDINATES));
  const auto far = CanvasGrid::build({1e30f, 1e30f}, {100, 100}, 1.0);
  EXPECT_LE(far.major_x.size() + far.minor_x.size(), static_cast<size_t>(CanvasGrid::MAX_COORDINATES));
  for (const auto& g : {CanvasGrid::build({0, 0}, {inf, inf}, 1.0), CanvasGrid::build({nan, nan}, {10, 10}, 1.0),
                        CanvasGrid::build({0, 0}, {10, 10}, 0.0),
                        CanvasGrid::build({0, 0}, {10, 10}, std::numeric_limits<double>::quiet_NaN())}) {
    EXPECT_TRUE(g.major_x.empty() && g.minor_x.empty() && g.major_y.empty() && g.labels.empty());
  }
}

}  // namespace
}  // namespace skivra
