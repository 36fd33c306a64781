#include <gtest/gtest.h>

#include <QPalette>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

#include "gui/frame/ui_scale.h"
#include "inspector/color/eyedropper_popup.h"

namespace skivra::testing {
namespace {

// Calls `check` with every magnified pixel's square drawn around `p`; returns how many there are.
template <typename Check>
int for_each_square(QPointF p, Check check) {
  int drawn = 0;
  for (int dy = -7; dy <= 7; ++dy)
    for (int dx = -7; dx <= 7; ++dx)
      if (const auto sq = EyedropperPopup::pixel_square(p, dx, dy)) {
        ++drawn;
        check(*sq);
      }
  return drawn;
}

TEST(EyedropperPopupTest, ReadoutBoxStaysInsideTheWindow) {
  struct Case {
    QPointF p;
    QRectF box;
  };
  const QSizeF window(400, 300);
  const Case cases[] = {
      {{200, 100}, {150, 150, 100, 25}},  // below the circle
      {{200, 280}, {150, 205, 100, 25}},  // near the bottom: above
      {{390, 100}, {300, 150, 100, 25}},  // near the right edge
      {{10, 100}, {0, 150, 100, 25}},
  };
  for (const auto& c : cases) EXPECT_EQ(EyedropperPopup::readout_rect(c.p, window), c.box);
}

TEST(EyedropperPopupTest, MagnifiedPixelsStayInsideTheCircle) {
  const QPointF p(100, 100);
  const auto centre = EyedropperPopup::pixel_square(p, 0, 0);
  ASSERT_TRUE(centre);
  EXPECT_EQ(*centre, QRectF(96, 96, 7, 7));  // the pointer's pixel spans -4 to 3
  const double r = EyedropperPopup::FRAME_RADIUS;
  const int drawn = for_each_square(p, [&](const QRectF& sq) {
    for (const QPointF& corner : {sq.topLeft(), sq.bottomRight(), sq.topRight(), sq.bottomLeft()})
      EXPECT_LE(std::hypot(corner.x() - p.x(), corner.y() - p.y()), std::sqrt(2.0) * r + 1e-9);
    EXPECT_LE(std::abs(sq.left() - p.x()), r);
  });
  EXPECT_LT(drawn, 225);
  EXPECT_FALSE(EyedropperPopup::pixel_square(p, 7, 7));
}

TEST(EyedropperPopupTest, MagnifierAndReadoutGrowWithTheInterfaceScale) {
  UiScale::set(2.0);
  struct Restore {
    ~Restore() { UiScale::set(1.0); }
  } restore;
  const QPointF p(300, 300);
  // The pointer's pixel spans -7.5 to 6.5 pixels around it, minus the half-pixel offset.
  EXPECT_EQ(EyedropperPopup::pixel_square(p, 0, 0), QRectF(292.5, 292.5, 14, 14));
  // The circle's radius is 100 pixels: the squares reach as far at scale 2 as at scale 1, in
  // pixels of the capture, and stay inside it.
  const int drawn = for_each_square(p, [&](const QRectF& sq) {
    EXPECT_LE(std::abs(sq.left() - p.x()), 100);
    EXPECT_LE(std::abs(sq.right() - p.x()), 100);
  });
  EXPECT_GT(drawn, 100);
  EXPECT_LT(drawn, 225);
  const QSizeF window(800, 600);
  EXPECT_EQ(EyedropperPopup::readout_rect(p, window), QRectF(200, 400, 200, 50));
  EXPECT_EQ(EyedropperPopup::readout_rect({790, 580}, window), QRectF(600, 430, 200, 50));
}

TEST(EyedropperPopupTest, PickReadsTheCapturedPixelAndIgnoresPressesBeforeTheCapture) {
  auto window = std::make_unique<QWidget>();
  window->resize(120, 90);
  QPalette pal = window->palette();
  pal.setColor(QPalette::Window, QColor(0, 255, 0));
  window->setPalette(pal);
  window->setAutoFillBackground(true);
  auto* eye = new EyedropperPopup(window.get());
  eye->setGeometry(window->rect());
  window->show();
  QSignalSpy spy(eye, &EyedropperPopup::color_picked);
  // Before the capture nothing is shown: a press picks nothing and the eyedropper stays.
  QTest::mouseClick(eye, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(spy.count(), 0);
  EXPECT_TRUE(eye->isVisible());
  eye->capture();
  ASSERT_TRUE(eye->has_capture());
  // A press with no view drawn since the capture still reads the pixel under it.
  QTest::mouseClick(eye, Qt::RightButton, {}, QPoint(60, 40));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy[0][0].value<Color>(), (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace skivra::testing
