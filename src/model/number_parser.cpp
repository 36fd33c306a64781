/*
 * Reads number text into doubles and writes doubles as text. number_prefix_length() defines what
 * counts as a number; plain_decimal_value() reads short plain decimals, and std::from_chars takes
 * what it declines. from_chars reports too large and too small alike, so is_overflow() tells them
 * apart from the text. num_to_text() shortens its output as the formatter's flags allow.
 */
#include "model/number_parser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base/utils.h"
#include "model/formatter.h"

namespace skivra {

namespace {
bool is_digit(char c) { return c >= '0' && c <= '9'; }

size_t skip_digits(std::string_view s, size_t i) {
  while (i < s.size() && is_digit(s[i])) ++i;
  return i;
}

// Whether a number that from_chars found out of range is too large (else too small).
bool is_overflow(std::string_view t) {
  // Adds the exponent to the decimal order of the first non-zero digit: 12e400 gives 1 + 400, too
  // large, and 0.001e-400 gives -3 - 400, too small. The sign of the sum is enough only because
  // the number is already known to be out of range.
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // Decimal order of the first non-zero digit.
  long long order = 0;
  bool found = false;
  long long int_digits = 0;
  for (; i < t.size() && is_digit(t[i]); ++i) {
    if (!found && t[i] != '0') found = true;
    if (found) ++int_digits;
  }
  if (found) {
    order = int_digits - 1;
  } else if (i < t.size() && t[i] == '.') {
    long long zeros = 0;
    for (++i; i < t.size() && is_digit(t[i]); ++i) {
      if (t[i] != '0') {
        found = true;
        break;
      }
      ++zeros;
    }
    order = -(zeros + 1);
  }
  if (!found) return false;
  while (i < t.size() && t[i] != 'e' && t[i] != 'E') ++i;
  long long exp = 0;
  if (i < t.size()) {
    ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    // Further digits are skipped once exp reaches a billion, so a long exponent cannot overflow
    // it.
    for (; i < t.size() && is_digit(t[i]); ++i)
      if (exp < 1'000'000'000) exp = exp * 10 + (t[i] - '0');
    if (neg) exp = -exp;
  }
  return order + exp > 0;
}
}  // namespace

// Zero when no number starts the text. Digits may stand on either side of the point, so "5." and
// ".5" both match whole, but "." does not.
size_t NumberParser::number_prefix_length(std::string_view text) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t int_end = skip_digits(text, i);
  size_t digits = int_end - i;
  i = int_end;
  if (i < text.size() && text[i] == '.') {
    size_t frac_end = skip_digits(text, i + 1);
    digits += frac_end - (i + 1);
    i = frac_end;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    size_t exp_end = skip_digits(text, j);
    // An e counts only with digits after it: "2e3" gives 3, while "2em" gives 1.
    if (exp_end > j) i = exp_end;
  }
  return i;
}

bool NumberParser::is_number_text(std::string_view text) {
  return !text.empty() && number_prefix_length(text) == text.size();
}

// Gathers the digits into an integer and counts the decimals: "-12.50" becomes 1250 with exponent
// -2 and a minus. An exponent, a leading plus or too many digits return false, and the caller
// falls back to from_chars.
bool NumberParser::plain_decimal_value(std::string_view text, double& value) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) ++i;
  std::uint64_t mantissa = 0;
  int significant = 0, decimals = 0, digits = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      ++digits;
      if (point) ++decimals;
      if (mantissa != 0 || c != '0') {
        // Leading zeros are not counted. Fifteen digits keep the mantissa below 2^53, so a double
        // holds it exactly.
        if (++significant > 15) return false;
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits > 0 && exact_decimal_value(mantissa, -decimals, negative, value);
}

double NumberParser::number_text_value(std::string_view t) {
  if (double v; plain_decimal_value(t, v)) return v;
  std::string_view digits = t;
  // from_chars does not accept a leading plus.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  double value = 0;
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    bool negative = t.starts_with('-');
    // Saturates instead of failing: 1e999 reads as the largest double and 1e-999 as zero, each
    // with its sign.
    if (is_overflow(t)) return negative ? std::numeric_limits<double>::lowest() : std::numeric_limits<double>::max();
    return negative ? -0.0 : 0.0;
  }
  if (res.ec != std::errc()) return 0;
  return value;
}

// Scans free text for numbers, stepping over other characters. True at the first non-zero number
// that would be written as zero or lies outside the range of double.
bool NumberParser::has_number_lost_in_writing(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    const bool may_start = is_digit(c) || c == '.' || c == '+' || c == '-';
    const size_t len = may_start ? number_prefix_length(text.substr(i)) : 0;
    if (len == 0) {
      ++i;
      continue;
    }
    std::string_view t = text.substr(i, len);
    i += len;
    if (t.starts_with('+')) t.remove_prefix(1);
    double value = 0;
    if (!plain_decimal_value(t, value)) {
      const auto res = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
      if (res.ec == std::errc::result_out_of_range) {
        // Out of range downward is lost only when some digit is not zero.
        if (t.find_first_of("123456789") < t.find_first_of("eE")) return true;
        continue;
      }
      if (res.ec != std::errc()) continue;
    }
    // Only magnitudes below 0.000001 are formatted to see whether they vanish; larger ones skip
    // that cost.
    if (value != 0 && std::abs(value) < 0.000001) {
      const std::string written = Utils::num_simple(value, Utils::MAX_NUMERIC_PRECISION);
      if (written == "0" || written == "-0") return true;
    }
  }
  return false;
}

// Fails only for numbers too large; one too small still fits, as it reads as zero.
bool NumberParser::fits_double(std::string_view t) {
  std::string_view digits = t;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  double value = 0;
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
  return res.ec != std::errc::result_out_of_range || !is_overflow(t);
}

// Reads the number after leading blanks and ignores the rest: " 12px" gives 12, "px" gives 0.
double NumberParser::lenient_read(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
  text.remove_prefix(i);
  size_t len = number_prefix_length(text);
  if (len == 0) return 0;
  return number_text_value(text.substr(0, len));
}

// Infinity and NaN give an empty text.
std::string NumberParser::num_to_text(double number, const Formatter& formatter) {
  if (!std::isfinite(number)) return {};
  std::string t = Utils::num_simple(number, Utils::MAX_NUMERIC_PRECISION);
  if (t == "-0") t = "0";
  const bool negative = t.starts_with('-');
  const std::string_view mag = std::string_view(t).substr(negative ? 1 : 0);

  if (formatter.number_use_exponent_if_shorter()) {
    // 12000 becomes 12e3. Three zeros are needed, since 1e2 is no shorter than 100.
    if (t.ends_with("000")) {
      size_t last = t.find_last_not_of('0');
      size_t zeros = t.size() - (last + 1);
      return t.substr(0, last + 1) + "e" + std::to_string(zeros);
    }
    // The exponent is the number of decimals: 0.0012 becomes 12e-4, one character shorter. With
    // the leading zero dropped, .0012 is just as short, so a third zero is required.
    if (mag.starts_with("0.00") && (!formatter.number_remove_leading_zero() || mag.starts_with("0.000"))) {
      std::string_view decimals = mag.substr(2);
      size_t first = decimals.find_first_not_of('0');
      std::string out = negative ? "-" : "";
      out.append(decimals.substr(first));
      out += "e-";
      out += std::to_string(decimals.size());
      return out;
    }
  }
  if (formatter.number_remove_leading_zero() && mag.starts_with("0.") &&
      std::abs(number - std::trunc(number)) >= 0.00001) {
    // The zero sits after any minus sign: -0.5 becomes -.5.
    t.erase(negative ? 1 : 0, 1);
  }
  return t;
}

}  // namespace skivra
