#pragma once
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/mini_number_field_logic.h"

namespace skivra {

// The compact number box of the inspector's path commands, points and transforms. Typed text
// may be an arithmetic expression, adjusted by the mode; text that is no number keeps the value.
class MiniNumberField : public BetterLineEdit {
  Q_OBJECT

public:
  using Mode = MiniNumberFieldLogic::Mode;

  explicit MiniNumberField(QWidget* parent = nullptr);

  Mode mode() const { return _logic.mode; }
  void set_mode(Mode mode) { _logic.mode = mode; }
  // The value taken for a blank submission; NaN: none.
  double default_value() const { return _logic.default_value; }
  void set_default_value(double value) { _logic.default_value = value; }

  // Shows the value (or, when it is not finite, the current one again); stores and, unless
  // no_signal, announces a different finite value.
  void set_value(double new_value, bool no_signal = false);
  double get_value() const { return _logic.get_value(); }
  double evaluate_after_input(const QString& eval_text) const;

Q_SIGNALS:
  void value_changed(double new_value);

private:
  void _on_text_submitted(const QString& text);

  MiniNumberFieldLogic _logic;
};

}  // namespace skivra
