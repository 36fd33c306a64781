/*
 * Shows a transform list as text and opens a popup from the side button to edit it. Typed and
 * submitted text pass the same check, but typing only changes the colour, while submitting stores
 * the text or puts the old one back. The popup works on the element's attribute and not on the
 * field's text.
 */
#include "inspector/fields/transform_field.h"

#include "base/translator.h"
#include "editor/configs.h"
#include "gui/frame/menu_stack.h"
#include "inspector/fields/transform_popup.h"
#include "model/attribute_transform_list.h"
#include "model/element.h"

namespace skivra {

TransformField::TransformField(State& state, QWidget* parent) : SideButtonField(state, parent) {
  connect(this, &LineEditButton::pressed, this, [this] { _open_popup(); });
}

void TransformField::_start() {
  _subscribe(true, false);
  // The placeholder is a translated text, so it has to be set again when the language changes.
  _connections += configs().language_changed.connect([this] { setup_placeholder(); });
  setToolTip(to_qstring(attribute_name()));
  setup_placeholder();
  sync();
}

void TransformField::setup_placeholder() { set_placeholder_text(to_qstring(skivra::tr("No transforms"))); }

void TransformField::set_value(const std::string& new_value, bool save) {
  // A slip in the text must not drop the list: text that is no transform list is refused.
  if (!stores_whole_text(element(), attribute_name(), new_value)) return sync();
  _store(new_value, save);
}

void TransformField::sync() {
  const std::string stored = _stored_text();
  _show_text(stored);
  reset_font_color();
  // An empty field shows the placeholder's words, which keep the normal font.
  set_use_mono_font(!stored.empty());
  update();
}

void TransformField::_on_typed(const QString& text) {
  if (stores_whole_text(element(), attribute_name(), text.toStdString())) {
    reset_font_color();
  } else {
    set_font_color(_validity_color(true));
  }
}

void TransformField::_on_submitted(const QString& text) { set_value(text.toStdString(), true); }

TransformPopup* TransformField::create_transform_popup() {
  auto el = element();
  if (!el) return nullptr;
  auto attribute = std::dynamic_pointer_cast<AttributeTransformList>(el->get_attribute(attribute_name()));
  // The cast gives null for an attribute of another type, and then there is nothing the popup
  // could edit.
  if (!attribute) return nullptr;
  auto* popup = new TransformPopup(state());
  // Must be set before the popup is shown, because its first showEvent builds the rows from it.
  popup->attribute_ref = attribute;
  return popup;
}

void TransformField::_open_popup() {
  MenuStack* stack = menu_stack();
  // Checked before the popup is made, so that none is left without an owner.
  if (!stack || !stack->window()) return;
  TransformPopup* popup = create_transform_popup();
  if (!popup) return;
  const QRectF rect(QPointF(mapTo(stack->window(), QPoint(0, 0))), QSizeF(size()));
  stack->popup_under_rect(popup, rect);
}

}  // namespace skivra
