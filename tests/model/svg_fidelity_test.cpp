// A file read and written keeps what it says: text and its spacing, encodings, references,
// entities, numbers and values the kinds would rewrite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "base/log.h"
#include "model/attribute_list.h"
#include "model/attribute_numeric.h"
#include "model/attribute_pathdata.h"
#include "model/basic_xnode.h"
#include "model/element.h"
#include "model/element_rect.h"
#include "model/element_root.h"
#include "model/formatter.h"
#include "model/svg_parser.h"

namespace skivra {
namespace {

// Shared round trip for the tests: saved reads a file, writes it as editor text, reads that again
// and requires both trees to write the same editor and export texts. A test then needs to compare
// only the returned export text. What the layout of the editor text adds must therefore vanish on
// reading.
class SVGFidelityTest : public ::testing::Test {
protected:
  ScopedFormatters formatters;  // editor PRETTY, export COMPACT

  // A parse error is recorded as a failure but does not stop the test, so the result may be null
  // and callers check it before use.
  std::shared_ptr<ElementRoot> read(std::string_view text) {
    ParseResult r = SVGParser::text_to_root(text);
    EXPECT_EQ(r.error, ParseError::OK) << text;
    return r.svg;
  }

  // The export text of a file, after checking that its editor text reads back to the same.
  std::string saved(std::string_view text) {
    auto root = read(text);
    // These strings match no expected export, so the comparison in the calling test fails as well
    // and names its case.
    if (!root) return "error";
    const std::string editor = SVGParser::root_to_editor_text(*root);
    auto again = read(editor);
    if (!again) return "editor text does not read back";
    EXPECT_EQ(SVGParser::root_to_editor_text(*again), editor) << text;
    const std::string exported = SVGParser::root_to_export_text(*root);
    // Comparing the exports too catches a loss that the editor text would hide by being the same
    // both times.
    EXPECT_EQ(SVGParser::root_to_export_text(*again), exported) << text;
    return exported;
  }
};

TEST_F(SVGFidelityTest, TextAndItsSpacingAreKept) {
  struct Case {
    const char* what;
    std::string file;
    std::string exported;
  };
  // White space is dropped only between elements outside text and outside xml:space="preserve". In
  // the case of default inside preserve, the blanks of the outer group stay, while the line break
  // and blanks around the inner rect go. The desc keeps its leading line break because its content
  // is mixed with text.
  const std::vector<Case> cases = {
      {"mixed content", "<svg><text>Hello <tspan>bold</tspan> world</text></svg>",
       "<svg><text>Hello <tspan>bold</tspan> world</text></svg>"},
      {"blank between tspans", "<svg><text><tspan>AB</tspan> <tspan>CD</tspan></text></svg>",
       "<svg><text><tspan>AB</tspan> <tspan>CD</tspan></text></svg>"},
      {"layout inside a text element",
       "<svg><text>\n  <tspan>A</tspan>\n  <tspan>B</tspan>\n</text></svg>",
       "<svg><text>\n  <tspan>A</tspan>\n  <tspan>B</tspan>\n</text></svg>"},
      {"preserved leading blanks", "<svg><text xml:space=\"preserve\">   indented  </text></svg>",
       "<svg><text xml:space=\"preserve\">   indented  </text></svg>"},
      {"preserved layout of a group", "<svg xml:space=\"preserve\">\n<g>\n  <rect/>\n</g>\n</svg>",
       "<svg xml:space=\"preserve\">\n<g>\n  <rect/>\n</g>\n</svg>"},
      {"default inside preserve",
       "<svg><g xml:space=\"preserve\"> <g xml:space=\"default\">\n <rect/> </g> </g></svg>",
       "<svg><g xml:space=\"preserve\"> <g xml:space=\"default\"><rect/></g> </g></svg>"},
      {"white space before the text of an unknown element",
       "<svg><desc>\n  <b>A</b> and <i>B</i>\n</desc></svg>", "<svg><desc>\n  <b>A</b> and <i>B</i>\n</desc></svg>"},
      {"layout between elements", "<svg>\n  <g>\n    <rect/>\n  </g>\n  <text>t</text>\n</svg>",
       "<svg><g><rect/></g><text>t</text></svg>"},
      {"CDATA in a text", "<svg><text> <![CDATA[a<b]]> </text></svg>", "<svg><text> <![CDATA[a<b]]> </text></svg>"},
  };
  for (const Case& c : cases) EXPECT_EQ(saved(c.file), c.exported) << c.what;
}

// A line break or tab added between two tspans would show as a blank when drawn, so layout stops
// at the text element and at a group that preserves its space.
TEST_F(SVGFidelityTest, PrettyFormattingAddsNothingInsideText) {
  auto root = read(
      "<svg><g><text x='1'>Hello <tspan>bold</tspan> world<tspan/></text></g>"
      "<text><tspan>A</tspan><tspan>B</tspan></text><g xml:space='preserve'><rect/></g></svg>");
  ASSERT_TRUE(root);
  EXPECT_EQ(SVGParser::root_to_editor_text(*root),
            "<svg>\n"
            "\t<g>\n"
            "\t\t<text x=\"1\">Hello <tspan>bold</tspan> world<tspan /></text>\n"
            "\t</g>\n"
            "\t<text><tspan>A</tspan><tspan>B</tspan></text>\n"
            "\t<g xml:space=\"preserve\"><rect /></g>\n"
            "</svg>");
  // A node written on its own inside text is written without layout too.
  auto text = std::static_pointer_cast<Element>(std::static_pointer_cast<Element>(root->get_child(0))->get_child(0));
  // Child 0 is the text "Hello ", so the first tspan is child 1.
  EXPECT_EQ(SVGParser::xnode_to_editor_text(*text->get_child(1)), "<tspan>bold</tspan>");
  // The text element itself stands in layout, so it keeps the two tabs of its depth and its line
  // break even when written alone.
  EXPECT_EQ(SVGParser::xnode_to_editor_text(*text), "\t\t<text x=\"1\">Hello <tspan>bold</tspan> world<tspan /></text>\n");
}

TEST_F(SVGFidelityTest, DeclaredEncodingsAreReadAsUTF8) {
  struct Case {
    const char* what;
    std::string file;
    std::string exported;
  };
  // FF FE is the byte order mark of little-endian UTF-16, so each low byte comes first below.
  std::string utf16 = "\xFF\xFE";
  // Appending a zero byte is enough since each character is below U+0100: the byte E9 becomes E9
  // 00, which is U+00E9.
  for (char c : std::string("<svg><title>\xE9</title></svg>")) {
    utf16 += c;
    utf16 += '\0';
  }
  // The exports carry no XML declaration, as the text is UTF-8 by then. The byte 80 is the euro
  // sign in windows-1252 but a control character in Latin-1, so the two must not be mixed up.
  // Converting C3 A9 a second time would give C3 83 C2 A9, two characters instead of é.
  const std::vector<Case> cases = {
      {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<svg><title>caf\xE9 \xA9</title></svg>",
       "<svg><title>caf\xC3\xA9 \xC2\xA9</title></svg>"},
      {"latin1 in single quotes", "<?xml version='1.0' encoding='latin1' ?><svg id='\xE9'/>",
       "<svg id=\"\xC3\xA9\"/>"},
      {"windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><svg><title>\x80</title></svg>",
       "<svg><title>\xE2\x82\xAC</title></svg>"},
      {"UTF-16 with a byte order mark", utf16, "<svg><title>\xC3\xA9</title></svg>"},
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF<svg><title>\xC3\xA9</title></svg>",
       "<svg><title>\xC3\xA9</title></svg>"},
      // Text that is UTF-8 already is not converted again, whatever it declares.
      {"UTF-8 under a Latin-1 declaration", "<?xml version='1.0' encoding='ISO-8859-1'?><svg><title>caf\xC3\xA9</title></svg>",
       "<svg><title>caf\xC3\xA9</title></svg>"},
  };
  for (const Case& c : cases) EXPECT_EQ(saved(c.file), c.exported) << c.what;
}

TEST_F(SVGFidelityTest, TextThatCannotBeReadIsRefusedWithAMessage) {
  struct Case {
    std::string file;
    ParseError error;
  };
  // E9 followed by < is not UTF-8, so the unknown encoding is really needed there. In Shift_JIS 81
  // opens a two-byte character and < cannot close it. The string with a NUL passes its length of
  // 15, because without it the string would end at the NUL.
  const std::vector<Case> cases = {
      {"<?xml version='1.0' encoding='x-nonexistent'?><svg>\xE9</svg>", ParseError::ERR_UNSUPPORTED_ENCODING},
      {"<?xml version='1.0' encoding='Shift_JIS'?><svg>\x81</svg>", ParseError::ERR_INVALID_TEXT},
      {"<svg>\xFF</svg>", ParseError::ERR_INVALID_TEXT},
      {std::string("<svg id='a\0b'/>", 15), ParseError::ERR_INVALID_TEXT},
      {"<svg><text>\x08</text></svg>", ParseError::ERR_INVALID_TEXT},
      {"<svg></svg>\ntyped after the end", ParseError::ERR_CONTENT_AFTER_ROOT},
  };
  for (const Case& c : cases) {
    ParseResult r = SVGParser::text_to_root(c.file);
    EXPECT_EQ(r.error, c.error) << c.file;
    // An error comes without a tree, so no caller can take a half-read document for the whole one.
    EXPECT_FALSE(r.svg);
    EXPECT_FALSE(SVGParser::get_error_string(r.error).empty());
  }
}

TEST_F(SVGFidelityTest, ReferencesInAttributeValuesAreDecodedBeforeTheKindReadsThem) {
  auto root = read(
      "<svg><path d=\"M&#x20;10&#x20;10&#x20;L&#x20;190&#x20;190\"/>"
      "<rect fill=\"&#x72;ed\" x=\"1&#48;mm\" id=\"R&amp;D\" data-x=\"&lt;b&gt; &#169;\" stroke-linecap=\"&#114;ound\"/></svg>");
  ASSERT_TRUE(root);
  auto path = node_cast<Element>(root->get_child(0));
  // The cast is unchecked and relies on d of a path being held as path data.
  auto d = std::static_pointer_cast<AttributePathdata>(path->get_attribute("d"));
  // Decoded, the value is M 10 10 L 190 190, one move and one line. The export leaves out the L
  // because coordinates that follow a move are lines already.
  EXPECT_EQ(d->get_command_count(), 2);
  EXPECT_EQ(SVGParser::root_to_export_text(*root),
            "<svg><path d=\"M10 10 190 190\"/>"
            // A value the kind would change keeps its text as written; plain values too.
            "<rect fill=\"red\" x=\"1&#48;mm\" id=\"R&amp;D\" data-x=\"&lt;b&gt; &#169;\" stroke-linecap=\"round\"/></svg>");
}

// &D; and &T; look like references but name no entity, so their ampersands are escaped. In the
// text node &amp; and &#x41; are valid references and stay as they are; escaping them again would
// change what the text says.
TEST_F(SVGFidelityTest, AmpersandsTypedByTheUserAreEscaped) {
  auto root = ElementRoot::create();
  auto rect = DB::element("rect");
  // An index of -1 appends: the rect is inserted first and is also written first.
  root->insert_child(-1, rect);
  rect->set_attribute("id", "R&D;1");
  rect->set_attribute("class", "AT&T; x");
  auto text = DB::element("text");
  root->insert_child(-1, text);
  text->insert_child(-1, std::make_shared<BasicXNode>(NodeType::TEXT, "Q&A; &amp; &#x41;"));
  const std::string exported = SVGParser::root_to_export_text(*root);
  EXPECT_EQ(exported, "<svg><rect id=\"R&amp;D;1\" class=\"AT&amp;T; x\"/><text>Q&amp;A; &amp; &#x41;</text></svg>");
  auto again = read(exported);
  ASSERT_TRUE(again);
  EXPECT_EQ(SVGParser::root_to_export_text(*again), exported);
}

// Long plain values are skipped over in blocks: a character that needs a change is found at
// every place in such a value.
TEST_F(SVGFidelityTest, EveryPlaceInALongValueIsEscaped) {
  struct Case {
    // The sample may be longer than one character, as an ampersand is escaped before a blank but
    // stays when it opens a reference such as &amp;.
    std::string character, written;
    // The quote expected around the value: a double quote inside it is not escaped but makes the
    // writer use single quotes.
    char quote;
  };
  const Case cases[] = {
      {"<", "&lt;", '"'},   {"& ", "&amp; ", '"'}, {"&amp;", "&amp;", '"'},         {"\"", "\"", '\''},
      {">", ">", '"'},      {"\t", "\t", '"'},     {"\x01", "\xEF\xBF\xBD", '"'}, {"\xFF", "\xEF\xBF\xBD", '"'},
      {"\xC3\xA9", "\xC3\xA9", '"'},
  };
  for (const Case& c : cases) {
    for (std::size_t at = 0; at < 20; ++at) {
      // The plain characters always number 23, so only the place of the sample changes, from 0 to
      // 19, with at least 4 characters after it.
      const std::string before(at, 'a'), after(23 - at, 'b');
      auto root = ElementRoot::create();
      auto rect = DB::element("rect");
      root->insert_child(-1, rect);
      rect->set_attribute("class", before + c.character + after);
      const std::string q(1, c.quote);
      EXPECT_EQ(SVGParser::root_to_export_text(*root), "<svg><rect class=" + q + before + c.written + after + q + "/></svg>")
          << "at " << at;
    }
  }
}

TEST_F(SVGFidelityTest, EntitiesHoldingMarkupBecomeElements) {
  // The entities nest: two holds shape, and shape takes its height from h, so the expansion has to
  // go on inside replaced text and inside its attribute values.
  const std::string dt =
      "<!DOCTYPE svg [<!ENTITY h \"20\"><!ENTITY shape \"<rect width='10' height='&h;'/>\">"
      "<!ENTITY two \"&shape;<circle r='&h;'/>\">]>\n";
  EXPECT_EQ(saved(dt + "<svg>&shape;<g>&two;</g><text>a&shape;b</text></svg>"),
            "<svg><rect width=\"10\" height=\"20\"/><g><rect width=\"10\" height=\"20\"/><circle r=\"20\"/></g>"
            "<text>a<rect width=\"10\" height=\"20\"/>b</text></svg>");
  // Markup cannot stand in an attribute value: the reference stays, escaped as text.
  EXPECT_EQ(saved(dt + "<svg data-x=\"&shape;\"/>"), "<svg data-x=\"&amp;shape;\"/>");
  // Entities that multiply stop at the budget and stay as written.
  std::string bomb = "<!DOCTYPE svg [<!ENTITY e0 \"<g/><g/><g/><g/><g/><g/><g/><g/><g/><g/>\">";
  // Each level holds ten references to the one before and e0 holds ten elements, so e8 stands for
  // 10 to the power of 9 elements from a text of little more than 500 bytes.
  for (int i = 1; i <= 8; ++i) {
    bomb += "<!ENTITY e" + std::to_string(i) + " \"";
    for (int k = 0; k < 10; ++k) bomb += "&e" + std::to_string(i - 1) + ";";
    bomb += "\">";
  }
  bomb += "]><svg>&e8;</svg>";
  ParseResult r = SVGParser::text_to_root(bomb);
  // The tree is dereferenced next, so an error has to end the test here.
  ASSERT_EQ(r.error, ParseError::OK);
  // The bound is eight times the input plus 4 MiB; full expansion would take about 4 GB.
  EXPECT_LE(SVGParser::root_to_export_text(*r.svg).size(), 8 * bomb.size() + (4u << 20));
}

TEST_F(SVGFidelityTest, NumbersWritingWouldLoseAreKeptAsWritten) {
  // Far beyond the range of a double, and long enough that a fixed-size buffer could not hold it.
  const std::string huge = "1" + std::string(5'000'000, '0');
  struct Case {
    std::string file;
    std::string exported;
  };
  // 1e309 overflows a double and 1e-400 underflows to zero, so writing the parsed number would
  // change the value. 0e-400 really is zero and may become 0, and 0.000001 survives as 1e-6 where
  // 1e-7 does not. The path is kept whole, with the L that a rewritten path would drop.
  const std::vector<Case> cases = {
      {"<svg viewBox=\"0 0 1e-7 1e-7\"/>", "<svg viewBox=\"0 0 1e-7 1e-7\"/>"},
      {"<svg><rect x=\"1e-7\" y=\"0.0000001\" transform=\"scale(1e-7)\"/></svg>",
       "<svg><rect x=\"1e-7\" y=\"0.0000001\" transform=\"scale(1e-7)\"/></svg>"},
      {"<svg><path d=\"M0 0L1e-9 1\"/></svg>", "<svg><path d=\"M0 0L1e-9 1\"/></svg>"},
      {"<svg><rect x=\"1e309\" y=\"-1e400\" width=\"1e-400\"/></svg>",
       "<svg><rect x=\"1e309\" y=\"-1e400\" width=\"1e-400\"/></svg>"},
      {"<svg width=\"" + huge + "\"/>", "<svg width=\"" + huge + "\"/>"},
      // Numbers that survive writing take the written form as before.
      {"<svg><rect x=\"0.50\" y=\"0e-400\" width=\"0.000001\"/></svg>", "<svg><rect x=\".5\" y=\"0\" width=\"1e-6\"/></svg>"},
  };
  // The message is cut to 80 characters because one of the files is five million long.
  for (const Case& c : cases) EXPECT_EQ(saved(c.file), c.exported) << c.file.substr(0, 80);
}

TEST_F(SVGFidelityTest, NonFiniteNumbersSetThroughTheModelAreRefused) {
  LogCapture log;
  auto root = read("<svg><rect x=\"5\"/><polygon points=\"1 2 3 4 5 6\"/><path d=\"M1 2L3 4\"/></svg>");
  ASSERT_TRUE(root);
  const std::string before = SVGParser::root_to_export_text(*root);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  auto rect = node_cast<Element>(root->get_child(0));
  rect->set_attribute("x", nan);
  rect->set_attribute("x", -inf);
  auto points = std::static_pointer_cast<AttributeList>(node_cast<Element>(root->get_child(1))->get_attribute("points"));
  // One bad number refuses the whole list; the three finite ones are not taken over either.
  points->set_list({1, nan, 3, 4});
  points->set_list_element(0, inf);
  points->insert_element(2, nan);
  auto d = std::static_pointer_cast<AttributePathdata>(node_cast<Element>(root->get_child(2))->get_attribute("d"));
  // The commands are edited in a copy, so the NaN reaches the attribute only through set_commands,
  // which has to refuse it.
  std::vector<PathCommand> commands = d->get_commands();
  commands[1].x = nan;
  d->set_commands(commands);
  EXPECT_EQ(SVGParser::root_to_export_text(*root), before);
  EXPECT_DOUBLE_EQ(rect->get_attribute_num("x"), 5);
  // One message for each refused call: two on x, three on points and one on d.
  EXPECT_EQ(log.count(), 6);
}

// 0.8 rounds to 1, 127.5 to 128 and 14.2 to 14, which is 01, 80 and 0e in hex; cutting off the
// fractions would give 00, 7f and 0e.
TEST_F(SVGFidelityTest, FractionalRgbChannelsRoundToNearest) {
  EXPECT_EQ(saved("<svg><rect fill=\"rgb(0.8, 127.5, 14.2)\"/></svg>"), "<svg><rect fill=\"#01800e\"/></svg>");
}

TEST_F(SVGFidelityTest, PrefixBoundToTheSVGNamespaceNamesSVGElements) {
  auto root = read(
      "<?xml version='1.0'?><svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\" xmlns:x=\"http://example.com/x\" width=\"10\">"
      "<svg:rect width=\"5\" height=\"5\"/><svg:g><svg:circle r=\"1\"/></svg:g><x:data svg:a=\"1\"/></svg:svg>");
  ASSERT_TRUE(root);
  // The prefixed name must give the same element type as a plain rect, not an unknown element.
  EXPECT_TRUE(node_cast<ElementRect>(root->get_child(0)));
  // Elements lose the prefix and the root gains a default namespace in its place. The declaration
  // of the prefix has to stay, because the attribute svg:a still uses it.
  EXPECT_EQ(SVGParser::root_to_export_text(*root),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:svg=\"http://www.w3.org/2000/svg\" "
            "xmlns:x=\"http://example.com/x\" width=\"10\"><rect width=\"5\" height=\"5\"/><g><circle r=\"1\"/></g>"
            "<x:data svg:a=\"1\"/></svg>");
  // A mismatched end tag is still a nesting error.
  EXPECT_EQ(SVGParser::text_to_root("<s:svg xmlns:s='http://www.w3.org/2000/svg'><s:g></g></s:svg>").error,
            ParseError::ERR_IMPROPER_NESTING);
  // The check for an empty root must see through the prefix too, and a line break alone does not
  // count as content.
  EXPECT_TRUE(SVGParser::text_check_is_root_empty("<s:svg xmlns:s='http://www.w3.org/2000/svg'>\n</s:svg>"));
}

// The same x and fill stand on a text and on a rect: the rect writes 1.5 and red, while the text
// keeps 1.50 and #FF0000.
TEST_F(SVGFidelityTest, ElementsOutsideTheCatalogueKeepTheirValuesAsWritten) {
  EXPECT_EQ(saved("<svg><filter><feComponentTransfer><feFuncB type=\"table\" offset=\"0.5px\" tableValues=\"0 1\"/>"
                  "</feComponentTransfer></filter><text x=\"1.50\" fill=\"#FF0000\">t</text>"
                  "<rect x=\"1.50\" fill=\"#FF0000\"/></svg>"),
            "<svg><filter><feComponentTransfer><feFuncB type=\"table\" offset=\"0.5px\" tableValues=\"0 1\"/>"
            "</feComponentTransfer></filter><text x=\"1.50\" fill=\"#FF0000\">t</text>"
            "<rect x=\"1.5\" fill=\"red\"/></svg>");
}

}  // namespace
}  // namespace skivra
