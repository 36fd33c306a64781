/*
 * Draws one palette colour as a button and supplies its tooltip and its part of the drop marker.
 * The owner fills in palette, idx, dragged and proposed_drop_data, and calls update() after
 * changing them. Painting and tooltip look the colour up in the palette each time, so no copy here
 * can go stale. Without a palette, or with an index out of range, nothing is painted and the
 * tooltip is empty.
 */
#include "menus/color_swatch_config.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include "editor/palette.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "inspector/color/swatch_paint.h"
#include "model/color_parser.h"

namespace skivra {

ColorSwatchConfig::ColorSwatchConfig(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
}

QSize ColorSwatchConfig::sizeHint() const { return {ui_round(SIZE), ui_round(SIZE)}; }

QString ColorSwatchConfig::make_tooltip() const {
  if (!palette || idx < 0 || idx >= palette->get_color_count()) return {};
  QString html = "<p style=\"white-space:pre\">";
  const std::string name = palette->get_color_name(idx);
  if (!name.empty()) html += QString::fromStdString(name).toHtmlEscaped() + "<br>";
  html += "<span style=\"font-family:'" + ThemeUtils::mono_font().family().toHtmlEscaped() + "'\">" +
          QString::fromStdString(palette->get_color(idx)).toHtmlEscaped() + "</span></p>";
  return html;
}

bool ColorSwatchConfig::event(QEvent* event) {
  // The text is built when the tooltip is asked for, before the base class handles the event, so
  // it follows later edits of the colour or name.
  if (event->type() == QEvent::ToolTip) setToolTip(make_tooltip());
  if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
  return QAbstractButton::event(event);
}

void ColorSwatchConfig::paintEvent(QPaintEvent*) {
  if (!palette || idx < 0 || idx >= palette->get_color_count()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (dragged) painter.setOpacity(0.55);
  const QRectF inner = QRectF(rect()).adjusted(ui(2), ui(2), -ui(2), -ui(2));
  QPainterPath path;
  path.addRoundedRect(inner, ui(3), ui(3));
  const std::string text = palette->get_color(idx);
  const Color c = ColorParser::text_to_color(text);
  // The checkerboard goes under the fill: an alpha of 0.5 lets it show through, while "none" or an
  // alpha of 0 leaves it bare.
  if (text == "none" || c.a < 1.0f) SwatchPaint::draw_checkerboard(painter, path);
  if (text != "none" && c.a > 0.0f) painter.fillPath(path, StyleBoxPainter::to_qcolor(c));
  const bool proposing = proposed_drop_data && proposed_drop_data->palette == palette;
  if (underMouse() && !proposing) {
    const int s = ui_round(14);
    InterfaceIcons::get("Gear").paint(&painter, QRect((width() - s) / 2, (height() - s) / 2, s, s));
  }
  if (proposing) {
    painter.setOpacity(1.0);
    painter.setPen(QPen(QColor(0, 255, 0), ui(2)));
    const int p = proposed_drop_data->index;
    // An inner insertion index lies between two swatches and both draw it: index 2 marks the left
    // edge of swatch 2 and the right edge of swatch 1.
    if (p == idx) painter.drawLine(QPointF(ui(1), ui(1)), QPointF(ui(1), height() - ui(1)));
    if (p == idx + 1) painter.drawLine(QPointF(width() - ui(1), ui(1)), QPointF(width() - ui(1), height() - ui(1)));
  }
}

}  // namespace skivra
