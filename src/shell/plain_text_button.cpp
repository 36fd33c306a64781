/*
 * Has the style paint a push button without a label and then draws the label itself, which leaves
 * its colour and shortening to this class.
 */
#include "shell/plain_text_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

void PlainTextButton::set_enabled_text_color(const QColor& color) {
  _color = color;
  update();
}

void PlainTextButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString text = option.text;
  // The label is taken out of the option, or the style would draw it a second time beneath ours.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  painter.setPen(isEnabled() && _color.isValid() ? _color
                                                 : StyleBoxPainter::to_qcolor(ThemeUtils::common_text_color));
  painter.drawText(rect(), Qt::AlignCenter, fontMetrics().elidedText(text, Qt::ElideRight, width()));
}

}  // namespace skivra
