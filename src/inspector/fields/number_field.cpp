#include "inspector/fields/number_field.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/attribute_numeric.h"
#include "model/db.h"
#include "model/element.h"
#include "model/numstring_parser.h"

namespace skivra {

NumberField::NumberField(State& state, QWidget* parent) : BetterLineEdit(parent), AttributeField(state) {
  connect(this, &BetterLineEdit::text_submitted, this,
          [this](const QString& text) { set_value(text.toStdString(), true); });
  connect(this, &BetterLineEdit::text_change_canceled, this, [this] { sync(); });
  connect(this, &BetterLineEdit::focus_entered, this, [this] {
    _color.reset(*this);
    field_focused.emit();
  });
}

void NumberField::set_attribute_name(std::string name) {
  const bool arbitrary = DB::attribute_number_range(name) == NumberRange::ARBITRARY;
  _cached_min_value = arbitrary ? -std::numeric_limits<double>::infinity() : 0.0;
  _cached_max_value = std::numeric_limits<double>::infinity();
  AttributeField::set_attribute_name(std::move(name));
}

std::optional<std::string> NumberField::text_to_store(Element* element, const std::string& attribute,
                                                      const std::string& text, double min_value, double max_value) {
  if (text.empty()) return std::string();
  auto* numeric = element ? dynamic_cast<AttributeNumeric*>(element->get_attribute(attribute).get()) : nullptr;
  auto number_text = [numeric](double number) {
    return numeric ? numeric->num_to_text(number) : NumstringParser::basic_num_to_text(number);
  };
  // A percentage is clamped by its fraction and kept a percentage.
  const bool percentage = AttributeNumeric::text_check_percentage(text);
  std::string_view expression = text;
  if (percentage) expression = expression.substr(0, expression.find_last_of('%'));
  const double number = NumstringParser::evaluate(expression);
  if (!std::isfinite(number)) return std::nullopt;
  if (percentage) return number_text(std::clamp(number / 100.0, min_value, max_value) * 100.0) + "%";
  return number_text(std::clamp(number, min_value, max_value));
}

void NumberField::showEvent(QShowEvent* event) {
  start();
  BetterLineEdit::showEvent(event);
}

void NumberField::_start() {
  _subscribe(true, true);
  setToolTip(to_qstring(attribute_name()));
  sync();
  setup_placeholder();
}

void NumberField::set_value(const std::string& new_value, bool save) {
  auto el = element();
  auto text = text_to_store(el.get(), attribute_name(), new_value, _cached_min_value, _cached_max_value);
  if (!text) {
    sync();
    return;
  }
  _store(*text, save);
}

void NumberField::sync() {
  const std::string stored = _stored_text();
  setText(to_qstring(stored));
  if (!hasFocus() && _is_redundant(stored)) {
    _color.set(*this, _validity_color(false, true));
  } else {
    _color.reset(*this);
  }
}

void NumberField::setup_placeholder() {
  auto el = element();
  setPlaceholderText(el ? to_qstring(el->get_default(attribute_name())) : QString());
}

void NumberField::_on_attribute_changed() {
  // A value from elsewhere is brought into range at once, without a history step.
  set_value(_stored_text(), false);
}

void NumberField::_on_ancestor_attribute_changed() {
  setup_placeholder();
  sync();
}

NumberField::~NumberField() {
  // The base field may still announce while it goes; nothing of this field may answer.
  disconnect(this, nullptr, this, nullptr);
}

}  // namespace skivra
