#pragma once
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace skivra {

// The value rules of a number with presets (NumberDropdown), without the widget. The value is
// held as its text; typed text is read as a plain number (no arithmetic).
class NumberDropdownLogic {
public:
  std::vector<double> values;  // the presets, in list order
  bool is_integer = false;     // values are rounded to integers and written without decimals
  bool restricted = true;      // only presets may be typed
  // Bounds of a value that is no preset, when not restricted.
  double min_value = -std::numeric_limits<double>::infinity();
  double max_value = std::numeric_limits<double>::infinity();

  // The text of a number as this box writes it.
  std::string to_str(double num) const;
  // The number at the start of a text (after blanks); 0 when there is none.
  static double read_number(std::string_view text);
  bool is_preset(double num) const;

  const std::string& value() const { return _value; }
  // Adjusts and stores the number of new_value; true when the stored value changed (the box
  // announces it then). The first value is always stored.
  bool set_value(std::string_view new_value);
  // Whether a submitted text is taken (set_value with it); otherwise the value is shown again.
  bool accepts_submission(std::string_view text) const;
  // Whether typed text gets the error colour (only a restricted box colours its text).
  bool shows_error(std::string_view text) const;

  struct Entry {
    std::string text;
    bool disabled = false;
  };
  // The list of presets: the current value's entry is disabled.
  std::vector<Entry> entries() const;

private:
  std::string _value;
};

}  // namespace skivra
