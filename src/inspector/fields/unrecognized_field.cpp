#include "inspector/fields/unrecognized_field.h"

#include "base/translator.h"
#include "editor/configs.h"

namespace skivra {

UnrecognizedField::UnrecognizedField(State& state, QWidget* parent) : BetterLineEdit(parent), AttributeField(state) {
  connect(this, &BetterLineEdit::text_submitted, this,
          [this](const QString& text) { set_value(text.toStdString(), true); });
  connect(this, &BetterLineEdit::focus_entered, this, [this] { field_focused.emit(); });
  color_refused_typing(*this, _color, [this](std::string_view text) {
    return stores_whole_text(element(), attribute_name(), text);
  });
}

void UnrecognizedField::showEvent(QShowEvent* event) {
  start();
  BetterLineEdit::showEvent(event);
}

void UnrecognizedField::_start() {
  _connections += configs().language_changed.connect([this] { update_translation(); });
  update_translation();
  sync();
}

void UnrecognizedField::set_value(const std::string& new_value, bool save) {
  // The text as typed, unless the attribute's kind would read only part of it (path data,
  // lists): then the stored value stays.
  if (!stores_whole_text(element(), attribute_name(), new_value)) return sync();
  _store(new_value, save);
}

void UnrecognizedField::sync() {
  setText(to_qstring(_stored_text()));
  _color.reset(*this);
}

void UnrecognizedField::update_translation() {
  setToolTip(to_qstring(attribute_name()) + "\n(" + to_qstring(skivra::tr("Skivra doesn’t recognize this attribute")) + ")");
}

UnrecognizedField::~UnrecognizedField() {
  // The base field may still announce while it goes; nothing of this field may answer.
  disconnect(this, nullptr, this, nullptr);
}

}  // namespace skivra
