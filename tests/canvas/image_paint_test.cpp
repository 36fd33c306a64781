#include "raster/image_paint.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace skivra {
namespace {

// Hairlines in three translucent colours, crossing each other, and labels: a canvas grid.
void paint_grid(QPainter& painter) {
  const QColor colors[] = {QColor(255, 255, 255, 40), QColor(200, 220, 255, 90), QColor(255, 80, 80, 160)};
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int c = 0; c < 3; ++c) {
    QPen pen(colors[c]);
    pen.setWidth(0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    QVector<QLineF> lines;
    for (int i = 0; i < 40; ++i) lines.append(QLineF(i * 13.7 + c * 3.3, 0, i * 13.7 + c * 3.3, 300));
    for (int i = 0; i < 20; ++i) lines.append(QLineF(0, i * 15.1 + c * 2.9, 600, i * 15.1 + c * 2.9));
    painter.drawLines(lines);
  }
  QFont font;
  font.setPixelSize(14);
  painter.setFont(font);
  for (int i = 0; i < 10; ++i) painter.drawText(QPointF(i * 55.0 + 2, 14), QString::number(i * 100));
}

QImage blank() {
  QImage image(600, 300, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

TEST(ImagePaint, PaintsTheSamePixelsAsPaintingHere) {
  QImage here = blank();
  {
    QPainter painter(&here);
    paint_grid(painter);
  }
  // On a thread of the pool, or here when the pool has none free at that moment.
  QImage pooled = blank();
  ImagePaint::paint(pooled, [&](QPainter& painter) { paint_grid(painter); });
  EXPECT_EQ(pooled, here);
}

TEST(ImagePaint, PaintsInPlaceFromAThreadOfThePool) {
  QImage expected = blank();
  {
    QPainter painter(&expected);
    paint_grid(painter);
  }
  // From a thread of the pool: painted on that thread.
  QImage from_pool = blank();
  const QThread* caller = nullptr;
  const QThread* painted_on = nullptr;
  QSemaphore done;
  QThreadPool::globalInstance()->start([&] {
    caller = QThread::currentThread();
    ImagePaint::paint(from_pool, [&](QPainter& painter) {
      painted_on = QThread::currentThread();
      paint_grid(painter);
    });
    done.release();
  });
  done.acquire();
  EXPECT_EQ(painted_on, caller);
  EXPECT_EQ(from_pool, expected);
}

}  // namespace
}  // namespace skivra
