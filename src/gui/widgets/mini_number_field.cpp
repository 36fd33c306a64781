/*
 * Joins the text field to the value rules in _logic. A submitted text becomes a number there, and
 * set_value shows it, stores it and emits value_changed if the stored value differs.
 */
#include "gui/widgets/mini_number_field.h"

#include <cmath>

#include "gui/theme/proxy_style.h"

namespace skivra {

MiniNumberField::MiniNumberField(QWidget* parent) : BetterLineEdit(parent) {
  setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("MiniLineEdit"));
  connect(this, &BetterLineEdit::text_submitted, this, &MiniNumberField::_on_text_submitted);
}

void MiniNumberField::set_value(double new_value, bool no_signal) {
  // Text that gives no finite number ends up here, and the field returns to the stored value's
  // text, which is empty while nothing has been stored.
  if (!std::isfinite(new_value)) {
    setText(QString::fromStdString(_logic.text()));
    return;
  }
  setText(QString::fromStdString(MiniNumberFieldLogic::text_of(new_value)));
  if (_logic.set_value(new_value) && !no_signal) Q_EMIT value_changed(new_value);
}

double MiniNumberField::evaluate_after_input(const QString& eval_text) const {
  return _logic.evaluate_after_input(eval_text.toStdString());
}

void MiniNumberField::_on_text_submitted(const QString& text) {
  set_value(_logic.submitted_value(text.toStdString()));
}

}  // namespace skivra
