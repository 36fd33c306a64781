/*
 * Checks what CssUsage learns from style text: which element types the selectors name, which
 * properties the declarations set, and whether matching may depend on something it does not track.
 * The first test runs a table of sheets with a new collector per row, so no row sees names left by
 * another. The second splits the text of a style attribute into name and value pairs through a
 * static call, with no collector involved.
 */
#include "model/css_usage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skivra {
namespace {

TEST(CssUsage, ReadsTheNamesAndPropertiesOfRules) {
  struct Case {
    const char* sheet;
    std::vector<const char*> named;
    std::vector<const char*> not_named;
    bool depends_on_anything;
    std::vector<const char*> properties;
  };
  // The row svg|RECT expects rect: a type is found in lower case and without its namespace prefix.
  const Case cases[] = {
      {"rect { fill: red }", {"rect"}, {"circle", "path"}, false, {"fill"}},
      // Classes, ids, comments and strings name no element.
      {"/* circle */ .rect, #path::before { content: \"}ellipse{\" }", {}, {"rect", "path", "circle", "ellipse"},
       false, {"content"}},
      {"g > path, :not(circle) + *{stroke:red;stroke-width:2}", {"g", "path", "circle"}, {"rect"}, false,
       {"stroke", "stroke-width"}},
      {"@media screen and (min-width: 10px) { ellipse { rx: 4px } } line{}", {"ellipse", "line"}, {"min-width"},
       false, {"rx"}},
      {"svg|RECT{}", {"rect"}, {}, false, {}},
      {"@font-face { font-family: x } @import url(a.css);", {}, {"font-face", "url"}, false, {"font-family"}},
      {"g { &>rect { fill: red } }", {"g", "rect"}, {}, true, {"fill"}},
      // Matching that a change of attributes or names can affect in ways not tracked.
      {"a[href] {}", {"a"}, {}, true, {}},
      {"circle:nth-of-type(2n) {}", {"circle"}, {}, true, {}},
      {"r\\65 ct {}", {}, {}, true, {}},
      {"g &gt; rect {}", {"rect"}, {}, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    CssUsage css;
    css.add_style_sheet(c.sheet);
    for (const char* tag : c.named) EXPECT_TRUE(css.names_type(tag)) << tag;
    for (const char* tag : c.not_named) EXPECT_FALSE(css.names_type(tag)) << tag;
    EXPECT_EQ(css.depends_on_anything(), c.depends_on_anything);
    for (const char* p : c.properties) EXPECT_TRUE(css.sets_property(p)) << p;
    EXPECT_FALSE(css.sets_property("rect"));
  }
}

TEST(CssUsage, DeclarationsOfAStyleAttribute) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // A semicolon inside parentheses does not end a value, so url(a;b) stays whole. Names become
  // lower case, and a piece with no colon, or with only a comment before it, gives no pair.
  EXPECT_EQ(CssUsage::declarations(" stroke-dasharray: 1 2 ; FILL:red;; bad; /*x:y*/ :v; f: url(a;b)"),
            (Pairs{{"stroke-dasharray", "1 2"}, {"fill", "red"}, {"f", "url(a;b)"}}));
  EXPECT_TRUE(CssUsage::declarations("").empty());
}

}  // namespace
}  // namespace skivra
