// Splicing an element's start tag into an editor text written with its ranges must give the
// text a whole write gives, byte for byte, and say where it edited in UTF-8 and UTF-16.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/element.h"
#include "model/element_root.h"
#include "model/formatter.h"
#include "model/start_tag_ranges.h"
#include "model/svg_parser.h"

namespace skivra {
namespace {

// Comments and text nodes take a place in an XID as elements do: in the first group the rect is
// {0, 0}, the comment {0, 1} and the circle {0, 2}. The é and the 😀 stand before later tags, so
// byte and UTF-16 offsets drift apart on the way down.
const std::string DOC =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
    "<g id=\"a\"><rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/><!--caf\xC3\xA9--><circle r=\"3\"/></g>"
    "<text x=\"1\">Hi \xF0\x9F\x98\x80 <tspan dx=\"2\">there</tspan></text>"
    "<g xml:space=\"preserve\"><rect/><rect width=\"1\"/></g>"
    "</svg>";

// A document read, written with its ranges, and edited attribute by attribute.
class Spliced {
public:
  // A document that does not parse leaves root null and text empty. The methods edit and full
  // dereference root without a check, so they need a document that was read.
  explicit Spliced(const std::string& doc) : root(SVGParser::text_to_root(doc).svg) {
    if (root) text = SVGParser::root_to_editor_text(*root, ranges);
  }
  // Sets the attribute and splices the element's start tag; false when it falls back.
  bool edit(const XID& xid, const std::string& name, const std::string& value) {
    auto e = root->get_element(xid);
    if (!e) return false;
    // The model changes before the splice is tried, so after a refusal root holds the new value
    // while text still holds the old one.
    e->set_attribute(name, value);
    const std::string before = text;
    if (!SVGParser::splice_editor_start_tag(text, ranges, *e, splice)) {
      EXPECT_EQ(text, before) << "a refused splice changes nothing";
      return false;
    }
    // The splice describes the edit made, in both counts.
    std::string redone = before;
    // Start and removed count from the old text, so replaying the edit on it must give the new
    // text, and the UTF-16 counts are measured on the old text as well.
    redone.replace(splice.start, splice.removed, splice.inserted);
    EXPECT_EQ(redone, text);
    EXPECT_EQ(splice.utf16_start, utf16_length(std::string_view(before).substr(0, splice.start)));
    EXPECT_EQ(splice.utf16_removed, utf16_length(std::string_view(before).substr(splice.start, splice.removed)));
    return true;
  }
  // Writes the tree without ranges, so the result does not depend on the splices it is compared
  // with.
  std::string full() const { return SVGParser::root_to_editor_text(*root); }

  std::shared_ptr<ElementRoot> root;
  // Goes with text: both pass from one edit to the next. Changing x from 1 to 12345.5 adds 6
  // bytes, so each later tag then starts 6 bytes further on.
  StartTagRanges ranges;
  std::string text;
  // Describes the latest edit; the tests read it only after edit returned true.
  TextSplice splice;
};

// Sequences of one to three bytes are one unit each and a sequence of four is a surrogate pair: a,
// 😀 and é take 1 + 2 + 1 = 4 units for 7 bytes.
TEST(Utf16Length, CountsUnitsOfEachCharacterLength) {
  struct Case {
    std::string utf8;
    std::size_t units;
  };
  const std::vector<Case> cases = {
      {"", 0}, {"abc", 3}, {"caf\xC3\xA9", 4}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x98\x80", 2}, {"a\xF0\x9F\x98\x80\xC3\xA9", 4},
  };
  for (const Case& c : cases) EXPECT_EQ(utf16_length(c.utf8), c.units) << c.utf8;
}

TEST(StartTagSplice, OneChangedElementIsSplicedOrFallsBack) {
  struct Case {
    const char* what;
    XID xid;
    std::string name;
    std::string value;
    bool spliced;
  };
  // Turning xml:space on or off for a group changes the layout of its content, which lies outside
  // the start tag, so those two fall back. The tspan can take the attribute because white space
  // inside text is kept anyway.
  const std::vector<Case> cases = {
      {"the root", {}, "width", "200", true},
      {"a value that grows", {0, 0}, "x", "12345.5", true},
      {"a value that shrinks", {0, 0}, "width", "", true},
      {"a new attribute after a comment", {0, 2}, "fill", "red", true},
      {"quotes and markup in the value", {0}, "data-q", "a\"b'c<&d", true},
      {"characters beyond ASCII", {0}, "data-n", "\xC3\xA9\xF0\x9F\x98\x80", true},
      {"inside text content", {1, 1}, "dx", "30", true},
      {"white space kept inside text content", {1, 1}, "xml:space", "preserve", true},
      {"the last element", {2, 1}, "width", "777", true},
      {"kept white space turned on", {0}, "xml:space", "preserve", false},
      {"kept white space turned off", {2}, "xml:space", "default", false},
  };
  for (const auto preset : {Formatter::PRETTY, Formatter::COMPACT}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (preset == Formatter::PRETTY ? " (pretty)" : " (compact)"));
      ScopedFormatters formatters;
      // The preset has to be set before Spliced is built, since its constructor already writes the
      // text.
      formatters.editor.set_preset(preset);
      Spliced doc(DOC);
      ASSERT_TRUE(doc.root);
      EXPECT_EQ(doc.edit(c.xid, c.name, c.value), c.spliced);
      // After a fallback text is out of date, so only a spliced text can equal the whole write.
      if (c.spliced) {
        EXPECT_EQ(doc.text, doc.full());
      }
    }
  }
}

TEST(StartTagSplice, OnlyTheDifferenceIsReplaced) {
  ScopedFormatters formatters;
  Spliced doc(DOC);
  const std::size_t rect_at = doc.text.find("<rect x=\"1\"");
  ASSERT_TRUE(doc.edit({0, 0}, "x", "9"));
  // The value begins 9 bytes into the tag, after <rect x=" with its opening quote.
  EXPECT_EQ(doc.splice.start, rect_at + 9);
  EXPECT_EQ(doc.splice.removed, 1u);
  EXPECT_EQ(doc.splice.inserted, "9");
  // The same value again is an empty edit.
  ASSERT_TRUE(doc.edit({0, 0}, "x", "9"));
  EXPECT_EQ(doc.splice.removed, 0u);
  EXPECT_TRUE(doc.splice.inserted.empty());
}

TEST(StartTagSplice, NeverSplitsACharacter) {
  ScopedFormatters formatters;
  // "é" (C3 A9) and "è" (C3 A8) share their first byte; "😀" and "😁" their first three.
  Spliced doc("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect data-a=\"x\xC3\xA9y\" data-b=\"\xF0\x9F\x98\x80\"/></svg>");
  // Comparing bytes alone would replace just A9 by A8 and leave an edit that starts inside a
  // character; the whole two bytes are expected, which are one UTF-16 unit.
  ASSERT_TRUE(doc.edit({0}, "data-a", "x\xC3\xA8y"));
  EXPECT_EQ(doc.splice.inserted, "\xC3\xA8");
  EXPECT_EQ(doc.splice.utf16_removed, 1u);
  ASSERT_TRUE(doc.edit({0}, "data-b", "\xF0\x9F\x98\x81"));
  EXPECT_EQ(doc.splice.inserted, "\xF0\x9F\x98\x81");
  EXPECT_EQ(doc.splice.utf16_removed, 2u);
  EXPECT_EQ(doc.text, doc.full());
}

// Many edits in any order over every element: the lazily shifted ranges stay exact.
TEST(StartTagSplice, ManyEditsInAnyOrderMatchAWholeWrite) {
  ScopedFormatters formatters;
  std::string doc = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
  for (int i = 0; i < 40; ++i) {
    doc += "<g id=\"g" + std::to_string(i) + "\"><rect x=\"" + std::to_string(i) + "\"/>";
    // Every third group gets a text with a 😀 and a tspan, the others a comment, so the offsets in
    // bytes and in UTF-16 part by different amounts.
    doc += i % 3 ? "<!-- \xC3\xA9 -->" : "<text>\xF0\x9F\x98\x80<tspan/></text>";
    doc += "</g>";
  }
  doc += "</svg>";
  Spliced spliced(doc);
  ASSERT_TRUE(spliced.root);
  std::vector<XID> xids;
  // XIDs can be gathered once because setting attributes does not move any node.
  for (const auto& e : spliced.root->get_all_element_descendants()) xids.push_back(e->xid);
  xids.push_back({});
  // The standard fixes the sequence of mt19937 for a given seed, so a failing round can be
  // repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    const XID& xid = xids[random() % xids.size()];
    // Lengths run from 0 to 11, so tags both grow and shrink; in even rounds each byte E2 becomes
    // three bytes when written.
    const std::string value(random() % 12, round % 2 ? 'w' : '\xE2');  // lone lead bytes are written as U+FFFD
    ASSERT_TRUE(spliced.edit(xid, "data-v", value)) << round;
    ASSERT_EQ(spliced.text, spliced.full()) << round;
  }
}

TEST(StartTagSplice, RangesOfAnotherTextAreRefused) {
  ScopedFormatters formatters;
  Spliced doc(DOC);
  // One byte more than the ranges were written for is enough for a refusal.
  doc.text += " ";
  EXPECT_FALSE(doc.edit({0}, "id", "b"));
  Spliced other(DOC);
  other.text = SVGParser::root_to_editor_text(*SVGParser::text_to_root(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><circle r=\"10\"/></svg>").svg);
  // With the length made equal, only the content can tell the texts apart. The root tags are the
  // same, so the first child starts at the same byte, but a circle stands there instead of the g.
  other.text.resize(other.ranges.text_size(), ' ');
  EXPECT_FALSE(other.edit({0}, "id", "b"));
  StartTagRanges none;
  std::string text = doc.text;
  TextSplice splice;
  EXPECT_FALSE(SVGParser::splice_editor_start_tag(text, none, *doc.root, splice));
}

TEST(StartTagRanges, FindsElementsByXidAndNothingElse) {
  ScopedFormatters formatters;
  Spliced doc(DOC);
  struct Case {
    XID xid;
    bool found;
  };
  // Only elements have a range: {0, 1} is a comment, {1, 0} and {1, 1, 0} are text, and {0, 3},
  // {2, 2}, {3} and {-1} lie outside the children.
  const std::vector<Case> cases = {{{}, true},     {{0}, true},      {{0, 1}, false}, {{0, 2}, true}, {{0, 3}, false},
                                   {{1, 0}, false}, {{1, 1}, true},  {{1, 1, 0}, false}, {{3}, false}, {{-1}, false},
                                   {{2, 1}, true}, {{2, 2}, false}};
  for (const Case& c : cases) {
    const std::size_t index = doc.ranges.find(c.xid);
    EXPECT_EQ(index != StartTagRanges::npos, c.found) << ::testing::PrintToString(c.xid);
    if (index == StartTagRanges::npos) continue;
    const auto range = doc.ranges.range(index);
    const std::string tag = "<" + doc.root->get_element(c.xid)->name();
    EXPECT_EQ(doc.text.substr(range.begin, tag.size()), tag);
  }
}

}  // namespace
}  // namespace skivra
