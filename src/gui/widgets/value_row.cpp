/*
 * Joins a line edit to a drop-down button, shows lists of entries under the field and colours the
 * field's text by validity. A click on the button runs the subclass's hook, which can pass its
 * entries to _show_list; that puts them in a popup on the menu stack and remembers the popup
 * through a guarded pointer.
 */
#include "gui/widgets/value_row.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "base/log.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/context_popup.h"
#include "gui/widgets/validity_color.h"

namespace skivra {

ValueRow::ValueRow(QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  _line_edit = new BetterLineEdit(this);
  _line_edit->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("RightConnectedLineEdit"));
  _button = new QPushButton(this);
  _button->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("LeftConnectedButton"));
  _button->setIcon(InterfaceIcons::get("DropdownArrow"));
  // A click on the button leaves the keyboard focus where it is, for example in the field being
  // edited.
  _button->setFocusPolicy(Qt::NoFocus);
  _button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  row->addWidget(_line_edit, 1);
  row->addWidget(_button);
  connect(_button, &QPushButton::clicked, this, [this] { _on_button_pressed(); });
}

QWidget* ValueRow::open_list() const {
  MenuStack* stack = MenuStack::of(this);
  if (!stack || !_list) return nullptr;
  // Open means on top of the stack: while another popup lies above the list, the result is null.
  return stack->top_popup() == _list ? _list : nullptr;
}

void ValueRow::_show_list(const std::vector<QAbstractButton*>& entries, bool align_left, double max_height) {
  MenuStack* stack = MenuStack::of(this);
  if (!stack || !stack->window()) {
    Log::error("ValueRow: no popup stack over the row; the list is not shown");
    // The caller has handed the entries over, so they are freed here, where no popup takes them.
    for (QAbstractButton* entry : entries) delete entry;
    return;
  }
  auto* popup = new ContextPopup;
  popup->setup(entries, align_left, width(), max_height);
  const QRectF field(QPointF(_line_edit->mapTo(stack->window(), QPoint(0, 0))), QSizeF(_line_edit->size()));
  stack->popup_under_rect(popup, field);
  _list = popup;
}

void ValueRow::_set_validity(bool error) {
  QPalette palette = _line_edit->palette();
  // The normal colour is saved only at the first colouring. A second call in a row would otherwise
  // save the validity colour, and _clear_validity would restore that one.
  if (!_coloured) _normal_text = palette.color(QPalette::Text);
  palette.setColor(QPalette::Text, StyleBoxPainter::to_qcolor(ValidityColor::get(error)));
  _line_edit->setPalette(palette);
  _coloured = true;
}

void ValueRow::_clear_validity() {
  if (!_coloured) return;
  _coloured = false;
  QPalette palette = _line_edit->palette();
  palette.setColor(QPalette::Text, _normal_text);
  _line_edit->setPalette(palette);
}

}  // namespace skivra
