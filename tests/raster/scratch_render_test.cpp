/*
 * Draws small documents into one QImage several times and checks when its pixels may be reused.
 * QImage copies share pixels until one is changed, so reuse is right only while the scratch image
 * is the sole holder and the size stays the same.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "raster/svg_rasterizer.h"

namespace skivra {
namespace {

constexpr const char* RED = R"(<svg width="4" height="4"><rect width="4" height="4" fill="red"/></svg>)";
constexpr const char* BLUE = R"(<svg width="4" height="4"><rect width="2" height="4" fill="blue"/></svg>)";

TEST(ScratchRender, ReusesTheImageOfTheSameSize) {
  QImage scratch;
  ASSERT_TRUE(SvgRasterizer::render_into_scratch(scratch, RED, 8, 8).ok);
  const uchar* pixels = scratch.constBits();
  // Drawn again in place: old content cleared, nothing allocated.
  ASSERT_TRUE(SvgRasterizer::render_into_scratch(scratch, BLUE, 8, 8).ok);
  EXPECT_EQ(scratch.constBits(), pixels);
  EXPECT_EQ(scratch.pixelColor(1, 1), QColor(Qt::blue));
  // Half of the 4-wide drawing becomes x 0 to 3 at width 8, so x 6 was red before and shows the
  // clearing.
  EXPECT_EQ(scratch.pixelColor(6, 1).alpha(), 0);
  // Another size makes a new image.
  ASSERT_TRUE(SvgRasterizer::render_into_scratch(scratch, RED, 4, 4).ok);
  EXPECT_EQ(scratch.size(), QSize(4, 4));
}

TEST(ScratchRender, ASharedImageIsNotDrawnOver) {
  QImage scratch;
  ASSERT_TRUE(SvgRasterizer::render_into_scratch(scratch, RED, 8, 8).ok);
  // This copy shares the pixels, so the next drawing needs memory of its own.
  const QImage shown = scratch;
  ASSERT_TRUE(SvgRasterizer::render_into_scratch(scratch, BLUE, 8, 8).ok);
  EXPECT_EQ(shown.pixelColor(6, 1), QColor(Qt::red));
  EXPECT_EQ(scratch.pixelColor(6, 1).alpha(), 0);
}

TEST(ScratchRender, FailuresAreReported) {
  QImage scratch;
  EXPECT_FALSE(SvgRasterizer::render_into_scratch(scratch, RED, 0, 8).ok);
  EXPECT_FALSE(SvgRasterizer::render_into_scratch(scratch, RED, 20000, 8).ok);
  const auto bad = SvgRasterizer::render_into_scratch(scratch, "<svg", 8, 8);
  EXPECT_FALSE(bad.ok);
  EXPECT_FALSE(bad.error.empty());
}

}  // namespace
}  // namespace skivra
