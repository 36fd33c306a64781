#pragma once
#include <QColor>
#include <QMarginsF>
#include <QPainterPath>
#include <QRectF>

#include <array>

#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box.h"

class QPainter;

namespace skivra {

// Draws the theme's boxes: flat boxes (fill, border per side, radius per corner, shadow),
// lines, and nothing for empty boxes. Sizes are interface units times `scale`.
class StyleBoxPainter {
public:
  StyleBoxPainter() = delete;

  static void draw(QPainter& painter, const StyleBox& box, const QRectF& rect, double scale = UiScale::get());

  static QMarginsF content_margins(const StyleBox& box, double scale = UiScale::get());
  static QRectF content_rect(const StyleBox& box, const QRectF& rect, double scale = UiScale::get());
  // The smallest size that shows the margins.
  static QSizeF minimum_size(const StyleBox& box, double scale = UiScale::get());

  static QColor to_qcolor(Color color);

  // A rectangle with elliptic corners, by Corner (each size is the corner's two radii).
  static QPainterPath rounded_path(const QRectF& rect, const std::array<QSizeF, 4>& radii);

private:
  static void _draw_flat(QPainter& painter, const StyleBox& box, const QRectF& rect, double scale);
  static void _draw_line(QPainter& painter, const StyleBox& box, const QRectF& rect, double scale);
};

}  // namespace skivra
