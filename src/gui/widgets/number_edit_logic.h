#pragma once
#include <limits>
#include <string>
#include <string_view>

namespace skivra {

// The value rules of a number box with optional bounds (NumberEdit), without the widget.
// Operations that may change the value return true when the value was stored anew, which is
// when the box announces it.
class NumberEditLogic {
public:
  double initial_value = 1.0;
  bool allow_lower = true;   // values below min_value stay as they are
  bool allow_higher = true;  // values above max_value stay as they are

  double min_value() const { return _min_value; }
  double max_value() const { return _max_value; }
  // Stores a different bound; a current value beyond it is pulled onto it (true then).
  bool set_min_value(double min_value);
  bool set_max_value(double max_value);

  double get_value() const { return _value; }
  bool has_value() const { return _value == _value; }
  // A value that is not finite changes nothing. Beyond a bound that does not allow it, the
  // value becomes the bound.
  bool set_value(double new_value);
  // The box entering the interface: takes initial_value (without bounds) unless it already
  // holds a value.
  void enter();
  // The value typed, which may be an arithmetic expression.
  bool submit(std::string_view text);

  // The shown text of the current value ("" when there is none).
  std::string text() const;

private:
  double _min_value = 0.0;
  double _max_value = 1.0;
  double _value = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace skivra
