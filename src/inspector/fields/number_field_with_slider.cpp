/*
 * Edits a number attribute between 0 and 1, either as typed text or by dragging in the strip at
 * the field's right end. Typed text and slider positions both end in set_value, which works out
 * the text to store. A drag runs from slider_press through slider_motion to slider_release or
 * slider_cancel; motion stores without the save flag, and the release decides whether to save.
 * While the drag runs, an event filter on the application listens for the cancel key, and
 * _set_dragged keeps that filter in step with the drag.
 */
#include "inspector/fields/number_field_with_slider.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "base/action_map.h"
#include "editor/shortcut_utils.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"
#include "inspector/color/swatch_paint.h"
#include "inspector/fields/number_field.h"
#include "model/attribute_numeric.h"
#include "model/element.h"
#include "model/numstring_parser.h"

namespace skivra {

NumberFieldWithSlider::NumberFieldWithSlider(State& state, QWidget* parent) : SideButtonField(state, parent) {
  connect(this, &LineEditButton::button_gui_input, this, [this](QEvent* event) { _on_button_input(event); });
}

NumberFieldWithSlider::~NumberFieldWithSlider() {
  if (_watching_keys) qApp->removeEventFilter(this);
}

void NumberFieldWithSlider::_start() {
  _subscribe(true, true);
  setToolTip(to_qstring(attribute_name()));
  sync();
  setup_placeholder();
}

// Uses the number form of the element's own attribute when that is numeric, else the general one.
// slider_release compares the result with the text from the press.
std::string NumberFieldWithSlider::_num_text(double number) const {
  if (auto el = element()) {
    if (auto* numeric = dynamic_cast<AttributeNumeric*>(el->get_attribute(attribute_name()).get()))
      return numeric->num_to_text(number);
  }
  return NumstringParser::basic_num_to_text(number);
}

void NumberFieldWithSlider::set_value(const std::string& new_value, bool save) {
  auto el = element();
  auto text = NumberField::text_to_store(el.get(), attribute_name(), new_value, MIN_VALUE, MAX_VALUE);
  // The text gave no finite number: nothing is stored, and sync puts the stored text back in place
  // of the typed one.
  if (!text) {
    sync();
    return;
  }
  _store(*text, save);
}

// Goes by way of text so that slider values get the same clamping and number form as typed ones.
void NumberFieldWithSlider::set_num(double new_number, bool save) { set_value(_num_text(new_number), save); }

void NumberFieldWithSlider::sync() {
  const std::string stored = _stored_text();
  _show_text(stored);
  _color_by_redundancy(stored);
  update();
}

void NumberFieldWithSlider::setup_placeholder() {
  auto el = element();
  set_placeholder_text(el ? to_qstring(el->get_default(attribute_name())) : QString());
}

void NumberFieldWithSlider::_on_ancestor_attribute_changed() {
  setup_placeholder();
  sync();
}

void NumberFieldWithSlider::_on_submitted(const QString& text) { set_value(text.toStdString(), true); }

// The pointer's y is measured within the side button, so that button's height counts; while there
// is none, the field's own height stands in.
double NumberFieldWithSlider::_button_height() const {
  if (temp_button()) return temp_button()->height();
  return height();
}

double NumberFieldWithSlider::get_slider_value_at_y(double y) const {
  const double span = _button_height() - 4.0;
  // At a height of 4 or less there is no room for a scale, and the division below would be by zero
  // or turn the direction round.
  if (span <= 0.0) return MAX_VALUE;
  // With a height of 24 the span is 20: y 4 gives 1.0, y 14 gives 0.5 and y 24 gives 0. Above y 4
  // the result exceeds 1, such as 1.2 at y 0, and set_value clamps it.
  const double value = 1.0 - (y - 4.0) / span;
  return std::round(value / SLIDER_STEP) * SLIDER_STEP;
}

void NumberFieldWithSlider::slider_press(double y) {
  // A second press during a drag would overwrite the text kept for cancelling.
  if (_slider_dragged) return;
  _set_dragged(true);
  // Must be read before set_num, which already changes the attribute.
  _initial_slider_value = _stored_text();
  set_num(get_slider_value_at_y(y));
}

void NumberFieldWithSlider::slider_motion(double y) {
  if (_slider_dragged) set_num(get_slider_value_at_y(y));
}

void NumberFieldWithSlider::slider_release(double y) {
  if (!_slider_dragged) return;
  _set_dragged(false);
  // The start is compared as text, so the same number written in another form at the press counts
  // as a change and is saved.
  const double value = get_slider_value_at_y(y);
  // Back at the start: the value follows the pointer, without a history step.
  set_num(value, _initial_slider_value != _num_text(value));
}

bool NumberFieldWithSlider::slider_cancel() {
  if (!_slider_dragged) return false;
  // The drag ends before the old text goes back, so later motion events cannot overwrite it.
  _set_dragged(false);
  // An absent attribute is removed again.
  set_value(_initial_slider_value);
  return true;
}

void NumberFieldWithSlider::_set_dragged(bool dragged) {
  if (dragged == _slider_dragged) return;
  _slider_dragged = dragged;
  // Escape reaches whatever has the keyboard; watch it while dragging.
  if (dragged && !_watching_keys) {
    qApp->installEventFilter(this);
    _watching_keys = true;
  } else if (!dragged && _watching_keys) {
    qApp->removeEventFilter(this);
    _watching_keys = false;
  }
  // A drag can end with the pointer outside the button; the hover look would then stay on, so it
  // is cleared here.
  if (temp_button() && !temp_button()->underMouse()) {
    _set_hovered(false);
    if (HandlerGUI* gui = HandlerGUI::get()) gui->throw_mouse_motion_event();
  }
  update();
}

void NumberFieldWithSlider::_set_hovered(bool hovered) {
  if (hovered == _slider_hovered) return;
  _slider_hovered = hovered;
  update();
}

// Sees key presses across the application during a drag. The cancel key is swallowed after ending
// the drag, so it does not also act on the focused widget.
bool NumberFieldWithSlider::eventFilter(QObject* watched, QEvent* event) {
  if (_slider_dragged && event->type() == QEvent::KeyPress) {
    if (auto input = KeyEventAdapter::to_input_event(*static_cast<QKeyEvent*>(event))) {
      if (ActionMap::main().is_action_pressed(*input, ShortcutUtils::CANCEL_ACTION)) {
        slider_cancel();
        return true;
      }
    }
  }
  return SideButtonField::eventFilter(watched, event);
}

// Enter events break out of the switch to reach the hover call at the end; the other cases return
// before it.
void NumberFieldWithSlider::_on_button_input(QEvent* event) {
  switch (event->type()) {
    case QEvent::Enter:
    case QEvent::HoverEnter:
      break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
      _set_hovered(false);
      return;
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      // Motion with a button held leaves the hover state as it was.
      if (mouse->buttons() == Qt::NoButton) _set_hovered(true);
      if (_slider_dragged && (mouse->buttons() & Qt::LeftButton)) slider_motion(mouse->position().y());
      return;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        slider_press(mouse->position().y());
      } else if (mouse->button() == Qt::RightButton && _slider_dragged) {
        slider_cancel();
      }
      return;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        slider_release(mouse->position().y());
      } else if (mouse->button() == Qt::RightButton) {
        // If the right press has already cancelled the drag, slider_cancel finds none here and
        // does nothing.
        slider_cancel();
      }
      return;
    }
    default: return;
  }
  _set_hovered(true);
}

void NumberFieldWithSlider::_draw(QPainter& painter) {
  LineEditButton::_draw(painter);
  const double x0 = width() - button_width();
  const double h = height();
  const double strip = button_width() - ui(2);
  QColor background = StyleBoxPainter::to_qcolor(ThemeUtils::common_panel_inner_color);
  if (const Theme::BoxRef box = Theme::program_default().get_stylebox(ThemeTypes::LINE_EDIT, ThemeSlots::NORMAL))
    background = StyleBoxPainter::to_qcolor(box->bg_color);
  // The background with its right corners rounded.
  const QPainterPath path = SwatchPaint::right_rounded(QRectF(x0, 1, strip, h - 2), ui(5));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, background);
  auto el = element();
  double value = el ? el->get_attribute_num(attribute_name()) : 0.0;
  // std::clamp lets NaN through, which would end up in the bar's geometry.
  if (!std::isfinite(value)) value = 0.0;
  value = std::clamp(value, MIN_VALUE, MAX_VALUE);
  // At height 24 and value 0.25 the bar is 20 * 0.25 = 5 pixels high with its top at 24 - 2 - 5 =
  // 17, so it grows upward from 2 pixels above the lower edge.
  const double fill = (h - 4) * (value - MIN_VALUE) / MAX_VALUE;
  QColor color(0xdd, 0xee, 0xff);
  // A drag without hover, as when the pointer has left the button, is drawn like the idle state.
  color.setAlphaF(_slider_hovered ? (_slider_dragged ? 1.0 : 0.75) : 0.5);
  painter.fillRect(QRectF(x0, h - 2 - fill, strip, fill), color);
  painter.restore();
  draw_button_border(painter, _slider_dragged ? "pressed" : (_slider_hovered ? "hover" : "normal"));
}

}  // namespace skivra
