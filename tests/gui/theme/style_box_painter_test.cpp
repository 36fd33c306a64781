/*
 * Paints style boxes into small transparent images and checks chosen pixels, so each expectation
 * says where fill, border, shadow or nothing must appear. A test builds a StyleBox, passes it
 * through draw(), and hands the image to expect_samples(), which compares each listed pixel with
 * its expected colour. Margins and minimum sizes are checked as plain numbers, without painting.
 * The tests share just two constant colours, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>

#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "theme_test_support.h"

namespace skivra {
namespace {

using test::describe;
using test::near_color;
using test::transparent_image;

// FILL and BORDER repeat the hex strings in bordered_box(): c8 is 200 and 28 is 40. Change both
// places together, or the samples fail.
const QColor FILL(200, 40, 40);
const QColor BORDER(40, 40, 200);

StyleBox bordered_box(int width, int radius) {
  StyleBox box = StyleBox::flat(hex_color("c82828"));
  box.set_border(hex_color("2828c8"), width).set_corner_radius_all(radius);
  return box;
}

// The image size and the box's rectangle are separate arguments, so a test can leave room around
// the box to see a shadow or a grown line outside it. The scale affects the box's own measures,
// not the rectangle.
QImage draw(const StyleBox& box, QSize size, QRectF rect, double scale) {
  QImage image = transparent_image(size.width(), size.height());
  QPainter painter(&image);
  StyleBoxPainter::draw(painter, box, rect, scale);
  // Painting has to finish before the image is handed back; otherwise the painter would still be
  // active on it during the return.
  painter.end();
  return image;
}

struct Sample {
  int x;
  int y;
  QColor expected;
};

// Uses EXPECT rather than ASSERT, so one wrong pixel does not hide the others in the list.
void expect_samples(const QImage& image, std::initializer_list<Sample> samples) {
  for (const Sample& s : samples) {
    const QColor got = image.pixelColor(s.x, s.y);
    EXPECT_TRUE(near_color(got, s.expected, 3))
        << "at (" << s.x << ", " << s.y << "): " << describe(got) << ", expected " << describe(s.expected);
  }
}

TEST(StyleBoxPainter, FlatBoxWithBorderAndRadius) {
  const QImage image = draw(bordered_box(2, 6), {40, 30}, QRectF(0, 0, 40, 30), 1.0);
  // Pixel (2, 2) has its centre at (2.5, 2.5), about 4.95 from the arc centre (6, 6). That is
  // between the inner radius 6 - 2 = 4 and the outer radius 6, hence border.
  expect_samples(image, {
                            {20, 15, FILL},
                            {20, 0, BORDER},
                            {20, 1, BORDER},
                            {20, 2, FILL},
                            {0, 15, BORDER},
                            {39, 15, BORDER},
                            {20, 29, BORDER},
                            // Rounded corners leave the corner pixels empty.
                            {0, 0, Qt::transparent},
                            {39, 29, Qt::transparent},
                            {0, 29, Qt::transparent},
                            {39, 0, Qt::transparent},
                            // Inside the arc the border follows it.
                            {2, 2, BORDER},
                        });
}

TEST(StyleBoxPainter, BorderWidthsPerSideAndNoCentre) {
  StyleBox box = bordered_box(0, 0);
  box.set_border_width(Side::LEFT, 1).set_border_width(Side::TOP, 0).set_border_width(Side::RIGHT, 3);
  box.set_border_width(Side::BOTTOM, 2);
  QImage image = draw(box, {20, 20}, QRectF(0, 0, 20, 20), 1.0);
  // With a width of 20, the left border of 1 takes column 0 and the right border of 3 takes
  // columns 17 to 19. The top has no border, so row 0 is fill; the bottom border of 2 starts at
  // row 18.
  expect_samples(image, {{0, 10, BORDER}, {1, 10, FILL}, {16, 10, FILL}, {17, 10, BORDER}, {19, 10, BORDER},
                         {10, 0, FILL}, {10, 17, FILL}, {10, 18, BORDER}});
  box.set_no_fill();
  image = draw(box, {20, 20}, QRectF(0, 0, 20, 20), 1.0);
  expect_samples(image, {{10, 10, Qt::transparent}, {0, 10, BORDER}, {19, 10, BORDER}});
}

TEST(StyleBoxPainter, ScaleMultipliesWidthsAndRadii) {
  const StyleBox box = bordered_box(2, 4);
  const QImage one = draw(box, {40, 40}, QRectF(0, 0, 40, 40), 1.0);
  const QImage two = draw(box, {40, 40}, QRectF(0, 0, 40, 40), 2.0);
  expect_samples(one, {{3, 20, FILL}, {1, 20, BORDER}, {0, 0, Qt::transparent}});
  // At scale 2 the border is 4 pixels, so column 3 turns from fill to border. The radius becomes
  // 8, which leaves even (1, 1) outside the arc.
  expect_samples(two, {{3, 20, BORDER}, {4, 20, FILL}, {1, 1, Qt::transparent}});
  EXPECT_EQ(StyleBoxPainter::content_margins(box, 2.0), QMarginsF(4, 4, 4, 4));
  // No margins are set, so the border width counts: 2 * 1.5 = 3 on each side, leaving 40 - 6 = 34.
  EXPECT_EQ(StyleBoxPainter::content_rect(box, QRectF(0, 0, 40, 40), 1.5), QRectF(3, 3, 34, 34));
}

TEST(StyleBoxPainter, OversizedRadiiShrinkToFit) {
  StyleBox box = StyleBox::flat(hex_color("c82828"));
  // Radii of 50 cannot fit in a 20 by 10 box. They must shrink enough to keep the middle of the
  // top edge filled while the corners stay empty.
  box.set_corner_radius_all(50);
  const QImage image = draw(box, {20, 10}, QRectF(0, 0, 20, 10), 1.0);
  expect_samples(image, {{10, 5, FILL}, {0, 0, Qt::transparent}, {19, 9, Qt::transparent}, {10, 0, FILL}});
}

TEST(StyleBoxPainter, LineWithGrowAtBothEnds) {
  StyleBox line = StyleBox::line(hex_color("28c828"), 2);
  line.grow_begin = -3;
  line.grow_end = -3;
  const QColor green(40, 200, 40);
  const QImage image = draw(line, {40, 10}, QRectF(0, 0, 40, 10), 1.0);
  // Two pixels thick across the middle, three shorter at each end.
  expect_samples(image, {{20, 4, green}, {20, 5, green}, {20, 3, Qt::transparent}, {20, 6, Qt::transparent},
                         {2, 4, Qt::transparent}, {3, 4, green}, {36, 4, green}, {37, 4, Qt::transparent}});
  // A line asks for no length, just its thickness: 2 * 2.0 = 4.
  EXPECT_EQ(StyleBoxPainter::minimum_size(line, 2.0), QSizeF(0, 4));
  line.grow_begin = 5;
  // The rectangle starts at x = 10, so growing by 5 moves the start of the line out to column 5.
  const QImage grown = draw(line, {40, 10}, QRectF(10, 0, 20, 10), 1.0);
  expect_samples(grown, {{5, 4, green}, {4, 4, Qt::transparent}});
}

TEST(StyleBoxPainter, ShadowAroundTheBox) {
  StyleBox box = StyleBox::flat(hex_color("c82828"));
  box.shadow_color = hex_color("000000");
  box.shadow_size = 4;
  // The box covers columns 10 to 29 and rows 10 to 19. A shadow of 4 therefore reaches column 6 on
  // the left, and column 4 and row 4 must stay clear.
  const QImage image = draw(box, {40, 30}, QRectF(10, 10, 20, 10), 1.0);
  EXPECT_TRUE(near_color(image.pixelColor(20, 15), FILL, 3));
  // Darkest next to the box, fading outward, nothing beyond its size.
  const int near = image.pixelColor(9, 15).alpha();
  const int far = image.pixelColor(7, 15).alpha();
  EXPECT_GT(near, 0);
  EXPECT_GT(far, 0);
  EXPECT_GT(near, far);
  EXPECT_EQ(image.pixelColor(4, 15).alpha(), 0);
  EXPECT_EQ(image.pixelColor(20, 4).alpha(), 0);
  EXPECT_EQ(image.pixelColor(9, 15).red(), 0);
}

TEST(StyleBoxPainter, EmptyBoxAndBadInputDrawNothing) {
  StyleBox empty = StyleBox::empty();
  empty.set_margin_all(3);
  QImage image = draw(empty, {10, 10}, QRectF(0, 0, 10, 10), 1.0);
  EXPECT_EQ(image, transparent_image(10, 10));
  // NaN compares false with every number, so a test such as "scale <= 0" alone would let it
  // through.
  image = draw(bordered_box(2, 2), {10, 10}, QRectF(0, 0, 10, 10), std::nan(""));
  EXPECT_EQ(image, transparent_image(10, 10));
  image = draw(bordered_box(2, 2), {10, 10}, QRectF(0, 0, -5, 10), 1.0);
  EXPECT_EQ(image, transparent_image(10, 10));
  // Margins still count for a box that draws nothing: (3 + 3) * 2 = 12 each way.
  EXPECT_EQ(StyleBoxPainter::minimum_size(empty, 2.0), QSizeF(12, 12));
}

}  // namespace
}  // namespace skivra
