/*
 * Checks the pull reader for XML and the scan for characters XML does not allow. Most reader tests
 * turn a whole input into one line per node and compare that with an expected string, so the
 * order, kind and content of nodes are checked together. A read step returns false both at the end
 * of the input and on malformed input, and only is_malformed tells the two apart. Other tests look
 * at offsets, attribute details, every prefix of a document and very deep nesting. The reader does
 * not demand that elements be closed: "<a>tail" ends without an error.
 */
#include "model/xml_reader.h"
#include "model/xml_chars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace skivra {
namespace {

using Kind = XMLReader::NodeKind;

// One line per node: S(tag a=v ...) with "/" when self-closing, E(tag), T(text), C(comment),
// D(cdata), O(other markup); "!" when a read step failed on malformed input.
// The input is copied into a buffer of its exact size so that a read past it is caught by the
// address sanitizer.
std::string dump(std::string_view text) {
  // The buffer has no terminating null, so the reader must rely on the view's length. An empty
  // text still gets one byte, which keeps the allocation from having zero size.
  auto bytes = std::make_unique<char[]>(std::max<std::size_t>(text.size(), 1));
  std::copy_n(text.data(), text.size(), bytes.get());
  const std::string_view input(bytes.get(), text.size());
  XMLReader reader(input);
  std::string out;
  while (reader.read()) {
    switch (reader.kind()) {
      case Kind::ELEMENT_START:
        out += "S(" + std::string(reader.name());
        for (const auto& a : reader.attributes()) {
          out += " " + std::string(a.name) + "=" + std::string(a.value);
        }
        out += reader.is_self_closing() ? ")/" : ")";
        break;
      case Kind::ELEMENT_END: out += "E(" + std::string(reader.name()) + ")"; break;
      case Kind::TEXT: out += "T(" + std::string(reader.text()) + ")"; break;
      case Kind::COMMENT: out += "C(" + std::string(reader.text()) + ")"; break;
      case Kind::CDATA: out += "D(" + std::string(reader.text()) + ")"; break;
      case Kind::OTHER: out += "O(" + std::string(reader.text()) + ")"; break;
      // A successful step should not leave this kind; the mark makes the comparison fail if it
      // does.
      case Kind::NONE: out += "?"; break;
    }
    out += "\n";
  }
  // Nodes read before the failure stay in the output, so a case also shows how far the reader got.
  if (reader.is_malformed()) out += "!";
  return out;
}

struct Case {
  const char* input;
  const char* expected;
};

TEST(XMLReader, ReadsNodes) {
  // Whitespace is reported as it stands, even the line break between a declaration and the root
  // element. A self-closing tag gives one start node and no end node.
  const std::vector<Case> cases = {
      {"", ""},
      {"<svg></svg>", "S(svg)\nE(svg)\n"},
      {"<svg/>", "S(svg)/\n"},
      {"<svg />", "S(svg)/\n"},
      {"<svg\n\twidth = '4' height=\"5\"\n/>", "S(svg width=4 height=5)/\n"},
      {"<a b=\"\"></a >", "S(a b=)\nE(a)\n"},
      // The tag's end is found past quoted values.
      {"<path d=\"M0 0\" data-x=\"a>b\"/>", "S(path d=M0 0 data-x=a>b)/\n"},
      {"<path data-x='a/>b'></path>", "S(path data-x=a/>b)\nE(path)\n"},
      // Quotes of the other kind are part of the value.
      {"<a t='say \"hi\"' u=\"it's\"/>", "S(a t=say \"hi\" u=it's)/\n"},
      // References are kept as written.
      {"<a t=\"&amp;&#x3C;&lt;&foo;\">x &amp; y&#160;</a>", "S(a t=&amp;&#x3C;&lt;&foo;)\nT(x &amp; y&#160;)\nE(a)\n"},
      {"<xlink:a xlink:href=\"#p\"/>", "S(xlink:a xlink:href=#p)/\n"},
      {"<g>  \n text \n</g>", "S(g)\nT(  \n text \n)\nE(g)\n"},
      {"<!-- a -- b --><g/>", "C( a -- b )\nS(g)/\n"},
      {"<!---->", "C()\n"},
      {"<![CDATA[ <x> & ]] ]]>", "D( <x> & ]] )\n"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg/>",
       "O(<?xml version=\"1.0\" encoding=\"UTF-8\"?>)\nT(\n)\nS(svg)/\n"},
      {"<?pi?>", "O(<?pi?>)\n"},
      {"<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">",
       "O(<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">)\n"},
      {"<!DOCTYPE svg [\n<!ENTITY ns \"a>]b\">\n<!-- ] > -->\n<?p ]>?>\n%pe;\n] ><svg/>",
       "O(<!DOCTYPE svg [\n<!ENTITY ns \"a>]b\">\n<!-- ] > -->\n<?p ]>?>\n%pe;\n] >)\nS(svg)/\n"},
      {"text only", "T(text only)\n"},
      {"<a>tail", "S(a)\nT(tail)\n"},
      {"<a>></a>", "S(a)\nT(>)\nE(a)\n"},
      // Bytes of non-ASCII characters are accepted in names and text.
      {"<\xC3\xA9l \xC3\xA9=\"\xE2\x80\x99\"/>", "S(\xC3\xA9l \xC3\xA9=\xE2\x80\x99)/\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dump(c.input), c.expected) << "input: " << c.input;
  }
}

TEST(XMLReader, MalformedInputFailsTheStep) {
  const std::vector<Case> cases = {
      {"<", "!"},
      {"<svg", "!"},
      {"<svg width=\"4\"", "!"},
      {"<svg width=\"4", "!"},
      {"<svg width=4/>", "!"},
      {"<svg width/>", "!"},
      {"<svg width=\"1\"height=\"2\"/>", "!"},
      {"<svg width=\"1\" width=\"2\"/>", "!"},
      {"<svg / >", "!"},
      {"< svg/>", "!"},
      {"<1a/>", "!"},
      {"<a></ a>", "S(a)\n!"},
      {"<a></a b>", "S(a)\n!"},
      {"<a></a", "S(a)\n!"},
      {"<a><!-- x", "S(a)\n!"},
      {"<a><!-- x --", "S(a)\n!"},
      {"<a><![CDATA[ x ]]", "S(a)\n!"},
      {"<a><![CDAT[x]]>", "S(a)\n!"},
      {"<!ELEMENT a ANY>", "!"},
      {"<!doctype svg>", "!"},
      {"<!DOCTYPE>", "!"},
      {"<!DOCTYPE svg [ <!ENTITY a \"x\"> ", "!"},
      {"<!DOCTYPE svg [ ] \"x\">", "!"},
      {"<!DOCTYPE svg <a>>", "!"},
      {"<?xml version=\"1.0\"", "!"},
      {"<?" "?>", "!"},
      {"<?xml-x?>", "O(<?xml-x?>)\n"},
      {"<?a=b?>", "!"},
      // After a failure nothing more is read.
      {"<a b=></a><c/>", "!"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dump(c.input), c.expected) << "input: " << c.input;
  }
}

TEST(XMLReader, DuplicateCheckCoversManyAttributes) {
  std::string many = "<a";
  for (int i = 0; i < 40; ++i) many += " n" + std::to_string(i) + "=\"1\"";
  // The copy is taken before the tag is closed. Its 41st attribute repeats the name n7 with
  // another value, so the name alone must decide.
  std::string dup = many + " n7=\"2\"/>";
  many += "/>";
  XMLReader ok(many);
  ASSERT_TRUE(ok.read());
  EXPECT_EQ(ok.attributes().size(), 40u);
  XMLReader bad(dup);
  EXPECT_FALSE(bad.read());
  EXPECT_TRUE(bad.is_malformed());
}

TEST(XMLReader, ReportsOffsetsAndEnd) {
  const std::string_view input = "<?x?><a b='1'>hi<!--c--></a>";
  XMLReader reader(input);
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  while (reader.read()) spans.emplace_back(reader.offset(), reader.end_offset());
  // Spans are half-open and touch: "<?x?>" covers 0 to 5, and the nine characters of the start tag
  // cover 5 to 14. Together they account for all 28 characters.
  const std::vector<std::pair<std::size_t, std::size_t>> expected = {
      {0, 5}, {5, 14}, {14, 16}, {16, 24}, {24, 28}};
  EXPECT_EQ(spans, expected);
  EXPECT_FALSE(reader.is_malformed());
  EXPECT_TRUE(reader.is_at_end());
  // Reading again at the end keeps returning false.
  EXPECT_FALSE(reader.read());
}

TEST(XMLReader, EveryPrefixEndsCleanlyOrFails) {
  const std::string doc =
      "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY e 'v'>]><svg a='1' b=\"x>y\"><!--c-->"
      "<![CDATA[d]]>text</svg>";
  // A prefix is well-formed when it ends at a node's end or inside a text.
  std::vector<bool> clean(doc.size() + 1, false);
  clean[0] = true;
  XMLReader full(doc);
  while (full.read()) {
    // A text can be cut after any of its characters, so each length from one character in is
    // clean. Other nodes are clean only at their very end. The length at which a text begins was
    // already marked as the end of the node before it.
    const std::size_t first = full.kind() == Kind::TEXT ? full.offset() + 1 : full.end_offset();
    for (std::size_t k = first; k <= full.end_offset(); ++k) clean[k] = true;
  }
  for (std::size_t n = 0; n <= doc.size(); ++n) {
    const std::string out = dump(doc.substr(0, n));
    // Each node's line ends with a line break, so a last character of "!" can only be the failure
    // mark.
    EXPECT_EQ(!out.empty() && out.back() == '!', !clean[n]) << doc.substr(0, n);
  }
}

TEST(XMLReader, DeepNestingIsFlat) {
  std::string deep;
  // A reader that called itself for each level would need stack space for 100000 of them.
  const int depth = 100000;
  for (int i = 0; i < depth; ++i) deep += "<g>";
  for (int i = 0; i < depth; ++i) deep += "</g>";
  XMLReader reader(deep);
  int starts = 0;
  int ends = 0;
  while (reader.read()) {
    if (reader.kind() == Kind::ELEMENT_START) ++starts;
    if (reader.kind() == Kind::ELEMENT_END) ++ends;
  }
  EXPECT_FALSE(reader.is_malformed());
  EXPECT_EQ(starts, depth);
  EXPECT_EQ(ends, depth);
}

TEST(XMLReader, KeepsQuoteOfEachValue) {
  XMLReader reader("<a x='1' y=\"2\"/>");
  ASSERT_TRUE(reader.read());
  ASSERT_EQ(reader.attributes().size(), 2u);
  // The quote is kept apart from the value, so the two attributes can be told apart in how they
  // were written.
  EXPECT_EQ(reader.attributes()[0].quote, '\'');
  EXPECT_EQ(reader.attributes()[1].quote, '"');
}

}  // namespace
}  // namespace skivra

namespace skivra {
namespace {

// Printable ASCII is skipped eight bytes at a time: a byte that is not allowed is found at any
// place in a word, and the bytes at the edges of the printable range are allowed.
TEST(XmlChars, FindsTheFirstInvalidByteAtEveryPlace) {
  struct Case {
    char byte;
    bool allowed;
  };
  const Case cases[] = {{'\x01', false}, {'\x1f', false}, {'\x00', false}, {'\xff', false}, {'\x80', false},
                        {'\t', true},    {'\n', true},    {' ', true},     {'\x7f', true},  {'~', true}};
  for (const Case& c : cases) {
    // Forty bytes are five words of eight, so the byte visits each place in a word several times.
    for (std::size_t at = 0; at < 40; ++at) {
      // The string carries its length, so the null byte case is searched like the others and does
      // not end the text early.
      std::string text(40, 'a');
      text[at] = c.byte;
      const std::size_t expected = c.allowed ? std::string_view::npos : at;
      // The cast prints the byte as 0 to 255 even where char is signed.
      EXPECT_EQ(xml_chars::find_invalid_char(text), expected) << int(static_cast<unsigned char>(c.byte)) << " at " << at;
    }
  }
  // The two-byte character starts at index 17, the second byte of the third word. A complete UTF-8
  // sequence is allowed, while the lone 0x80 and 0xff above are not.
  EXPECT_EQ(xml_chars::find_invalid_char(std::string(17, 'a') + "\xC3\xA9" + std::string(9, 'b')), std::string_view::npos);
}

}  // namespace
}  // namespace skivra
