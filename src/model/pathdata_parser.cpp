#include "model/pathdata_parser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <optional>

#include "base/utils.h"
#include "model/formatter.h"
#include "model/number_parser.h"
#include "model/numstring_parser.h"

namespace skivra {

namespace {

bool is_blank(char c) { return c <= ' ' && (c == ' ' || c == '\t' || c == '\n' || c == '\r'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_number_start(char c) { return is_digit(c) || is_sign(c) || c == '.'; }
char to_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// True when a number text that does not fit a double is too small rather than too large.
bool is_underflow(std::string_view tok) {
  size_t i = 0;
  if (i < tok.size() && is_sign(tok[i])) ++i;
  long long int_digits = 0, frac_zeros = 0;
  bool nonzero = false, in_frac = false;
  for (; i < tok.size() && tok[i] != 'e' && tok[i] != 'E'; ++i) {
    char c = tok[i];
    if (c == '.') {
      in_frac = true;
    } else if (!in_frac) {
      if (nonzero || c != '0') {
        nonzero = true;
        ++int_digits;
      }
    } else if (!nonzero) {
      if (c == '0') {
        ++frac_zeros;
      } else {
        nonzero = true;
      }
    }
  }
  long long exponent = 0;
  if (i < tok.size()) {
    ++i;
    bool negative = i < tok.size() && tok[i] == '-';
    if (i < tok.size() && is_sign(tok[i])) ++i;
    for (; i < tok.size(); ++i)
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (tok[i] - '0');
    if (negative) exponent = -exponent;
  }
  long long magnitude = (int_digits > 0 ? int_digits : -frac_zeros) + exponent;
  return magnitude <= 0;
}

// A number as read, for writing it from its text: where its significant integer digits and
// its decimals without trailing zeros stand. Plain when it is a decimal that writing keeps (no
// exponent, at most 9 significant integer digits, at most the written decimals, no negative
// zero); only then are the places kept.
struct NumberText {
  // The significant integer digits, then the point and the decimals when there are decimals;
  // the point and the decimals when there are no integer digits. At most 16 characters.
  const char* body = nullptr;
  std::uint8_t body_length = 0;
  bool integer = false;   // it has significant integer digits
  bool decimals = false;  // and decimals
  bool negative = false;
  bool wide = false;      // 16 characters can be read from `body`
  bool plain = false;

  // The places of a plain number's digits: `whole` significant integer digits at `integer`,
  // `decimals_length` decimals without trailing zeros at `fraction` (after the point), in a
  // text that ends at `end`.
  void set_places(const char* integer, std::size_t whole, const char* fraction, std::size_t decimals_length,
                  const char* end, bool is_negative) {
    this->integer = whole > 0;
    decimals = decimals_length > 0;
    body = this->integer || !decimals ? integer : fraction - 1;
    body_length = static_cast<std::uint8_t>(whole + (decimals ? 1 + decimals_length : 0));
    wide = body + 16 <= end;
    negative = is_negative;
  }
};

// The value of eight digit values (0..9), one a byte, the first in the lowest byte.
inline std::uint64_t eight_digits_value(std::uint64_t x) {
  x = x * 10 + (x >> 8);
  return ((((x & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
           (((x >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
          32) &
         0xFFFFFFFFull;
}

// Reads the digits of b from i on into `mantissa` (as its further digits; it wraps past 19
// digits); gives where they end. Eight bytes at a time where eight can be read.
inline size_t read_digits(const char* b, size_t n, size_t i, std::uint64_t& mantissa) {
  static constexpr std::uint64_t SCALE[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  if constexpr (std::endian::native == std::endian::little) {
    while (i + 8 <= n) {
      std::uint64_t v;
      std::memcpy(&v, b + i, 8);
      // Digit bytes become their values 0..9; a byte of another value has its high bit set
      // in the mask (a carry out of it can reach later bytes only).
      const std::uint64_t x = v ^ 0x3030303030303030ull;
      const std::uint64_t other = (x | (x + 0x7676767676767676ull)) & 0x8080808080808080ull;
      const int count = other ? std::countr_zero(other) >> 3 : 8;
      if (count == 0) return i;
      mantissa = mantissa * SCALE[count] + eight_digits_value(x << (8 * (8 - count)));
      i += static_cast<size_t>(count);
      if (count < 8) return i;
    }
  }
  for (; i < n && is_digit(b[i]); ++i) mantissa = mantissa * 10 + static_cast<std::uint64_t>(b[i] - '0');
  return i;
}

// Powers of ten, as integers and as doubles (all exact).
constexpr std::uint64_t POW10[] = {1ull,
                                   10ull,
                                   100ull,
                                   1000ull,
                                   10000ull,
                                   100000ull,
                                   1000000ull,
                                   10000000ull,
                                   100000000ull,
                                   1000000000ull,
                                   10000000000ull,
                                   100000000000ull,
                                   1000000000000ull,
                                   10000000000000ull,
                                   100000000000000ull,
                                   1000000000000000ull,
                                   10000000000000000ull};
constexpr double POW10_REAL[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The values of the short numbers of at most one decimal, k and k / 10 for k below
// SMALL_COUNT: the division's result, correctly rounded like the one at run time, without its
// wait.
constexpr std::size_t SMALL_COUNT = 1024;
constexpr auto SMALL_VALUES = [] {
  std::array<std::array<double, SMALL_COUNT>, 2> values{};
  for (std::size_t k = 0; k < SMALL_COUNT; ++k) {
    values[0][k] = static_cast<double>(k);
    values[1][k] = static_cast<double>(k) / 10.0;
  }
  return values;
}();

class Reader {
public:
  explicit Reader(std::string_view text) : s(text) {}

  // Hands each complete command to `sink` in text order. Without VALUES, plain numbers are
  // not given a value, only their text.
  template <bool VALUES = true, typename Sink>
  void run(Sink&& sink) {
    char prev = 0;
    while (true) {
      skip_blanks();
      if (i >= s.size()) {
        // Stray numbers before the first command are not read.
        read_to_end = skipped_numbers == 0;
        break;
      }
      char c = s[i];
      char letter;
      if (PathCommand::is_command_letter(c)) {
        // A comma may stand before a letter only directly after the last number.
        if (comma == Comma::AFTER_BLANKS) break;
        letter = c;
        ++i;
        skip_blanks();
      } else if (prev == 0) {
        if (!is_number_start(c)) break;
        ++i;  // stray numbers before the first command
        ++skipped_numbers;
        continue;
      } else if (is_number_start(c)) {
        if (prev == 'Z' || prev == 'z') break;
        letter = prev == 'M' ? 'L' : prev == 'm' ? 'l' : prev;
      } else {
        break;
      }
      comma = Comma::NONE;

      ParsedPathCommand cmd;
      cmd.command_char = letter;
      char kind = to_upper(letter);
      if (kind == 'A') arcs = true;
      cmd.count = PathCommand::arg_count(kind);
      changed = 0;
      bool complete = true;
      if (kind != 'A') {
        for (int k = 0; k < cmd.count; ++k) {
          if (k > 0 && !skip_separators()) return;
          if (!read_number<VALUES>(cmd.numbers[k], NUMBER_DECIMALS, k)) {
            complete = false;
            break;
          }
        }
      } else {
        for (int k = 0; k < cmd.count; ++k) {
          if (k > 0 && !skip_separators()) return;
          const bool ok = k == 3 || k == 4 ? read_flag(cmd.numbers[k])
                                           : read_number<VALUES>(cmd.numbers[k], k == 2 ? ANGLE_DECIMALS : NUMBER_DECIMALS, k);
          if (!ok) {
            complete = false;
            break;
          }
        }
      }
      if (!complete) break;
      sink(cmd);
      prev = letter;
      if (cmd.count > 0 && !skip_separators()) break;
    }
  }

private:
  enum class Comma { NONE, DIRECT, AFTER_BLANKS };

  void skip_blanks() {
    while (i < s.size() && is_blank(s[i])) ++i;
  }

  // Blanks and at most one comma after a number or flag; false at a second comma.
  bool skip_separators() {
    comma = Comma::NONE;
    // Mostly the next number or letter follows directly.
    if (i < s.size() && s[i] > ' ' && s[i] != ',') return true;
    size_t before = i;
    skip_blanks();
    if (i < s.size() && s[i] == ',') {
      comma = i == before ? Comma::DIRECT : Comma::AFTER_BLANKS;
      ++i;
      skip_blanks();
      if (i < s.size() && s[i] == ',') return false;
    }
    return true;
  }

  bool read_flag(double& out) {
    if (i < s.size() && (s[i] == '0' || s[i] == '1')) {
      out = s[i] - '0';
      ++i;
      return true;
    }
    return false;
  }

  // Reads number k of a command, its text into texts[k]. One that writing with `decimals`
  // would not keep as it stands clears written_as_read and sets its bit in `changed`. Decimals
  // of up to 15 significant digits are read from their digits directly.
  template <bool VALUES>
  bool read_number(double& out, int decimals, int k) {
    return read_short_number<VALUES>(out, decimals, k) || read_any_number<VALUES>(out, decimals, k);
  }

  // read_number for the common case, a decimal without exponent of at most 15 digits in all,
  // leading zeros included: its digits give its value exactly (see
  // NumberParser::exact_decimal_value). False, with nothing read, for any other text.
  template <bool VALUES>
  bool read_short_number(double& out, int decimals, int k) {
    const char* const b = s.data();
    const size_t n = s.size();
    size_t j = i;
    // Signs and the sign of the value follow no pattern: they are told without branches.
    const char c0 = j < n ? b[j] : '\0';
    const bool negative = c0 == '-';
    j += negative | (c0 == '+');
    const size_t integer_start = j;
    std::uint64_t mantissa = 0;
    for (; j < n && is_digit(b[j]); ++j) mantissa = mantissa * 10 + static_cast<std::uint64_t>(b[j] - '0');
    const size_t integer_end = j;
    size_t fraction_start = j, fraction_end = j;
    if (j < n && b[j] == '.') {
      fraction_start = ++j;
      for (; j < n && is_digit(b[j]); ++j) mantissa = mantissa * 10 + static_cast<std::uint64_t>(b[j] - '0');
      fraction_end = j;
    }
    const size_t integer_digits = integer_end - integer_start, fraction_digits = fraction_end - fraction_start;
    const size_t digits = integer_digits + fraction_digits;
    if (digits == 0 || digits > 15 || (j < n && (b[j] | 0x20) == 'e')) return false;
    i = j;

    size_t significant_start = integer_start;
    while (significant_start < integer_end && b[significant_start] == '0') ++significant_start;
    size_t decimals_end = fraction_end;
    while (decimals_end > fraction_start && b[decimals_end - 1] == '0') --decimals_end;
    const size_t whole_length = integer_end - significant_start, decimals_length = decimals_end - fraction_start;
    const bool negative_zero = negative && mantissa == 0;
    NumberText& text = texts[k];
    text.plain = whole_length <= 9 && decimals_length <= static_cast<size_t>(decimals) && !negative_zero;
    if (text.plain) {
      text.set_places(b + significant_start, whole_length, b + fraction_start, decimals_length, b + n, negative);
      if constexpr (!VALUES) return true;
    }
    const double magnitude = fraction_digits <= 1 && mantissa < SMALL_COUNT ? SMALL_VALUES[fraction_digits][mantissa]
                             : fraction_digits ? static_cast<double>(mantissa) / POW10_REAL[fraction_digits]
                                               : static_cast<double>(mantissa);
    const double value =
        std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) | std::uint64_t{negative} << 63);
    if (fraction_digits > static_cast<size_t>(decimals) || integer_digits > 9 || negative_zero) {
      written_as_read = false;
      changed |= 1u << k;
    }
    // Below 10^-6 only when mantissa < 10^(fraction_digits - 6).
    if (fraction_digits > 6 && mantissa != 0 && mantissa < POW10[fraction_digits - 6]) check_lost(value);
    out = value;
    return true;
  }

  // Sets `lost` when writing the value with the written decimals gives zero.
  [[gnu::noinline]] void check_lost(double value) {
    if (value == 0 || std::fabs(value) >= 0.000001) return;
    Utils::NumberBuffer buffer;
    const std::string_view written = Utils::num_simple(buffer, value, NUMBER_DECIMALS);
    if (written == "0" || written == "-0") lost = true;
  }

  template <bool VALUES>
  [[gnu::noinline]] bool read_any_number(double& out, int decimals, int k) {
    const char* const b = s.data();
    const size_t n = s.size();
    const size_t start = i;
    const bool negative = i < n && b[i] == '-';
    if (i < n && is_sign(b[i])) ++i;
    const size_t integer_start = i;
    while (i < n && b[i] == '0') ++i;
    const size_t significant_start = i;
    // Leading zeros add nothing; past 19 digits the mantissa wraps and is not used.
    std::uint64_t mantissa = 0;
    i = read_digits(b, n, i, mantissa);
    const size_t integer_end = i;
    size_t fraction_start = i, fraction_end = i;
    if (i < n && b[i] == '.') {
      fraction_start = ++i;
      i = read_digits(b, n, i, mantissa);
      fraction_end = i;
    }
    const long integer_digits = static_cast<long>(integer_end - integer_start);
    const long fraction_digits = static_cast<long>(fraction_end - fraction_start);
    if (integer_digits + fraction_digits == 0) return false;
    bool has_exponent = false;
    long exponent = 0;
    if (i < n && (b[i] == 'e' || b[i] == 'E')) {
      has_exponent = true;
      ++i;
      bool negative_exponent = false;
      if (i < n && is_sign(b[i])) negative_exponent = b[i++] == '-';
      const size_t digits_start = i;
      for (; i < n && is_digit(b[i]); ++i)
        if (exponent < 1'000'000) exponent = exponent * 10 + (b[i] - '0');
      if (i == digits_start) return false;
      if (negative_exponent) exponent = -exponent;
    }

    size_t decimals_end = fraction_end;
    while (decimals_end > fraction_start && b[decimals_end - 1] == '0') --decimals_end;
    const size_t whole_length = integer_end - significant_start, decimals_length = decimals_end - fraction_start;
    NumberText& text = texts[k];
    text.plain = !has_exponent && whole_length <= 9 && decimals_length <= static_cast<size_t>(decimals) &&
                 !(negative && whole_length == 0 && decimals_length == 0);
    if (text.plain) {
      text.set_places(b + significant_start, whole_length, b + fraction_start, decimals_length, b + n, negative);
      // A plain number always reads; its value is only needed for the commands.
      if constexpr (!VALUES) return true;
    }

    size_t significant = whole_length + static_cast<size_t>(fraction_digits);
    if (significant > 15 && whole_length == 0) {
      for (size_t f = fraction_start; f < fraction_end && b[f] == '0'; ++f) --significant;
    }
    // The decimals and integer digits of the number as fixed notation writes it. Below 10^9 a
    // double lies within 10^-7 of its decimal, so one of at most `decimals` decimals is written
    // back as it stands; a negative zero is written as 0.
    const long fixed_decimals = fraction_digits - exponent;
    const long fixed_integer_digits = integer_digits + exponent;
    double value = 0;
    const int power = static_cast<int>(std::clamp<long>(-fixed_decimals, -23, 23));
    // Told from the digits where they give the value, so nothing waits for the division.
    bool negative_zero = negative && mantissa == 0;
    // Whether the value may lie below 10^-6, told from the digits where they give it: the
    // product of mantissa and 10^power is at least 10^-6 when mantissa >= 10^(-6 - power).
    bool maybe_tiny = mantissa != 0 && power < -6 && (-6 - power > 16 || mantissa < POW10[-6 - power]);
    if (significant > 15 || !NumberParser::exact_decimal_value(mantissa, power, negative, value)) {
      maybe_tiny = true;
      std::string_view tok = s.substr(start, i - start);
      const char* first = tok.data();
      if (*first == '+') ++first;
      auto [ptr, ec] = std::from_chars(first, tok.data() + tok.size(), value);
      if (ec == std::errc::result_out_of_range) {
        if (!is_underflow(tok)) return false;
        value = 0;
        // Below the range of doubles: lost unless every digit is a zero.
        if (whole_length > 0 || decimals_length > 0) lost = true;
      } else if (ec != std::errc() || ptr != tok.data() + tok.size() || !std::isfinite(value)) {
        return false;
      }
      negative_zero = value == 0 && std::signbit(value);
    }
    if (fixed_decimals > decimals || fixed_integer_digits > 9 || negative_zero) {
      written_as_read = false;
      changed |= 1u << k;
    }
    if (maybe_tiny) check_lost(value);
    out = value;
    return true;
  }

public:
  static constexpr int NUMBER_DECIMALS = Utils::MAX_NUMERIC_PRECISION;
  static constexpr int ANGLE_DECIMALS = Utils::MAX_ANGLE_PRECISION;
  // Set when the whole text was read as commands.
  bool read_to_end = false;
  // Cleared by a number that writing changes.
  bool written_as_read = true;
  // Set by a number that writing loses, as NumberParser::has_number_lost_in_writing tells.
  bool lost = false;
  bool arcs = false;  // an arc was read
  // Of the command last handed on: the text of each number, and the numbers writing changes.
  std::array<NumberText, 7> texts;
  unsigned changed = 0;
  std::size_t size() const { return s.size(); }  // of the text

private:
  std::string_view s;
  size_t i = 0;
  size_t skipped_numbers = 0;
  Comma comma = Comma::NONE;
};

}  // namespace

std::vector<ParsedPathCommand> PathdataParser::pathdata_to_arrays(std::string_view text) {
  std::vector<ParsedPathCommand> result;
  Reader(text).run([&result](const ParsedPathCommand& c) { result.push_back(c); });
  return result;
}

bool PathdataParser::reads_completely(std::string_view text) {
  Reader reader(text);
  reader.run([](const ParsedPathCommand&) {});
  return reader.read_to_end;
}

namespace {
// Sets the numbers of a command from `n`, in text order (arc flags included).
[[gnu::always_inline]] inline void set_numbers(PathCommand& c, const double* n) {
  switch (c.get_kind()) {
    case 'M': case 'L': case 'T': c.x = n[0]; c.y = n[1]; break;
    case 'H': c.x = n[0]; break;
    case 'V': c.y = n[0]; break;
    case 'C': c.x1 = n[0]; c.y1 = n[1]; c.x2 = n[2]; c.y2 = n[3]; c.x = n[4]; c.y = n[5]; break;
    case 'Q': c.x1 = n[0]; c.y1 = n[1]; c.x = n[2]; c.y = n[3]; break;
    case 'S': c.x2 = n[0]; c.y2 = n[1]; c.x = n[2]; c.y = n[3]; break;
    case 'A':
      c.rx = n[0]; c.ry = n[1]; c.rot = n[2];
      c.large_arc_flag = n[3] == 0 ? 0 : 1; c.sweep_flag = n[4] == 0 ? 0 : 1;
      c.x = n[5]; c.y = n[6];
      break;
    default: break;
  }
}

std::optional<PathCommand> command_of(const ParsedPathCommand& a) {
  auto cmd = PathCommand::from_char(a.command_char);
  if (!cmd) return cmd;
  auto fields = cmd->fields();
  if (static_cast<size_t>(a.count) != fields.size()) {
    for (size_t k = 0; k < fields.size() && k < static_cast<size_t>(a.count); ++k) cmd->set_field(fields[k], a.numbers[k]);
    return cmd;
  }
  // A complete command, as the reader gives: its numbers go to its fields in text order, the
  // arc flags as flags.
  set_numbers(*cmd, a.numbers.data());
  if (cmd->get_kind() == 'A') {
    cmd->set_field(PathCommand::Field::LARGE_ARC_FLAG, a.numbers[3]);
    cmd->set_field(PathCommand::Field::SWEEP_FLAG, a.numbers[4]);
  }
  return cmd;
}
}  // namespace

std::vector<PathCommand> PathdataParser::path_commands_from_parsed_data(const std::vector<ParsedPathCommand>& arrays) {
  std::vector<PathCommand> commands;
  commands.reserve(arrays.size());
  for (const ParsedPathCommand& a : arrays) {
    if (auto cmd = command_of(a)) commands.push_back(*cmd);
  }
  return commands;
}

namespace {

// The numbers of a command in text order (arc flags included); their count.
int numbers_of(const PathCommand& c, double* n) {
  switch (c.get_kind()) {
    case 'M': case 'L': case 'T': n[0] = c.x; n[1] = c.y; return 2;
    case 'H': n[0] = c.x; return 1;
    case 'V': n[0] = c.y; return 1;
    case 'C': n[0] = c.x1; n[1] = c.y1; n[2] = c.x2; n[3] = c.y2; n[4] = c.x; n[5] = c.y; return 6;
    case 'Q': n[0] = c.x1; n[1] = c.y1; n[2] = c.x; n[3] = c.y; return 4;
    case 'S': n[0] = c.x2; n[1] = c.y2; n[2] = c.x; n[3] = c.y; return 4;
    case 'A':
      n[0] = c.rx; n[1] = c.ry; n[2] = c.rot; n[3] = c.large_arc_flag; n[4] = c.sweep_flag; n[5] = c.x; n[6] = c.y;
      return 7;
    default: return 0;
  }
}

// Writes commands one at a time under the formatter's path data options, into the end of a
// string that it lengthens ahead of what it writes.
class Writer {
public:
  Writer(std::string& out, const Formatter& formatter) : _out(out), _begin(out.size()), _end(out.size()) {
    _ns.compress_numbers = formatter.pathdata_compress_numbers();
    _ns.minimize_spacing = formatter.pathdata_minimize_spacing();
    _tight_flags = formatter.pathdata_remove_spacing_after_flags();
    _remove_consecutive = formatter.pathdata_remove_consecutive_commands();
  }

  // The command of the letter with its numbers `n` in text order. A number whose text in
  // `texts` (when given) is plain is written from that text; any other from its value (0 when
  // not finite) and, when its bit is set in `round`, set to what its text reads back as. Arc
  // flags are written as 0 or 1, and set so when rounded.
  void command(char c, double* n, const NumberText* texts, unsigned round) {
    const bool minimize = _ns.minimize_spacing;
    const char kind = to_upper(c);
    const bool omit = _remove_consecutive && _prev != 0 &&
                      ((c == _prev && kind != 'M' && kind != 'Z') || (c == 'L' && _prev == 'M') ||
                       (c == 'l' && _prev == 'm'));
    _prev = c;
    Preceding preceding;
    if (!omit) {
      put(c);
      if (!minimize) put(' ');
    } else if (minimize) {
      preceding = _last;
    }
    if (kind == 'Z') return;
    if (kind == 'A') _arcs = true;

    const int count = PathCommand::arg_count(kind);
    if (kind != 'A' && texts) {
      // Plain numbers are copied with room made once for all of them.
      for (int k = 0; k < count; ++k) {
        if (texts[k].plain) {
          char* const start = room(static_cast<std::size_t>(count - k) * PLAIN_ROOM);
          char* p = start;
          for (; k < count && texts[k].plain; ++k) p = put_plain(p, texts[k], preceding, false);
          _end += static_cast<std::size_t>(p - start);
          if (k == count) break;
        }
        put_value(n[k], false, (round >> k) & 1, preceding, false);
      }
      _last = preceding;
      if (!minimize) put(' ');
      return;
    }
    for (int k = 0; k < count; ++k) {
      const bool rounds = (round >> k) & 1;
      if (kind == 'A' && (k == 3 || k == 4)) {
        if (k == 3 || !_tight_flags) put(' ');
        put(n[k] == 0 ? '0' : '1');
        if (rounds) n[k] = n[k] == 0 ? 0 : 1;
        continue;
      }
      // After the flags a blank stands unless they are written tight or the sign separates.
      const bool after_flags = kind == 'A' && k == 5;
      if (texts && texts[k].plain) {
        put_plain(texts[k], preceding, after_flags);
      } else {
        put_value(n[k], kind == 'A' && k == 2, rounds, preceding, after_flags);
      }
    }
    _last = preceding;
    if (!minimize) put(' ');
  }

  // The form key of the text written, when formatting it again gives it back.
  std::uint8_t form(const Formatter& formatter) const {
    return _plain ? PathdataParser::form_key(formatter, _arcs) : 0;
  }

  // The size of what was written so far.
  std::size_t size() const { return _end - _begin; }

  // Drops the blanks after the last command and the room left.
  void finish() {
    while (_end > _begin && _out[_end - 1] == ' ') --_end;
    _out.resize(_end);
  }

private:
  using Preceding = NumstringParser::Preceding;

  // Room for `count` more characters at the end.
  char* room(std::size_t count) {
    if (_out.size() - _end < count) _out.resize(_end + count + (_end - _begin) + 256);
    return _out.data() + _end;
  }
  void put(char c) { *room(1) = c; ++_end; }

  // Without branches on the characters where spacing is minimized, as it mostly is: which
  // numbers need a blank follows no pattern.
  bool needs_blank(char first, Preceding prev, bool after_flags) const {
    if (after_flags) return !_tight_flags && first != '-';
    if (!_ns.minimize_spacing) return prev.present;
    return prev.present & (first != '-') & (first != '+') & ((first != '.') | !prev.has_point);
  }

  // A plain number as num_to_text writes the number it reads as: its sign, its significant
  // integer digits (or 0), and its decimals without trailing zeros.
  void put_plain(const NumberText& t, Preceding& preceding, bool after_flags) {
    char* const start = room(PLAIN_ROOM);
    _end += static_cast<std::size_t>(put_plain(start, t, preceding, after_flags) - start);
  }

  // Blank, sign, zero and a body of at most 16 characters, copied as 16 where it can.
  static constexpr std::size_t PLAIN_ROOM = 3 + 16;
  // put_plain at p, where PLAIN_ROOM characters are free; gives the end of what it wrote. Each
  // optional character is stored and then counted or not. A zero has no sign and no body.
  char* put_plain(char* p, const NumberText& t, Preceding& preceding, bool after_flags) const {
    const bool zero_first = (!t.integer) & ((!t.decimals) | !_ns.compress_numbers);
    // The first character: the sign, a zero, or the body's first.
    const char first = static_cast<char>(t.negative   ? '-'
                                         : zero_first ? '0'
                                                      : t.body[0]);
    *p = ' ';
    p += needs_blank(first, preceding, after_flags);
    *p = '-';
    p += t.negative;
    *p = '0';
    p += zero_first;
    if (t.wide) {
      std::memcpy(p, t.body, 16);
    } else {
      std::memcpy(p, t.body, t.body_length);
    }
    p += t.body_length;
    preceding = {true, t.decimals};
    return p;
  }

  void put_value(double& v, bool is_angle, bool round, Preceding& preceding, bool after_flags) {
    const std::string_view t = _ns.num_to_text(_buffer, std::isfinite(v) ? v : 0, is_angle);
    if (round) v = NumberParser::number_text_value(t);
    // Written numbers are plain but for their integer digits.
    const std::size_t integer_digits = std::min(t.find('.'), t.size()) - (t[0] == '-' ? 1 : 0);
    if (integer_digits > 9) _plain = false;
    char* const start = room(t.size() + 1);
    char* p = start;
    if (needs_blank(t[0], preceding, after_flags)) *p++ = ' ';
    p = std::copy(t.begin(), t.end(), p);
    _end += static_cast<std::size_t>(p - start);
    preceding = Preceding::of(t);
  }

  std::string& _out;
  const std::size_t _begin;
  std::size_t _end;  // the end of what was written; the rest is room
  NumstringParser _ns;
  bool _tight_flags = false;
  bool _remove_consecutive = false;
  char _prev = 0;
  Preceding _last;  // the last number written for the command before
  bool _plain = true;  // every number written is plain
  bool _arcs = false;
  Utils::NumberBuffer _buffer;
};

// Writes the commands; with ROUND, also sets every number to the value its text reads back as,
// so the commands are what reading the written text gives.
template <bool ROUND, typename Commands>
void write_commands(std::string& out, Commands& commands, const Formatter& formatter,
                    std::vector<std::uint32_t>* starts = nullptr) {
  out.reserve(out.size() + commands.size() * 12);
  Writer writer(out, formatter);
  double n[7];
  if (starts) starts->clear();
  for (auto& cmd : commands) {
    if (starts) starts->push_back(static_cast<std::uint32_t>(writer.size()));
    numbers_of(cmd, n);
    writer.command(cmd.get_command_char(), n, nullptr, ROUND ? ~0u : 0u);
    if constexpr (ROUND) set_numbers(cmd, n);
  }
  writer.finish();
  if (starts) starts->push_back(static_cast<std::uint32_t>(writer.size()));
}

}  // namespace

namespace {

// The commands the reader reads into the reading, each handed to `also` first; with PLACE,
// with their start points and subpaths too. The list starts with room for a command every ten
// characters, which most texts stay within, so it is seldom moved.
template <bool PLACE, typename Also>
void read_commands(Reader& reader, PathdataParser::Reading& reading, Also&& also) {
  std::vector<PathCommand>& commands = reading.commands;
  commands.reserve(reader.size() / 10 + 4);
  StartPoints points;
  reader.run([&](ParsedPathCommand& a) {
    also(a);
    // The reader hands on complete commands of command letters only (flags as 0 or 1).
    PathCommand& c = commands.emplace_back(*PathCommand::from_char(a.command_char));
    set_numbers(c, a.numbers.data());
    if constexpr (PLACE) {
      if (points.place(c)) reading.subpath_starts.push_back(static_cast<std::int32_t>(commands.size() - 1));
    }
  });
  reading.end = points.end();
}

}  // namespace

PathdataParser::Reading PathdataParser::read_pathdata(std::string_view text) {
  Reading reading;
  Reader reader(text);
  read_commands<false>(reader, reading, [](const ParsedPathCommand&) {});
  reading.complete = reader.read_to_end;
  reading.written_as_read = reader.written_as_read;
  reading.lost = reader.lost;
  reading.arcs = reader.arcs;
  return reading;
}

PathdataParser::Reading PathdataParser::read_and_write(std::string_view text, const Formatter& formatter) {
  Reading reading;
  reading.written.reserve(text.size() + 256);
  Reader reader(text);
  Writer writer(reading.written, formatter);
  read_commands<true>(reader, reading, [&](ParsedPathCommand& a) {
    // Only the numbers writing changes are rounded: the others already read as their text.
    writer.command(a.command_char, a.numbers.data(), reader.texts.data(), reader.changed);
  });
  writer.finish();
  reading.written_form = writer.form(formatter);
  reading.complete = reader.read_to_end;
  reading.written_as_read = reader.written_as_read;
  reading.lost = reader.lost;
  reading.arcs = reader.arcs;
  return reading;
}

std::vector<PathCommand> PathdataParser::parse_pathdata(std::string_view text) {
  return read_pathdata(text).commands;
}

std::string PathdataParser::path_commands_to_text(const std::vector<PathCommand>& commands,
                                                  const Formatter& formatter) {
  std::string out;
  append_path_commands(out, commands, formatter);
  return out;
}

void PathdataParser::append_path_commands(std::string& out, const std::vector<PathCommand>& commands,
                                          const Formatter& formatter) {
  write_commands<false>(out, commands, formatter);
}

std::uint8_t PathdataParser::form_key(const Formatter& formatter, bool has_arcs) {
  return static_cast<std::uint8_t>(0x20 | (has_arcs ? 0x10 : 0) | (formatter.pathdata_compress_numbers() ? 1 : 0) |
                                   (formatter.pathdata_minimize_spacing() ? 2 : 0) |
                                   (has_arcs && formatter.pathdata_remove_spacing_after_flags() ? 4 : 0) |
                                   (formatter.pathdata_remove_consecutive_commands() ? 8 : 0));
}

std::string PathdataParser::format(std::string_view text, const Formatter& formatter) {
  std::string out;
  out.reserve(text.size() + 256);
  Reader reader(text);
  Writer writer(out, formatter);
  reader.run<false>(
      [&](ParsedPathCommand& a) { writer.command(a.command_char, a.numbers.data(), reader.texts.data(), 0); });
  writer.finish();
  return out;
}

std::string PathdataParser::write_and_round(std::vector<PathCommand>& commands, const Formatter& formatter,
                                            std::vector<std::uint32_t>* starts) {
  std::string out;
  write_commands<true>(out, commands, formatter, starts);
  return out;
}

}  // namespace skivra
