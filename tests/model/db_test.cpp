/*
 * Pins the catalogue that DB answers from: the kind, keywords, range and percentage basis of an
 * attribute, and the tags with their attributes, parents, icons and factories. Lookups go by name
 * and need no tree. An unlisted name is not an error here but gets a plain fallback, such as the
 * UNKNOWN kind, an empty list or an element that just keeps its tag.
 */
#include "model/db.h"

#include <gtest/gtest.h>

#include "model/attribute_color.h"
#include "model/attribute_numeric.h"
#include "model/attribute_pathdata.h"
#include "model/basic_xnode.h"
#include "model/element.h"
#include "model/formatter.h"

namespace skivra {

TEST(DB, KindsOfEveryCatalogueNameAndPlainTextForOthers) {
  struct Case {
    const char* name;
    AttributeType type;
  };
  const Case cases[] = {
      {"width", AttributeType::NUMERIC},    {"stop-opacity", AttributeType::NUMERIC},
      {"fill", AttributeType::COLOR},       {"stop-color", AttributeType::COLOR},
      {"viewBox", AttributeType::LIST},     {"points", AttributeType::LIST},
      {"d", AttributeType::PATHDATA},       {"spreadMethod", AttributeType::ENUM},
      {"gradientTransform", AttributeType::TRANSFORM_LIST},
      {"id", AttributeType::ID},            {"href", AttributeType::HREF},
      {"xmlns", AttributeType::UNKNOWN},    {"class", AttributeType::UNKNOWN},
      {"Width", AttributeType::UNKNOWN},
  };
  ScopedFormatters f;
  for (const auto& c : cases) {
    EXPECT_EQ(DB::get_attribute_type(c.name), c.type) << c.name;
    // The built object has to report the same kind as the lookup by name, so a change made to one
    // and not the other fails here.
    EXPECT_EQ(DB::attribute(c.name)->get_type(), c.type) << c.name;
  }
  EXPECT_EQ(DB::attribute("xmlns", " any <text> ")->get_value(), " any <text> ");
  EXPECT_EQ(DB::attribute("stroke-linecap", "round")->get_value(), "round");
  // A keyword outside the list reads back as empty, whereas the unlisted xmlns above keeps its
  // text unchanged, spaces and angle brackets included.
  EXPECT_EQ(DB::attribute("stroke-linecap", "bold")->get_value(), "");
}

TEST(DB, KeywordsRangesAndPercentageBases) {
  EXPECT_EQ(DB::attribute_enum_values("stroke-linejoin"), (std::vector<std::string>{"miter", "round", "bevel"}));
  EXPECT_TRUE(DB::attribute_enum_values("fill").empty());
  EXPECT_EQ(DB::attribute_number_range("r"), NumberRange::POSITIVE);
  EXPECT_EQ(DB::attribute_number_range("offset"), NumberRange::UNIT);
  EXPECT_EQ(DB::attribute_number_range("cx"), NumberRange::ARBITRARY);
  // The basis follows the axis that is measured: rx takes the width, cy the height. FRACTION needs
  // no frame, so an opacity of 50% is 0.5 at any size.
  EXPECT_EQ(DB::get_attribute_default_percentage_handling("rx"), PercentageHandling::HORIZONTAL);
  EXPECT_EQ(DB::get_attribute_default_percentage_handling("cy"), PercentageHandling::VERTICAL);
  EXPECT_EQ(DB::get_attribute_default_percentage_handling("stroke-width"), PercentageHandling::NORMALIZED);
  EXPECT_EQ(DB::get_attribute_default_percentage_handling("opacity"), PercentageHandling::FRACTION);
  EXPECT_TRUE(DB::attribute_color_url_allowed("stroke"));
  EXPECT_FALSE(DB::attribute_color_none_allowed("stop-color"));
  EXPECT_TRUE(DB::attribute_color_current_color_allowed("stop-color"));
  EXPECT_FALSE(DB::attribute_color_current_color_allowed("color"));
}

TEST(DB, RecognisedTagsAttributesAndValidParents) {
  EXPECT_EQ(DB::recognized_elements().size(), 13u);
  EXPECT_TRUE(DB::get_recognized_attributes("text").empty());
  EXPECT_FALSE(DB::is_attribute_recognized("circle", "x"));
  EXPECT_TRUE(DB::is_attribute_recognized("use", "href"));
  struct Case {
    const char *parent, *child;
    bool valid;
  };
  // text is not in the catalogue, and a pair with it on either side counts as valid. Between known
  // tags the parent has to be a listed one.
  const Case cases[] = {{"circle", "g", false}, {"g", "stop", false}, {"text", "g", true}, {"g", "text", true},
                        {"linearGradient", "stop", true}, {"svg", "svg", true}, {"stop", "stop", false}};
  for (const auto& c : cases) EXPECT_EQ(DB::is_child_element_valid(c.parent, c.child), c.valid) << c.parent << c.child;
  EXPECT_EQ(DB::get_valid_parents("stop"), (std::vector<std::string>{"linearGradient", "radialGradient"}));
  EXPECT_EQ(DB::get_valid_parents("use"), (std::vector<std::string>{"svg", "g"}));
  // Empty means that no parent is known for the tag, not that it is misplaced everywhere: the
  // table above accepts text inside g.
  EXPECT_TRUE(DB::get_valid_parents("text").empty());
}

TEST(DB, FactoriesMakeTheKindOfTheTag) {
  for (const auto& tag : DB::recognized_elements()) EXPECT_EQ(DB::element(tag)->name(), tag);
  // Tags match by exact case, so SVG keeps its name but is no svg element.
  EXPECT_EQ(DB::element("SVG")->name(), "SVG");
  EXPECT_FALSE(DB::element("SVG")->is_svg());
  EXPECT_TRUE(DB::element("svg")->is_svg());
  EXPECT_EQ(DB::element("text")->name(), "text");
  EXPECT_EQ(DB::get_element_icon("text"), "unrecognized");
  EXPECT_EQ(DB::get_element_icon("circle"), "circle");
  EXPECT_EQ(DB::get_xnode_icon(NodeType::CDATA), "xmlnodeCDATA");
  EXPECT_TRUE(DB::is_element_gradient(DB::element("radialGradient").get()));
  EXPECT_FALSE(DB::is_element_gradient(nullptr));
}

}  // namespace skivra
