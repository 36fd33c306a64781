/*
 * Checks that entities declared in a document type replace their references, and that the amount
 * of replacement is bounded. Most cases go through a helper that feeds one document type to a
 * fresh expander and expands one text. The budget belongs to the expander object, so a case about
 * spending it across calls has to keep one object alive. The last test runs the same replacement
 * through the SVG parser and back to text.
 */
#include "model/xml_entities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/element_root.h"
#include "model/formatter.h"
#include "model/svg_parser.h"

namespace skivra {
namespace {

std::string expand(std::string_view doctype, std::string_view text, std::size_t budget = 1 << 20) {
  XMLEntities entities(budget);
  entities.add_declarations(doctype);
  std::string storage;
  // The result is copied into a string of its own because both the expander and its storage end
  // with this function.
  return std::string(entities.expand(text, storage));
}

TEST(XMLEntities, ReplacesDeclaredEntitiesOnly) {
  // The brackets in the quoted public identifier must not open the internal subset, and the
  // declaration quoted inside ATTLIST must not count as one. The final "last" entity shows that
  // scanning carries on past all the declarations that are skipped.
  const std::string dt =
      "<!DOCTYPE svg PUBLIC \"-//x [y]\" 'z' [\n"
      "  <!ENTITY ns \"http://www.w3.org/2000/svg\">\n"
      "  <!ENTITY st0 'fill:red;'>\n"
      "  <!ENTITY both \"&st0;&ns;\">\n"
      "  <!ENTITY st0 \"second declaration loses\">\n"
      "  <!ENTITY amp \"no override\">\n"
      "  <!ENTITY % pe \"parameter\">\n"
      "  <!ENTITY ext SYSTEM \"file.txt\">\n"
      "  <!ENTITY markup \"<g/>\">\n"
      "  <!ENTITY self \"&self;\">\n"
      "  <!ATTLIST svg a CDATA \"<!ENTITY fake 'x'>\">\n"
      "  <!-- <!ENTITY commented \"x\"> -->\n"
      "  <!ENTITY last \"L\">\n"
      "]>";
  struct Case {
    const char* text;
    const char* expanded;
  };
  // References that are not replaced come back exactly as written. That covers predefined and
  // numeric ones, parameter and external entities, a value holding markup, and an entity that
  // refers to itself.
  const std::vector<Case> cases = {
      {"plain", "plain"},
      {"&ns;", "http://www.w3.org/2000/svg"},
      {"a&st0;b&st0;", "afill:red;bfill:red;"},
      {"&both;", "fill:red;http://www.w3.org/2000/svg"},
      {"&amp;&lt;&#169;&#x2014;", "&amp;&lt;&#169;&#x2014;"},
      {"&pe; %pe; &ext; &fake; &commented;", "&pe; %pe; &ext; &fake; &commented;"},
      {"&markup;", "&markup;"},
      {"&self;", "&self;"},
      {"&last;", "L"},
      {"& ns; &ns &;", "& ns; &ns &;"},
  };
  for (const Case& c : cases) EXPECT_EQ(expand(dt, c.text), c.expanded) << c.text;
}

TEST(XMLEntities, NoDeclarationsWithoutInternalSubset) {
  EXPECT_EQ(expand("<!DOCTYPE svg PUBLIC \"[<!ENTITY a 'x'>]\" \"u\">", "&a;"), "&a;");
  EXPECT_EQ(expand("<!DOCTYPE svg>", "&a;"), "&a;");
}

TEST(XMLEntities, MultiplyingEntitiesStopAtTheBudget) {
  // Each level holds ten references to the one below: 10^8 copies if nothing stopped it.
  std::string dt = "<!DOCTYPE svg [<!ENTITY e0 \"lol\"><!ENTITY z \"\">";
  for (int i = 1; i <= 8; ++i) {
    dt += "<!ENTITY e" + std::to_string(i) + " \"";
    // The empty entity z adds a reference but no characters, so the expected text of a level is
    // made of "lol" alone.
    for (int k = 0; k < 10; ++k) dt += "&e" + std::to_string(i - 1) + ";&z;";
    dt += "\">";
  }
  dt += "]>";
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += "lol";
  // e2 is 10 * 10 copies of three characters, 300 in all, which fits in 1000.
  EXPECT_EQ(expand(dt, "&e2;", 1000), hundred);
  // e8 would need 300 million characters. The whole reference stays as written instead of being
  // cut off partway.
  EXPECT_EQ(expand(dt, "x&e8;y", 10000), "x&e8;y");
  // The budget is shared: once spent, later references stay as written.
  XMLEntities entities(10);
  entities.add_declarations("<!DOCTYPE svg [<!ENTITY a \"12345\">]>");
  std::string storage;
  EXPECT_EQ(std::string(entities.expand("&a;", storage)), "12345");
  // Two replacements would make ten characters in total, and a budget of ten already does not
  // cover the second.
  EXPECT_EQ(std::string(entities.expand("&a;", storage)), "&a;");
}

TEST(XMLEntities, ReadingReplacesEntitiesOfTheDocumentType) {
  // The expected text depends on the editor formatter, so its preset is fixed before anything is
  // written out.
  ScopedFormatters formatters;
  formatters.editor.set_preset(Formatter::COMPACT);
  formatters.editor.reset_to_default();
  // The namespace itself comes from an entity, so replacement has to reach attribute values too.
  // Inside CDATA the reference is plain text and stays.
  ParseResult r = SVGParser::text_to_root(
      "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY ns 'http://www.w3.org/2000/svg'><!ENTITY t 'Hi &amp; bye'>]>"
      "<svg xmlns='&ns;'><text>&t; &unknown;</text><!--&t;--><![CDATA[&t;]]></svg>");
  ASSERT_EQ(r.error, ParseError::OK);
  EXPECT_EQ(SVGParser::root_to_editor_text(*r.svg),
            // An undeclared entity would leave the saved file malformed: its "&" is escaped.
            "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>Hi &amp; bye &amp;unknown;</text><![CDATA[&t;]]></svg>");
}

}  // namespace
}  // namespace skivra
