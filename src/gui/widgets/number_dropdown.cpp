/*
 * Feeds both typed text and picked presets through set_value, so they share one path for
 * adjusting, storing and announcing. While the user types, a restricted box only updates the error
 * colour; the value waits for the submission.
 */
#include "gui/widgets/number_dropdown.h"

#include <QPointer>

#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/context_popup.h"

namespace skivra {

NumberDropdown::NumberDropdown(QWidget* parent) : ValueRow(parent) {
  connect(line_edit(), &BetterLineEdit::text_submitted, this, &NumberDropdown::_on_text_submitted);
  connect(line_edit(), &QLineEdit::textEdited, this, &NumberDropdown::_on_text_changed);
}

void NumberDropdown::set_value(const QString& new_value) {
  // Listeners run before the field is rewritten: value() is already the new one, while the field
  // may still hold the typed text.
  if (_logic.set_value(new_value.toStdString())) Q_EMIT value_changed(value());
  line_edit()->setText(value());
}

void NumberDropdown::_on_button_pressed() {
  std::vector<QAbstractButton*> entries;
  // Becomes null when the dropdown is destroyed, so an entry triggered after that does nothing.
  QPointer<NumberDropdown> self(this);
  for (const auto& entry : _logic.entries()) {
    const QString text = QString::fromStdString(entry.text);
    entries.push_back(ContextPopup::create_button(
        entry.text,
        [self, text] {
          if (self) self->set_value(text);
        },
        entry.disabled));
  }
  _show_list(entries, false, -1.0);
}

void NumberDropdown::_on_text_submitted(const QString& text) {
  if (_logic.accepts_submission(text.toStdString())) {
    set_value(text);
  } else {
    line_edit()->setText(value());
  }
  // Needed on both paths, because setText does not emit textEdited and so would not reset the
  // colour.
  _clear_validity();
}

void NumberDropdown::_on_text_changed(const QString& text) {
  if (!_logic.restricted) return;
  _set_validity(_logic.shows_error(text.toStdString()));
}

}  // namespace skivra
