/*
 * Joins a line edit that has a side button to the attribute it shows. The constructor routes the
 * line edit's signals to the hooks _on_typed and _on_submitted, which derived fields fill in, and
 * answers a cancelled edit with sync. Text from the element goes in through _show_text, whose
 * _showing flag keeps it from counting as typing.
 */
#include "inspector/fields/side_button_field.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

#include "gui/frame/handler_gui.h"
#include "gui/frame/menu_stack.h"
#include "model/element.h"

namespace skivra {

SideButtonField::SideButtonField(State& state, QWidget* parent) : LineEditButton(parent), AttributeField(state) {
  connect(this, &LineEditButton::text_changed, this, [this](const QString& text) {
    if (!_showing) _on_typed(text);
  });
  connect(this, &LineEditButton::text_submitted, this, [this](const QString& text) { _on_submitted(text); });
  connect(this, &LineEditButton::text_change_canceled, this, [this] { sync(); });
  connect(this, &LineEditButton::focus_entered, this, [this] {
    // No redundancy colour while editing.
    reset_font_color();
    field_focused.emit();
  });
}

// The window's stack is used only if this field sits in that same window; otherwise the result is
// null, which callers must check.
MenuStack* SideButtonField::menu_stack() const {
  if (MenuStack* stack = MenuStack::of(this)) return stack;
  HandlerGUI* gui = HandlerGUI::get();
  return gui && gui->window() && gui->window() == window() ? &gui->menu_stack() : nullptr;
}

void SideButtonField::_show_text(const std::string& text) {
  _showing = true;
  set_text(to_qstring(text));
  _showing = false;
}

void SideButtonField::_color_by_redundancy(const std::string& stored) {
  const bool editing = temp_line_edit() && temp_line_edit()->hasFocus();
  if (!editing && _is_redundant(stored)) {
    set_font_color(_validity_color(false, true));
  } else {
    reset_font_color();
  }
}

// With a width of 100 and a button of 16, x from 84 on counts as the button; y is not looked at.
bool SideButtonField::_over_button(const QPointF& pos) const { return pos.x() >= width() - button_width(); }

void SideButtonField::showEvent(QShowEvent* event) {
  start();
  LineEditButton::showEvent(event);
}

void SideButtonField::mousePressEvent(QMouseEvent* event) {
  // Right presses on the side button reach the side button first, which ignores them.
  if (event->button() == Qt::RightButton && _over_button(event->position())) {
    // An accepted mouse event is not passed on to the parent widget by Qt, which keeps the press
    // from the enclosing frame.
    event->accept();
    if (HandlerGUI* gui = HandlerGUI::get()) gui->throw_mouse_motion_event();
    return;
  }
  LineEditButton::mousePressEvent(event);
}

void SideButtonField::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) && _over_button(event->position())) {
    event->accept();
    return;
  }
  LineEditButton::mouseMoveEvent(event);
}

void SideButtonField::contextMenuEvent(QContextMenuEvent* event) {
  if (_over_button(event->pos())) {
    event->accept();
    return;
  }
  LineEditButton::contextMenuEvent(event);
}

SideButtonField::~SideButtonField() {
  // The base field may still announce while it goes; nothing of this field may answer.
  disconnect(this, nullptr, this, nullptr);
}

}  // namespace skivra
