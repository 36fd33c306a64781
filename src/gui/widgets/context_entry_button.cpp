/*
 * Paints and sizes a menu entry that is either a plain button measured from its text or a shell
 * whose layout decides its size, with bevel and label drawn as separate style calls so that the
 * bevel can be dropped and the label moved left.
 */
#include "gui/widgets/context_entry_button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLayout>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

#include "gui/theme/proxy_style.h"

namespace skivra {

ContextEntryButton::ContextEntryButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("ContextButton"));
  setFocusPolicy(Qt::NoFocus);
  setAutoDefault(false);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ContextEntryButton::set_align_left(bool align_left) {
  _align_left = align_left;
  update();
}

void ContextEntryButton::set_draws_box(bool draws_box) {
  _draws_box = draws_box;
  update();
}

QSize ContextEntryButton::sizeHint() const {
  if (layout()) return layout()->sizeHint().expandedTo(layout()->minimumSize());
  // The toolkit measures the text in whole pixels; the label needs its fractional width.
  QSize hint = QPushButton::sizeHint();
  QStyleOptionButton option;
  initStyleOption(&option);
  const int rounded = fontMetrics().horizontalAdvance(text());
  const int exact = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
  // A text 50.3 pixels wide rounds to 50 but needs 51, so one pixel is added; where rounding
  // already went up, nothing is.
  hint.rwidth() += std::max(0, exact - rounded);
  return hint;
}

QRect ContextEntryButton::label_rect() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  QRect rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  if (_align_left) {
    // The style centres the label in its rectangle; a rectangle just as wide as the label,
    // at the left, puts it at the left.
    const int width = ProxyStyle::icon_and_text_width(option, ProxyStyle::themed(this).type, font());
    // Capped at the contents: in a width of 100, a label of 60 gets 62 and one of 120 gets 100.
    rect.setWidth(std::min(rect.width(), width + 2));
  }
  return rect;
}

QSize ContextEntryButton::minimumSizeHint() const {
  if (layout()) return layout()->minimumSize();
  // Names the base class, so the minimum leaves out the fractional correction that sizeHint()
  // adds.
  return QPushButton::sizeHint();
}

void ContextEntryButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange) setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QPushButton::changeEvent(event);
}

void ContextEntryButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  if (_draws_box) painter.drawControl(QStyle::CE_PushButtonBevel, option);
  // A shell has neither text nor icon of its own, so it stops after the bevel and its children
  // draw the row.
  if (option.text.isEmpty() && option.icon.isNull()) return;
  QStyleOptionButton label = option;
  label.rect = label_rect();
  painter.drawControl(QStyle::CE_PushButtonLabel, label);
}

}  // namespace skivra
