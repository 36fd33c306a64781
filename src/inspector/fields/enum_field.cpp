#include "inspector/fields/enum_field.h"

#include <QPointer>

#include <algorithm>

#include "gui/frame/menu_stack.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"
#include "model/db.h"
#include "model/element.h"

namespace skivra {

EnumField::EnumField(State& state, QWidget* parent) : SideButtonField(state, parent) {
  set_icon(InterfaceIcons::get("DropdownArrow"));
  connect(this, &LineEditButton::pressed, this, [this] { _open_popup(); });
}

bool EnumField::is_accepted(std::string_view attribute, std::string_view text) {
  if (text.empty()) return true;
  const auto& values = DB::attribute_enum_values(attribute);
  return std::find(values.begin(), values.end(), text) != values.end();
}

void EnumField::_start() {
  _subscribe(true, true);
  setToolTip(to_qstring(attribute_name()));
  sync();
  setup_placeholder();
}

void EnumField::set_value(const std::string& new_value, bool save) {
  if (!is_accepted(attribute_name(), new_value)) {
    sync();
    return;
  }
  _store(new_value, save);
}

void EnumField::sync() {
  const std::string stored = _stored_text();
  _show_text(stored);
  _color_by_redundancy(stored);
}

void EnumField::setup_placeholder() {
  auto el = element();
  set_placeholder_text(el ? to_qstring(el->get_default(attribute_name())) : QString());
}

void EnumField::_on_ancestor_attribute_changed() {
  setup_placeholder();
  sync();
}

void EnumField::_on_typed(const QString& text) {
  set_font_color(_validity_color(!is_accepted(attribute_name(), text.toStdString()) || text.isEmpty()));
}

void EnumField::_on_submitted(const QString& text) {
  const std::string value = text.toStdString();
  if (is_accepted(attribute_name(), value)) {
    set_value(value, true);
  } else {
    sync();
  }
}

ContextPopup* EnumField::create_keyword_popup() {
  auto el = element();
  const std::string stored = _stored_text();
  const std::string fallback = el ? el->get_default(attribute_name()) : std::string();
  QPointer<EnumField> self(this);
  std::vector<QAbstractButton*> entries;
  entries.push_back(ContextPopup::create_button(
      "",
      [self] {
        if (self) self->set_value("", true);
      },
      !(el && el->has_attribute(attribute_name())), InterfaceIcons::get("Reload")));
  for (const std::string& keyword : DB::attribute_enum_values(attribute_name())) {
    QAbstractButton* entry = ContextPopup::create_button(
        keyword,
        [self, keyword] {
          if (self) self->set_value(keyword, true);
        },
        keyword == stored);
    if (keyword == fallback) entry->setFont(ThemeUtils::bold_font());
    entries.push_back(entry);
  }
  auto* popup = new ContextPopup;
  popup->setup(entries, false, width());
  return popup;
}

void EnumField::_open_popup() {
  MenuStack* stack = menu_stack();
  if (!stack || !stack->window()) return;
  ContextPopup* popup = create_keyword_popup();
  const QRectF rect(QPointF(mapTo(stack->window(), QPoint(0, 0))), QSizeF(size()));
  stack->popup_under_rect(popup, rect);
}

}  // namespace skivra
