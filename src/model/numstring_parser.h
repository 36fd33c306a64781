#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "base/utils.h"

namespace skivra {

// Writes number sequences (path data, transform lists).
class NumstringParser {
public:
  bool compress_numbers = false;
  bool minimize_spacing = false;

  // Plain text at 6 decimals (4 for angles); never "-0".
  static std::string basic_num_to_text(double num, bool is_angle = false);
  // As basic_num_to_text, without the leading zero when compress_numbers is on.
  std::string num_to_text(double num, bool is_angle = false) const;
  // num_to_text written into `buffer`; the view is of the buffer.
  std::string_view num_to_text(Utils::NumberBuffer& buffer, double num, bool is_angle = false) const;
  // Joins number texts with the blanks a reader needs (all of them unless minimize_spacing).
  std::string numstr_arr_to_text(const std::vector<std::string>& numstr_arr) const;
  // Appends one number text after `prev` (the text written before it; empty for the first).
  void append_numstr(std::string& out, std::string_view numstr, std::string_view prev) const;
  // What of the text written before a number decides the blank in front of it.
  struct Preceding {
    bool present = false;    // a number was written before
    bool has_point = false;  // and it holds a decimal point
    static Preceding of(std::string_view numstr) {
      return {!numstr.empty(), numstr.find('.') != std::string_view::npos};
    }
  };
  void append_numstr(std::string& out, std::string_view numstr, Preceding prev) const;

  // A typed number, which may be an arithmetic expression (numbers, + - * /, parentheses, unary
  // signs; "," or ";" may stand for the decimal point). NaN when it is no number, when a step
  // is not finite (division by zero) or when parentheses nest too deep.
  static double evaluate(std::string_view text);
};

}  // namespace skivra
