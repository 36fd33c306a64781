/*
 * Paints a strip's highlight and menu icon at fixed sizes with the caller's painter.
 */
#include "inspector/path/inner_row_paint.h"

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

#include "gui/theme/interface_icons.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"

namespace skivra::inner_row_paint {

void background(QPainter& painter, const QRectF& strip, bool hovered, bool selected) {
  if (!hovered && !selected) return;
  // The combined case is tested first; after it, selected means selected without hover.
  const QColor fill = selected && hovered ? QColor::fromRgbF(0.7, 0.7, 1.0, 0.18)
                      : selected          ? QColor::fromRgbF(0.6, 0.6, 1.0, 0.16)
                                          : QColor::fromRgbF(0.8, 0.8, 1.0, 0.05);
  QPainterPath path;
  path.addRoundedRect(strip, 3, 3);
  painter.fillPath(path, fill);
}

void menu_icon(QPainter& painter, int width, double top, double device_pixel_ratio) {
  const QIcon more = InterfaceIcons::get("SmallMore", 14.0);
  if (more.isNull()) return;
  const QColor color = StyleBoxPainter::to_qcolor(ThemeUtils::icon_normal_color);
  // The 14-wide icon ends 5 short of the right edge: in a strip 200 wide it spans 181 to 195. A
  // fractional top is cut to a whole number before the offset.
  const QRect rect(width - 19, static_cast<int>(top) + 4, 14, 14);
  painter.drawPixmap(rect, InterfaceIcons::modulated(more, rect.size(), device_pixel_ratio, color).pixmap(rect.size()));
}

}  // namespace skivra::inner_row_paint
