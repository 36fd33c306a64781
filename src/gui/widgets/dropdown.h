#pragma once
#include "base/field_value.h"
#include "gui/widgets/dropdown_logic.h"
#include "gui/widgets/value_row.h"

namespace skivra {

// One value out of a list (export format, options with a fixed set of choices): a field that
// shows the value's text and a button that opens the list. The field is read-only unless
// editing is enabled; typed text must name one of the values when restricted (aliases stand
// for values).
class Dropdown : public ValueRow {
  Q_OBJECT

public:
  explicit Dropdown(QWidget* parent = nullptr);

  const std::vector<FieldValue>& values() const { return _logic.values; }
  void set_values(std::vector<FieldValue> values);
  const std::vector<FieldValue>& disabled_values() const { return _logic.disabled_values; }
  void set_disabled_values(std::vector<FieldValue> values) { _logic.disabled_values = std::move(values); }
  void set_aliases(std::map<std::string, FieldValue, std::less<>> aliases) { _logic.aliases = std::move(aliases); }
  bool restricted() const { return _logic.restricted; }
  void set_restricted(bool restricted) { _logic.restricted = restricted; }
  bool editing_enabled() const { return _editing_enabled; }
  void set_editing_enabled(bool enabled);
  bool align_left() const { return _align_left; }
  void set_align_left(bool align_left) { _align_left = align_left; }
  void set_value_text_map(std::map<FieldValue, std::string> map);

  // Stores a different value and, if emit_changed, announces it; shows its text in any case.
  void set_value(const FieldValue& new_value, bool emit_changed = true);
  const FieldValue& value() const { return _logic.value(); }

Q_SIGNALS:
  void value_changed(const skivra::FieldValue& new_value);

protected:
  void _on_button_pressed() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void _on_text_submitted(const QString& text);
  void _on_text_changed(const QString& text);
  void _show_value();
  // The field fits the widest value written as plain text.
  void _fit_field_width();

  DropdownLogic _logic;
  bool _editing_enabled = false;
  bool _align_left = false;
};

}  // namespace skivra
