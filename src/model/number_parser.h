#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace skivra {

class Formatter;

// Number text of numeric and list attributes, and the two ways number text is read back.
class NumberParser {
public:
  // The attribute form of a number under the formatter's number options; "" when not finite.
  static std::string num_to_text(double number, const Formatter& formatter);

  // Length of the longest beginning of `text` that is one number: optional sign, digits with at
  // most one point (at least one digit), optional exponent ("e"/"E", optional sign, digits).
  // 0 when the text does not begin with a number. Nothing is skipped.
  static size_t number_prefix_length(std::string_view text);
  // The strict test: the whole text is one number, without blanks.
  static bool is_number_text(std::string_view text);
  // The lenient reading: leading blanks (space, tab, line feed) skipped, then the longest
  // numeric beginning is read and the rest ignored; 0 when there is none. Always finite: a
  // value too large reads as the largest finite number of its sign, one too small as 0.
  static double lenient_read(std::string_view text);
  // The value of a plain decimal ("-12.5", ".5"; no "+", no exponent) of at most 15 digits
  // after its leading zeros and at most 22 decimals: the quotient of two exact doubles, which
  // is the correctly rounded value. False, with `value` untouched, for any other text.
  static bool plain_decimal_value(std::string_view text, double& value);
  // mantissa * 10^power, when both are exact doubles (mantissa below 2^53, power within
  // -22..22), so that the one product or quotient is the correctly rounded value.
  static bool exact_decimal_value(std::uint64_t mantissa, int power, bool negative, double& value) {
    static constexpr double POW10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (mantissa >= (std::uint64_t{1} << 53) || power < -22 || power > 22) return false;
    const double m = static_cast<double>(mantissa);
    const double magnitude = power < 0 ? m / POW10[-power] : m * POW10[power];
    value = negative ? -magnitude : magnitude;
    return true;
  }
  // The value of a text that is entirely one number (as number_prefix_length measures it).
  static double number_text_value(std::string_view number_text);
  // Whether some number in the text would change what it means once written with
  // MAX_NUMERIC_PRECISION decimals: one out of the range of 64-bit reals, or one that is not
  // zero but rounds to zero.
  static bool has_number_lost_in_writing(std::string_view text);
  // Whether a text that is entirely one number fits a double: false when it is too large (too
  // small reads as 0).
  static bool fits_double(std::string_view number_text);
};

}  // namespace skivra
