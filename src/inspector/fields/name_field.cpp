#include "inspector/fields/name_field.h"

#include "model/attribute_href.h"
#include "model/attribute_id.h"

namespace skivra {

NameField::NameField(State& state, std::string fixed_name, QWidget* parent)
    : BetterLineEdit(parent), AttributeField(state) {
  AttributeField::set_attribute_name(std::move(fixed_name));
  connect(this, &BetterLineEdit::text_submitted, this, [this](const QString& text) {
    const std::string value = text.toStdString();
    if (is_accepted(value)) {
      set_value(value, true);
    } else {
      sync();
    }
  });
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    const Level level = validity(text.toStdString());
    _color.set(*this, _validity_color(level == Level::INVALID, level == Level::INVALID_XML_NAMETOKEN));
  });
  connect(this, &BetterLineEdit::text_change_canceled, this, [this] { sync(); });
  connect(this, &BetterLineEdit::focus_entered, this, [this] {
    _color.reset(*this);
    field_focused.emit();
  });
}

void NameField::showEvent(QShowEvent* event) {
  start();
  BetterLineEdit::showEvent(event);
}

void NameField::_start() {
  _subscribe(true, false);
  setToolTip(to_qstring(attribute_name()));
  sync();
}

bool NameField::is_accepted(std::string_view text) const { return text.empty() || validity(text) != Level::INVALID; }

void NameField::set_value(const std::string& new_value, bool save) {
  if (!is_accepted(new_value)) {
    sync();
    return;
  }
  _store(new_value, save);
}

void NameField::sync() {
  setText(to_qstring(_stored_text()));
  _color.reset(*this);
}

IdField::IdField(State& state, QWidget* parent) : NameField(state, "id", parent) {}

NameField::Level IdField::validity(std::string_view text) const { return AttributeID::get_validity(text); }

HrefField::HrefField(State& state, QWidget* parent) : NameField(state, "href", parent) {}

NameField::Level HrefField::validity(std::string_view text) const { return AttributeHref::get_validity(text); }

NameField::~NameField() {
  // The base field may still announce while it goes; nothing of this field may answer.
  disconnect(this, nullptr, this, nullptr);
}

}  // namespace skivra
