#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <memory>
#include <string>

#include "raster/raster_job.h"
#include "raster/svg_rasterizer.h"

namespace skivra {
namespace {

constexpr const char* BLUE_HALF = R"(<svg width="8" height="8"><rect width="4" height="8" fill="blue" fill-opacity="0.5"/><circle cx="6" cy="4" r="2.3" fill="#0a0"/></svg>)";

QImage red_base() {
  QImage base(8, 8, QImage::Format_ARGB32_Premultiplied);
  base.fill(QColor(255, 0, 0, 128));
  return base;
}

TEST(RasterJob, DrawsOverTheBaseAsTheRasteriserDoesAndLeavesTheBaseAlone) {
  const QImage base = red_base();
  QImage expected = base.copy();
  ASSERT_TRUE(SvgRasterizer::render_over(expected, BLUE_HALF).ok);
  RasterJob job;
  auto run = [&](QImage buffer) {
    job.start(BLUE_HALF, base, std::move(buffer));
    EXPECT_TRUE(job.started());
    QImage picture;
    EXPECT_TRUE(job.finish(picture).ok);
    EXPECT_FALSE(job.started());
    EXPECT_EQ(picture, expected);
    return picture;
  };
  // Without a buffer and with one of another size.
  run({});
  const QImage first = run(QImage(3, 3, QImage::Format_ARGB32_Premultiplied));
  // The picture handed back is drawn into in place the next time.
  QImage own = first.copy();
  const uchar* pixels = own.constBits();
  EXPECT_EQ(run(std::move(own)).constBits(), pixels);
  // A buffer something else shows is never drawn over.
  QImage shown = base.copy();
  shown.fill(Qt::yellow);
  const QImage shown_before = shown.copy();
  run(shown);
  EXPECT_EQ(shown, shown_before);
  EXPECT_EQ(base, red_base());
}

TEST(RasterJob, ARestartDropsThePictureOfTheFirstAndFailuresAreSaid) {
  const QImage base = red_base();
  RasterJob job;
  QImage picture(2, 2, QImage::Format_ARGB32);
  // Nothing started: the picture stays.
  EXPECT_FALSE(job.finish(picture).ok);
  EXPECT_EQ(picture.size(), QSize(2, 2));
  job.start(BLUE_HALF, base, {});
  job.start("<svg width=\"8\" height=\"8\"/>", base, {});
  ASSERT_TRUE(job.finish(picture).ok);
  EXPECT_EQ(picture, base);
  job.start("<svg", base, {});
  EXPECT_FALSE(job.finish(picture).ok);
  // A base of another format cannot be drawn over.
  job.start(BLUE_HALF, base.convertToFormat(QImage::Format_RGB888), {});
  EXPECT_FALSE(job.finish(picture).ok);
}

TEST(RasterJob, DestroyedWhileDrawingWaitsForTheDrawing) {
  std::string big = "<svg width=\"400\" height=\"400\"><path d=\"M0 0";
  for (int i = 0; i < 20000; ++i) big += " l" + std::to_string(i % 7) + " " + std::to_string(i % 5 - 2);
  big += "z\"/></svg>";
  QImage base(400, 400, QImage::Format_ARGB32_Premultiplied);
  base.fill(Qt::transparent);
  for (int i = 0; i < 3; ++i) {
    auto job = std::make_unique<RasterJob>();
    job->start(big, base, {});
    job.reset();
  }
  // A job never started ends at once too.
  RasterJob idle;
}

}  // namespace
}  // namespace skivra
