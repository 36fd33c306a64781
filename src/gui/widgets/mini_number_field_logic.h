#pragma once
#include <limits>
#include <string>
#include <string_view>

namespace skivra {

// The value rules of the compact number box (MiniNumberField), without the widget.
class MiniNumberFieldLogic {
public:
  // How a typed number is adjusted.
  enum class Mode { DEFAULT, ONLY_POSITIVE, ANGLE, HALF_ANGLE };

  Mode mode = Mode::DEFAULT;
  // Taken when the submitted text is blank; NaN: none.
  double default_value = std::numeric_limits<double>::quiet_NaN();

  double get_value() const { return _value; }
  // A finite value different from the current one is stored (true then); others change nothing.
  bool set_value(double new_value);
  // The number for typed text under `mode`; NaN (or another non-finite value) when it is none.
  double evaluate_after_input(std::string_view eval_text) const;
  // The value a submitted text stands for: the default for blank text when there is one.
  double submitted_value(std::string_view text) const;

  // The shown text of a value ("" when it is not finite).
  static std::string text_of(double value);
  std::string text() const { return text_of(_value); }

private:
  double _value = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace skivra
