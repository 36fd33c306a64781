/*
 * Paints a push button in two style steps, bevel and then label, so that the box can be left out
 * and the label moved to the left. If a layout has been put on the button, its size comes from
 * that layout, otherwise from the text and icon. The two setters only store a flag and ask for a
 * repaint, which reads it.
 */
#include "gui/context_entry_button.h"

#include <QEvent>
#include <QLayout>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "gui/proxy_style.h"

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
  return QPushButton::sizeHint();
}

QSize ContextEntryButton::minimumSizeHint() const {
  if (layout()) return layout()->minimumSize();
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
  // The bevel is already painted here, so a button with neither text nor icon still shows its box.
  if (option.text.isEmpty() && option.icon.isNull()) return;
  QStyleOptionButton label = option;
  label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  if (_align_left) {
    // The style centres the label in its rectangle; a rectangle just as wide as the label,
    // at the left, puts it at the left.
    int width = option.fontMetrics.horizontalAdvance(option.text);
    // A 16 wide icon beside a 50 wide text gives 16 + 50 + 4 = 70, and 72 after the margin below;
    // a contents rectangle of only 60 stays at 60.
    if (!option.icon.isNull()) width += option.iconSize.width() + (option.text.isEmpty() ? 0 : 4);
    label.rect.setWidth(std::min(label.rect.width(), width + 2));
  }
  painter.drawControl(QStyle::CE_PushButtonLabel, label);
}

}  // namespace skivra
