/*
 * Checks path data reading, writing and storage against literal tables, std::from_chars and
 * repeated writing. Text goes through PathdataParser into raw number arrays or PathCommand values,
 * and the writer turns commands back into text under a Formatter's options. The reader tests
 * compare the arrays through a printed form or bit for bit, and the writer tests go from text to
 * commands to text. The last tests cover single commands, then AttributePathdata, which joins
 * reading and writing behind one stored string and a change signal. Tests share no state beyond
 * the small helpers, so each can run alone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "model/attribute_pathdata.h"
#include "model/formatter.h"
#include "model/path_command.h"
#include "model/pathdata_parser.h"

namespace skivra {
namespace {

// "M 10 20, L 30.5 -40": letters and shortest number texts of what the reader completed.
std::string describe(std::string_view text) {
  std::string out;
  // Only commands with all their numbers arrive here. "M1 2 L3 4 5" prints as "M 1 2, L 3 4",
  // because the lone 5 starts a pair that is never finished.
  for (const ParsedPathCommand& c : PathdataParser::pathdata_to_arrays(text)) {
    if (!out.empty()) out += ", ";
    out.push_back(c.command_char);
    for (int k = 0; k < c.count; ++k) {
      // The shortest text of a double takes at most 24 characters, so 64 leaves room and the error
      // code of to_chars needs no check.
      char buf[64];
      auto r = std::to_chars(buf, buf + sizeof buf, c.numbers[k]);
      out.push_back(' ');
      out.append(buf, r.ptr);
    }
  }
  return out;
}

// The expected side is spelled as describe() prints it, with a letter for each repeated group. It
// is empty when not even the first command is complete.
struct ReadCase {
  const char* text;
  const char* commands;
};

TEST(PathdataReader, SeparatorSignAndErrorRules) {
  // The reader stops at the first error and keeps what was complete before it. A comma straight
  // after a number may precede a letter ("M1 2,L3 4"), but one after a space may not ("M1 2 ,L3 4"
  // ends at M). Further pairs after M read as L and after m as l. An arc flag is one character, so
  // "a1 1 0 11 2 3" has the flags 1 and 1.
  const ReadCase cases[] = {
      {"M10 20 L30.5 -40 L0.5 0.25 Z", "M 10 20, L 30.5 -40, L 0.5 0.25, Z"},
      {"M1 2L3 4", "M 1 2, L 3 4"},
      {"M 10,20 30,40", "M 10 20, L 30 40"},
      {"M1 ,2", "M 1 2"},
      {"M1 2 , 3 4", "M 1 2, L 3 4"},
      {"M1 2,L3 4", "M 1 2, L 3 4"},
      {"M1 2, L3 4", "M 1 2, L 3 4"},
      {"M1 2 ,L3 4", "M 1 2"},
      {"M1 2,,3 4", "M 1 2"},
      {"M1-2", "M 1 -2"},
      {"M1-2-3-4", "M 1 -2, L -3 -4"},
      {"M+1+2", "M 1 2"},
      {"M.5.5.5.5", "M 0.5 0.5, L 0.5 0.5"},
      {"M1.2.3", "M 1.2 0.3"},
      {"M5. 6.", "M 5 6"},
      {"M1 2h3v4z m1 1 2 2", "M 1 2, h 3, v 4, z, m 1 1, l 2 2"},
      {"m1 1 2 2 3 3", "m 1 1, l 2 2, l 3 3"},
      {"h1 2 3", "h 1, h 2, h 3"},
      {"12 M1 2", "M 1 2"},
      {"e M1 2", ""},
      {",M1 2", ""},
      {"M1 2 Z 3 4", "M 1 2, Z"},
      {"M1 2 Z, M3 4", "M 1 2, Z"},
      {"M1 2,z", "M 1 2, z"},
      {"M1 2ZZz", "M 1 2, Z, Z, z"},
      {"M1 2 L3", "M 1 2"},
      {"M1 2 L3 4 5", "M 1 2, L 3 4"},
      {"M1,,2 3", ""},
      {"M,1 2", ""},
      {"M- 1 2", ""},
      {"M. 1 2", ""},
      {"M1 2x L3 4", "M 1 2"},
      {"M1 2 \xC3\xA9 L3 4", "M 1 2"},
      {"M1\t2\r\n L3\n4", "M 1 2, L 3 4"},
      {"L1 2", "L 1 2"},
      {"", ""},
      {" \t\r\n ", ""},
      // Exponents.
      {"M1e2 2E-1", "M 100 0.2"},
      {"M1e+2-1e-2", "M 100 -0.01"},
      {"M1e-2-3", "M 0.01 -3"},
      {"M1e2.5 0", "M 100 0.5"},
      {"M1.e1 .5e1", "M 10 5"},
      {"M1e 2", ""},
      {"M1 2e", ""},
      {"M1 2 3e+", "M 1 2"},
      {"M1e999 2", ""},
      {"M1 2 3 1e400", "M 1 2"},
      {"M1e-999 2", "M 0 2"},
      {"M0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000001 2",
       "M 0 2"},
      // Arc flags.
      {"a1 1 0 11 2 3", "a 1 1 0 1 1 2 3"},
      {"a1 1 0 00 1 1", "a 1 1 0 0 0 1 1"},
      {"A5 5 30 0120 20 5 5 0 10-30-.5", "A 5 5 30 0 1 20 20, A 5 5 0 1 0 -30 -0.5"},
      {"A1 1 0 1,1 2 2", "A 1 1 0 1 1 2 2"},
      {"A1 1 0 1 , 1 2 2", "A 1 1 0 1 1 2 2"},
      {"A1 1 0 1,,1 2 2", ""},
      {"A1 1 0 0 2 2 3", ""},
      {"M0 0 A1 1 0 1 1.5 2", "M 0 0, A 1 1 0 1 1 0.5 2"},
      {"M0 0 A1 1 0 -1 1 2 2", "M 0 0"},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(describe(c.text), c.commands) << "text: " << c.text;
}

TEST(PathdataReader, NeverReadsPastItsInput) {
  // Views that stop in the middle of a number, an exponent and an arc.
  const std::string buffer = "M1 23 L4 5e6 A1 1 0 1 1 7 8";
  // The view ends between the 2 and the 3 of 23, so a reader that looked past the end would give
  // 23 instead of 2.
  EXPECT_EQ(describe(std::string_view(buffer).substr(0, 4)), "M 1 2");
  EXPECT_EQ(describe(std::string_view(buffer).substr(0, 10)), "M 1 23, L 4 5");
  // The view ends at "5e". An exponent without digits makes the whole number invalid, so L is
  // dropped even though 5 alone would have read.
  EXPECT_EQ(describe(std::string_view(buffer).substr(0, 11)), "M 1 23");
  EXPECT_EQ(describe(std::string_view(buffer).substr(0, 12)), "M 1 23, L 4 5e+06");
  // Without the final 8 the arc has six of its seven numbers and is left out.
  EXPECT_EQ(describe(std::string_view(buffer).substr(0, buffer.size() - 1)), "M 1 23, L 4 5e+06");
  EXPECT_EQ(describe(buffer), "M 1 23, L 4 5e+06, A 1 1 0 1 1 7 8");
  // An exact-size heap copy lets the sanitizer see any read past the end.
  for (std::string_view tail : {"M1", "M1e", "M1e-", "A1 1 0 1", "M1 2,", "M1 2 ,", "M."}) {
    // The copy has no terminating zero, so the reader must stop by the view's length alone. The
    // result is ignored, since only the memory accesses matter here.
    auto copy = std::make_unique<char[]>(tail.size());
    std::copy(tail.begin(), tail.end(), copy.get());
    PathdataParser::pathdata_to_arrays(std::string_view(copy.get(), tail.size()));
  }
}

// The value std::from_chars gives a number text that fits a double (a "+" is skipped).
double from_chars_value(std::string_view t) {
  // std::from_chars accepts a leading minus but not a leading plus, and would otherwise leave the
  // value at 0.
  if (t.starts_with('+')) t.remove_prefix(1);
  double v = 0;
  std::from_chars(t.data(), t.data() + t.size(), v);
  return v;
}

// Every number of a path, as its numbers and as its commands.
void expect_numbers_read_as_from_chars(const std::vector<std::string>& numbers) {
  std::string text = "M";
  for (const std::string& n : numbers) text += " " + n;
  // M takes pairs, so an odd count needs one more number or the last one would be dropped. Five
  // numbers and the added 0 make three commands, which is (5 + 1) / 2.
  if (numbers.size() % 2) text += " 0";
  const std::vector<ParsedPathCommand> arrays = PathdataParser::pathdata_to_arrays(text);
  const std::vector<PathCommand> commands = PathdataParser::parse_pathdata(text);
  // The sizes are asserted because the loop below indexes both lists without checking.
  ASSERT_EQ(arrays.size(), (numbers.size() + 1) / 2) << text;
  ASSERT_EQ(commands.size(), arrays.size()) << text;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    const double expected = from_chars_value(numbers[k]);
    // Number k is in command k / 2, as x when k is even and y when odd: number 5 is the y of
    // command 2. This holds because the text is one absolute M followed by implicit L pairs.
    const double read = arrays[k / 2].numbers[k % 2];
    // Bit for bit, so that a zero keeps its sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(expected)) << numbers[k];
    const PathCommand& c = commands[k / 2];
    EXPECT_EQ(std::bit_cast<std::uint64_t>(k % 2 ? c.y : c.x), std::bit_cast<std::uint64_t>(expected)) << numbers[k];
  }
}

// 9007199254740993 is 2^53 + 1, exactly halfway between two doubles, and rounds to the even
// 9007199254740992. Digits taken through a double without correct rounding could differ in the
// last bit, which the bitwise comparison would show.
TEST(PathdataReader, EdgeSpellingsReadAsFromCharsReadsThem) {
  // Digit counts about the 15 that are read from the digits, decimals about the 22 of exact
  // powers of ten, zeros before and after, signs, halfway cases and exponents.
  expect_numbers_read_as_from_chars({
      "0", "-0", "+0", "-0.0", "-.0", "0.", "-0.", ".5", "5.", "+.5", "-.5", "00", "007", "0.50", "-.2", "3.8",
      "1350", "123456789012345", "123456789012345.", "12345678901234.5", ".123456789012345",
      "0.00000000000001", "-000000000000001", "000000000000000.1", "1234567890123456", "9007199254740993",
      "9007199254740992.5", "0.1234567890123456", "0.0000000000000000000001", "0.00000000000000000000001",
      "4503599627370497.5", "999999999999999", "999999999999999.9", "0.3", "0.7", "2.675", "1.005", "1e2",
      "1E-2", "-1e-7", "5e-324", "2.2250738585072014e-308", "1.7976931348623157e308", "1e22", "1e23",
      "123.456e-5", ".5e1", "0.000001", "0.0000005", "0.0000004999", "999999999.999999", "1000000000",
  });
}

TEST(PathdataReader, EveryShortNumberOfAtMostOneDecimalReadsAsFromCharsReadsIt) {
  // Every digit string below and past 1100, as an integer and with one decimal, signed and with
  // leading zeros: the most common numbers, which are read through a table.
  std::vector<std::string> numbers;
  for (int k = 0; k < 1100; ++k) {
    const std::string digits = std::to_string(k);
    // The point goes before the last digit: 7 gives ".7" and 123 gives "12.3". A single digit has
    // nothing before the point, so it is handled apart.
    const std::string tenths = k < 10 ? "." + digits : digits.substr(0, digits.size() - 1) + "." + digits.back();
    for (const std::string& n : {digits, tenths, "-" + digits, "-" + tenths, "+0" + tenths, "00" + digits + ".0"})
      numbers.push_back(n);
  }
  // The six spellings of 1100 values make 6600 numbers, read as one path of 3300 commands.
  expect_numbers_read_as_from_chars(numbers);
}

TEST(PathdataReader, RandomDecimalsReadAsFromCharsReadsThem) {
  // The seed is fixed, so a failing round can be run again.
  std::mt19937_64 rng(1919);
  // Gives 0 to n - 1. n must be positive, since the remainder by zero is undefined.
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 400; ++round) {
    std::vector<std::string> numbers;
    for (int k = 0; k < 500; ++k) {
      std::string s;
      if (pick(3) == 0) s += pick(4) ? '-' : '+';
      // Up to 18 digits with the point anywhere among them, so that both sides of the count
      // read from the digits directly are met.
      const int digits = 1 + pick(pick(4) ? 8 : 18);
      // Ranges from -1 to digits. With three digits, -1 means no point, 0 puts it before the first
      // digit, 1 and 2 put it between digits, and 3 puts it after the last.
      const int point = pick(digits + 2) - 1;
      for (int d = 0; d < digits; ++d) {
        if (d == point) s += '.';
        s += static_cast<char>('0' + (d == 0 && pick(4) == 0 ? 0 : pick(10)));
      }
      // The loop above ends before this position, so a trailing point as in "123." is added here.
      if (point == digits) s += '.';
      // Exponents run from -25 to 24. With at most 18 digits the values stay far inside the range
      // of a double, as from_chars_value needs.
      if (pick(10) == 0) s += (pick(2) ? "e" : "E") + std::to_string(pick(50) - 25);
      numbers.push_back(s);
    }
    expect_numbers_read_as_from_chars(numbers);
    // HasFailure also sees the EXPECT failures of the helper, so one bad round ends the test
    // instead of reporting hundreds more.
    if (::testing::Test::HasFailure()) return;
  }
}

TEST(PathdataReader, CommandsTakeKindAndRelativityFromTheLetter) {
  auto cmds = PathdataParser::parse_pathdata("M1 2 a3 4 5 1 0 6 7 c1 2 3 4 5 6 s1 2 3 4 Q1 2 3 4 t5 6 V8 h9 z");
  ASSERT_EQ(cmds.size(), 9u);
  EXPECT_EQ(cmds[0], PathCommand::move_command(1, 2));
  EXPECT_EQ(cmds[1], PathCommand::elliptical_arc_command(3, 4, 5, 1, 0, 6, 7, true));
  EXPECT_EQ(cmds[2], PathCommand::cubic_bezier_command(1, 2, 3, 4, 5, 6, true));
  EXPECT_EQ(cmds[3], PathCommand::shorthand_cubic_bezier_command(1, 2, 3, 4, true));
  EXPECT_EQ(cmds[4], PathCommand::quadratic_bezier_command(1, 2, 3, 4));
  EXPECT_EQ(cmds[5], PathCommand::shorthand_quadratic_bezier_command(5, 6, true));
  EXPECT_EQ(cmds[6], PathCommand::vertical_line_command(8));
  EXPECT_EQ(cmds[7], PathCommand::horizontal_line_command(9, true));
  EXPECT_EQ(cmds[8], PathCommand::close_command(true));
  // parse_pathdata leaves the start points at 0. AttributePathdata fills them in, as the last test
  // of this file shows for its second command.
  for (const PathCommand& c : cmds) EXPECT_EQ(c.get_start(), (DVec2{0, 0}));
}

// --- Writer ---------------------------------------------------------------------------------

std::unique_ptr<Formatter> options(bool compress, bool minimize, bool tight_flags, bool remove_consecutive) {
  // Only the four path data settings are replaced. Whatever else the formatter holds stays as
  // PRETTY sets it.
  auto f = std::make_unique<Formatter>(Formatter::PRETTY);
  f->set(Formatter::PATHDATA_COMPRESS_NUMBERS, compress);
  f->set(Formatter::PATHDATA_MINIMIZE_SPACING, minimize);
  f->set(Formatter::PATHDATA_REMOVE_SPACING_AFTER_FLAGS, tight_flags);
  f->set(Formatter::PATHDATA_REMOVE_CONSECUTIVE_COMMANDS, remove_consecutive);
  return f;
}

std::string write(std::string_view text, const Formatter& f) {
  return PathdataParser::path_commands_to_text(PathdataParser::parse_pathdata(text), f);
}

// The input is given as text, and the other three fields are what it becomes under each formatter.
struct WriteCase {
  const char* commands;
  const char* pretty;
  const char* compact;
  const char* all_off;
};

TEST(PathdataWriter, PresetsAndAllOptionsOff) {
  // A letter is dropped when the reader would supply it again: L after M, l after m, or a repeat
  // of the same kind. M and Z are kept, since a second M without its letter would read as L.
  // "H1.5.5" needs no space because 1.5 already has its point, while "V2 .5" does, or it would
  // read as 2.5. Coordinates round to six decimals, and the arc rotation 12.34567 becomes 12.3457.
  const WriteCase cases[] = {
      {"M 10 20 L 30.5 -40 L 0.5 0.25 Z", "M10 20 30.5-40 .5.25Z", "M10 20 30.5-40 .5.25Z",
       "M 10 20 L 30.5 -40 L 0.5 0.25 Z"},
      {"m 0.5 0.5 l -1 -1 l 1 1 h -2 h 3 v -0.5 v 0.5 z", "m.5.5-1-1 1 1h-2 3v-.5.5z", "m.5.5-1-1 1 1h-2 3v-.5.5z",
       "m 0.5 0.5 l -1 -1 l 1 1 h -2 h 3 v -0.5 v 0.5 z"},
      {"M 10 10 A 5 5 30 0 1 20 20 A 5 5 0 1 0 -30 -0.5", "M10 10A5 5 30 0 1 20 20 5 5 0 1 0-30-.5",
       "M10 10A5 5 30 0120 20 5 5 0 10-30-.5", "M 10 10 A 5 5 30 0 1 20 20 A 5 5 0 1 0-30 -0.5"},
      {"M 1 1 C 0.5 0.5 1.5 1.5 2 2 S 3 3 4 4 Q 5 5 6 6 T 7 7 T -8 8",
       "M1 1C.5.5 1.5 1.5 2 2S3 3 4 4Q5 5 6 6T7 7-8 8", "M1 1C.5.5 1.5 1.5 2 2S3 3 4 4Q5 5 6 6T7 7-8 8",
       "M 1 1 C 0.5 0.5 1.5 1.5 2 2 S 3 3 4 4 Q 5 5 6 6 T 7 7 T -8 8"},
      {"M 1 1 M 2 2 Z Z", "M1 1M2 2ZZ", "M1 1M2 2ZZ", "M 1 1 M 2 2 Z Z"},
      {"M 1 1 l 2 2 m 3 3 l 4 4 L 5 5", "M1 1l2 2m3 3 4 4L5 5", "M1 1l2 2m3 3 4 4L5 5", "M 1 1 l 2 2 m 3 3 l 4 4 L 5 5"},
      {"M 0 0 H 1.5 .5 V 2 .5", "M0 0H1.5.5V2 .5", "M0 0H1.5.5V2 .5", "M 0 0 H 1.5 H 0.5 V 2 V 0.5"},
      {"M 0.1234567 -0.0000001 A 1 1 12.34567 0 0 1 1", "M.123457 0A1 1 12.3457 0 0 1 1",
       "M.123457 0A1 1 12.3457 001 1", "M 0.123457 0 A 1 1 12.3457 0 0 1 1"},
      {"", "", "", ""},
  };
  // In these cases the two presets differ only after arc flags: "0 1 20 20" in PRETTY is "0120 20"
  // in COMPACT.
  const Formatter pretty(Formatter::PRETTY), compact(Formatter::COMPACT);
  const auto off_options = options(false, false, false, false);
  const Formatter& off = *off_options;
  for (const WriteCase& c : cases) {
    EXPECT_EQ(write(c.commands, pretty), c.pretty) << c.commands;
    EXPECT_EQ(write(c.commands, compact), c.compact) << c.commands;
    EXPECT_EQ(write(c.commands, off), c.all_off) << c.commands;
  }
}

TEST(PathdataWriter, EachOptionAlone) {
  // The path holds something for each option to act on: numbers with a zero before the point,
  // negative numbers, repeated L and A, and arc flags followed by both a negative and a positive
  // number.
  const char* path = "M 0.5 -0.5 L 1.5 0.5 L -1 2 A 2 2 0 1 1 -3 3 A 2 2 0 0 1 4 4 Z";
  struct Case {
    std::unique_ptr<Formatter> f;
    const char* expected;
  };
  // No space is written between a flag and a negative number even with the flag option off, as "1
  // 1-3" shows. With it on, "014" still reads as 0, 1 and 4, because a flag takes a single
  // character.
  const Case cases[] = {
      {options(true, false, false, false), "M .5 -.5 L 1.5 .5 L -1 2 A 2 2 0 1 1-3 3 A 2 2 0 0 1 4 4 Z"},
      {options(false, true, false, false), "M0.5-0.5L1.5 0.5L-1 2A2 2 0 1 1-3 3A2 2 0 0 1 4 4Z"},
      {options(false, false, true, false), "M 0.5 -0.5 L 1.5 0.5 L -1 2 A 2 2 0 11-3 3 A 2 2 0 014 4 Z"},
      {options(false, false, false, true), "M 0.5 -0.5 1.5 0.5 -1 2 A 2 2 0 1 1-3 3 2 2 0 0 1 4 4 Z"},
      {options(true, true, false, true), "M.5-.5 1.5.5-1 2A2 2 0 1 1-3 3 2 2 0 0 1 4 4Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(write(path, *c.f), c.expected);
}

// The reader stops at the first thing that is not a number, so "nan" or "inf" in the text would
// lose that command and those after it. Writing 0 keeps all four, which the count at the end
// confirms.
TEST(PathdataWriter, NonFiniteNumbersAreWrittenAsZeroAndKeepLaterCommands) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<PathCommand> cmds{PathCommand::move_command(nan, 1), PathCommand::line_command(inf, -inf),
                                PathCommand::elliptical_arc_command(nan, 2, inf, 1, 0, 3, 4),
                                PathCommand::line_command(5, 6)};
  const Formatter pretty(Formatter::PRETTY);
  std::string text = PathdataParser::path_commands_to_text(cmds, pretty);
  EXPECT_EQ(text, "M0 1 0 0A0 2 0 1 0 3 4L5 6");
  EXPECT_EQ(PathdataParser::parse_pathdata(text).size(), 4u);
}

// Every text the writer makes reads back into the same commands and writes the same text.
TEST(PathdataWriter, OutputIsAFixedPointUnderEveryOptionCombination) {
  const char* texts[] = {
      "M10 20 L30.5 -40 L0.5 0.25 Z m.5.5-1-1 1 1h-2 3v-.5.5z",
      "M10 10A5 5 30 0 1 20 20 5 5 0 1 0-30-.5a.5.5 0 01.5.5",
      "M1 1C.5.5 1.5 1.5 2 2S3 3 4 4Q5 5 6 6T7 7-8 8t.1.2",
      "M-0.0000004 .0000006 l1e5 -1e-3 H.25.5 v-.5-.25 1.5 .5",
      "M1 1M2 2ZZm3 3 4 4L5 5 6 6 H.5 .5 A1 1 0 1 1 -.5 -.5",
  };
  for (const char* t : texts) {
    // Each bit is one option, so 0 to 15 covers all combinations; 5, for example, is compressed
    // numbers with tight flags.
    for (int bits = 0; bits < 16; ++bits) {
      auto fp = options(bits & 1, bits & 2, bits & 4, bits & 8);
      const Formatter& f = *fp;
      std::string once = write(t, f);
      EXPECT_EQ(write(once, f), once) << t << " options " << bits;
      // The values in the written text are already rounded, so writing them again in another
      // layout must not change them.
      EXPECT_EQ(PathdataParser::parse_pathdata(once), PathdataParser::parse_pathdata(write(once, Formatter(Formatter::PRETTY))))
          << t << " options " << bits;
      // Only the counts can be compared with the source text, because rounding changes values:
      // -0.0000004 is written as 0.
      EXPECT_EQ(PathdataParser::parse_pathdata(once).size(), PathdataParser::parse_pathdata(t).size()) << t;
    }
  }
}

// --- Commands -------------------------------------------------------------------------------

TEST(PathCommand, FieldsByNameFollowTheKind) {
  struct Case {
    char letter;
    const char* fields;
  };
  const Case cases[] = {
      {'M', "x y"}, {'L', "x y"}, {'H', "x"}, {'V', "y"}, {'A', "rx ry rot large_arc_flag sweep_flag x y"},
      {'Q', "x1 y1 x y"}, {'T', "x y"}, {'C', "x1 y1 x2 y2 x y"}, {'S', "x2 y2 x y"}, {'Z', ""},
  };
  for (const Case& c : cases) {
    auto cmd = PathCommand::from_char(c.letter);
    ASSERT_TRUE(cmd);
    std::string names;
    // The fields must come in the order their numbers have in path text, which the joined names
    // make visible.
    for (auto f : cmd->fields()) names += (names.empty() ? "" : " ") + std::string(PathCommand::field_name(f));
    EXPECT_EQ(names, c.fields) << c.letter;
    EXPECT_EQ(static_cast<int>(cmd->fields().size()), PathCommand::arg_count(c.letter));
    // Names are searched with a space on both sides, so that "x" is not found inside "x1".
    for (const char* n : {"x", "y", "x1", "y1", "x2", "y2", "rx", "ry", "rot", "large_arc_flag", "sweep_flag"})
      EXPECT_EQ(cmd->has_field(n), std::string(" " + names + " ").find(std::string(" ") + n + " ") != std::string::npos)
          << c.letter << " " << n;
  }
  EXPECT_FALSE(PathCommand::from_char('B'));
  EXPECT_FALSE(PathCommand::from_char('e'));
  EXPECT_FALSE(PathCommand::from_char('1'));
  EXPECT_FALSE(PathCommand::field_from_name("z"));

  auto h = PathCommand::horizontal_line_command(3);
  h.set_field(PathCommand::Field::Y, 7);  // H has no y
  EXPECT_EQ(h, PathCommand::horizontal_line_command(3));
  auto a = PathCommand::elliptical_arc_command();
  a.set_field(PathCommand::Field::SWEEP_FLAG, 1);
  EXPECT_EQ(a.sweep_flag, 1);
  // A default arc has radius 1, and setting the sweep flag leaves it alone.
  EXPECT_EQ(a.get_field(PathCommand::Field::RX), 1);
}

TEST(PathCommand, ToggleKeepsTheAbsoluteGeometryOfEveryKind) {
  const auto absolute = PathdataParser::parse_pathdata("M1 2 L3 4 H5 V6 A7 8 30 1 0 9 10 Q11 12 13 14 T15 16 "
                                                       "C17 18 19 20 21 22 S23 24 25 26 Z");
  // Each command is copied, so it can be given a start point and toggled. 100.5 and -20.25 are
  // exact in binary, so subtracting and adding them loses nothing here: 3 becomes -97.5 and
  // returns as exactly 3. That allows plain equality below.
  for (PathCommand cmd : absolute) {
    cmd.start_x = 100.5;
    cmd.start_y = -20.25;
    const PathCommand original = cmd;
    ASSERT_TRUE(cmd.toggle_relative());
    EXPECT_TRUE(cmd.is_relative());
    EXPECT_EQ(cmd.get_command_char(), static_cast<char>(original.get_command_char() - 'A' + 'a'));
    using F = PathCommand::Field;
    for (F f : cmd.fields()) {
      // Radii, rotation and flags are not positions, so their offset stays 0 and toggling must
      // leave them unchanged.
      double offset = 0;
      if (f == F::X || f == F::X1 || f == F::X2) offset = 100.5;
      if (f == F::Y || f == F::Y1 || f == F::Y2) offset = -20.25;
      EXPECT_EQ(cmd.get_field(f) + offset, original.get_field(f)) << cmd.get_command_char();
    }
    ASSERT_TRUE(cmd.toggle_relative());
    EXPECT_EQ(cmd, original);
  }
  // A fresh command starts at 0: only the letter changes.
  auto fresh = PathCommand::line_command(3, 4);
  fresh.toggle_relative();
  EXPECT_EQ(fresh, PathCommand::line_command(3, 4, true));
}

TEST(PathCommand, ToggleRefusesAResultThatIsNotFinite) {
  auto cmd = PathCommand::line_command(1e308, 0);
  // The relative x would be 1e308 + 1e308, beyond the largest double of about 1.8e308. The refusal
  // must leave both the letter and the number as they were.
  cmd.start_x = -1e308;
  EXPECT_FALSE(cmd.toggle_relative());
  EXPECT_EQ(cmd.get_command_char(), 'L');
  EXPECT_EQ(cmd.x, 1e308);
}

// --- The attribute's text -------------------------------------------------------------------

TEST(AttributePathdataText, StoresTheEditorFormAndExportsTheCompactOne) {
  ScopedFormatters formatters;
  auto d = make_attribute<AttributePathdata>("d", "");
  EXPECT_EQ(d->get_type(), AttributeType::PATHDATA);
  int changes = 0;
  // Connected after construction, so only the later calls of set_value are counted.
  d->value_changed.connect([&] { ++changes; });

  // The "x" ends the reading. The two commands before it are kept, and the rest does not reach the
  // stored text.
  d->set_value("M 10 10 A 5 5 30 0 1 20 20 x junk");
  EXPECT_EQ(d->get_value(), "M10 10A5 5 30 0 1 20 20");
  EXPECT_EQ(d->get_export_value(), "M10 10A5 5 30 0120 20");
  EXPECT_EQ(d->get_command_count(), 2);
  EXPECT_EQ(changes, 1);

  // The change is judged on the rewritten text, not on the input. Commas or spaces give the same
  // stored string, so no signal is sent.
  d->set_value("M10,10 A5,5,30,0,1,20,20");  // same canonical text
  EXPECT_EQ(changes, 1);
  // Blank input clears the path, and going from two commands to none counts as a change.
  d->set_value("   ");
  EXPECT_EQ(d->get_value(), "");
  EXPECT_EQ(d->get_command_count(), 0);
  EXPECT_EQ(changes, 2);
}

TEST(AttributePathdataText, ReadsItsFirstValueOnConstruction) {
  ScopedFormatters formatters;
  auto d = make_attribute<AttributePathdata>("d", "M1 1 l 2 2");
  ASSERT_EQ(d->get_command_count(), 2);
  // The line starts where the move ended.
  EXPECT_EQ(d->get_command(1).get_start(), (DVec2{1, 1}));
  // The first value is rewritten in the editor's form too: the spaces around "l" are gone.
  EXPECT_EQ(d->get_value(), "M1 1l2 2");
}

}  // namespace
}  // namespace skivra
