/*
 * Turns StyleBox data into margins, sizes and QPainter calls, multiplying interface units by the
 * given scale. draw() rejects unusable input and hands over by kind: flat boxes are painted as
 * shadow, centre and border, lines as one filled rectangle, and empty boxes not at all. Flat boxes
 * build their outlines with rounded_path, once for the outer edge and once for the inner edge of
 * the border.
 */
#include "gui/theme/style_box_painter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace skivra {

namespace {

// A corner with no radius left on one axis becomes square on both, so rounded_path gets either a
// full arc or none.
QSizeF corner_size(double rx, double ry) {
  return rx > 0.0 && ry > 0.0 ? QSizeF(rx, ry) : QSizeF(0.0, 0.0);
}

bool is_zero(const QSizeF& size) {
  return size.width() <= 0.0 || size.height() <= 0.0;
}

}  // namespace

// Components outside 0 to 1 are clamped first, so 1.2 is shown as 1.0.
QColor StyleBoxPainter::to_qcolor(Color c) {
  QColor color;
  color.setRgbF(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                std::clamp(c.a, 0.0f, 1.0f));
  return color;
}

// A line has no margins, even if content_margin was set on it. The results are not rounded here.
QMarginsF StyleBoxPainter::content_margins(const StyleBox& box, double scale) {
  if (box.kind == StyleBox::Kind::LINE) {
    return {};
  }
  return QMarginsF(box.get_margin(Side::LEFT) * scale, box.get_margin(Side::TOP) * scale,
                   box.get_margin(Side::RIGHT) * scale, box.get_margin(Side::BOTTOM) * scale);
}

QRectF StyleBoxPainter::content_rect(const StyleBox& box, const QRectF& rect, double scale) {
  return rect.marginsRemoved(content_margins(box, scale));
}

QSizeF StyleBoxPainter::minimum_size(const StyleBox& box, double scale) {
  if (box.kind == StyleBox::Kind::LINE) {
    // A line needs room across its direction alone; its length is left to the layout. A negative
    // thickness counts as 0.
    const double thickness = std::max(0, box.thickness) * scale;
    return box.vertical ? QSizeF(thickness, 0.0) : QSizeF(0.0, thickness);
  }
  const QMarginsF m = content_margins(box, scale);
  return QSizeF(m.left() + m.right(), m.top() + m.bottom());
}

// Runs clockwise from the end of the top left corner. arcTo takes the rectangle of the whole
// ellipse, hence the doubled radii, and a sweep of -90 turns clockwise. Each corner has its own
// width and height because the inner edge of uneven borders has elliptical corners.
QPainterPath StyleBoxPainter::rounded_path(const QRectF& r, const std::array<QSizeF, 4>& radii) {
  const QSizeF tl = radii[static_cast<int>(Corner::TOP_LEFT)];
  const QSizeF tr = radii[static_cast<int>(Corner::TOP_RIGHT)];
  const QSizeF br = radii[static_cast<int>(Corner::BOTTOM_RIGHT)];
  const QSizeF bl = radii[static_cast<int>(Corner::BOTTOM_LEFT)];
  QPainterPath path;
  path.moveTo(r.left() + tl.width(), r.top());
  path.lineTo(r.right() - tr.width(), r.top());
  if (!is_zero(tr)) {
    path.arcTo(QRectF(r.right() - 2 * tr.width(), r.top(), 2 * tr.width(), 2 * tr.height()), 90, -90);
  }
  path.lineTo(r.right(), r.bottom() - br.height());
  if (!is_zero(br)) {
    path.arcTo(QRectF(r.right() - 2 * br.width(), r.bottom() - 2 * br.height(), 2 * br.width(), 2 * br.height()),
               0, -90);
  }
  path.lineTo(r.left() + bl.width(), r.bottom());
  if (!is_zero(bl)) {
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl.height(), 2 * bl.width(), 2 * bl.height()), 270, -90);
  }
  path.lineTo(r.left(), r.top() + tl.height());
  if (!is_zero(tl)) {
    path.arcTo(QRectF(r.left(), r.top(), 2 * tl.width(), 2 * tl.height()), 180, -90);
  }
  path.closeSubpath();
  return path;
}

void StyleBoxPainter::draw(QPainter& painter, const StyleBox& box, const QRectF& rect, double scale) {
  // A valid rectangle has a width and height above 0, which _draw_flat relies on when it fits the
  // radii.
  if (!std::isfinite(scale) || scale <= 0.0 || !rect.isValid()) {
    return;
  }
  switch (box.kind) {
    case StyleBox::Kind::FLAT:
      _draw_flat(painter, box, rect, scale);
      break;
    case StyleBox::Kind::LINE:
      _draw_line(painter, box, rect, scale);
      break;
    case StyleBox::Kind::EMPTY:
      break;
  }
}

void StyleBoxPainter::_draw_flat(QPainter& painter, const StyleBox& box, const QRectF& rect, double scale) {
  std::array<double, 4> width{};
  for (int side = 0; side < 4; ++side) {
    width[side] = std::max(0, box.border_width[side]) * scale;
  }
  std::array<double, 4> radius{};
  for (int corner = 0; corner < 4; ++corner) {
    radius[corner] = std::max(0, box.corner_radius[corner]) * scale;
  }
  // Radii that do not fit the sides shrink together.
  const double top = radius[0] + radius[1], bottom = radius[3] + radius[2];
  const double left = radius[0] + radius[3], right = radius[1] + radius[2];
  double fit = 1.0;
  // A single factor serves all corners, so their proportions stay: in a box of 100 by 20 with
  // radii of 15, left and right need 30, the factor is 20 / 30 and each radius becomes 10.
  for (const auto& [length, sum] : {std::pair{rect.width(), top}, std::pair{rect.width(), bottom},
                                    std::pair{rect.height(), left}, std::pair{rect.height(), right}}) {
    if (sum > length) {
      fit = std::min(fit, length / sum);
    }
  }
  for (double& r : radius) {
    r *= fit;
  }
  const double wl = width[0], wt = width[1], wr = width[2], wb = width[3];
  const std::array<QSizeF, 4> outer_radii = {QSizeF(radius[0], radius[0]), QSizeF(radius[1], radius[1]),
                                             QSizeF(radius[2], radius[2]), QSizeF(radius[3], radius[3])};
  // The inner corner loses the border's width on each axis: radius 8 with a left border of 2 and a
  // top border of 3 leaves 6 by 5.
  const std::array<QSizeF, 4> inner_radii = {
      corner_size(radius[0] - wl, radius[0] - wt), corner_size(radius[1] - wr, radius[1] - wt),
      corner_size(radius[2] - wr, radius[2] - wb), corner_size(radius[3] - wl, radius[3] - wb)};

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);

  if (box.shadow_size > 0 && box.shadow_color.a > 0.0f) {
    // The shadow is a stack of shapes, each one pixel larger than the next, that share the color's
    // alpha. With a size of 4 at scale 1 each has a quarter of it; the outermost pixel is covered
    // once and the edge of the box four times, which makes the fade.
    const int layers = std::max(1, static_cast<int>(std::lround(box.shadow_size * scale)));
    QColor shadow = to_qcolor(box.shadow_color);
    shadow.setAlphaF(shadow.alphaF() / layers);
    for (int i = layers; i >= 1; --i) {
      std::array<QSizeF, 4> grown;
      for (int corner = 0; corner < 4; ++corner) {
        grown[corner] = QSizeF(radius[corner] + i, radius[corner] + i);
      }
      painter.fillPath(rounded_path(rect.adjusted(-i, -i, i, i), grown), shadow);
    }
  }

  const QPainterPath outer = rounded_path(rect, outer_radii);
  const QRectF inner_rect = rect.adjusted(wl, wt, -wr, -wb);
  // Borders that meet or cross leave no inner area; the centre is then skipped and the border
  // fills the whole outline.
  const bool has_inner = inner_rect.width() > 0.0 && inner_rect.height() > 0.0;
  const bool has_widths = wl > 0.0 || wt > 0.0 || wr > 0.0 || wb > 0.0;
  const QPainterPath inner = has_inner ? rounded_path(inner_rect, inner_radii) : QPainterPath();

  if (box.draw_center && box.bg_color.a > 0.0f && has_inner) {
    // With a border the fill stops at its inner edge, so the background does not show through a
    // translucent border.
    painter.fillPath(has_widths ? inner : outer, to_qcolor(box.bg_color));
  }
  if (has_widths && box.border_color.a > 0.0f) {
    QPainterPath ring = outer;
    if (has_inner) {
      ring.addPath(inner);
      // The inner area lies in both outlines, so the odd-even rule leaves it out and just the ring
      // is painted.
      ring.setFillRule(Qt::OddEvenFill);
    }
    painter.fillPath(ring, to_qcolor(box.border_color));
  }
  painter.restore();
}

void StyleBoxPainter::_draw_line(QPainter& painter, const StyleBox& box, const QRectF& rect, double scale) {
  const double thickness = std::max(0, box.thickness) * scale;
  if (thickness <= 0.0 || box.line_color.a <= 0.0f) {
    return;
  }
  // The grow values lengthen the line past the rectangle, and negative ones shorten it: a width of
  // 100 with -4 at both ends gives 92 at scale 1.
  const double begin = box.grow_begin * scale, end = box.grow_end * scale;
  QRectF line;
  if (box.vertical) {
    line = QRectF(rect.center().x() - thickness / 2, rect.top() - begin, thickness, rect.height() + begin + end);
  } else {
    line = QRectF(rect.left() - begin, rect.center().y() - thickness / 2, rect.width() + begin + end, thickness);
  }
  // Negative grow values can use up the whole length; nothing is drawn then.
  if (line.width() > 0.0 && line.height() > 0.0) {
    painter.fillRect(line, to_qcolor(box.line_color));
  }
}

}  // namespace skivra
