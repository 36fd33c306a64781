#pragma once
#include <QBrush>
#include <QPainterPath>
#include <QRectF>

#include "model/gradient_ramp.h"

class QPainter;

namespace skivra {

// Drawing helpers shared by the colour swatches.
class SwatchPaint {
public:
  SwatchPaint() = delete;

  // A grey checkerboard under translucent colours, clipped to the path.
  static void draw_checkerboard(QPainter& painter, const QPainterPath& area);
  // A brush laying the gradient over the rectangle; none for a texture without finite points.
  static QBrush gradient_brush(const GradientTexture& texture, const QRectF& rect);
  // The rectangle with its two right corners rounded.
  static QPainterPath right_rounded(const QRectF& rect, double radius);
};

}  // namespace skivra
