// Reading stays linear in the number of attributes of one element and in the number of
// entities a document type declares: the name comparisons made while reading are bounded
// by a constant per attribute or reference.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "model/element.h"
#include "model/element_root.h"
#include "model/formatter.h"
#include "model/name_index.h"
#include "model/svg_parser.h"

namespace skivra {
namespace {

constexpr int ATTRIBUTES = 100000;
constexpr int ENTITIES = 50000;
// A linear search per name costs about n / 2 comparisons each, millions of times this.
constexpr std::uint64_t COMPARISONS_PER_ITEM = 8;

std::string attributes(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  return s;
}

struct Case {
  const char* name;
  int items;
  std::function<std::string()> document;
  // Checks that the document was read in full.
  std::function<void(const ElementRoot&)> check;
};

const Element& first_child(const ElementRoot& root) {
  return static_cast<const Element&>(*root.get_child(0));
}

TEST(ReadingGrowth, NameComparisonsGrowLinearly) {
  ScopedFormatters formatters;
  const std::string last = "a" + std::to_string(ATTRIBUTES - 1);
  const Case cases[] = {
      {"attributes of the root", ATTRIBUTES,
       [] { return "<svg xmlns=\"http://www.w3.org/2000/svg\"" + attributes(ATTRIBUTES) + "/>"; },
       [&](const ElementRoot& root) {
         EXPECT_EQ(root.attributes().size(), static_cast<size_t>(ATTRIBUTES + 1));
         EXPECT_EQ(root.get_attribute_value(last), std::to_string(ATTRIBUTES - 1));
       }},
      {"attributes of a known element", ATTRIBUTES,
       [] { return "<svg xmlns=\"http://www.w3.org/2000/svg\"><g" + attributes(ATTRIBUTES) + "/></svg>"; },
       [&](const ElementRoot& root) {
         EXPECT_EQ(first_child(root).attributes().size(), static_cast<size_t>(ATTRIBUTES));
         EXPECT_EQ(first_child(root).get_attribute_value(last), std::to_string(ATTRIBUTES - 1));
       }},
      {"attributes of an unknown element", ATTRIBUTES,
       [] { return "<svg xmlns=\"http://www.w3.org/2000/svg\"><thing" + attributes(ATTRIBUTES) + "/></svg>"; },
       [&](const ElementRoot& root) {
         EXPECT_EQ(first_child(root).attributes().size(), static_cast<size_t>(ATTRIBUTES));
         EXPECT_EQ(first_child(root).get_attribute_value("a0"), "0");
       }},
      {"entity declarations and references", ENTITIES,
       [] {
         std::string s = "<!DOCTYPE svg [\n";
         for (int i = 0; i < ENTITIES; ++i) s += "<!ENTITY e" + std::to_string(i) + " \"" + std::to_string(i % 10) + "\">\n";
         s += "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><text>";
         for (int i = 0; i < ENTITIES; ++i) s += "&e" + std::to_string(i) + ";";
         return s + "</text></svg>";
       },
       [](const ElementRoot& root) {
         const std::string text = SVGParser::xnode_to_editor_text(first_child(root));
         EXPECT_EQ(text.find('&'), std::string::npos);
         EXPECT_NE(text.find("0123456789"), std::string::npos);
       }},
  };
  for (const Case& c : cases) {
    const std::string document = c.document();
    const std::uint64_t before = NameIndex::comparisons();
    ParseResult r = SVGParser::text_to_root(document);
    const std::uint64_t work = NameIndex::comparisons() - before;
    ASSERT_EQ(r.error, ParseError::OK) << c.name;
    c.check(*r.svg);
    EXPECT_LE(work, COMPARISONS_PER_ITEM * static_cast<std::uint64_t>(c.items)) << c.name;
  }
}

}  // namespace
}  // namespace skivra
