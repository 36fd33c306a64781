#include <gtest/gtest.h>

#include "base/frame_loop.h"
#include "model/basic_xnode.h"
#include "model/element_circle.h"
#include "model/element_ellipse.h"
#include "model/element_g.h"
#include "model/element_line.h"
#include "model/element_rect.h"
#include "model/element_use.h"
#include "model/formatter.h"
#include "shape_test_helpers.h"

namespace skivra {
namespace {

using shape_test::Attrs;
using shape_test::dump;
using shape_test::make;
using shape_test::rect_text;

class ShapeKinds : public ::testing::Test {
protected:
  ScopedManualFrameLoop loop;
  ScopedFormatters formatters;
};

TEST_F(ShapeKinds, UserSetupSetsAttributesInOrder) {
  struct Case {
    const char* tag;
    std::vector<double> position;
    const char* expected;
  };
  const Case cases[] = {
      {"circle", {}, R"(r="1")"},
      {"circle", {0, 0}, R"(r="1")"},
      {"circle", {5, 7}, R"(r="1" cx="5" cy="7")"},
      {"circle", {0.1 + 0.2, -2.5}, R"(r="1" cx="0.3" cy="-2.5")"},
      {"circle", {0, 3}, R"(r="1" cx="0" cy="3")"},
      {"ellipse", {5, 7}, R"(rx="1" ry="1" cx="5" cy="7")"},
      {"ellipse", {}, R"(rx="1" ry="1")"},
      {"rect", {5, 7}, R"(width="1" height="1" x="5" y="7")"},
      {"rect", {}, R"(width="1" height="1")"},
      {"line", {5, 7}, R"(x1="5" y1="7" y2="7" x2="6" stroke="black")"},
      {"line", {}, R"(x2="1" stroke="black")"},
      {"line", {0, 0}, R"(x2="1" stroke="black")"},
      {"use", {5, 7}, R"(x="5" y="7")"},
      {"use", {}, ""},
      {"g", {5, 7}, ""},
  };
  for (const auto& c : cases) {
    auto e = DB::element_with_setup(c.tag, c.position);
    EXPECT_EQ(dump(*e), c.expected) << c.tag << " at " << c.position.size();
  }
}

TEST_F(ShapeKinds, EffectiveRadii) {
  struct Case {
    const char* tag;
    Attrs attrs;
    double rx, ry;
  };
  const Case cases[] = {
      {"ellipse", {{"rx", "5"}}, 5, 5},
      {"ellipse", {{"ry", "3"}}, 3, 3},
      {"ellipse", {{"rx", "2"}, {"ry", "3"}}, 2, 3},
      {"ellipse", {}, 0, 0},
      {"rect", {{"width", "10"}, {"height", "20"}, {"rx", "3"}}, 3, 3},
      {"rect", {{"width", "10"}, {"height", "20"}, {"rx", "50"}}, 5, 10},
      {"rect", {{"width", "10"}, {"height", "20"}, {"ry", "4"}}, 4, 4},
      {"rect", {{"width", "10"}, {"height", "20"}, {"rx", "1"}, {"ry", "12"}}, 1, 10},
      {"rect", {{"width", "10"}, {"height", "20"}}, 0, 0},
  };
  for (const auto& c : cases) {
    auto e = make(c.tag, c.attrs);
    double rx, ry;
    if (auto el = std::dynamic_pointer_cast<ElementEllipse>(e)) {
      rx = el->get_rx();
      ry = el->get_ry();
    } else {
      auto r = std::static_pointer_cast<ElementRect>(e);
      rx = r->get_rx();
      ry = r->get_ry();
    }
    EXPECT_EQ(rx, c.rx) << dump(*e);
    EXPECT_EQ(ry, c.ry) << dump(*e);
  }
}

Rect2 box_of(const Element& e) {
  if (auto c = dynamic_cast<const ElementCircle*>(&e)) return c->get_bounding_box();
  if (auto c = dynamic_cast<const ElementEllipse*>(&e)) return c->get_bounding_box();
  if (auto c = dynamic_cast<const ElementRect*>(&e)) return c->get_bounding_box();
  if (auto c = dynamic_cast<const ElementLine*>(&e)) return c->get_bounding_box();
  if (auto c = dynamic_cast<const ElementG*>(&e)) return c->get_bounding_box();
  if (auto c = dynamic_cast<const ElementUse*>(&e)) return c->get_bounding_box();
  ADD_FAILURE() << "no box for " << e.name();
  return {};
}

TEST_F(ShapeKinds, BoundingBoxes) {
  struct Case {
    const char* tag;
    Attrs attrs;
    const char* expected;
  };
  const Case cases[] = {
      {"circle", {{"cx", "5"}, {"cy", "5"}, {"r", "2"}}, "(3, 3, 4, 4)"},
      {"circle", {}, "(0, 0, 0, 0)"},
      {"ellipse", {{"rx", "5"}}, "(-5, -5, 10, 10)"},
      {"ellipse", {{"cx", "1"}, {"rx", "2"}, {"ry", "3"}}, "(-1, -3, 4, 6)"},
      {"rect", {{"x", "1"}, {"y", "2"}, {"width", "3"}, {"height", "4"}, {"rx", "1"}}, "(1, 2, 3, 4)"},
      {"line", {{"x1", "4"}, {"y1", "1"}, {"x2", "1"}, {"y2", "5"}}, "(1, 1, 3, 4)"},
      {"line", {{"x1", "2"}, {"y1", "2"}}, "(0, 0, 2, 2)"},
      {"g", {{"transform", "translate(5)"}}, "(0, 0, 0, 0)"},
      {"use", {{"x", "5"}, {"y", "5"}}, "(0, 0, 0, 0)"},
  };
  for (const auto& c : cases) {
    auto e = make(c.tag, c.attrs);
    EXPECT_EQ(rect_text(box_of(*e)), c.expected) << c.tag << " " << dump(*e);
  }
}

TEST_F(ShapeKinds, BoundingBoxResolvesPercentagesAgainstTheSvg) {
  auto root = shape_test::parse(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><circle cx="50%" cy="50%" r="10"/>)"
      R"(<rect x="10%" y="10%" width="50%" height="50%"/></svg>)");
  ASSERT_TRUE(root);
  EXPECT_EQ(rect_text(box_of(*root->get_element({0}))), "(90, 40, 20, 20)");
  EXPECT_EQ(rect_text(box_of(*root->get_element({1}))), "(20, 10, 100, 50)");
}

// Conversions: the computed attributes first, then the old ones not dropped, in their order.
TEST_F(ShapeKinds, ConversionsWriteComputedAttributesThenTheRest) {
  struct Case {
    const char* from;
    Attrs attrs;
    const char* to;
    const char* expected;  // nullptr: not offered
  };
  const Attrs circle{{"id", "c"}, {"cx", "5"}, {"cy", "5"}, {"r", "2"}, {"fill", "red"}};
  const Attrs rect_10x4{{"width", "10"}, {"height", "4"}};
  auto with = [](Attrs a, Attrs more) {
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  const Case cases[] = {
      {"circle", circle, "ellipse", R"(rx="2" ry="2" id="c" cx="5" cy="5" fill="red")"},
      {"circle", circle, "rect", R"(x="3" y="3" width="4" height="4" rx="2" ry="2" id="c" fill="red")"},
      {"circle", circle, "path", R"(d="m5 3a2 2 0 0 0 0 4 2 2 0 0 0 0-4z" id="c" fill="red")"},
      {"circle", {{"r", "10%"}}, "ellipse", R"(rx="10%" ry="10%")"},
      {"circle", {}, "ellipse", ""},
      {"circle", circle, "line", nullptr},
      // Stale geometry of another kind never overrides what the conversion computes.
      {"circle", with({{"x", "9"}, {"y", "9"}, {"width", "1"}}, circle), "rect",
       R"(x="3" y="3" width="4" height="4" rx="2" ry="2" id="c" fill="red")"},
      {"circle", with({{"d", "M0 0L9 9"}}, circle), "path", R"(d="m5 3a2 2 0 0 0 0 4 2 2 0 0 0 0-4z" id="c" fill="red")"},

      {"ellipse", {{"rx", "5"}}, "circle", nullptr},
      // A percentage radius refers to one side; r's to the diagonal.
      {"ellipse", {{"rx", "10%"}, {"ry", "10%"}}, "circle", nullptr},
      {"ellipse", {{"rx", "0%"}, {"ry", "0"}}, "circle", nullptr},
      {"ellipse", {{"rx", "5"}}, "rect", R"(x="-5" y="-5" width="10" height="10" rx="5")"},
      {"ellipse", {{"rx", "5"}}, "path", R"(d="m0-5a5 5 0 0 0 0 10 5 5 0 0 0 0-10z")"},
      {"ellipse", {{"cx", "1"}}, "circle", R"(cx="1")"},
      {"ellipse", {{"rx", "3"}, {"cx", "1"}, {"ry", "3"}, {"r", "8"}}, "circle", R"(r="3" cx="1")"},
      {"ellipse", {{"x", "7"}, {"cx", "1"}, {"rx", "1"}, {"ry", "2"}}, "rect",
       R"(x="0" y="-2" width="2" height="4" rx="1" ry="2")"},

      {"rect", {{"width", "10"}, {"height", "10"}, {"rx", "5"}}, "circle", R"(r="5" cx="5" cy="5")"},
      {"rect", {{"width", "10"}, {"height", "20"}, {"rx", "50"}}, "circle", nullptr},
      {"rect", {{"x", "1"}, {"width", "10"}, {"height", "20"}, {"rx", "50"}, {"fill", "red"}}, "ellipse",
       R"(rx="5" ry="10" cx="6" cy="10" fill="red")"},
      {"rect", {{"width", "10"}, {"height", "20"}, {"rx", "4"}}, "ellipse", nullptr},
      {"rect", {{"x", "1"}, {"y", "2"}, {"width", "3"}, {"height", "4"}}, "polygon", R"(points="1 2 4 2 4 6 1 6")"},
      {"rect", {{"width", "3"}, {"height", "4"}, {"ry", "1"}}, "polygon", nullptr},
      {"rect", {{"x", "1"}, {"y", "2"}, {"width", "3"}, {"height", "4"}}, "path", R"(d="m1 2h3v4h-3z")"},
      // The four outlines of rounded corners.
      {"rect", with(rect_10x4, {{"rx", "5"}, {"ry", "2"}}), "path", R"(d="m5 0a5 2 0 0 1 0 4 5 2 0 0 1 0-4z")"},
      {"rect", with(rect_10x4, {{"rx", "2"}, {"ry", "1"}}), "path",
       R"(d="m0 1a2 1 0 0 1 2-1h6a2 1 0 0 1 2 1v2a2 1 0 0 1-2 1h-6a2 1 0 0 1-2-1z")"},
      {"rect", with(rect_10x4, {{"rx", "2"}, {"ry", "9"}}), "path",
       R"(d="m8 0a2 2 0 0 1 0 4h-6a2 2 0 0 1 0-4z")"},
      {"rect", {{"width", "4"}, {"height", "10"}, {"rx", "2"}}, "path", R"(d="m0 2a2 2 0 0 1 4 0v6a2 2 0 0 1-4 0z")"},

      {"line", {{"x1", "1"}, {"y1", "2"}, {"x2", "4"}, {"y2", "6"}}, "path", R"(d="m1 2 3 4")"},
      {"line", {{"x1", "1"}, {"y1", "2"}, {"x2", "4"}, {"y2", "6"}, {"stroke", "blue"}}, "polyline",
       R"(points="1 2 4 6" fill="none" stroke="blue")"},
      // A fill of the line's own wins over the computed "none".
      {"line", {{"fill", "red"}, {"x2", "4"}}, "polyline", R"(points="0 0 4 0" fill="red")"},
      {"line", {{"points", "9 9 9 9"}, {"x2", "4"}}, "polyline", R"(points="0 0 4 0" fill="none")"},
      {"line", {{"x2", "4"}}, "polygon", nullptr},

      {"g", {}, "path", nullptr},
      {"use", {}, "path", nullptr},
      {"frobnicate", {}, "path", nullptr},
  };
  for (const auto& c : cases) {
    auto e = make(c.from, c.attrs);
    SCOPED_TRACE(std::string(c.from) + " to " + c.to + ": " + dump(*e));
    EXPECT_EQ(e->can_replace(c.to), c.expected != nullptr);
    auto r = e->get_replacement(c.to);
    if (!c.expected) {
      EXPECT_EQ(r, nullptr);
      continue;
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(r->name(), c.to);
    EXPECT_EQ(dump(*r), c.expected);
  }
}

TEST_F(ShapeKinds, ConversionOffersFollowTheMenuOrder) {
  EXPECT_EQ(make("circle")->possible_conversions(), (std::vector<std::string>{"ellipse", "rect", "path"}));
  EXPECT_EQ(make("ellipse")->possible_conversions(), (std::vector<std::string>{"circle", "rect", "path"}));
  EXPECT_EQ(make("rect")->possible_conversions(), (std::vector<std::string>{"circle", "ellipse", "polygon", "path"}));
  EXPECT_EQ(make("line")->possible_conversions(), (std::vector<std::string>{"path", "polyline"}));
  for (const char* tag : {"g", "use", "frobnicate"}) EXPECT_TRUE(make(tag)->possible_conversions().empty()) << tag;
  EXPECT_EQ(make("frobnicate")->name(), "frobnicate");
}

TEST_F(ShapeKinds, ValueKeptAsWrittenIsCopiedAsWritten) {
  auto circle = DB::element("circle");
  circle->set_attribute_as_written("r", "5mm");
  ASSERT_EQ(circle->get_attribute_value("r"), "5mm");
  auto ellipse = circle->get_replacement("ellipse");
  EXPECT_EQ(dump(*ellipse), R"(rx="5mm" ry="5mm")");
}

TEST_F(ShapeKinds, ReplacementTakesTheChildrenAndThePlaceInTheDocument) {
  auto root = shape_test::parse(
      R"(<svg xmlns="http://www.w3.org/2000/svg"><g/><circle id="c" cx="5" cy="5" r="2"><!--a--><!--b--></circle></svg>)");
  ASSERT_TRUE(root);
  auto circle = root->get_element({1});
  ASSERT_EQ(circle->name(), "circle");
  int layout_changes = 0;
  root->xnode_layout_changed.connect([&] { ++layout_changes; });
  root->replace_xnode({1}, circle->get_replacement("rect"));
  EXPECT_EQ(layout_changes, 1);
  auto rect = root->get_element({1});
  ASSERT_EQ(rect->name(), "rect");
  ASSERT_EQ(rect->get_child_count(), 2);
  for (int i = 0; i < 2; ++i) {
    auto child = rect->get_child(i);
    EXPECT_EQ(child->xid, (XID{1, i}));
    EXPECT_EQ(child->get_parent(), rect);
    EXPECT_EQ(root->get_xnode({1, i}), child);
  }
  EXPECT_EQ(static_cast<BasicXNode&>(*rect->get_child(1)).get_text(), "b");
  EXPECT_EQ(rect->get_svg(), root);
}

TEST_F(ShapeKinds, GroupWarnsAboutNoneOrOneChildNode) {
  auto g = make("g");
  auto warnings = [&] { return g->get_config_warnings(); };
  EXPECT_EQ(warnings(), std::vector<std::string>{"This group has no elements."});
  g->insert_child(-1, std::make_shared<BasicXNode>(NodeType::COMMENT, "only"));
  EXPECT_EQ(warnings(), std::vector<std::string>{"This group has only one element."});
  g->insert_child(-1, make("circle"));
  EXPECT_TRUE(warnings().empty());

  // The base's warning comes first.
  auto root = shape_test::parse(
      R"(<svg xmlns="http://www.w3.org/2000/svg"><linearGradient><g/></linearGradient></svg>)");
  ASSERT_TRUE(root);
  auto inner = root->get_element({0, 0});
  ASSERT_EQ(inner->name(), "g");
  auto w = inner->get_config_warnings();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0], "g must be inside [svg, g] to have any effect.");
  EXPECT_EQ(w[1], "This group has no elements.");
}

}  // namespace
}  // namespace skivra
