/*
 * Checks how single lines of SVG are split into coloured spans. The paint helper spreads the spans
 * over the columns and letter turns each colour into one character, so a table row can hold the
 * expected colours as a string beside the source text. The tests cover whole and half-typed
 * markup, column counting outside ASCII, colours derived from other colours, and long or odd lines
 * for which just the column limits are checked.
 */
#include "editor/svg_highlighter.h"

#include <gtest/gtest.h>

#include <string>

namespace skivra {
namespace {

// One letter per colour: y symbol, e/E element (recognised/not), a/A attribute, s string,
// c comment, t text, d CDATA, x error, '.' no colour.
char letter(const SVGHighlighter& h, const Color& c) {
  // The first equal colour wins, so the letters tell the kinds apart only while the ten colours
  // differ from one another.
  const std::pair<Color, char> table[] = {
      {h.symbol_color, 'y'}, {h.element_color, 'e'}, {h.unrecognized_element_color, 'E'},
      {h.attribute_color, 'a'}, {h.unrecognized_attribute_color, 'A'}, {h.string_color, 's'},
      {h.comment_color, 'c'}, {h.text_color, 't'}, {h.cdata_color, 'd'}, {h.error_color, 'x'},
  };
  for (const auto& [color, l] : table)
    if (color == c) return l;
  // No expected string contains this letter, so a colour from outside the table fails the
  // comparison.
  return '?';
}

// The colour of every column, as letters.
std::string paint(const SVGHighlighter& h, const std::vector<ColorSpan>& spans, int columns) {
  // Columns ahead of the first span keep the dot, which no expected string has, so a first span
  // that starts late shows up as a failure.
  std::string out(static_cast<std::size_t>(columns), '.');
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // A span stores just its start: it runs to the start of the next one, and the last runs to the
    // end of the line.
    int end = i + 1 < spans.size() ? spans[i + 1].column : columns;
    EXPECT_LT(spans[i].column, end) << "spans out of order";
    for (int c = spans[i].column; c < end && c < columns; ++c) out[static_cast<std::size_t>(c)] = letter(h, spans[i].color);
  }
  return out;
}

TEST(SVGHighlighter, LinesOfAllKinds) {
  const SVGHighlighter h;
  struct Case {
    const char* line;
    const char* colours;
  };
  // White space after a name, an equals sign or a value takes the colour of what it follows: in
  // the first row the e run is seven long for the six letters of circle. Once a tag goes wrong,
  // the rest of the line is x, as when a new attribute touches the closing quote before it.
  const Case cases[] = {
      {"<circle cx=\"5\" r=\"2\"/>", "yeeeeeeeaayssssaysssyy"},
      {"<circle cx=\"5\" foo=\"1\"/>", "yeeeeeeeaayssssAAAysssyy"},
      {"<blob cx='5'>", "yEEEEEAAysssy"},
      {"<path d='M0 0'/>", "yeeeeeayssssssyy"},
      {"<circle cx = \"1\" >", "yeeeeeeeaaayyssssy"},
      {"</g>", "yyey"},
      {"<g><circle cx=\"1\"/></g>", "yeyyeeeeeeeaaysssyyyyey"},
      {"<!-- note -->", "ccccccccccccc"},
      {"<?xml version=\"1.0\"?>", "ccccccccccccccccccccc"},
      {"<![CDATA[x<y]]>", "ddddddddddddddd"},
      {"plain words", "ttttttttttt"},
      {"  cx=\"5\" r=\"2\"/>", "tttttttttttttttt"},  // inside a tag begun on an earlier line
      {"text <g>", "tttttyey"},
      // Broken and half-typed tags.
      {"<circle cx=\"5\"r=\"2\"/>", "yeeeeeeeaaysssxxxxxxx"},
      {"<circle cx=5/>", "yeeeeeeeaayxxx"},
      {"<circle cx=\"5", "yeeeeeeeaayss"},
      {"<circle cx=\"5\" r", "yeeeeeeeaayssssa"},
      {"<circle cx", "yeeeeeeeaa"},
      {"<circle cx ", "yeeeeeeeaaa"},
      {"<circle cx x", "yeeeeeeeaaax"},
      {"<circle cx>", "yeeeeeeeaax"},
      {"<circle/ >", "yeeeeeexxx"},
      {"<circ", "yEEEE"},
      {"<", "y"},
      {"<<", "yx"},
      {"< circle>", "yxxxxxxxx"},
      {"</g", "yye"},
      {"</ g>", "yyxxx"},
      {"</g x", "yyeex"},
      {"<!-- unterminated", "ccccccccccccccccc"},
      {"<![CDATA[ open", "dddddddddddddd"},
      {"<!x>", "cccc"},
      {"text <circle cx=\"1\"", "tttttyeeeeeeeaaysss"},
      {"<circle cx=\"1\" cx=\"2\"/><g>", "yeeeeeeeaayssssaaysssyyyey"},
      {"<g/> after <broken", "yeyytttttttyEEEEEE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string line = c.line;
    // The byte length can serve as the column count because these lines are all ASCII.
    EXPECT_EQ(paint(h, h.highlight_line(line), static_cast<int>(line.size())), c.colours);
  }
  EXPECT_TRUE(h.highlight_line("").empty());
}

TEST(SVGHighlighter, ColumnsCountCharactersNotBytes) {
  const SVGHighlighter h;
  // "é" is two bytes in UTF-8, one column.
  auto spans = h.highlight_line("<g>h\xc3\xa9llo</g>");
  EXPECT_EQ(paint(h, spans, 12), "yeytttttyyey");
  spans = h.highlight_line("<g fill=\"\xc3\xa9\" x=\"1\"/>");
  EXPECT_EQ(paint(h, spans, 19), "yeeaaaayssssAysssyy");
  // An emoji is one code point but two UTF-16 units.
  std::u16string utf16 = u"<g fill=\"\U0001F600\"/>";
  // The surrogate pair makes this 14 columns with four for the quoted value; the UTF-8 form below
  // has 13 with three.
  ASSERT_EQ(utf16.size(), 14u);
  EXPECT_EQ(paint(h, h.highlight_line_utf16(utf16), 14), "yeeaaaayssssyy");
  EXPECT_EQ(paint(h, h.highlight_line("<g fill=\"\xf0\x9f\x98\x80\"/>"), 13), "yeeaaaaysssyy");
  // Invalid UTF-8 bytes are one column each and break nothing.
  EXPECT_EQ(paint(h, h.highlight_line("t\xff\xfe<g>"), 6), "tttyey");
}

TEST(SVGHighlighter, DerivedColours) {
  HighlighterColors colors = HighlighterColors::defaults();
  colors.element = Color{1, 0, 0, 0.9f};
  SVGHighlighter h(colors);
  // The derived alpha is two thirds of the source: 0.9 gives 0.6, and 0.3 gives 0.2 after the
  // setter, which has to derive the colour again.
  EXPECT_FLOAT_EQ(h.unrecognized_element_color.a, 0.6f);
  EXPECT_EQ(h.unrecognized_element_color.r, 1.0f);
  h.set_attribute_color(Color{0, 1, 0, 0.3f});
  EXPECT_FLOAT_EQ(h.unrecognized_attribute_color.a, 0.2f);
  EXPECT_EQ(h.get_element_color("circle"), h.element_color);
  EXPECT_EQ(h.get_element_color("circ"), h.unrecognized_element_color);
  EXPECT_EQ(h.get_attribute_color("circle", "cx"), h.attribute_color);
  // An attribute is judged together with its element: cx counts for circle but not for rect, nor
  // for an unknown element.
  EXPECT_EQ(h.get_attribute_color("rect", "cx"), h.unrecognized_attribute_color);
  EXPECT_EQ(h.get_attribute_color("blob", "cx"), h.unrecognized_attribute_color);
}

TEST(SVGHighlighter, HostileLinesStayBounded) {
  const SVGHighlighter h;
  // The last string needs its length of 8 spelled out, since a plain literal would end at the
  // embedded NUL.
  for (const std::string& line : {std::string(20000, '<'), std::string(20000, '"'), "<g" + std::string(20000, ' '),
                                   std::string("<g a='") + std::string(5000, '>') + "'",
                                   std::string(3000, '\0'), std::string("<g>\0</g>", 8)}) {
    auto spans = h.highlight_line(line);
    for (const auto& s : spans) {
      EXPECT_GE(s.column, 0);
      // The byte length is a valid upper limit here, as a line has no more columns than bytes.
      EXPECT_LE(s.column, static_cast<int>(line.size()));
    }
  }
}

}  // namespace
}  // namespace skivra
