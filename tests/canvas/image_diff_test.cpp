/*
 * Checks that ImageDiff::changed_rect returns the tightest rectangle around the pixels in which
 * two images differ. Each parameterised case recolours a few pixels in a copy of a uniform image
 * and asks in both argument orders, so the result must be symmetric. A separate test takes pairs
 * that differ in size or format, or are null.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <vector>

#include "canvas/image_diff.h"

namespace skivra::testing {
namespace {

QImage plain(QSize size = {40, 30}, QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
  QImage image(size, format);
  // This overload of fill stores the raw value; with full alpha it means the same colour
  // premultiplied or not.
  image.fill(0xff336699);
  return image;
}

struct DiffCase {
  const char* name;
  std::vector<QPoint> changed;
  // A QRect built from two points includes both, so (3, 5) to (30, 9) is 28 by 5 pixels.
  QRect expected;
};

class ImageDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(ImageDiffCases, TheRectangleHoldsExactlyTheChangedPixels) {
  const QImage before = plain();
  QImage after = before.copy();
  for (QPoint p : GetParam().changed) after.setPixel(p, 0x80102030);
  EXPECT_EQ(ImageDiff::changed_rect(before, after), GetParam().expected);
  EXPECT_EQ(ImageDiff::changed_rect(after, before), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Images, ImageDiffCases,
    ::testing::Values(DiffCase{"Equal", {}, QRect()},
                      DiffCase{"OnePixel", {{7, 4}}, QRect(7, 4, 1, 1)},
                      DiffCase{"Corners", {{0, 0}, {39, 29}}, QRect(0, 0, 40, 30)},
                      // The widest row is neither the first nor the last, and a row between is equal.
                      DiffCase{"Band", {{10, 5}, {3, 6}, {30, 6}, {12, 9}}, QRect(QPoint(3, 5), QPoint(30, 9))},
                      DiffCase{"LastColumn", {{39, 12}}, QRect(39, 12, 1, 1)}),
    [](const ::testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

TEST(ImageDiff, ImagesOfAnotherSizeOrFormatDifferEverywhere) {
  // The result spans both images: width 50 from the second, height 30 from the first.
  EXPECT_EQ(ImageDiff::changed_rect(plain({40, 30}), plain({50, 20})), QRect(0, 0, 50, 30));
  EXPECT_EQ(ImageDiff::changed_rect(plain(), plain({40, 30}, QImage::Format_ARGB32)), QRect(0, 0, 40, 30));
  EXPECT_EQ(ImageDiff::changed_rect(QImage(), plain()), QRect(0, 0, 40, 30));
  EXPECT_EQ(ImageDiff::changed_rect(QImage(), QImage()), QRect());
}

}  // namespace
}  // namespace skivra::testing
