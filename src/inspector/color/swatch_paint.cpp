#include "inspector/color/swatch_paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "gui/theme/style_box_painter.h"

namespace skivra {

void SwatchPaint::draw_checkerboard(QPainter& painter, const QPainterPath& area) {
  const QRectF box = area.boundingRect();
  constexpr double cell = 4.0;
  painter.save();
  painter.setClipPath(area, Qt::IntersectClip);
  painter.fillRect(box, QColor(0xff, 0xff, 0xff));
  const QColor dark(0xbf, 0xbf, 0xbf);
  for (int row = 0; row * cell < box.height(); ++row) {
    for (int col = row % 2; col * cell < box.width(); col += 2) {
      painter.fillRect(QRectF(box.left() + col * cell, box.top() + row * cell, cell, cell), dark);
    }
  }
  painter.restore();
}

QBrush SwatchPaint::gradient_brush(const GradientTexture& texture, const QRectF& rect) {
  auto finite = [](DVec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); };
  if (!finite(texture.from) || !finite(texture.to)) return QBrush();
  auto at = [&rect](DVec2 p) { return QPointF(rect.left() + p.x * rect.width(), rect.top() + p.y * rect.height()); };
  QGradient gradient;
  if (texture.fill == GradientTexture::Fill::RADIAL) {
    const QPointF center = at(texture.from);
    const QPointF edge = at(texture.to);
    gradient = QRadialGradient(center, std::hypot(edge.x() - center.x(), edge.y() - center.y()));
  } else {
    gradient = QLinearGradient(at(texture.from), at(texture.to));
  }
  for (const auto& point : texture.ramp.points)
    gradient.setColorAt(std::clamp(point.offset, 0.0, 1.0), StyleBoxPainter::to_qcolor(point.color));
  switch (texture.repeat) {
    case GradientTexture::Repeat::REPEAT: gradient.setSpread(QGradient::RepeatSpread); break;
    case GradientTexture::Repeat::MIRROR: gradient.setSpread(QGradient::ReflectSpread); break;
    case GradientTexture::Repeat::NONE: gradient.setSpread(QGradient::PadSpread); break;
  }
  return QBrush(gradient);
}

QPainterPath SwatchPaint::right_rounded(const QRectF& rect, double radius) {
  const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
  QPainterPath path;
  if (rect.isEmpty()) return path;
  path.moveTo(rect.topLeft());
  path.lineTo(rect.right() - r, rect.top());
  path.arcTo(QRectF(rect.right() - 2 * r, rect.top(), 2 * r, 2 * r), 90, -90);
  path.lineTo(rect.right(), rect.bottom() - r);
  path.arcTo(QRectF(rect.right() - 2 * r, rect.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
  path.lineTo(rect.bottomLeft());
  path.closeSubpath();
  return path;
}

}  // namespace skivra
