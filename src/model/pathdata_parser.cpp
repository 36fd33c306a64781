#include "model/pathdata_parser.h"

#include <charconv>
#include <cmath>

#include "model/formatter.h"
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

  std::vector<ParsedPathCommand> run() {
    std::vector<ParsedPathCommand> result;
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
        if (k > 0 && !skip_separators()) return result;
        bool ok = (kind == 'A' && (k == 3 || k == 4)) ? read_flag(cmd.numbers[k]) : read_number(cmd.numbers[k]);
        if (!ok) {
          complete = false;
          break;
        }
      }
      if (!complete) break;
      result.push_back(cmd);
      prev = letter;
      if (cmd.count > 0 && !skip_separators()) break;
    }
    return result;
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

  bool read_number(double& out) {
    size_t start = i;
    if (i < s.size() && is_sign(s[i])) ++i;
    int mantissa_digits = 0, exponent_digits = 0;
    bool point = false, exponent = false;
    while (i < s.size()) {
      char c = s[i];
      if (is_digit(c)) {
        ++(exponent ? exponent_digits : mantissa_digits);
      } else if (c == '.') {
        if (point || exponent) break;
        point = true;
      } else if (c == 'e' || c == 'E') {
        if (exponent) break;
        exponent = true;
        if (i + 1 < s.size() && is_sign(s[i + 1])) ++i;
      } else {
        break;
      }
      ++i;
    }
    if (mantissa_digits == 0 || (exponent && exponent_digits == 0)) return false;
    std::string_view tok = s.substr(start, i - start);
    const char* first = tok.data();
    if (*first == '+') ++first;
    double value = 0;
    auto [ptr, ec] = std::from_chars(first, tok.data() + tok.size(), value);
    if (ec == std::errc::result_out_of_range) {
      if (!is_underflow(tok)) return false;
      value = 0;
    } else if (ec != std::errc() || ptr != tok.data() + tok.size() || !std::isfinite(value)) {
      return false;
    }
    out = value;
    return true;
  }

public:
  // Set when the whole text was read as commands.
  bool read_to_end = false;

private:
  std::string_view s;
  size_t i = 0;
  size_t skipped_numbers = 0;
  Comma comma = Comma::NONE;
};

}  // namespace

std::vector<ParsedPathCommand> PathdataParser::pathdata_to_arrays(std::string_view text) { return Reader(text).run(); }

bool PathdataParser::reads_completely(std::string_view text) {
  Reader reader(text);
  reader.run();
  return reader.read_to_end;
}

std::vector<PathCommand> PathdataParser::path_commands_from_parsed_data(const std::vector<ParsedPathCommand>& arrays) {
  std::vector<PathCommand> commands;
  commands.reserve(arrays.size());
  for (const ParsedPathCommand& a : arrays) {
    auto cmd = PathCommand::from_char(a.command_char);
    if (!cmd) continue;
    auto fields = cmd->fields();
    for (size_t k = 0; k < fields.size() && k < static_cast<size_t>(a.count); ++k) cmd->set_field(fields[k], a.numbers[k]);
    commands.push_back(*cmd);
  }
  return commands;
}

std::vector<PathCommand> PathdataParser::parse_pathdata(std::string_view text) {
  return path_commands_from_parsed_data(pathdata_to_arrays(text));
}

std::string PathdataParser::path_commands_to_text(const std::vector<PathCommand>& commands,
                                                  const Formatter& formatter) {
  std::string out;
  append_path_commands(out, commands, formatter);
  return out;
}

void PathdataParser::append_path_commands(std::string& out, const std::vector<PathCommand>& commands,
                                          const Formatter& formatter) {
  NumstringParser ns;
  ns.compress_numbers = formatter.pathdata_compress_numbers();
  ns.minimize_spacing = formatter.pathdata_minimize_spacing();
  const bool minimize = ns.minimize_spacing;
  const bool tight_flags = formatter.pathdata_remove_spacing_after_flags();
  const bool remove_consecutive = formatter.pathdata_remove_consecutive_commands();

  size_t begin = out.size();
  out.reserve(begin + commands.size() * 12);
  auto text_of = [&](double v, bool is_angle = false) { return ns.num_to_text(std::isfinite(v) ? v : 0, is_angle); };

  char prev = 0;
  std::string last_num;  // the last number written for the command before
  std::string prev_num, cur;
  for (const PathCommand& cmd : commands) {
    const char c = cmd.get_command_char();
    const char kind = cmd.get_kind();
    bool omit = remove_consecutive && prev != 0 &&
                ((c == prev && kind != 'M' && kind != 'Z') || (c == 'L' && prev == 'M') || (c == 'l' && prev == 'm'));
    prev = c;
    prev_num.clear();
    if (!omit) {
      out.push_back(c);
      if (!minimize) out.push_back(' ');
    } else if (minimize) {
      prev_num = last_num;
    }
    if (kind == 'Z') continue;

    auto put = [&](double v, bool is_angle = false) {
      cur = text_of(v, is_angle);
      ns.append_numstr(out, cur, prev_num);
      std::swap(prev_num, cur);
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
        std::string x_text = text_of(cmd.x);
        out.push_back(' ');
        out.push_back(cmd.large_arc_flag == 0 ? '0' : '1');
        if (!tight_flags) out.push_back(' ');
        out.push_back(cmd.sweep_flag == 0 ? '0' : '1');
        if (!tight_flags && !x_text.starts_with('-')) out.push_back(' ');
        out.append(x_text);
        prev_num = std::move(x_text);
        put(cmd.y);
        break;
      }
      default: break;
    }
    last_num = prev_num;
    if (!minimize) out.push_back(' ');
  }
  while (out.size() > begin && out.back() == ' ') out.pop_back();
}

}  // namespace skivra
