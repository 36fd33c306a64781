/*
 * Shows and edits a colour attribute of an element, and paints the colour or gradient it resolves
 * to as a swatch in the side button. Typed and picked text goes through set_value, which validates
 * it before storing; sync brings text, font colour and gradient texture back in line with the
 * attribute. Document-wide changes refresh just the swatch. The attribute name has to be set
 * before text is validated, because setting it caches which special values the attribute accepts.
 */
#include "inspector/color/color_field.h"

#include <QEvent>
#include <QPainter>

#include <functional>

#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "editor/configs.h"
#include "gui/frame/menu_stack.h"
#include "inspector/color/color_field_popup.h"
#include "inspector/color/swatch_paint.h"
#include "model/color_parser.h"
#include "model/db.h"
#include "model/element.h"
#include "model/element_gradient.h"
#include "model/element_root.h"

namespace skivra {

namespace {
std::function<void(ColorField&)>& popup_opener() {
  static std::function<void(ColorField&)> opener;
  return opener;
}

std::string without_hash(const std::string& text) { return !text.empty() && text[0] == '#' ? text.substr(1) : text; }
}  // namespace

void ColorField::set_popup_opener(std::function<void(ColorField&)> opener) { popup_opener() = std::move(opener); }

ColorField::ColorField(State& state, QWidget* parent) : SideButtonField(state, parent) {
  connect(this, &LineEditButton::pressed, this, [this] {
    // An opener set from outside replaces the built-in popup completely.
    if (popup_opener()) {
      popup_opener()(*this);
    } else {
      _open_popup();
    }
  });
  connect(this, &LineEditButton::button_gui_input, this, [this](QEvent*) { update(); });
}

void ColorField::set_attribute_name(std::string name) {
  // The flags are cached before the base class receives the name, so whatever it does with the
  // name already meets the right ones. The base call also has to stay last because it moves the
  // name away.
  _cached_allow_url = DB::attribute_color_url_allowed(name);
  _cached_allow_none = DB::attribute_color_none_allowed(name);
  _cached_allow_current_color = DB::attribute_color_current_color_allowed(name);
  AttributeField::set_attribute_name(std::move(name));
}

bool ColorField::is_valid(std::string_view text) const {
  return ColorParser::is_valid(ColorParser::add_hash_if_hex(text), false, _cached_allow_url, _cached_allow_none,
                               _cached_allow_current_color);
}

void ColorField::_start() {
  _subscribe(true, true);
  if (auto el = element()) {
    if (auto root = el->root.lock()) {
      // The swatch can depend on other elements, such as a referenced gradient or an ancestor's
      // color, so changes in the whole document are watched and not just those of this element.
      _connections += root->any_attribute_changed.connect([this](const XID&) { _on_document_changed(); });
      _connections += root->xnode_layout_changed.connect([this] { _on_document_changed(); });
    }
  }
  setToolTip(to_qstring(attribute_name()));
  sync();
  setup_placeholder();
}

void ColorField::set_value(const std::string& new_value, bool save) {
  // Empty text skips validation and is stored as empty. Invalid text is dropped and the field goes
  // back to the stored value. A bare hex such as "ff0000" passes and is stored as "#ff0000".
  if (!new_value.empty() && !is_valid(new_value)) {
    sync();
    return;
  }
  _store(new_value.empty() ? std::string() : ColorParser::add_hash_if_hex(new_value), save);
}

void ColorField::sync() {
  reset_font_color();
  const std::string stored = _stored_text();
  auto el = element();
  const bool editing = temp_line_edit() && temp_line_edit()->hasFocus();
  // A stored value equal to the default gets a font colour of its own, but not while the inner
  // line edit has the focus. The hash is added before comparing, so a value stored as bare hex can
  // match too.
  if (el && !editing && !stored.empty() && ColorParser::add_hash_if_hex(stored) == el->get_default(attribute_name()))
    set_font_color(_validity_color(false, true));
  _show_text(without_hash(stored));
  // Only an attribute that accepts a URL can refer to a gradient, so the others skip the lookup.
  if (_cached_allow_url) _update_gradient_texture();
  update();
}

void ColorField::setup_placeholder() {
  auto el = element();
  set_placeholder_text(el ? to_qstring(without_hash(el->get_default(attribute_name()))) : QString());
}

// The placeholder and the font colour for default values both rest on get_default, so it is read
// again here.
void ColorField::_on_ancestor_attribute_changed() {
  setup_placeholder();
  sync();
}

void ColorField::_on_typed(const QString& text) { set_font_color(_validity_color(!is_valid(text.toStdString()))); }

void ColorField::_on_submitted(const QString& text) { set_value(text.toStdString(), true); }

// Follows a URL value to the element it names and caches that gradient's texture. The old texture
// is dropped first, so each early return (no element, a value that is no URL, no root) and an id
// that names no gradient leave _draw with the plain colour.
void ColorField::_update_gradient_texture() {
  _gradient_texture.reset();
  auto el = element();
  if (!el) return;
  const std::string implied = el->get_implied_attribute_value(attribute_name());
  if (!ColorParser::is_valid_url(implied)) return;
  auto root = el->root.lock();
  if (!root) return;
  auto target = root->get_element_by_id(ColorParser::url_id(implied));
  if (auto* gradient = dynamic_cast<ElementGradient*>(target.get()); gradient && DB::is_element_gradient(gradient))
    _gradient_texture = gradient->generate_texture();
}

// Runs on every attribute or layout change in the document, so it does work only when the swatch
// can depend on something outside the element: a URL value or currentColor.
void ColorField::_on_document_changed() {
  auto el = element();
  if (!el) return;
  if (_cached_allow_url && ColorParser::is_valid_url(el->get_implied_attribute_value(attribute_name()))) {
    _update_gradient_texture();
    update();
  } else if (el->get_attribute_value(attribute_name()) == "currentColor") {
    // Nothing is cached for this case: _draw asks the element for its true colour at each paint,
    // so a repaint is enough.
    update();
  }
}

// Creates the popup without a parent, so the caller has to show it or delete it. Without an
// element the colours, the root and the currentColor availability keep the popup's own initial
// values.
ColorFieldPopup* ColorField::create_color_popup() {
  auto* popup = new ColorFieldPopup;
  auto el = element();
  popup->current_value = _stored_text();
  popup->show_url = _cached_allow_url;
  popup->is_none_keyword_available = _cached_allow_none;
  popup->save_data = configs().savedata();
  if (el) {
    popup->effective_color = ColorParser::text_to_color(el->get_attribute_true_color(attribute_name()));
    popup->current_color = ColorParser::text_to_color(el->get_default("color"));
    popup->root = el->root;
    if (_cached_allow_current_color) {
      // The keyword counts as interesting when an ancestor or the root sets color. The walk starts
      // at the parent, so a color on the element itself does not count unless that element is the
      // root.
      bool interesting = false;
      for (auto p = el->parent.lock(); p && !interesting; p = p->parent.lock()) interesting = p->has_attribute("color");
      if (auto root = el->root.lock()) interesting = interesting || root->has_attribute("color");
      popup->current_color_availability = interesting ? ColorFieldPopup::CurrentColorAvailability::INTERESTING
                                                      : ColorFieldPopup::CurrentColorAvailability::UNINTERESTING;
    }
  }
  // The popup's final flag is passed on as save, so interim and final picks take the same path
  // through set_value.
  connect(popup, &ColorFieldPopup::color_picked, this,
          [this](const QString& color, bool final) { set_value(color.toStdString(), final); });
  return popup;
}

void ColorField::_open_popup() {
  MenuStack* stack = menu_stack();
  // Checked before the popup is created, so there is nothing to free on this return.
  if (!stack || !stack->window()) return;
  ColorFieldPopup* popup = create_color_popup();
  const QRectF rect(QPointF(mapTo(stack->window(), QPoint(0, 0))), QSizeF(size()));
  stack->popup_under_rect(popup, rect);
}

void ColorField::_draw(QPainter& painter) {
  LineEditButton::_draw(painter);
  const double x0 = width() - button_width();
  const QRectF area(x0, 1, button_width() - 1, height() - 2);
  const QPainterPath path = SwatchPaint::right_rounded(area, ui(5));
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  SwatchPaint::draw_checkerboard(painter, path);
  auto el = element();
  // A cached gradient takes precedence over the plain colour. If it yields no brush, the
  // checkerboard alone stays visible.
  if (_gradient_texture) {
    const QBrush brush = SwatchPaint::gradient_brush(*_gradient_texture, area);
    if (brush.style() != Qt::NoBrush) painter.fillPath(path, brush);
  } else if (el) {
    const Color color =
        ColorParser::text_to_color(el->get_attribute_true_color(attribute_name()), Color{0, 0, 0, 0});
    painter.fillPath(path, StyleBoxPainter::to_qcolor(color));
  }
  painter.restore();
  draw_button_border(painter, button_state());
}

}  // namespace skivra
