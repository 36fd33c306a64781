/*
 * Checks how numbers are written to text and read back, from single attributes to sequences, typed
 * arithmetic and lists. Most tests walk a table of inputs and exact expected strings, since a
 * single character more or less is a different result. The fixed-point writer is also compared
 * with an exact reference built on std::to_chars, over hand-picked ties and a repeatable
 * pseudo-random sweep. NaN stands for "no number" in the evaluator's results, while the writers
 * answer non-finite input with empty text.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "base/utils.h"
#include "model/formatter.h"
#include "model/list_parser.h"
#include "model/number_parser.h"
#include "model/numstring_parser.h"

namespace skivra {
namespace {

// The four combinations of the two number options.
struct NumberFormatters {
  // All four begin with the same preset and differ in just the two options, so a difference
  // between the columns of a table row comes from those options.
  Formatter none{Formatter::PRETTY}, lz{Formatter::PRETTY}, ex{Formatter::PRETTY}, both{Formatter::PRETTY};
  NumberFormatters() {
    set(none, false, false);
    set(lz, true, false);
    set(ex, false, true);
    set(both, true, true);
  }
  static void set(Formatter& f, bool leading_zero, bool exponent) {
    f.set(Formatter::NUMBER_REMOVE_LEADING_ZERO, leading_zero);
    f.set(Formatter::NUMBER_USE_EXPONENT_IF_SHORTER, exponent);
  }
};

// The number is first rounded to six decimals and a negative zero loses its sign; then the form is
// chosen. The exponent form has to be strictly shorter: 0.005 becomes 5e-3, 4 characters against
// 5, but beside .005 it is a tie and the plain form stays. For the same reason 100 is not written
// as 1e2. Rounding comes before that choice, which is why 2999.99999999 ends as 3e3.
TEST(NumberParser, AttributeFormUnderEachOptionPair) {
  struct Row {
    double number;
    const char *none, *leading_zero, *exponent, *both;
  };
  const Row rows[] = {
      {0, "0", "0", "0", "0"},
      {-0.0, "0", "0", "0", "0"},
      {-0.0000001, "0", "0", "0", "0"},
      {0.5, "0.5", ".5", "0.5", ".5"},
      {-0.5, "-0.5", "-.5", "-0.5", "-.5"},
      {0.05, "0.05", ".05", "0.05", ".05"},
      {0.005, "0.005", ".005", "5e-3", ".005"},
      {-0.002, "-0.002", "-.002", "-2e-3", "-.002"},
      {0.0005, "0.0005", ".0005", "5e-4", "5e-4"},
      {-0.0001, "-0.0001", "-.0001", "-1e-4", "-1e-4"},
      {0.0012, "0.0012", ".0012", "12e-4", ".0012"},
      {0.00012, "0.00012", ".00012", "12e-5", "12e-5"},
      {0.000123, "0.000123", ".000123", "123e-6", "123e-6"},
      {0.000004, "0.000004", "0.000004", "4e-6", "4e-6"},
      {0.1234567, "0.123457", ".123457", "0.123457", ".123457"},
      {100, "100", "100", "100", "100"},
      {1000, "1000", "1000", "1e3", "1e3"},
      {-5000, "-5000", "-5000", "-5e3", "-5e3"},
      {123000, "123000", "123000", "123e3", "123e3"},
      {1500000, "1500000", "1500000", "15e5", "15e5"},
      {2999.99999999, "3000", "3000", "3e3", "3e3"},
      {1000.5, "1000.5", "1000.5", "1000.5", "1000.5"},
      // Beyond the worked examples: large whole numbers and negatives near zero.
      {1e21, "1000000000000000000000", "1000000000000000000000", "1e21", "1e21"},
      {-0.0005, "-0.0005", "-.0005", "-5e-4", "-5e-4"},
      {-0.9999999, "-1", "-1", "-1", "-1"},
  };
  const NumberFormatters f;
  const Formatter &none = f.none, &lz = f.lz, &ex = f.ex, &both = f.both;
  for (const Row& r : rows) {
    // Adds the number to each failure message, since the expectations below compare only text.
    SCOPED_TRACE(r.number);
    EXPECT_EQ(NumberParser::num_to_text(r.number, none), r.none);
    EXPECT_EQ(NumberParser::num_to_text(r.number, lz), r.leading_zero);
    EXPECT_EQ(NumberParser::num_to_text(r.number, ex), r.exponent);
    EXPECT_EQ(NumberParser::num_to_text(r.number, both), r.both);
  }
}

// Attribute text has no spelling for NaN or infinity, so nothing is written, whichever options are
// set.
TEST(NumberParser, NonFiniteNumbersGiveEmptyText) {
  const NumberFormatters f;
  const Formatter &both = f.both, &none = f.none;
  for (double n : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                   -std::numeric_limits<double>::infinity()}) {
    EXPECT_EQ(NumberParser::num_to_text(n, both), "");
    EXPECT_EQ(NumberParser::num_to_text(n, none), "");
  }
}

// Both texts are read back and compared as numbers, so the exponent form must not lose digits. For
// 3.1e-5 the plain text is 0.000031 and the short one 31e-6.
TEST(NumberParser, ExponentFormDenotesTheSameNumberAsThePlainForm) {
  const NumberFormatters f;
  const Formatter &none = f.none, &ex = f.ex;
  for (double n : {2999.99999999, 0.00012, 0.000123, -0.0001, 1500000.0, 0.0012, 1e300, 3.1e-5}) {
    std::string plain = NumberParser::num_to_text(n, none), exp = NumberParser::num_to_text(n, ex);
    EXPECT_EQ(NumberParser::lenient_read(exp), NumberParser::lenient_read(plain)) << plain << " vs " << exp;
    // Equal length is allowed because the plain form is kept when the exponent form saves nothing.
    EXPECT_LE(exp.size(), plain.size());
  }
}

// The whole text must be one number: spaces around it, an exponent without digits or a sign alone
// are refused. A point needs a digit on at least one side, so .5 and 5. pass while a lone point
// does not.
TEST(NumberText, StrictNumberTest) {
  for (const char* yes : {"1", "-1.5e-3", ".5", "5.", "+.5e+2", "0", "007", "1E9"})
    EXPECT_TRUE(NumberParser::is_number_text(yes)) << yes;
  for (const char* no : {"", " 1", "1 ", "e5", "1e", "1e+", "1.2.3", "-", "+", ".", "-.", "inf", "nan", "0x10",
                         "1,5", "--1"})
    EXPECT_FALSE(NumberParser::is_number_text(no)) << no;
}

// Reading skips leading white space, takes the longest beginning that is a number and gives 0 when
// there is none. An exponent without digits is left out, so 1e reads as 1, and 3.25.5 stops at the
// second point.
TEST(NumberText, LenientReading) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {" \t\n5px", 5},  {"1e", 1},    {"1e5x", 1e5},      {"abc", 0},        {"", 0},
      {"+.5", 0.5},     {"-.5e1", -5}, {"3.25.5", 3.25},   {"1e-400", 0},     {"-", 0},
      {"1.5e+2", 150},  {"inf", 0},   {"12,5", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberParser::lenient_read(c.text), c.expected) << c.text;
  // Out of range stays finite.
  EXPECT_EQ(NumberParser::lenient_read("1e400"), std::numeric_limits<double>::max());
  EXPECT_EQ(NumberParser::lenient_read("-1e400"), std::numeric_limits<double>::lowest());
  // This is 1e309, above the largest double of about 1.8e308. The small mantissa must not hide the
  // overflow.
  EXPECT_EQ(NumberParser::lenient_read("0.01e311"), std::numeric_limits<double>::max());
  // This is 1e-389, below the smallest double of about 5e-324, so it becomes 0 in spite of the
  // large mantissa.
  EXPECT_EQ(NumberParser::lenient_read("100000000000e-400"), 0);
  // Too many digits overflow as well, without any exponent in the text.
  EXPECT_EQ(NumberParser::lenient_read(std::string(400, '9')), std::numeric_limits<double>::max());
}

// The sign of a number that rounds to zero stays here, giving -0, unlike the text NumberParser
// writes. Exact ties go to the even digit: -12.5 without decimals becomes -12.
TEST(NumSimple, FixedPointWithoutTrailingZeros) {
  struct Case {
    double number;
    int decimals;
    std::string expected;
  };
  const Case cases[] = {
      {2.5, 6, "2.5"},
      {3.0, 6, "3"},
      {1.9999999, 6, "2"},
      {1e21, 6, "1" + std::string(21, '0')},
      {-0.0000001, 6, "-0"},
      {12.34567, 4, "12.3457"},
      {-12.5, 0, "-12"},
      {0.1, 0, "0"},
      {1234.5678, 2, "1234.57"},
      {std::numeric_limits<double>::quiet_NaN(), 6, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utils::num_simple(c.number, c.decimals), c.expected) << c.number;
  // The largest number and many decimals fit.
  EXPECT_EQ(Utils::num_simple(std::numeric_limits<double>::max(), 6).size(), 309u);
  // The largest double has 309 digits before the point and the sign makes 310; the thousand
  // decimals asked for are zeros and are removed.
  EXPECT_EQ(Utils::num_simple(-std::numeric_limits<double>::max(), 1000).size(), 310u);
  // The smallest double is 2 to the power -1074, which has exactly 1074 decimals. With the leading
  // "0." that makes the length, however many decimals are asked for.
  EXPECT_EQ(Utils::num_simple(5e-324, std::numeric_limits<int>::max()).size(), 2u + 1074u);
  EXPECT_TRUE(Utils::num_simple(0.1, 60).starts_with("0.1000000000000000055511151231257827"));
}

// The fixed-point text from the exact decimal expansion of the number: what the quick integer
// writing must agree with byte for byte.
std::string exact_fixed(double number, int decimals) {
  // The longest text asked of it has a sign, 309 digits, a point and 9 decimals, 320 characters in
  // all.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::fixed, decimals);
  std::string s(buf, r.ptr);
  // Zeros may be removed only after a point; without this test 100 at zero decimals would shrink
  // to 1. The point also ends the loop, so the string cannot run empty.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// An input such as 0.0000005 looks like a tie in decimal, but its binary value lies slightly to
// one side, so only the exact expansion tells which way to round. 2.5 is a true tie and goes to 2
// at zero decimals.
TEST(NumSimple, AgreesWithTheExactExpansionOnTiesAndEdges) {
  const double cases[] = {
      // Ties in decimal that are no ties in binary, and exact binary ties (half to even).
      0.0000005, -0.0000005, 0.0000015, 2.5e-6, 0.1234565, 1.0000005, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375,
      1.0 / 3, 2.675, 1.005, 0.0000004999999, 0.00000050000001, 999999.9999995, 9.9999995,
      // Zeros, tiny and huge numbers, the edges of the quick range.
      0.0, -0.0, 1e-7, -1e-7, 5e-324, 1e-300, 0x1p50 / 1e6, std::nextafter(0x1p50 / 1e6, 0.0),
      std::nextafter(0x1p50 / 1e6, 1e300), 4503599627.370495, 1e15, 123456789012.345678, 1e21, 1e300,
      std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
      // Numbers as files write them.
      479.68275, -0.077, 10e-4, 331.6274, 0.53333, -32, 1.00437, 1e9 + 0.5, 1e9 + 0.25};
  // One buffer serves every call, so leftovers from a longer number would show up in a shorter
  // one. The overload without a buffer has to give the same text.
  Utils::NumberBuffer buffer;
  for (double number : cases) {
    for (int decimals : {0, 1, 2, 4, 6, 9}) {
      const std::string expected = exact_fixed(number, decimals);
      EXPECT_EQ(Utils::num_simple(buffer, number, decimals), expected) << number << " at " << decimals;
      EXPECT_EQ(Utils::num_simple(number, decimals), expected) << number << " at " << decimals;
    }
  }
  // A sweep over magnitudes and over numbers of few decimals, which lie next to ties most often.
  std::uint64_t state = 88172645463325252ull;
  for (int i = 0; i < 200000; ++i) {
    // Three xorshift steps give the same sequence on each run, so a failure can be repeated. The
    // state must not be zero, because zero would stay zero.
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The upper 53 bits fit a double exactly, and dividing by 2 to the power 53 gives a number
    // from 0 up to but not including 1.
    const double unit = static_cast<double>(state >> 11) / 0x1p53;
    // Odd rounds spread over powers of ten from -9 to 13. Even rounds divide a whole number of at
    // most 1e9 in size by 10 to 1e9, giving one to nine decimals.
    const double number = i % 2 ? (unit - 0.5) * std::pow(10.0, i % 23 - 9)
                                : std::round((unit - 0.5) * 2e9) / std::pow(10.0, 1 + i % 9);
    const int decimals = i % 3 ? 6 : 4;
    // Stops at the first mismatch, where an EXPECT could report up to 200000 of them.
    ASSERT_EQ(Utils::num_simple(buffer, number, decimals), exact_fixed(number, decimals)) << number;
  }
}

TEST(NumstringParser, NumbersInSequences) {
  EXPECT_EQ(NumstringParser::basic_num_to_text(-0.0000001), "0");
  EXPECT_EQ(NumstringParser::basic_num_to_text(-0.00001, true), "0");
  EXPECT_EQ(NumstringParser::basic_num_to_text(12.34567, true), "12.3457");
  EXPECT_EQ(NumstringParser::basic_num_to_text(12.34567), "12.34567");
  EXPECT_EQ(NumstringParser::basic_num_to_text(0.5), "0.5");
  EXPECT_EQ(NumstringParser::basic_num_to_text(1000), "1000");

  NumstringParser p;
  // Compression drops the zero before the point but uses no exponent form, so 1000 stays as it is.
  p.compress_numbers = true;
  EXPECT_EQ(p.num_to_text(0.5), ".5");
  EXPECT_EQ(p.num_to_text(-0.5), "-.5");
  EXPECT_EQ(p.num_to_text(1.5), "1.5");
  EXPECT_EQ(p.num_to_text(0), "0");
  EXPECT_EQ(p.num_to_text(-0.0000001), "0");
  EXPECT_EQ(p.num_to_text(0.00001234, true), "0");
  EXPECT_EQ(p.num_to_text(-0.12345, true), "-.1235");
  EXPECT_EQ(p.num_to_text(1000), "1000");
}

// A space can go where the next number cannot be mistaken for more of the last one. A sign starts
// a new number, and so does a point if the number before already has one: .5.25 is two numbers. 1
// and .5 keep their space because 1.5 would be a single number.
TEST(NumstringParser, JoiningSequences) {
  struct Case {
    std::vector<std::string> texts;
    const char* minimized;
    const char* spaced;
  };
  const Case cases[] = {
      {{"10", "20"}, "10 20", "10 20"},
      {{"30.5", "-40"}, "30.5-40", "30.5 -40"},
      {{".5", ".25"}, ".5.25", ".5 .25"},
      {{"1", ".5"}, "1 .5", "1 .5"},
      {{"1.5", ".5"}, "1.5.5", "1.5 .5"},
      {{"1", "+2", "-3", ".4", ".5"}, "1+2-3 .4.5", "1 +2 -3 .4 .5"},
      {{"7"}, "7", "7"},
  };
  NumstringParser min, spaced;
  min.minimize_spacing = true;
  for (const Case& c : cases) {
    EXPECT_EQ(min.numstr_arr_to_text(c.texts), c.minimized);
    EXPECT_EQ(spaced.numstr_arr_to_text(c.texts), c.spaced);
  }
}

// A comma or semicolon can stand for the decimal point, but the two mixed in one text give NaN.
// Operators of equal rank work from the left: 10-2-3 is 5. An infinite intermediate result makes
// the whole text invalid, as in 1e400*0. Parentheses may nest 64 deep and 65 are refused, while
// 100000 minus signs are accepted, so signs must not use up that depth.
TEST(NumstringParser, EvaluateTypedNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::string text;
    double expected;  // NaN: no number
  };
  const Case cases[] = {
      {"1,5", 1.5},
      {"2*3", 6},
      {" +4 ", 4},
      {"\t7 / 2\n", 3.5},
      {"1;5", 1.5},
      {"-(2 + 3) * 2", -10},
      {"2--3", 5},
      {"---1", -1},
      {"+-+1", -1},
      {"1e3", 1000},
      {".5+.25", 0.75},
      {"(((1)))", 1},
      {"10-2-3", 5},
      {"8/2/2", 2},
      {"1+2*3", 7},
      {"1/0", nan},
      {"1/(2-2)", nan},
      {"1/(1/0)", nan},
      {"1e308*10", nan},
      {"1e400", nan},
      {"-1e400", nan},
      {"1e400*0", nan},
      {"1e-400", 0},
      {"1e308", 1e308},
      {"((((", nan},
      {"(1", nan},
      {"1)", nan},
      {"abc", nan},
      {"1<2", nan},
      {"true", nan},
      {"", nan},
      {"+", nan},
      {"++4", 4},
      {"1.2.3", nan},
      {"2 3", nan},
      {"1,5+1;5", nan},
      {"1e", nan},
      {"pi", nan},
      {std::string(64, '(') + "1" + std::string(64, ')'), 1},
      {std::string(65, '(') + "1" + std::string(65, ')'), nan},
      {std::string(100000, '(') + "1" + std::string(100000, ')'), nan},
      {std::string(100000, '-') + "1", 1},
      {std::string(100000, '('), nan},
  };
  for (const Case& c : cases) {
    double v = NumstringParser::evaluate(c.text);
    // NaN is unequal to itself, so this case needs its own test. The messages cut the text to 40
    // characters because some inputs hold over 100000.
    if (std::isnan(c.expected)) {
      EXPECT_TRUE(std::isnan(v)) << c.text.substr(0, 40) << " gave " << v;
    } else {
      EXPECT_DOUBLE_EQ(v, c.expected) << c.text.substr(0, 40);
    }
  }
}

TEST(ListParser, RectanglesAndPoints) {
  EXPECT_EQ(ListParser::rect_to_list({1.5f, -2, 30, 40}), (std::vector<double>{1.5, -2, 30, 40}));
  // A last coordinate without a partner is dropped: five numbers give two points and a single one
  // gives none.
  auto pts = ListParser::list_to_points({1, 2, 3, 4, 5});
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_EQ(pts[0], (Vec2{1, 2}));
  EXPECT_EQ(pts[1], (Vec2{3, 4}));
  EXPECT_TRUE(ListParser::list_to_points({}).empty());
  EXPECT_TRUE(ListParser::list_to_points({9}).empty());
}

}  // namespace
}  // namespace skivra
