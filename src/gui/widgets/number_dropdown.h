#pragma once
#include "gui/widgets/number_dropdown_logic.h"
#include "gui/widgets/value_row.h"

namespace skivra {

// A number with a list of presets (numeric settings): a field and a button that opens the
// presets. Typed text is read as a plain number; a restricted box takes only presets and
// colours typed text that is none.
class NumberDropdown : public ValueRow {
  Q_OBJECT

public:
  explicit NumberDropdown(QWidget* parent = nullptr);

  const std::vector<double>& values() const { return _logic.values; }
  void set_values(std::vector<double> values) { _logic.values = std::move(values); }
  bool is_integer() const { return _logic.is_integer; }
  void set_is_integer(bool is_integer) { _logic.is_integer = is_integer; }
  bool restricted() const { return _logic.restricted; }
  void set_restricted(bool restricted) { _logic.restricted = restricted; }
  double min_value() const { return _logic.min_value; }
  void set_min_value(double min_value) { _logic.min_value = min_value; }
  double max_value() const { return _logic.max_value; }
  void set_max_value(double max_value) { _logic.max_value = max_value; }

  // Adjusts, stores and announces the number of a text; shows the current value in any case.
  void set_value(const QString& new_value);
  // The current value as its text; empty: none yet.
  QString value() const { return QString::fromStdString(_logic.value()); }
  QString to_str(double num) const { return QString::fromStdString(_logic.to_str(num)); }

Q_SIGNALS:
  void value_changed(const QString& new_value);

protected:
  void _on_button_pressed() override;

private:
  void _on_text_submitted(const QString& text);
  void _on_text_changed(const QString& text);

  NumberDropdownLogic _logic;
};

}  // namespace skivra
