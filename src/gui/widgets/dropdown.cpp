/*
 * Ties a text field and a popup list to the value rules kept in `_logic`. A chosen entry and an
 * accepted submission both end in set_value, which stores the value, announces a change and
 * rewrites the field from the stored value. Typing in between touches no value and just moves the
 * error state.
 */
#include "gui/widgets/dropdown.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPointer>

#include <cmath>

#include "gui/frame/menu_stack.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/context_popup.h"

namespace skivra {

Dropdown::Dropdown(QWidget* parent) : ValueRow(parent) {
  line_edit()->set_editable(false);
  line_edit()->installEventFilter(this);
  connect(line_edit(), &BetterLineEdit::text_submitted, this, &Dropdown::_on_text_submitted);
  connect(line_edit(), &QLineEdit::textEdited, this, &Dropdown::_on_text_changed);
}

// The current value stays as it is, even if the new list lacks it.
void Dropdown::set_values(std::vector<FieldValue> values) {
  _logic.values = std::move(values);
  _fit_field_width();
}

void Dropdown::set_editing_enabled(bool enabled) {
  _editing_enabled = enabled;
  line_edit()->set_editable(enabled);
}

void Dropdown::set_value_text_map(std::map<FieldValue, std::string> map) {
  _logic.value_text_map = std::move(map);
  _show_value();
}

// The text is rewritten even when the value is unchanged, so a typed alias gives way to the
// value's own text. It comes after the signal, so if a slot sets another value, that later one is
// shown.
void Dropdown::set_value(const FieldValue& new_value, bool emit_changed) {
  if (_logic.set_value(new_value) && emit_changed) Q_EMIT value_changed(_logic.value());
  _show_value();
}

void Dropdown::_show_value() {
  line_edit()->setText(QString::fromStdString(_logic.text()));
}

void Dropdown::_fit_field_width() {
  const QFontMetricsF metrics(line_edit()->font());
  double widest = 0;
  for (const FieldValue& v : _logic.values)
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(DropdownLogic::plain_text(v))));
  const QMargins text = line_edit()->textMargins() + line_edit()->contentsMargins();
  // A widest text of 41.2 with margins of 6 on both sides gives 42 + 4 + 12 = 58.
  line_edit()->setMinimumWidth(static_cast<int>(std::ceil(widest)) + 4 + text.left() + text.right());
}

bool Dropdown::eventFilter(QObject* watched, QEvent* event) {
  // The field's font comes with its style: fit its width again when it does.
  const QEvent::Type type = event->type();
  if (watched == line_edit() &&
      (type == QEvent::Polish || type == QEvent::FontChange || type == QEvent::StyleChange))
    _fit_field_width();
  return ValueRow::eventFilter(watched, event);
}

void Dropdown::_on_button_pressed() {
  std::vector<QAbstractButton*> entries;
  // A command runs at the end of the frame, when this widget may be gone, so it checks a guarded
  // pointer and holds its own copy of the value.
  QPointer<Dropdown> self(this);
  for (const auto& entry : _logic.entries()) {
    const FieldValue value = entry.value;
    entries.push_back(ContextPopup::create_button(
        entry.text,
        [self, value] {
          if (self) self->set_value(value);
        },
        entry.disabled));
  }
  MenuStack* stack = MenuStack::of(this);
  // A window 900 high limits the list to 450; without a window, -1 is passed.
  const double max_height = stack && stack->window() ? stack->window()->height() / 2.0 : -1.0;
  _show_list(entries, _align_left, max_height);
}

void Dropdown::_on_text_submitted(const QString& text) {
  if (auto value = _logic.submission(text.toStdString())) {
    set_value(*value);
  } else {
    // Refused text is replaced by the value still stored, so the error state can be cleared on
    // both paths.
    _show_value();
  }
  _clear_validity();
}

void Dropdown::_on_text_changed(const QString& text) {
  if (!_logic.restricted) return;
  _set_validity(_logic.shows_error(text.toStdString()));
}

}  // namespace skivra
