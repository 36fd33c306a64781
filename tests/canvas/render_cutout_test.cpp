/*
 * Pins down how RenderCutout::compute turns a view, a zoom and a frame size into the part of the
 * frame to render and the pixel size of its image. The first test compares complete results, the
 * second varies the pixel ratio alone, and the last feeds input that must leave nothing
 * renderable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "canvas/render_cutout.h"

namespace skivra {
namespace {

// The expected rect is the view grown by two image pixels on each side, then held to the frame. At
// zoom 4 that margin is 2 / 4 = 0.5 units, so x is 10 - 0.5 = 9.5, the width is 50 + 1 = 51 and
// the image is 51 * 4 = 204 pixels wide. Rasterized at zoom 0.5 the margin is 4 units, giving 58 *
// 0.5 = 29.
struct CutoutCase {
  const char* name;
  Rect2 view;
  double zoom;
  bool rasterized;
  double frame_w, frame_h;
  double scale;
  Rect2 rect;
  int image_w, image_h;
};

TEST(RenderCutout, WorkedCases) {
  const CutoutCase cases[] = {
      {"zoom 4", {10, 10, 50, 40}, 4, false, 100, 100, 4, {9.5f, 9.5f, 51, 41}, 204, 164},
      {"zoom 8 normal", {10, 10, 50, 40}, 8, false, 100, 100, 8, {9.75f, 9.75f, 50.5f, 40.5f}, 404, 324},
      {"zoom 8 rasterized: one pixel per unit", {10, 10, 50, 40}, 8, true, 100, 100, 1, {8, 8, 54, 44}, 54, 44},
      {"rasterized below zoom 1 keeps the zoom", {10, 10, 50, 40}, 0.5, true, 100, 100, 0.5, {6, 6, 58, 48}, 29, 24},
      {"zoom 1 both modes alike", {10, 10, 50, 40}, 1, true, 100, 100, 1, {8, 8, 54, 44}, 54, 44},
      // The right edge stops at the next whole unit of the frame, not at 10.3 and not at 12.
      {"10.3 wide, seen whole", {0, 0, 10.3f, 10}, 1, false, 10.3, 10, 1, {0, 0, 11, 10}, 11, 10},
      {"top-left corner starts at 0", {0, 0, 20, 20}, 2, false, 100, 100, 2, {0, 0, 22, 22}, 44, 44},
      {"snapped to image pixels", {10.3f, 10.6f, 20, 20}, 1, false, 100, 100, 1, {8, 9, 24, 24}, 24, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RenderCutout r = RenderCutout::compute(c.view, c.zoom, c.rasterized, c.frame_w, c.frame_h);
    EXPECT_DOUBLE_EQ(r.scale, c.scale);
    EXPECT_FLOAT_EQ(r.rect.x, c.rect.x);
    EXPECT_FLOAT_EQ(r.rect.y, c.rect.y);
    EXPECT_FLOAT_EQ(r.rect.width, c.rect.width);
    EXPECT_FLOAT_EQ(r.rect.height, c.rect.height);
    EXPECT_EQ(r.image_width, c.image_w);
    EXPECT_EQ(r.image_height, c.image_h);
    EXPECT_TRUE(r.is_renderable());
  }
}

TEST(RenderCutout, PixelRatioMultipliesOnlyTheImageSize) {
  const RenderCutout r = RenderCutout::compute({10, 10, 50, 40}, 4, false, 100, 100, 2.0);
  // The rect is the one of the zoom 4 case above; only the image doubles, 51 * 4 * 2 = 408.
  EXPECT_EQ(r.rect, (Rect2{9.5f, 9.5f, 51, 41}));
  EXPECT_EQ(r.image_width, 408);
  EXPECT_EQ(r.image_height, 328);
  // A ratio of 0 counts as 1, which gives 204 again instead of an empty image.
  const RenderCutout bad = RenderCutout::compute({10, 10, 50, 40}, 4, false, 100, 100, 0.0);
  EXPECT_EQ(bad.image_width, 204);
}

TEST(RenderCutout, NothingToRender) {
  // Ordered comparisons with NaN are false, so a check such as "size <= 0" alone would let these
  // cases through.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const float fnan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Rect2 view;
    double zoom, w, h;
  } cases[] = {
      {"view wholly beyond the frame", {150, 0, -50, 40}, 4, 100, 100},
      {"zoom not set", {0, 0, 10, 10}, 0, 100, 100},
      {"zoom not a number", {0, 0, 10, 10}, nan, 100, 100},
      {"view not a number", {fnan, 0, 10, 10}, 2, 100, 100},
      {"frame size not a number", {0, 0, 10, 10}, 2, nan, 100},
      {"empty frame", {0, 0, 0, 0}, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(RenderCutout::compute(c.view, c.zoom, false, c.w, c.h).is_renderable());
  }
}

}  // namespace
}  // namespace skivra
