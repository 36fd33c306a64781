/*
 * Follows a colour from its text to the stored attribute: which syntaxes are accepted, which
 * channels they give, which canonical text a formatter writes, and what AttributeColor allows on a
 * given attribute. Each stage has its own tables, so a failing row points at one stage. Tests that
 * depend on formatting use a fixture with ScopedFormatters, whose editor side can be changed
 * through apply_setup. The last groups show the two ways into the attribute: set_value clears what
 * it refuses, set_value_as_written keeps it verbatim.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/attribute_color.h"
#include "model/color_parser.h"
#include "model/formatter.h"

namespace skivra {
namespace {

using F = Formatter;

// ---- Syntax ----------------------------------------------------------------------------------

struct ValidityCase {
  const char* text;
  // Both columns belong to the same text, checked once with the default arguments and once with
  // alpha allowed. A row that is false, true is a syntax that carries transparency.
  bool without_alpha;
  bool with_alpha;
};

TEST(ColorParserTest, ValidityOfColourSyntaxes) {
  // Hex takes 3 or 6 digits, or 4 or 8 with alpha, in either case; keywords and function names
  // must be lower case. Functions need commas, with blanks allowed around a number but not before
  // "(" or between a number and its "%". Numbers may have a sign, a bare point on one side and a
  // complete exponent, so ".5" and "-2." pass and "." and "1e" do not. Range is no matter of
  // validity: 300 and -5 pass and are clamped later. A hue is a plain number, saturation and
  // lightness must be percentages.
  const ValidityCase cases[] = {
      // hex
      {"#fff", true, true},
      {"#FfF", true, true},
      {"#a0b1c2", true, true},
      {"  #abc\t\n", true, true},
      {"#f008", false, true},
      {"#ff000080", false, true},
      {"#ff", false, false},
      {"#fffff", false, false},
      {"#fffffff", false, false},
      {"#ggg", false, false},
      {"fff", false, false},
      {"#", false, false},
      {"", false, false},
      {"   ", false, false},
      // rgb / rgba
      {"rgb(1,2,3)", true, true},
      {"rgb( 1 , 2 ,\t3 )", true, true},
      {"rgb(100%,0%,50.5%)", true, true},
      {"rgb(+.5,-2.,1.5e2)", true, true},
      {"rgb(300,-5,12.7)", true, true},
      {"rgb(1 2 3)", false, false},
      {"rgb (1,2,3)", false, false},
      {"RGB(1,2,3)", false, false},
      {"rgb(1,2)", false, false},
      {"rgb(1,2,3,4)", false, false},
      {"rgb(1,,3)", false, false},
      {"rgb(1,2,3,)", false, false},
      {"rgb(,1,2,3)", false, false},
      {"rgb()", false, false},
      {"rgb(1,2,3", false, false},
      {"rgb(1,2,3))", false, false},
      {"rgb(1,2,3)x", false, false},
      {"rgb(50 %,0,0)", false, false},
      {"rgb(1e,2,3)", false, false},
      {"rgb(1px,2,3)", false, false},
      {"rgb(.,2,3)", false, false},
      {"rgba(1,2,3,0.5)", false, true},
      {"rgba(1,2,3,50%)", false, true},
      {"rgba(1,2,3)", false, false},
      {"rgba(1,2,3,4,5)", false, false},
      // hsl / hsla
      {"hsl(120,100%,25%)", true, true},
      {"hsl(-30, 50%, 50%)", true, true},
      {"hsl(120deg,100%,25%)", false, false},
      {"hsl(120,100,25%)", false, false},
      {"hsl(120%,100%,25%)", false, false},
      {"hsl(120,100%)", false, false},
      {"hsla(120,100%,25%,0.5)", false, true},
      {"hsla(120,100%,25%,50%)", false, true},
      {"hsla(120,100%,25%)", false, false},
      {"hsl(120,100%,25%,1)", false, false},
      // keywords
      {"red", true, true},
      {" grey ", true, true},
      {"lightgoldenrodyellow", true, true},
      {"Red", false, false},
      {"RED", false, false},
      {"transparent", false, true},
      {"reds", false, false},
      // never without an allowance
      {"none", false, false},
      {"currentColor", false, false},
      {"url(#a)", false, false},
      {"inherit", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorParser::is_valid(c.text), c.without_alpha) << '"' << c.text << '"';
    EXPECT_EQ(ColorParser::is_valid(c.text, true), c.with_alpha) << '"' << c.text << "\" with alpha";
  }
}

TEST(ColorParserTest, AllowancesAddReferenceNoneAndCurrentColor) {
  struct Case {
    const char* text;
    // The result expected when this allowance alone is given; a text that needs one allowance
    // gains nothing from the others.
    bool url, none, current;
  };
  // The reference needs exactly one "#" and a name after it. The name may hold "%" or a complete
  // &amp; but no blank, quote, "<" or bare ampersand. After the ")" nothing but blanks may follow,
  // so a fallback colour as in "url(#g) red" is refused.
  const Case cases[] = {
      {"url(#a)", true, false, false},       {" url(  #grad ) ", true, false, false},
      {"url(#a b)", false, false, false},    {"url(#)", false, false, false},
      {"url(#a\"b)", false, false, false},   {"url(#a<b)", false, false, false},
      {"url(#a&b)", false, false, false},    {"url(#a&amp;b)", true, false, false},
      {"url(#a%b)", true, false, false},
      {"url()", false, false, false},        {"url(##a)", false, false, false},
      {"url(#g) red", false, false, false},  {"url(#g)red", false, false, false},
      {"url (#a)", false, false, false},     {"url(#a", false, false, false},
      {"none", false, true, false},          {" none ", false, true, false},
      {"None", false, false, false},         {"currentColor", false, false, true},
      {"currentcolor", false, false, false}, {"inherit", false, false, false},
  };
  for (const auto& c : cases) {
    // The arguments after the text are, in order, the allowances for alpha, references, none and
    // currentColor.
    EXPECT_EQ(ColorParser::is_valid(c.text, false, true, false, false), c.url) << c.text;
    EXPECT_EQ(ColorParser::is_valid(c.text, false, false, true, false), c.none) << c.text;
    EXPECT_EQ(ColorParser::is_valid(c.text, false, false, false, true), c.current) << c.text;
    EXPECT_FALSE(ColorParser::is_valid(c.text)) << c.text;
  }
}

// ---- Colour values ---------------------------------------------------------------------------

ColorParser::Rgba8 rgba8(const Color& c) {
  // Adding 0.5 before the cut rounds to the nearest integer, so a channel held as 128/255 comes
  // back as 128 even if the float lies slightly below. This holds for channels from 0 up, not for
  // negative ones.
  auto b = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void expect_rgba(const Color& c, int r, int g, int b, int a, const std::string& what) {
  ColorParser::Rgba8 v = rgba8(c);
  EXPECT_EQ(v.r, r) << what;
  EXPECT_EQ(v.g, g) << what;
  EXPECT_EQ(v.b, b) << what;
  EXPECT_EQ(v.a, a) << what;
}

TEST(ColorParserTest, TextToColorChannels) {
  struct Case {
    const char* text;
    // Passed on as the alpha allowance; rows with a fourth channel in their text need it,
    // otherwise they would give the backup.
    bool alpha;
    int r, g, b, a;
  };
  // In short hex each digit is doubled, so the 8 of #f008 is alpha 0x88. hsl(-30, 50%, 50%): the
  // hue becomes 330, which gives 0.75, 0.25 and 0.5, times 255 is 191.25, 63.75 and 127.5, rounded
  // 191, 64 and 128. 690 - 360 is also 330, and 330.9 with 50.9% is cut to 330 and 50%, so three
  // rows share one result. "none" yields transparent black and not the backup, although no
  // allowance is given.
  const Case cases[] = {
      {"red", false, 255, 0, 0, 255},
      {"none", false, 0, 0, 0, 0},
      {"#123", false, 0x11, 0x22, 0x33, 255},
      {"#A0b1C2", false, 0xa0, 0xb1, 0xc2, 255},
      {"#f008", true, 255, 0, 0, 0x88},
      {"#ff000080", true, 255, 0, 0, 0x80},
      {"transparent", true, 0, 0, 0, 0},
      // rounded to the nearest integer (halves up), as renderers do, then clamped
      {"rgb(300,-5,12.7)", false, 255, 0, 13, 255},
      {"rgb(-0.9, 254.99, 0)", false, 0, 255, 0, 255},
      {"rgb(0.8, 127.5, 14.2)", false, 1, 128, 14, 255},
      {"rgb(0.49, 1.5, 2.4999)", false, 0, 2, 2, 255},
      // percentages of 255: 100% is 255 exactly, fractions are rounded
      {"rgb(100%, 50%, 0%)", false, 255, 128, 0, 255},
      {"rgb(20%, 40%, 60%)", false, 51, 102, 153, 255},
      {"rgb(1e400, -1e400, 1e-400)", false, 255, 0, 0, 255},
      {"rgba(0, 0, 0, 100%)", true, 0, 0, 0, 255},
      {"rgba(0, 0, 0, 0.5)", true, 0, 0, 0, 128},
      {"rgba(0, 0, 0, 2)", true, 0, 0, 0, 255},
      // hsl: hue brought into 0..359, whole percents
      {"hsl(120, 100%, 25%)", false, 0, 128, 0, 255},
      {"hsl(0, 100%, 50%)", false, 255, 0, 0, 255},
      {"hsl(-30, 50%, 50%)", false, 191, 64, 128, 255},
      {"hsl(690, 50%, 50%)", false, 191, 64, 128, 255},
      {"hsl(330.9, 50.9%, 50.9%)", false, 191, 64, 128, 255},
      {"hsl(0, 0%, 100%)", false, 255, 255, 255, 255},
      {"hsl(0, 250%, -10%)", false, 0, 0, 0, 255},
      {"hsla(120, 100%, 25%, 50%)", true, 0, 128, 0, 128},
  };
  // A grey of 64, 64, 64, which no row expects, so a text that falls back to it cannot pass by
  // chance.
  Color backup{0.25f, 0.25f, 0.25f, 1};
  for (const auto& c : cases) {
    expect_rgba(ColorParser::text_to_color(c.text, backup, c.alpha), c.r, c.g, c.b, c.a, c.text);
  }
}

TEST(ColorParserTest, HundredPercentIsExactlyOne) {
  Color c = ColorParser::text_to_color("rgb(100%, 100%, 100%)");
  // Compared exactly on purpose. In doubles 100 * 2.55 ends just below 255, and cutting that off
  // would give 254.
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, 1.0f);
  EXPECT_EQ(c.b, 1.0f);
  // Every whole percentage gives p * 2.55 computed exactly and rounded, halves up.
  for (int p = 0; p <= 100; ++p) {
    std::string text = "rgb(" + std::to_string(p) + "%,0,0)";
    ColorParser::Rgba8 v;
    // Stops the test on failure, because v has no meaningful channels to compare in that case.
    ASSERT_TRUE(ColorParser::text_to_rgba8(text, v));
    // p * 255 / 100 rounded half up in integers alone: for p = 50, (25500 + 100) / 200 = 128; for
    // p = 10, (5100 + 100) / 200 = 26, from 25.5.
    EXPECT_EQ(v.r, (p * 255 * 2 + 100) / 200) << text;
  }
}

TEST(ColorParserTest, TextToColorGivesBackupForNonColours) {
  Color backup{0.1f, 0.2f, 0.3f, 0.4f};
  // The alpha syntaxes are in this list because the alpha allowance is off by default: they are
  // well formed, but count as no colour here.
  for (const char* t : {"", "url(#a)", "currentColor", "Red", "inherit", "rgb(1,2)", "#ff000080",
                        "rgba(1,2,3,0.5)", "transparent", "hsla(1,2%,3%,1)", "#f008"}) {
    EXPECT_EQ(ColorParser::text_to_color(t, backup), backup) << t;
  }
  // Without a backup argument the answer is opaque black.
  EXPECT_EQ(ColorParser::text_to_color("url(#a)"), (Color{0, 0, 0, 1}));
}

TEST(ColorParserTest, DecomposeHsl) {
  // The hue is in degrees, but saturation and lightness are fractions from 0 to 1, unlike the
  // percentages in the text form.
  EXPECT_EQ(ColorParser::hsl_get_r(0, 1, 0.5), 255);
  EXPECT_EQ(ColorParser::hsl_get_g(120, 1, 0.5), 255);
  EXPECT_EQ(ColorParser::hsl_get_b(240, 1, 0.5), 255);
  EXPECT_EQ(ColorParser::hsl_get_r(240, 1, 0.5), 0);
  // Halves round away from zero: 0.5 * 255 = 127.5.
  EXPECT_EQ(ColorParser::hsl_get_r(0, 0, 0.5), 128);
}

TEST(ColorParserTest, AreColorsSame) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  // Keywords, lower-case hex and rgb() are compared by the colour they name, so cyan equals aqua.
  // hsl() is not converted and matches only the same text, with outer blanks ignored. Capital hex
  // does not match its lower-case form. none differs from transparent black, since one paints
  // nothing and the other is a colour; a reference matches by its id.
  const Case cases[] = {
      {"#F00", "red", false},
      {"#f00", "red", true},
      {" #f00", "red ", true},
      {"#ff0000", "rgb(255, 0, 0)", true},
      {"rgb(100%,0%,0%)", "red", true},
      {"#FF0000", "#ff0000", false},
      {"cyan", "aqua", true},
      {"transparent", "#00000000", true},
      {"none", "none", true},
      {"none", "#00000000", false},
      {"currentColor", "black", false},
      {"url(#a)", "url(  #a )", true},
      {"url(#a)", "url(#b)", false},
      {"url(#a)", "a", false},
      {"hsl(0,100%,50%)", "red", false},
      {"hsl(0,100%,50%)", " hsl(0,100%,50%) ", true},
      // Bare hex only loses nothing: callers add the "#" first.
      {"fff", "#fff", false},
      {"ffffff", "#fff", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorParser::are_colors_same(c.a, c.b), c.same) << c.a << " / " << c.b;
    // The rows list one order only; the comparison has to be symmetric.
    EXPECT_EQ(ColorParser::are_colors_same(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

TEST(ColorParserTest, AddHashIfHex) {
  // A "#" is added for 3, 4, 6 or 8 hex digits. That includes words such as "bad", while "red"
  // stays because r is no hex digit. The result is trimmed even when nothing is added, so blanks
  // alone give "".
  const std::pair<const char*, const char*> cases[] = {
      {"fff", "#fff"},       {"bad", "#bad"},         {" f008 ", "#f008"}, {"a0b1c2", "#a0b1c2"},
      {"ff000080", "#ff000080"}, {"red", "red"},      {"#fff", "#fff"},    {"ff", "ff"},
      {"fffff", "fffff"},    {"ggg", "ggg"},          {"  ", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(ColorParser::add_hash_if_hex(in), out) << in;
}

// ---- Keyword table ---------------------------------------------------------------------------

TEST(NamedColorsTest, TableIsCompleteSortedAndWellFormed) {
  const auto& table = AttributeColor::get_named_colors();
  ASSERT_EQ(table.size(), 147u);
  // Order by name is what makes "the first keyword" well defined for values that several names
  // share.
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                             [](const auto& x, const auto& y) { return x.name < y.name; }));
  for (const auto& e : table) {
    EXPECT_TRUE(ColorParser::is_valid_hex(e.value)) << e.name;
    // "#" and six digits: the table holds neither short hex nor alpha.
    EXPECT_EQ(e.value.size(), 7u) << e.name;
    EXPECT_EQ(std::string(e.value), ColorParser::add_hash_if_hex(e.value)) << e.name;
    // Lower case matters, since capital hex is not the same colour text to are_colors_same.
    EXPECT_TRUE(std::none_of(e.value.begin(), e.value.end(), [](char c) { return c >= 'A' && c <= 'F'; }));
  }
  const auto& with_alpha = AttributeColor::get_named_colors(true);
  ASSERT_EQ(with_alpha.size(), 148u);
  // transparent is appended behind names such as "white" and not sorted in, so the larger table is
  // not in order as a whole: do not search it by bisection.
  EXPECT_EQ(with_alpha.back().name, "transparent");
  EXPECT_EQ(with_alpha.back().value, "#00000000");
}

TEST(NamedColorsTest, SharedValuesNameTheFirstKeyword) {
  // Where two names share a value, the alphabetically first one is given: aqua before cyan, gray
  // before grey. The lookup ignores the case of the digits but wants six of them; "#fff" finds
  // nothing although white exists.
  const std::pair<const char*, const char*> cases[] = {
      {"#00ffff", "aqua"},           {"#ff00ff", "fuchsia"},       {"#808080", "gray"},
      {"#a9a9a9", "darkgray"},       {"#2f4f4f", "darkslategray"}, {"#696969", "dimgray"},
      {"#d3d3d3", "lightgray"},      {"#778899", "lightslategray"}, {"#708090", "slategray"},
      {"#FF0000", "red"},            {"#123456", ""},              {"#fff", ""},
  };
  for (const auto& [hex, name] : cases) EXPECT_EQ(AttributeColor::find_color_name(hex), name) << hex;
}

// ---- Canonical text --------------------------------------------------------------------------

struct FormatterSetup {
  const char* label;
  F::NamedColorUse named;
  F::PrimaryColorSyntax syntax;
  bool capital;
};

// Only the colour options matter to colours; the preset stays as the fixture made it.
void apply_setup(Formatter& f, const FormatterSetup& s) {
  // All three options are written on each call, so nothing of the previous setup carries over to
  // the next row.
  f.set(F::COLOR_USE_NAMED_COLORS, static_cast<int>(s.named));
  f.set(F::COLOR_PRIMARY_SYNTAX, static_cast<int>(s.syntax));
  f.set(F::COLOR_CAPITAL_HEX, s.capital ? 1 : 0);
}

class ColorFormatTest : public ::testing::Test {
protected:
  // The canonical text under one formatter, through the attribute's editor formatter.
  std::string format_under(const FormatterSetup& s, std::string_view text) {
    // The options are set before the text is formatted, because format() goes by the editor
    // formatter. "fill" is used since it accepts references, none and currentColor as well, so the
    // rows with those are not refused.
    apply_setup(formatters.editor, s);
    AttributeColor fill("fill");
    return fill.format(text);
  }
  ScopedFormatters formatters;
};

TEST_F(ColorFormatTest, CanonicalFormsUnderEachColourOption) {
  using N = F::NamedColorUse;
  using P = F::PrimaryColorSyntax;
  // In the last setup the syntax wins over the naming option: with RGB even ALWAYS writes red as
  // rgb(255, 0, 0).
  const FormatterSetup setups[] = {
      {"PRETTY", N::ALWAYS, P::THREE_OR_SIX_DIGIT_HEX, false},
      {"COMPACT", N::WHEN_SHORTER, P::THREE_OR_SIX_DIGIT_HEX, false},
      {"WHEN_SHORTER_OR_EQUAL", N::WHEN_SHORTER_OR_EQUAL, P::THREE_OR_SIX_DIGIT_HEX, false},
      {"SIX_DIGIT_HEX, NEVER", N::NEVER, P::SIX_DIGIT_HEX, false},
      {"capital, NEVER", N::NEVER, P::THREE_OR_SIX_DIGIT_HEX, true},
      {"RGB", N::ALWAYS, P::RGB, false},
  };
  struct Row {
    const char* text;
    // One text per entry of setups, in the same order; extend both together, as the loop runs over
    // the size of setups.
    const char* expected[6];
  };
  // The length rule compares the name with the hex form that would be written. white has 5
  // characters against 4 in #fff, so hex wins; red has 3 and beats #f00. aqua and #0ff both have
  // 4, which is the one row where WHEN_SHORTER and WHEN_SHORTER_OR_EQUAL differ. Hex is shortened
  // only if the digits of all three pairs are equal: #aabbcc becomes #abc, #d2b48c stays.
  // References, none and currentColor are trimmed but untouched by the colour options.
  const Row rows[] = {
      {"#FF0000", {"red", "red", "red", "#ff0000", "#F00", "rgb(255, 0, 0)"}},
      {"#ffffff", {"white", "#fff", "#fff", "#ffffff", "#FFF", "rgb(255, 255, 255)"}},
      {"#f0f8ff", {"aliceblue", "#f0f8ff", "#f0f8ff", "#f0f8ff", "#F0F8FF", "rgb(240, 248, 255)"}},
      {"rgb(0, 0, 128)", {"navy", "navy", "navy", "#000080", "#000080", "rgb(0, 0, 128)"}},
      {"hsl(120, 100%, 25%)", {"green", "green", "green", "#008000", "#008000", "rgb(0, 128, 0)"}},
      {"cyan", {"aqua", "#0ff", "aqua", "#00ffff", "#0FF", "rgb(0, 255, 255)"}},
      {"magenta", {"fuchsia", "#f0f", "#f0f", "#ff00ff", "#F0F", "rgb(255, 0, 255)"}},
      {"#123", {"#123", "#123", "#123", "#112233", "#123", "rgb(17, 34, 51)"}},
      {"rgb(300,-5,12.7)", {"#ff000d", "#ff000d", "#ff000d", "#ff000d", "#FF000D", "rgb(255, 0, 13)"}},
      {"url( #grad )", {"url(#grad)", "url(#grad)", "url(#grad)", "url(#grad)", "url(#grad)", "url(#grad)"}},
      // 100% is 255, never 254.
      {"rgb(100%, 100%, 100%)", {"white", "#fff", "#fff", "#ffffff", "#FFF", "rgb(255, 255, 255)"}},
      {"rgb(100%, 0%, 50%)", {"#ff0080", "#ff0080", "#ff0080", "#ff0080", "#FF0080", "rgb(255, 0, 128)"}},
      {"  #AbCdEf ", {"#abcdef", "#abcdef", "#abcdef", "#abcdef", "#ABCDEF", "rgb(171, 205, 239)"}},
      {"#aabbcc", {"#abc", "#abc", "#abc", "#aabbcc", "#ABC", "rgb(170, 187, 204)"}},
      {"black", {"black", "#000", "#000", "#000000", "#000", "rgb(0, 0, 0)"}},
      {"#d2b48c", {"tan", "tan", "tan", "#d2b48c", "#D2B48C", "rgb(210, 180, 140)"}},
      {"none", {"none", "none", "none", "none", "none", "none"}},
      {" currentColor ", {"currentColor", "currentColor", "currentColor", "currentColor", "currentColor",
                          "currentColor"}},
      {"", {"", "", "", "", "", ""}},
  };
  for (const auto& row : rows) {
    for (size_t i = 0; i < std::size(setups); ++i) {
      EXPECT_EQ(format_under(setups[i], row.text), row.expected[i]) << row.text << " under " << setups[i].label;
    }
  }
}

TEST_F(ColorFormatTest, CapitalHexWithKeywordsStillFindsKeywords) {
  using N = F::NamedColorUse;
  using P = F::PrimaryColorSyntax;
  // The keyword has to be found although the hex form would be written in capitals.
  EXPECT_EQ(format_under({"", N::ALWAYS, P::SIX_DIGIT_HEX, true}, "#ff0000"), "red");
  // The hex form is limited to six digits here, so white competes with 7 characters and wins; in
  // the next line it competes with #FFF and loses.
  EXPECT_EQ(format_under({"", N::WHEN_SHORTER, P::SIX_DIGIT_HEX, true}, "#ffffff"), "white");
  EXPECT_EQ(format_under({"", N::WHEN_SHORTER, P::THREE_OR_SIX_DIGIT_HEX, true}, "#ffffff"), "#FFF");
}

TEST_F(ColorFormatTest, EditorAndExportForms) {
  // The default pair: PRETTY in the editor, COMPACT for export.
  AttributeColor fill("fill");
  fill.set_value("#ffffff");
  EXPECT_EQ(fill.get_value(), "white");
  EXPECT_EQ(fill.get_export_value(), "#fff");
  // navy is shorter than #000080, which cannot be shortened, so both formatters choose the name.
  // For white above they part ways.
  fill.set_value("rgb(0, 0, 128)");
  EXPECT_EQ(fill.get_value(), "navy");
  EXPECT_EQ(fill.get_export_value(), "navy");
}

// ---- The attribute ---------------------------------------------------------------------------

class AttributeColorTest : public ::testing::Test {
protected:
  ScopedFormatters formatters;
};

TEST_F(AttributeColorTest, AllowancesPerAttribute) {
  struct Case {
    const char* text;
    // The columns stand in the order of names further down; expected[i] is read with the same
    // index.
    bool fill, stroke, stop_color, color;
  };
  // References and none are accepted on fill and stroke, currentColor on stop-color as well, and
  // color takes plain colours only. Syntaxes with alpha are refused on all four, including the
  // keyword transparent.
  const Case cases[] = {
      {"url(#a)", true, true, false, false},
      {"url( #a )", true, true, false, false},
      {"url(#a b)", false, false, false, false},
      {"none", true, true, false, false},
      {"currentColor", true, true, true, false},
      {"red", true, true, true, true},
      {"#123", true, true, true, true},
      {"rgb(1,2,3)", true, true, true, true},
      {"hsl(1,2%,3%)", true, true, true, true},
      {"#ff000080", false, false, false, false},
      {"#f008", false, false, false, false},
      {"rgba(0, 0, 0, 0.5)", false, false, false, false},
      {"hsla(0, 0%, 0%, 0.5)", false, false, false, false},
      {"transparent", false, false, false, false},
      {"Red", false, false, false, false},
      {"rgb (1,2,3)", false, false, false, false},
      {"inherit", false, false, false, false},
      {"url(#g) red", false, false, false, false},
  };
  const char* names[] = {"fill", "stroke", "stop-color", "color"};
  for (const auto& c : cases) {
    const bool expected[] = {c.fill, c.stroke, c.stop_color, c.color};
    for (int i = 0; i < 4; ++i) {
      AttributeColor a(names[i]);
      EXPECT_EQ(a.get_type(), AttributeType::COLOR);
      // Gives the attribute a value first, so that an empty text afterwards proves the refusal
      // cleared it and not merely that nothing was stored.
      a.set_value("black");
      a.set_value(c.text);
      // A refused value clears the attribute.
      EXPECT_EQ(!a.get_value().empty(), expected[i]) << c.text << " on " << names[i];
    }
  }
}

TEST_F(AttributeColorTest, NotificationsOnlyForChangedText) {
  AttributeColor a("fill");
  int changes = 0;
  a.value_changed.connect([&] { ++changes; });
  // Stored as "red", which is why the two other spellings of the same colour below are silent.
  a.set_value("#ff0000");
  EXPECT_EQ(a.get_value(), "red");
  EXPECT_EQ(changes, 1);
  a.set_value("rgb(255, 0, 0)");  // same canonical text
  a.set_value("red");
  EXPECT_EQ(changes, 1);
  a.set_value("Red");  // refused: cleared
  EXPECT_EQ(a.get_value(), "");
  EXPECT_EQ(changes, 2);
  a.set_value("garbage");  // refused again: still empty, nothing to announce
  EXPECT_EQ(changes, 2);
}

// ---- Values read from a file -----------------------------------------------------------------

TEST_F(AttributeColorTest, ValuesSvgAcceptsButTheKindRefusesAreKeptAsWritten) {
  struct Case {
    const char* name;
    const char* text;
  };
  // Whether a text is kept depends on the attribute too: none is ordinary on fill, but kept on
  // stop-color and color. Kept texts pass both formatters untouched, so #FF000080 retains its
  // capitals in the editor and in the export.
  const Case cases[] = {
      {"fill", "Red"},
      {"fill", "RED"},
      {"fill", "transparent"},
      {"fill", "#f008"},
      {"fill", "#FF000080"},
      {"fill", "rgba(0, 0, 0, 0.5)"},
      {"fill", "hsla(120, 100%, 50%, 0.3)"},
      {"fill", "hsl(120deg, 100%, 50%)"},
      {"fill", "rgb(255 0 0)"},
      {"fill", "inherit"},
      {"fill", "url(#g) red"},
      {"stroke", "url(#g) none"},
      {"stop-color", "none"},
      {"color", "currentColor"},
      {"color", "none"},
      {"stop-color", "url(#g)"},
  };
  for (const auto& c : cases) {
    AttributeColor a(c.name);
    a.set_value_as_written(c.text);
    EXPECT_TRUE(a.is_kept_as_written()) << c.text << " on " << c.name;
    EXPECT_EQ(a.get_value(), c.text) << c.name;
    EXPECT_EQ(a.get_export_value(), c.text) << c.name;
  }
}

TEST_F(AttributeColorTest, ValidValuesFromAFileTakeTheCanonicalForm) {
  struct Case {
    const char* name;
    const char* text;
    const char* editor;
    const char* exported;
  };
  // Being read from a file does not by itself preserve the spelling: what the kind accepts is
  // rewritten, and the two forms may then differ, as white and #fff do.
  const Case cases[] = {
      {"fill", "#FF0000", "red", "red"},
      {"fill", "rgb(100%, 100%, 100%)", "white", "#fff"},
      {"fill", " url( #g ) ", "url(#g)", "url(#g)"},
      {"fill", "none", "none", "none"},
      {"stop-color", "currentColor", "currentColor", "currentColor"},
      {"color", "hsl(120, 100%, 25%)", "green", "green"},
  };
  for (const auto& c : cases) {
    AttributeColor a(c.name);
    a.set_value_as_written(c.text);
    EXPECT_FALSE(a.is_kept_as_written()) << c.text;
    EXPECT_EQ(a.get_value(), c.editor) << c.text;
    EXPECT_EQ(a.get_export_value(), c.exported) << c.text;
  }
}

TEST_F(AttributeColorTest, TypedValueAfterAKeptOneIsValidated) {
  AttributeColor a("fill");
  a.set_value_as_written("transparent");
  // The checks below mean something only if the value was really kept, so the test stops here
  // otherwise.
  ASSERT_TRUE(a.is_kept_as_written());
  a.set_value("transparent");  // what the user types is validated
  EXPECT_EQ(a.get_value(), "");
  EXPECT_FALSE(a.is_kept_as_written());

  a.set_value_as_written("Red");
  // An accepted value ends the kept state just as the refused one did above.
  a.set_value("#00f");
  EXPECT_EQ(a.get_value(), "blue");
  EXPECT_FALSE(a.is_kept_as_written());
}

// ---- Robustness ------------------------------------------------------------------------------

TEST(ColorParserTest, LongAndTruncatedInputsStayWithinTheirText) {
  std::string long_digits(100000, '9');
  // 100000 nines exceed a double and read as infinity, as a number and as a percentage; both are
  // clamped to 255. Validity looks at the syntax alone, so the length does not matter.
  std::string huge = "rgb(" + long_digits + "," + long_digits + "%,0)";
  EXPECT_TRUE(ColorParser::is_valid(huge));
  expect_rgba(ColorParser::text_to_color(huge), 255, 255, 0, 255, "huge");
  // Huge hues still give a colour.
  EXPECT_EQ(ColorParser::text_to_color("hsl(1e300, 100%, 50%)").a, 1.0f);
  // The backup has alpha 0.5, so an alpha of 1 shows that a colour was computed from the infinite
  // hue and the backup was not used.
  EXPECT_EQ(ColorParser::text_to_color("hsl(-1e999, 100%, 50%)", Color{0, 0, 0, 0.5f}).a, 1.0f);
  std::string deep(100000, '(');
  // All allowances are on, so the refusal comes from the syntax alone. The long run of brackets
  // would exhaust the stack of a parser that recursed on each one.
  EXPECT_FALSE(ColorParser::is_valid("rgb" + deep, true, true, true, true));
  EXPECT_FALSE(ColorParser::is_valid("url" + deep, true, true, true, true));
  for (const char* t : {"r", "rgb", "rgb(", "rgba(", "hsl(", "url(", "url", "#", "u", "(", ")", ",", "%"}) {
    EXPECT_FALSE(ColorParser::is_valid(t, true, true, true, true)) << t;
    EXPECT_FALSE(ColorParser::are_colors_same(t, "red")) << t;
    // The result is not looked at; the call just has to return on text that ends in the middle of
    // a syntax.
    ColorParser::text_to_color(t);
  }
}

}  // namespace
}  // namespace skivra
