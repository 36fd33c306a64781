#pragma once
#include <limits>
#include <string>
#include <string_view>

#include "model/attribute.h"

namespace skivra {

// A single number or percentage. The typed view is the number (a percentage holds its
// fraction: "50%" is 0.5) and whether the text is a percentage.
class AttributeNumeric : public Attribute {
public:
  explicit AttributeNumeric(std::string name);

  AttributeType get_type() const override { return AttributeType::NUMERIC; }

  double get_num() const { return _number; }
  bool is_percentage() const { return _percentage; }
  // Writes the number in plain form (never a percentage). When the text does not change, the
  // given number is kept and nothing is announced.
  void set_num(double new_number);

  std::string num_to_text(double number, const Formatter& formatter) const;
  std::string num_to_text(double number) const;

  // Trailing blanks dropped; "" gives NaN; "n%" gives n / 100; otherwise the leading number.
  static double text_to_num(std::string_view text);
  // Whether the text, less trailing blanks, ends with "%".
  static bool text_check_percentage(std::string_view text);

protected:
  void _sync() override;
  std::string _format(std::string_view text, const Formatter& formatter) const override;
  // A plain number, a percentage or a number in px keeps its meaning; other units do not.
  bool _keeps_meaning(std::string_view text) const override;

private:
  double _number = std::numeric_limits<double>::quiet_NaN();
  bool _percentage = false;
};

}  // namespace skivra
