/*
 * Holds a colour as text, shows it without its leading "#" and paints it as a swatch in the side
 * button. Submitted text goes through set_value, which stores and announces it only when it is
 * valid and different; _show_value then rewrites the field from the stored value, so rejected text
 * gives way to the last accepted one. What the side button opens comes from a single opener shared
 * by the instances.
 */
#include "inspector/color/color_edit.h"

#include <QEvent>
#include <QPainter>

#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/widgets/validity_color.h"
#include "inspector/color/swatch_paint.h"
#include "inspector/fields/attribute_field.h"
#include "model/color_parser.h"

namespace skivra {

namespace {
std::function<void(ColorEdit&)>& popup_opener() {
  static std::function<void(ColorEdit&)> opener;
  return opener;
}
}  // namespace

void ColorEdit::set_popup_opener(std::function<void(ColorEdit&)> opener) { popup_opener() = std::move(opener); }

ColorEdit::ColorEdit(QWidget* parent) : LineEditButton(parent) {
  connect(this, &LineEditButton::text_submitted, this, [this](const QString& text) { set_value(text.toStdString()); });
  connect(this, &LineEditButton::text_change_canceled, this, [this] { _show_value(); });
  connect(this, &LineEditButton::text_changed, this, [this](const QString& text) {
    // _showing is set while _show_value writes the text, so only edits from elsewhere are coloured
    // by validity.
    if (!_showing) set_font_color(ValidityColor::get(!is_valid(text.toStdString())));
  });
  connect(this, &LineEditButton::focus_entered, this, [this] { reset_font_color(); });
  connect(this, &LineEditButton::pressed, this, [this] {
    if (popup_opener()) popup_opener()(*this);
  });
  // The border drawn in _draw depends on the button's state, so input on the button has to repaint
  // the field.
  connect(this, &LineEditButton::button_gui_input, this, [this](QEvent*) { update(); });
}

void ColorEdit::set_enable_alpha(bool enable) {
  _enable_alpha = enable;
  updateGeometry();
}

bool ColorEdit::is_valid(std::string_view text) const {
  return ColorParser::is_valid(ColorParser::add_hash_if_hex(text), _enable_alpha);
}

void ColorEdit::set_value(const std::string& new_value) {
  const std::string text = ColorParser::add_hash_if_hex(new_value);
  if (ColorParser::is_valid(text, _enable_alpha) && text != _value) {
    _value = text;
    Q_EMIT value_changed(to_qstring(_value));
  }
  _show_value();
}

void ColorEdit::_show_value() {
  _showing = true;
  // A stored "#ff0000" appears as "ff0000"; a value without the sign appears unchanged.
  set_text(to_qstring(!_value.empty() && _value[0] == '#' ? _value.substr(1) : _value));
  _showing = false;
  reset_font_color();
  update();
}

QSize ColorEdit::minimumSizeHint() const {
  QSize size = LineEditButton::minimumSizeHint();
  if (_enable_alpha) size.rwidth() += ui_round(14);
  return size;
}

void ColorEdit::_draw(QPainter& painter) {
  LineEditButton::_draw(painter);
  // The swatch keeps one pixel free at the top, right and bottom. In a field 100 wide with a
  // button of 20 it runs from x 80 to 99.
  const QRectF area(width() - button_width(), 1, button_width() - 1, height() - 2);
  const QPainterPath path = SwatchPaint::right_rounded(area, ui(5));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Painted under the colour so that it shows through a translucent one.
  SwatchPaint::draw_checkerboard(painter, path);
  painter.fillPath(path, StyleBoxPainter::to_qcolor(ColorParser::text_to_color(_value, Color{0, 0, 0, 1}, _enable_alpha)));
  painter.restore();
  draw_button_border(painter, button_state());
}

}  // namespace skivra
