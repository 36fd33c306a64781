/*
 * Shows and announces the value kept by _logic. Submitted text is evaluated and goes through
 * set_value, which rewrites the field even when the number was refused or unchanged.
 */
#include "gui/widgets/number_edit.h"

#include <QEvent>

#include "model/numstring_parser.h"

namespace skivra {

NumberEdit::NumberEdit(QWidget* parent) : BetterLineEdit(parent) {
  connect(this, &BetterLineEdit::text_submitted, this, &NumberEdit::_on_text_submitted);
}

void NumberEdit::set_min_value(double min_value) {
  if (_logic.set_min_value(min_value)) Q_EMIT value_changed(_logic.get_value());
  // Before the first polish the field is left alone; event() fills it in then.
  if (_entered) sync_text();
}

void NumberEdit::set_max_value(double max_value) {
  if (_logic.set_max_value(max_value)) Q_EMIT value_changed(_logic.get_value());
  if (_entered) sync_text();
}

void NumberEdit::set_value(double new_value, bool emit_changed) {
  if (_logic.set_value(new_value) && emit_changed) Q_EMIT value_changed(_logic.get_value());
  sync_text();
}

void NumberEdit::sync_text() {
  setText(QString::fromStdString(_logic.text()));
}

void NumberEdit::_on_text_submitted(const QString& text) {
  set_value(NumstringParser::evaluate(text.toStdString()));
}

bool NumberEdit::event(QEvent* event) {
  // Polish can arrive again, so the flag limits the initial value to the first time. It is taken
  // without emitting value_changed.
  if (event->type() == QEvent::Polish && !_entered) {
    _entered = true;
    _logic.enter();
    sync_text();
  }
  return BetterLineEdit::event(event);
}

}  // namespace skivra
