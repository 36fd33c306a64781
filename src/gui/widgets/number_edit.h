#pragma once
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/number_edit_logic.h"

namespace skivra {

// A one-line number box within optional bounds. Typed text may be an arithmetic expression;
// it is taken on Enter or focus loss (Escape restores the text). The box takes initial_value
// when it enters the interface, unless a value was set before.
class NumberEdit : public BetterLineEdit {
  Q_OBJECT

public:
  explicit NumberEdit(QWidget* parent = nullptr);

  double min_value() const { return _logic.min_value(); }
  double max_value() const { return _logic.max_value(); }
  // A current value beyond the new bound is pulled onto it and announced.
  void set_min_value(double min_value);
  void set_max_value(double max_value);
  double initial_value() const { return _logic.initial_value; }
  void set_initial_value(double value) { _logic.initial_value = value; }
  bool allow_lower() const { return _logic.allow_lower; }
  void set_allow_lower(bool allow) { _logic.allow_lower = allow; }
  bool allow_higher() const { return _logic.allow_higher; }
  void set_allow_higher(bool allow) { _logic.allow_higher = allow; }

  // Adjusts and stores the value, announces a change if emit_changed, and shows the value in
  // any case (so a half-typed text is replaced).
  void set_value(double new_value, bool emit_changed = true);
  double get_value() const { return _logic.get_value(); }
  void sync_text();

Q_SIGNALS:
  void value_changed(double new_value);

protected:
  bool event(QEvent* event) override;

private:
  void _on_text_submitted(const QString& text);

  NumberEditLogic _logic;
  bool _entered = false;
};

}  // namespace skivra
