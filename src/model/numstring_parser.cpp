/*
 * Turns doubles into number text, joins such texts with the blanks the options call for, and
 * computes typed arithmetic. The writing methods share one helper that works inside a buffer, so a
 * view handed back must not be used after that buffer is gone or reused. Reading goes through a
 * recursive descent parser: sums ask for products, products for signed values, and those for a
 * literal or a parenthesized sum, with one cursor moving forward through the text. An empty
 * optional at any level fails the whole attempt, and evaluate then tries its next spelling of the
 * decimal point.
 */
#include "model/numstring_parser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "base/utils.h"
#include "model/number_parser.h"

namespace skivra {

namespace {
// Plain text at 6 decimals (4 for angles), "-0" written as "0", the leading zero dropped when
// compressing; a view of the buffer.
std::string_view write_number(Utils::NumberBuffer& buffer, double num, bool is_angle, bool compress) {
  std::string_view t =
      Utils::num_simple(buffer, num, is_angle ? Utils::MAX_ANGLE_PRECISION : Utils::MAX_NUMERIC_PRECISION);
  if (t == "-0") return "0";
  if (compress) {
    if (t.starts_with("0.")) {
      // "0.5" becomes ".5"; a lone "0" has no point and is kept.
      t.remove_prefix(1);
    } else if (t.starts_with("-0.")) {
      // The sign moves onto the zero it replaces; the view stays inside the buffer.
      char* zero = buffer.data() + (t.data() - buffer.data()) + 1;
      *zero = '-';
      // "-0.5" now stands in the buffer as "--.5", and the view starts at the second sign: "-.5".
      t = std::string_view(zero, t.size() - 1);
    }
  }
  return t;
}
}  // namespace

std::string NumstringParser::basic_num_to_text(double num, bool is_angle) {
  Utils::NumberBuffer buffer;
  return std::string(write_number(buffer, num, is_angle, false));
}

std::string NumstringParser::num_to_text(double num, bool is_angle) const {
  Utils::NumberBuffer buffer;
  return std::string(write_number(buffer, num, is_angle, compress_numbers));
}

std::string_view NumstringParser::num_to_text(Utils::NumberBuffer& buffer, double num, bool is_angle) const {
  return write_number(buffer, num, is_angle, compress_numbers);
}

void NumstringParser::append_numstr(std::string& out, std::string_view numstr, std::string_view prev) const {
  append_numstr(out, numstr, Preceding::of(prev));
}

void NumstringParser::append_numstr(std::string& out, std::string_view numstr, Preceding prev) const {
  if (prev.present) {
    bool need_blank = true;
    // An empty text has no first character to test, so it keeps its blank.
    if (minimize_spacing && !numstr.empty()) {
      if (numstr[0] == '-' || numstr[0] == '+') {
        // A sign starts a new number by itself: 10 then -5 gives "10-5".
        need_blank = false;
      } else if (numstr[0] == '.') {
        // A number holds at most one point, so 1.5 then .5 can join as "1.5.5", while 10 then .5
        // would read as 10.5 and needs the blank.
        need_blank = !prev.has_point;
      }
    }
    if (need_blank) out.push_back(' ');
  }
  out.append(numstr);
}

std::string NumstringParser::numstr_arr_to_text(const std::vector<std::string>& numstr_arr) const {
  std::string out;
  for (size_t i = 0; i < numstr_arr.size(); ++i)
    append_numstr(out, numstr_arr[i], i == 0 ? std::string_view() : std::string_view(numstr_arr[i - 1]));
  return out;
}

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Arithmetic over reals: numbers, + - * /, parentheses and unary signs. Every step must stay
// finite (a division by zero fails). Parentheses nest at most MAX_NESTING deep.
class Arithmetic {
public:
  // Bounds the recursion; signs are read in a loop and add no depth.
  static constexpr int MAX_NESTING = 64;

  explicit Arithmetic(std::string_view text) : _s(text) {}

  std::optional<double> run() {
    auto v = expression();
    skip_blanks();
    // Text left over is a failure: "2 3" stops at the 3.
    if (!v || _i != _s.size()) return std::nullopt;
    return v;
  }

private:
  void skip_blanks() {
    while (_i < _s.size() && is_blank(_s[_i])) ++_i;
  }
  // Blanks are skipped even when the character does not match; only a match is consumed.
  bool take(char c) {
    skip_blanks();
    if (_i < _s.size() && _s[_i] == c) {
      ++_i;
      return true;
    }
    return false;
  }
  static std::optional<double> finite(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    return v;
  }

  std::optional<double> expression() {
    auto left = term();
    while (left) {
      if (take('+')) {
        auto right = term();
        if (!right) return std::nullopt;
        // An overflow empties `left`, which ends the loop and is returned as the failure.
        left = finite(*left + *right);
      } else if (take('-')) {
        auto right = term();
        if (!right) return std::nullopt;
        left = finite(*left - *right);
      } else {
        break;
      }
    }
    return left;
  }

  std::optional<double> term() {
    auto left = unary();
    while (left) {
      if (take('*')) {
        auto right = unary();
        if (!right) return std::nullopt;
        left = finite(*left * *right);
      } else if (take('/')) {
        auto right = unary();
        // Negative zero compares equal to 0, so it is refused too.
        if (!right || *right == 0) return std::nullopt;
        left = finite(*left / *right);
      } else {
        break;
      }
    }
    return left;
  }

  std::optional<double> unary() {
    bool negative = false;
    for (;;) {
      if (take('-')) {
        negative = !negative;
      } else if (!take('+')) {
        break;
      }
    }
    auto v = primary();
    if (v && negative) v = -*v;
    return v;
  }

  std::optional<double> primary() {
    skip_blanks();
    if (_i >= _s.size()) return std::nullopt;
    if (_s[_i] == '(') {
      if (_depth >= MAX_NESTING) return std::nullopt;
      ++_i;
      ++_depth;
      auto v = expression();
      // Lowered before the result is checked, so "(1)+(2)" never counts more than one level.
      --_depth;
      if (!v || !take(')')) return std::nullopt;
      return v;
    }
    char c = _s[_i];
    if (!(c == '.' || (c >= '0' && c <= '9'))) return std::nullopt;
    size_t len = NumberParser::number_prefix_length(_s.substr(_i));
    if (len == 0) return std::nullopt;
    const std::string_view literal = _s.substr(_i, len);
    double v = 0;
    const auto res = std::from_chars(literal.data(), literal.data() + literal.size(), v);
    // from_chars gives this code for both overflow and underflow and leaves v alone, so the
    // literal is read again to tell them apart.
    if (res.ec == std::errc::result_out_of_range) {
      // Too large is no number; too small reads as 0.
      if (NumberParser::number_text_value(literal) != 0) return std::nullopt;
      v = 0;
    } else if (res.ec != std::errc()) {
      return std::nullopt;
    }
    _i += len;
    return v;
  }

  std::string_view _s;
  size_t _i = 0;
  int _depth = 0;
};
}  // namespace

double NumstringParser::evaluate(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  if (text.starts_with('+')) text.remove_prefix(1);
  // Each copy replaces one separator throughout: "1,5+2" succeeds at the first attempt as 3.5,
  // "1;5" at the second, and "1,5+2;5" at none, since no attempt changes both.
  std::string commas(text), semicolons(text);
  for (char& c : commas)
    if (c == ',') c = '.';
  for (char& c : semicolons)
    if (c == ';') c = '.';
  for (std::string_view attempt : {std::string_view(commas), std::string_view(semicolons), text}) {
    if (auto v = Arithmetic(attempt).run()) return *v;
  }
  // A successful run gives a finite value, so NaN can only mean failure.
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace skivra
