/*
 * Keeps a checkable button, its text and an integer in step, all holding 0 or 1. A click arrives
 * through toggled and a change from code through set_value(), so both take the same path and are
 * announced by value_changed. Painting bypasses the button's style and goes through the static
 * draw_look(), which needs no FlagField and can therefore draw the same look elsewhere.
 */
#include "inspector/path/flag_field.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

FlagField::FlagField(QWidget* parent) : QPushButton(parent) {
  setCheckable(true);
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setText(QStringLiteral("0"));
  connect(this, &QPushButton::toggled, this, [this](bool on) { set_value(on ? 1 : 0); });
}

void FlagField::set_value(int new_value, bool emit_value_changed) {
  // Anything but 0 counts as 1, so 5 is stored as 1. An unchanged value returns before any repaint
  // or signal.
  new_value = new_value != 0 ? 1 : 0;
  if (new_value == _value) return;
  _value = new_value;
  {
    // Blocking keeps setChecked() from sending toggled for a change made here. The block ends with
    // this scope, so value_changed below still gets out.
    const QSignalBlocker block(this);
    setChecked(_value == 1);
  }
  setText(_value == 1 ? QStringLiteral("1") : QStringLiteral("0"));
  update();
  if (emit_value_changed) Q_EMIT value_changed(_value);
}

void FlagField::draw_look(QPainter& painter, const QRectF& rect, int value, bool hovered) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const Color inner = value == 1 ? ThemeUtils::common_button_inner_color_pressed : ThemeUtils::common_button_inner_color_normal;
  const Color border = ThemeUtils::common_button_border_color_normal;
  const double pen = ui(1);
  QPainterPath box;
  // Half a pen width of inset keeps the border stroke inside rect.
  box.addRoundedRect(rect.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2), ui(3), ui(3));
  painter.fillPath(box, StyleBoxPainter::to_qcolor(inner));
  painter.setPen(QPen(StyleBoxPainter::to_qcolor(border), pen));
  painter.drawPath(box);
  painter.setFont(ThemeUtils::font(ThemeFont::MONO, 14));
  painter.setPen(StyleBoxPainter::to_qcolor(value == 1 ? ThemeUtils::common_highlighted_text_color
                                                       : ThemeUtils::common_dim_text_color));
  // The y passed to drawText() is the text's baseline, not its top.
  painter.drawText(QPointF(rect.x() + ui(5), rect.y() + ui(14)), value == 1 ? QStringLiteral("1") : QStringLiteral("0"));
  if (hovered) {
    // A line along the bottom edge with rounded top corners.
    const double b = rect.bottom() - ui(1);
    QPainterPath line;
    line.moveTo(rect.left(), b);
    line.lineTo(rect.right(), b);
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.2), ui(2), Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
  }
  painter.restore();
}

void FlagField::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  draw_look(painter, QRectF(rect()), _value, _hovered);
}

void FlagField::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QPushButton::enterEvent(event);
}

void FlagField::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QPushButton::leaveEvent(event);
}

bool FlagField::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
    // The tooltip in the monospace font, without touching the tooltip font of the program.
    const QString text = QStringLiteral("<span style=\"font-family:'%1'\">%2</span>")
                             .arg(ThemeUtils::mono_font().family().toHtmlEscaped(), toolTip().toHtmlEscaped());
    // The text was HTML-escaped above, so a "<" in the tip shows as typed. Qt delivers ToolTip
    // events as QHelpEvent, which makes the cast valid.
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, this);
    return true;
  }
  return QPushButton::event(event);
}

}  // namespace skivra
