#include "model/pathdata_parser.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <optional>

#include "base/utils.h"
#include "model/formatter.h"
#include "model/number_parser.h"
#include "model/numstring_parser.h"

namespace skivra {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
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

class Reader {
public:
  explicit Reader(std::string_view text) : s(text) {}

  // Hands each complete command to `sink` in text order.
  template <typename Sink>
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
      cmd.count = PathCommand::arg_count(kind);
      bool complete = true;
      for (int k = 0; k < cmd.count; ++k) {
        if (k > 0 && !skip_separators()) return;
        bool ok = (kind == 'A' && (k == 3 || k == 4))
                      ? read_flag(cmd.numbers[k])
                      : read_number(cmd.numbers[k], kind == 'A' && k == 2 ? ANGLE_DECIMALS : NUMBER_DECIMALS);
        if (!ok) {
          complete = false;
          break;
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

  // Reads a number; one that writing with `decimals` would not keep as it stands clears
  // written_as_read. Plain decimals of up to 15 digits are read from their digits directly.
  bool read_number(double& out, int decimals) {
    const size_t start = i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && is_sign(s[i])) ++i;
    std::uint64_t mantissa = 0;
    int significant = 0, integer_digits = 0, fraction_digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
      const char c = s[i];
      if (is_digit(c)) {
        ++(point ? fraction_digits : integer_digits);
        if (mantissa != 0 || c != '0') {
          ++significant;
          mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');  // wraps past 19 digits; unused then
        }
      } else if (c == '.' && !point) {
        point = true;
      } else {
        break;
      }
    }
    if (integer_digits + fraction_digits == 0) return false;
    long exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
      ++i;
      bool negative_exponent = false;
      if (i < s.size() && is_sign(s[i])) negative_exponent = s[i++] == '-';
      const size_t digits_start = i;
      for (; i < s.size() && is_digit(s[i]); ++i)
        if (exponent < 1'000'000) exponent = exponent * 10 + (s[i] - '0');
      if (i == digits_start) return false;
      if (negative_exponent) exponent = -exponent;
    }
    // The decimals and integer digits of the number as fixed notation writes it. Below 10^9 a
    // double lies within 10^-7 of its decimal, so one of at most `decimals` decimals is written
    // back as it stands; a negative zero is written as 0.
    const long fixed_decimals = fraction_digits - exponent;
    const long fixed_integer_digits = integer_digits + exponent;
    double value = 0;
    const int power = static_cast<int>(std::clamp<long>(-fixed_decimals, -23, 23));
    if (significant > 15 || !NumberParser::exact_decimal_value(mantissa, power, negative, value)) {
      std::string_view tok = s.substr(start, i - start);
      const char* first = tok.data();
      if (*first == '+') ++first;
      auto [ptr, ec] = std::from_chars(first, tok.data() + tok.size(), value);
      if (ec == std::errc::result_out_of_range) {
        if (!is_underflow(tok)) return false;
        value = 0;
      } else if (ec != std::errc() || ptr != tok.data() + tok.size() || !std::isfinite(value)) {
        return false;
      }
    }
    if (fixed_decimals > decimals || fixed_integer_digits > 9 || (value == 0 && std::signbit(value)))
      written_as_read = false;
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
std::optional<PathCommand> command_of(const ParsedPathCommand& a) {
  auto cmd = PathCommand::from_char(a.command_char);
  if (!cmd) return cmd;
  auto fields = cmd->fields();
  if (static_cast<size_t>(a.count) != fields.size()) {
    for (size_t k = 0; k < fields.size() && k < static_cast<size_t>(a.count); ++k) cmd->set_field(fields[k], a.numbers[k]);
    return cmd;
  }
  // A complete command, as the reader gives: its numbers go to its fields in text order.
  PathCommand& c = *cmd;
  const auto& n = a.numbers;
  switch (c.get_kind()) {
    case 'M': case 'L': case 'T': c.x = n[0]; c.y = n[1]; break;
    case 'H': c.x = n[0]; break;
    case 'V': c.y = n[0]; break;
    case 'C': c.x1 = n[0]; c.y1 = n[1]; c.x2 = n[2]; c.y2 = n[3]; c.x = n[4]; c.y = n[5]; break;
    case 'Q': c.x1 = n[0]; c.y1 = n[1]; c.x = n[2]; c.y = n[3]; break;
    case 'S': c.x2 = n[0]; c.y2 = n[1]; c.x = n[2]; c.y = n[3]; break;
    default:
      for (size_t k = 0; k < fields.size(); ++k) c.set_field(fields[k], n[k]);
      break;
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

PathdataParser::Reading PathdataParser::read_pathdata(std::string_view text) {
  Reading reading;
  reading.commands.reserve(text.size() / 16);
  Reader reader(text);
  reader.run([&reading](const ParsedPathCommand& a) {
    if (auto cmd = command_of(a)) reading.commands.push_back(*cmd);
  });
  reading.complete = reader.read_to_end;
  reading.written_as_read = reader.written_as_read;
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

namespace {

// Writes the commands; with ROUND, also sets every number to the value its text reads back as,
// so the commands are what reading the written text gives.
template <bool ROUND, typename Commands>
void write_commands(std::string& out, Commands& commands, const Formatter& formatter) {
  NumstringParser ns;
  ns.compress_numbers = formatter.pathdata_compress_numbers();
  ns.minimize_spacing = formatter.pathdata_minimize_spacing();
  const bool minimize = ns.minimize_spacing;
  const bool tight_flags = formatter.pathdata_remove_spacing_after_flags();
  const bool remove_consecutive = formatter.pathdata_remove_consecutive_commands();
  using Preceding = NumstringParser::Preceding;

  const size_t begin = out.size();
  out.reserve(begin + commands.size() * 12);
  Utils::NumberBuffer buffer;
  auto text_of = [&](auto& v, bool is_angle) {
    const std::string_view t = ns.num_to_text(buffer, std::isfinite(v) ? v : 0, is_angle);
    if constexpr (ROUND) v = NumberParser::number_text_value(t);
    return t;
  };

  char prev = 0;
  Preceding last;  // the last number written for the command before
  for (auto& cmd : commands) {
    const char c = cmd.get_command_char();
    const char kind = cmd.get_kind();
    bool omit = remove_consecutive && prev != 0 &&
                ((c == prev && kind != 'M' && kind != 'Z') || (c == 'L' && prev == 'M') || (c == 'l' && prev == 'm'));
    prev = c;
    Preceding preceding;
    if (!omit) {
      out.push_back(c);
      if (!minimize) out.push_back(' ');
    } else if (minimize) {
      preceding = last;
    }
    if (kind == 'Z') continue;

    auto put = [&](auto& v, bool is_angle = false) {
      const std::string_view t = text_of(v, is_angle);
      ns.append_numstr(out, t, preceding);
      preceding = Preceding::of(t);
    };
    switch (kind) {
      case 'M': case 'L': case 'T': put(cmd.x); put(cmd.y); break;
      case 'H': put(cmd.x); break;
      case 'V': put(cmd.y); break;
      case 'C': put(cmd.x1); put(cmd.y1); put(cmd.x2); put(cmd.y2); put(cmd.x); put(cmd.y); break;
      case 'Q': put(cmd.x1); put(cmd.y1); put(cmd.x); put(cmd.y); break;
      case 'S': put(cmd.x2); put(cmd.y2); put(cmd.x); put(cmd.y); break;
      case 'A': {
        put(cmd.rx);
        put(cmd.ry);
        put(cmd.rot, true);
        out.push_back(' ');
        out.push_back(cmd.large_arc_flag == 0 ? '0' : '1');
        if (!tight_flags) out.push_back(' ');
        out.push_back(cmd.sweep_flag == 0 ? '0' : '1');
        if constexpr (ROUND) {
          cmd.large_arc_flag = cmd.large_arc_flag == 0 ? 0 : 1;
          cmd.sweep_flag = cmd.sweep_flag == 0 ? 0 : 1;
        }
        const std::string_view x_text = text_of(cmd.x, false);
        if (!tight_flags && !x_text.starts_with('-')) out.push_back(' ');
        out.append(x_text);
        preceding = Preceding::of(x_text);
        put(cmd.y);
        break;
      }
      default: break;
    }
    last = preceding;
    if (!minimize) out.push_back(' ');
  }
  while (out.size() > begin && out.back() == ' ') out.pop_back();
}

}  // namespace

void PathdataParser::append_path_commands(std::string& out, const std::vector<PathCommand>& commands,
                                          const Formatter& formatter) {
  write_commands<false>(out, commands, formatter);
}

std::string PathdataParser::write_and_round(std::vector<PathCommand>& commands, const Formatter& formatter) {
  std::string out;
  write_commands<true>(out, commands, formatter);
  return out;
}

}  // namespace skivra
