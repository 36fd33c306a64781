// Start tags of an editor text read back into their elements must leave each element as reading
// the whole text would; a tag the element cannot take in place changes no element at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/element.h"
#include "model/element_root.h"
#include "model/svg_parser.h"

namespace skivra {
namespace {

const std::string DOC =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:x=\"http://example.com/x\" width=\"10\" height=\"10\">"
    "<rect x=\"1\" y=\"2\" width=\"3\" fill=\"red\"/><foo bar=\"1&amp;2\"/>"
    "<g xml:space=\"preserve\"><text>a</text></g><path d=\"M0 0L1 1\"/></svg>";

// The document whose element at xid has the start tag `tag` instead, read whole.
std::string read_whole(const std::string& doc, const std::string& old_tag, const std::string& tag) {
  std::string text = doc;
  text.replace(text.find(old_tag), old_tag.size(), tag);
  auto parsed = SVGParser::text_to_root(text);
  return parsed.svg ? SVGParser::root_to_editor_text(parsed.svg) : std::string();
}

TEST(StartTagReread, ATagReadInPlaceGivesTheTreeAWholeReadGives) {
  struct Case {
    XID xid;
    const char* old_tag;
    const char* tag;
  };
  const std::vector<Case> cases = {
      {{0}, "<rect x=\"1\" y=\"2\" width=\"3\" fill=\"red\"", "<rect x=\"1.50\" y=\"2\" width=\"3\" fill=\"#FF0000\""},
      {{0}, "<rect x=\"1\" y=\"2\" width=\"3\" fill=\"red\"", "<rect y=\"2\" fill=\"red\""},
      {{0}, "<rect x=\"1\" y=\"2\" width=\"3\" fill=\"red\"", "<rect x=\"1\" y=\"2\" width=\"3\" fill=\"red\" opacity=\".5\" id=\"r\""},
      {{0}, "<rect x=\"1\" y=\"2\" width=\"3\" fill=\"red\"", "<rect\n x='4'  width=\"3\" fill=\"red\" stroke=\"&#x41;&lt;\""},
      // Attributes in another order, and one gained before the others.
      {{0}, "<rect x=\"1\" y=\"2\" width=\"3\" fill=\"red\"", "<rect y=\"2\" x=\"1\" fill=\"red\" width=\"3\""},
      {{0}, "<rect x=\"1\" y=\"2\" width=\"3\" fill=\"red\"", "<rect id=\"a\" x=\"1\" y=\"2\" width=\"3\" fill=\"red\""},
      {{1}, "<foo bar=\"1&amp;2\"", "<foo bar=\"3&amp;4&quot;\" baz=\"caf\xC3\xA9\""},
      {{3}, "<path d=\"M0 0L1 1\"", "<path d=\"M 0,0 L 1,1 10e-4 2\""},
      {{}, "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:x=\"http://example.com/x\" width=\"10\" height=\"10\"",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:x=\"http://example.com/x\" width=\"20\" viewBox=\"0 0 2 2\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    auto root = SVGParser::text_to_root(DOC).svg;
    ASSERT_TRUE(root);
    auto element = root->get_element(c.xid);
    ASSERT_TRUE(SVGParser::reread_start_tags({{c.tag, element.get()}}));
    EXPECT_EQ(SVGParser::root_to_editor_text(*root), read_whole(DOC, c.old_tag, c.tag));
  }
}

TEST(StartTagReread, ATagTheElementCannotTakeInPlaceChangesNoElement) {
  const std::vector<std::pair<XID, const char*>> refused = {
      {{0}, "<circle x=\"1\" y=\"2\" width=\"3\" fill=\"red\""},     // another element
      {{0}, "<rect x=\"\" y=\"2\" width=\"3\" fill=\"red\""},        // a value a read drops
      {{0}, "<rect x=\"1\" y=\"2\" width=\"3\" fill=\"red"},         // an open quote
      {{0}, "<rect x=\"1\" y=\"2\"><g"},                             // more than a tag
      {{0}, "<rect x=\"1\" /"},                                      // self-closing
      {{0}, "<rect x=\"1\" x=\"2\""},                                // twice the same attribute
      {{0}, "<rect x=\"\xFF\""},                                     // no UTF-8
      {{0}, "<rect x=\"\x01\""},                                     // no XML character
      {{2}, "<g xml:space=\"default\""},                             // how the content reads
      {{2}, "<g"},
      {{0}, "<rect x=\"1\" y=\"2\" width=\"3\" fill=\"red\" xml:space=\"preserve\""},
      {{}, "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:x=\"http://example.com/y\" width=\"10\" height=\"10\""},
      {{}, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\""},
  };
  for (const auto& [xid, tag] : refused) {
    SCOPED_TRACE(tag);
    auto root = SVGParser::text_to_root(DOC).svg;
    ASSERT_TRUE(root);
    const std::string before = SVGParser::root_to_editor_text(*root);
    // A good tag of another element comes first: it must not be read either.
    auto path = root->get_element({3});
    EXPECT_FALSE(SVGParser::reread_start_tags({{"<path d=\"M5 5\"", path.get()}, {tag, root->get_element(xid).get()}}));
    EXPECT_EQ(SVGParser::root_to_editor_text(*root), before);
  }
}

}  // namespace
}  // namespace skivra
