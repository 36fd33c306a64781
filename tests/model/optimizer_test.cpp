/*
 * Checks the optimizer that deletes comments and other markup, replaces shapes by shorter
 * equivalents and shortens path commands. Calling optimize(true) answers whether there is
 * something to do and leaves the document alone; calling it without an argument applies the
 * changes and answers false. The tests turn the element tree into text before and after, so one
 * string comparison covers structure, attributes and order. The long tables pair each rewrite with
 * lookalike content that must stay as it is.
 */
#include <gtest/gtest.h>

#include "base/frame_loop.h"
#include "model/basic_xnode.h"
#include "model/formatter.h"
#include "shape_test_helpers.h"

namespace skivra {
namespace {

// Nodes below `e`: tag[attributes](children) for elements, the text of basic nodes in marks.
std::string describe(const Element& e) {
  std::string out;
  for (const auto& c : e.children()) {
    if (!out.empty()) out += " ";
    if (c->is_element()) {
      // The unchecked casts in both branches rest on is_element(), which separates elements from
      // basic nodes.
      const auto& child = static_cast<const Element&>(*c);
      out += child.name() + "[" + shape_test::dump(child) + "]";
      if (child.has_children()) out += "(" + describe(child) + ")";
    } else {
      const auto& b = static_cast<const BasicXNode&>(*c);
      // Anything that is neither comment nor text, such as CDATA, gets the percent mark, so a
      // change of node type shows even if the text is equal.
      const char* mark = b.get_type() == NodeType::COMMENT ? "#" : b.get_type() == NodeType::TEXT ? "'" : "%";
      out += mark + b.get_text() + mark;
    }
  }
  return out;
}

// The documents are locals of the tests and are destroyed before the frame loop and formatters
// held here.
class Optimizer : public ::testing::Test {
protected:
  ScopedManualFrameLoop loop;
  ScopedFormatters formatters;

  std::shared_ptr<ElementRoot> doc(const std::string& content) {
    return shape_test::parse(R"(<svg xmlns="http://www.w3.org/2000/svg">)" + content + "</svg>");
  }
};

TEST_F(Optimizer, CheckAnswersWithoutChangingAndApplyingAnswersFalse) {
  auto root = doc("<!--note--><circle r=\"1\"/>");
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->optimize(true));
  EXPECT_EQ(describe(*root), R"(#note# circle[r="1"])");
  // The applying run answers false although it did delete the comment. The next check is what
  // shows that nothing remains to be done.
  EXPECT_FALSE(root->optimize());
  EXPECT_EQ(describe(*root), R"(circle[r="1"])");
  EXPECT_FALSE(root->optimize(true));
}

// A square of 10 with rx 5 is a circle around (5, 5). With x 1, width 10, height 20 and rx 50, the
// radii are cut to half the sides, 5 and 10, and the center is (1 + 5, 0 + 10). A line that keeps
// one coordinate becomes H or V: after M1 1 h4 the pen is at x 5, so L5 9 becomes V9 and L9 9 then
// becomes H9. The rotation of an arc is dropped only with equal radii, where turning it changes
// nothing.
TEST_F(Optimizer, EachStepIsFoundByTheCheckAndAppliedByTheRun) {
  struct Case {
    const char* content;
    const char* expected;  // nullptr: nothing to do
  };
  const Case cases[] = {
      {R"(<circle r="1"/><g><path d="M0 0 1 1"/></g>)", nullptr},
      {R"(<g><g><!--deep--></g></g>)", "g[](g[])"},
      {R"(<rect width="10" height="10" rx="5" id="r"/>)", R"(circle[r="5" cx="5" cy="5" id="r"])"},
      {R"(<rect x="1" width="10" height="20" rx="50"/>)", R"(ellipse[rx="5" ry="10" cx="6" cy="10"])"},
      {R"(<rect width="10" height="20" fill="red"/>)", R"(path[d="m0 0h10v20h-10z" fill="red"])"},
      {R"(<rect width="10" height="20" rx="2"/>)", nullptr},
      {R"(<rect width="10" height="20" rx="0" ry="3"/>)",
       R"(path[d="m0 3a0 3 0 0 1 0-3h10a0 3 0 0 1 0 3v14a0 3 0 0 1 0 3h-10a0 3 0 0 1 0-3z"])"},
      {R"(<ellipse rx="3" ry="3" cx="1"/>)", R"(circle[r="3" cx="1"])"},
      {R"(<ellipse rx="3" ry="4"/>)", nullptr},
      {R"(<polygon points="0 0 5 0 5 5"/>)", R"(path[d="M0 0 5 0 5 5Z"])"},
      {R"(<polyline points="0 0 5 0" fill="none"/>)", R"(path[d="M0 0 5 0" fill="none"])"},
      {R"(<line x2="5" stroke="black"/>)", R"(path[d="m0 0 5 0" stroke="black"])"},
      {R"(<path d="M0 0 L0 5"/>)", R"(path[d="M0 0V5"])"},
      {R"(<path d="M0 0 L5 0"/>)", R"(path[d="M0 0H5"])"},
      {R"(<path d="M3 4 L3 4"/>)", R"(path[d="M3 4V4"])"},
      {R"(<path d="m1 1 l0 5 l5 0 l3 3"/>)", R"(path[d="m1 1v5h5l3 3"])"},
      {R"(<path d="M1 1 h4 L5 9 L9 9 L10 10"/>)", R"(path[d="M1 1h4V9H9L10 10"])"},
      {R"(<path d="M0 0 A5 5 30 0 1 10 0"/>)", R"(path[d="M0 0A5 5 0 0 1 10 0"])"},
      {R"(<path d="M0 0 a5 5 30 0 1 10 0 L10 3"/>)", R"(path[d="M0 0a5 5 0 0 1 10 0V3"])"},
      {R"(<path d="M0 0 A5 6 30 0 1 10 0"/>)", nullptr},
      {R"(<path id="p"/>)", nullptr},
      // Texts and CDATA stay; other markup goes.
      {R"(<g>text<![CDATA[raw]]></g>)", nullptr},
  };
  for (const auto& c : cases) {
    auto root = doc(c.content);
    ASSERT_TRUE(root) << c.content;
    // Taken before the check, this text shows that checking changes nothing, and it is the
    // expected result of the rows that hold nullptr.
    const std::string before = describe(*root);
    EXPECT_EQ(root->optimize(true), c.expected != nullptr) << c.content;
    EXPECT_EQ(describe(*root), before) << c.content;
    EXPECT_FALSE(root->optimize()) << c.content;
    EXPECT_EQ(describe(*root), c.expected ? c.expected : before) << c.content;
  }
}

// Each case is one small file; nullptr: the optimizer finds nothing to do and leaves it.
TEST_F(Optimizer, LeavesWhatItCannotProveToDrawTheSame) {
  struct Case {
    const char* content;
    const char* expected;
  };
  // A rect's outline starts on its top edge and a circle's at the right, so dashes would shift; an
  // ellipse and a circle start at the same point. The dash property may also reach a shape from a
  // group, a class or a use element, and each of these blocks the rewrite. A polygon draws markers
  // just as a path does, so there the marker is no obstacle. The set child animates width, which a
  // path does not have, while a title fits any element.
  const Case cases[] = {
      // Units other than px.
      {R"(<rect x="2mm" width="10" height="20"/>)", nullptr},
      {R"(<line x2="3em"/>)", nullptr},
      {R"(<ellipse rx="1in" ry="1in"/>)", nullptr},
      {R"(<rect x="2px" width="10px" height="20"/>)", R"(path[d="m2 0h10v20h-10z"])"},
      // Percentages refer to the viewBox.
      {R"(<rect width="50%" height="20"/>)", nullptr},
      {R"(<ellipse rx="10%" ry="10%"/>)", nullptr},
      {R"(<polyline points="0 0 5 5" stroke-width="10%"/>)", R"(path[d="M0 0 5 5" stroke-width="10%"])"},
      // Shapes that draw nothing.
      {R"(<rect width="0" height="20"/>)", nullptr},
      {R"(<rect height="20"/>)", nullptr},
      {R"(<rect width="-4" height="20"/>)", nullptr},
      {R"(<rect width="4" height="4" rx="0" ry="-1"/>)", nullptr},
      {R"(<ellipse rx="0" ry="0"/>)", nullptr},
      {R"(<polygon points="3 4"/>)", nullptr},
      {R"(<polygon points="0 0 5 5 9"/>)", nullptr},
      {R"(<polyline/>)", nullptr},
      // "auto" takes the other radius; the model reads it as 0.
      {R"(<rect width="10" height="10" rx="auto" ry="5"/>)", nullptr},
      {R"(<ellipse rx="auto" ry="auto" cx="3"/>)", nullptr},
      // A closed outline of two points stays closed.
      {R"(<polygon points="0 0 5 5"/>)", R"(path[d="M0 0 5 5Z"])"},
      // Style rules that name either kind, match on attributes or on the kind's rank, or set
      // geometry; rules by class still match.
      {R"(<style>rect{fill:red}</style><rect width="4" height="4"/>)", nullptr},
      {R"(<style><![CDATA[g>path{fill:red}]]></style><g><line x2="4"/></g>)", nullptr},
      {R"(<style>:not(circle){fill:red}</style><ellipse rx="2" ry="2"/>)", nullptr},
      {R"(<style>[width]{fill:red}</style><rect width="4" height="4"/><path d="M0 0L0 4"/>)", nullptr},
      {R"(<style>ellipse:first-of-type{fill:red}</style><ellipse rx="2" ry="2"/>)", nullptr},
      {R"(<style>.a{rx:1px}</style><ellipse class="a" rx="2" ry="2"/>)", nullptr},
      {R"(<ellipse rx="2" ry="2" style="cx:5px"/>)", nullptr},
      {R"(<style>.a{fill:red}</style><line class="a" x2="4"/>)",
       R"(style[]('.a{fill:red}') path[d="m0 0 4 0" class="a"])"},
      // Dashes start where the outline starts: only an ellipse's circle and outlines of points
      // start at the same point.
      {R"(<rect width="4" height="4" rx="2" stroke-dasharray="1"/>)", nullptr},
      {R"(<g style="stroke-dasharray:1 2"><rect width="4" height="6"/></g>)", nullptr},
      {R"(<style>.d{stroke-dasharray:1}</style><rect width="4" height="6"/>)", nullptr},
      {R"(<defs><rect id="r" width="4" height="6"/></defs><use href="#r" stroke-dasharray="1"/>)", nullptr},
      {R"(<rect width="4" height="6" stroke-dasharray="none"/>)",
       R"(path[d="m0 0h4v6h-4z" stroke-dasharray="none"])"},
      {R"(<ellipse rx="2" ry="2" stroke-dasharray="1"/>)", R"(circle[r="2" stroke-dasharray="1"])"},
      {R"(<line x2="4" stroke-dasharray="1"/>)", R"(path[d="m0 0 4 0" stroke-dasharray="1"])"},
      // Markers are drawn on paths but not on rects.
      {R"x(<g marker-end="url(#m)"><rect width="4" height="6"/></g>)x", nullptr},
      {R"x(<polygon points="0 0 4 0 4 4" marker-mid="url(#m)"/>)x", R"x(path[d="M0 0 4 0 4 4Z" marker-mid="url(#m)"])x"},
      // Children go over to the new element.
      {R"(<rect width="4" height="6"><set attributeName="width" to="8"/></rect>)", nullptr},
      {R"(<rect width="4" height="6"><title>t</title></rect>)", R"(path[d="m0 0h4v6h-4z"](title[]('t')))"},
  };
  for (const auto& c : cases) {
    auto root = doc(c.content);
    ASSERT_TRUE(root) << c.content;
    const std::string before = describe(*root);
    // The check has to agree with the run: where the run changes nothing, the check may not
    // promise a change.
    EXPECT_EQ(root->optimize(true), c.expected != nullptr) << c.content;
    EXPECT_FALSE(root->optimize()) << c.content;
    EXPECT_EQ(describe(*root), c.expected ? c.expected : before) << c.content;
  }
}

TEST_F(Optimizer, OtherMarkupIsDeleted) {
  auto root = doc("<g>text</g>");
  ASSERT_TRUE(root);
  // The node is built by hand and goes in front of the text. If it stayed, describe would show it
  // between percent signs.
  root->get_element({0})->insert_child(0, std::make_shared<BasicXNode>(NodeType::UNKNOWN, "<?pi data?>"));
  EXPECT_TRUE(root->optimize(true));
  EXPECT_FALSE(root->optimize());
  EXPECT_EQ(describe(*root), "g[]('text')");
}

// All kinds of change meet in one document, so deletions move the positions of nodes that are
// still to be handled.
TEST_F(Optimizer, WholeDocumentInOnePass) {
  auto root = doc(
      R"(<!--a--><g id="g"><polygon points="0 0 4 0 4 4"><!--inside--></polygon><!--b--><rect width="2" height="2"/></g>)"
      R"(<ellipse rx="1" ry="1"/><path d="M0 0L0 1"/>)");
  ASSERT_TRUE(root);
  std::vector<std::vector<XID>> deleted;
  int layout_changes = 0;
  // Each signal adds one list. Deleting the first comment at {0} moves the g from index 1 to 0, so
  // the comment in the polygon is then at {0, 0, 0} and the one after the polygon at {0, 1}.
  root->xnodes_deleted.connect([&](const std::vector<XID>& x) { deleted.push_back(x); });
  // Counts changes of structure: three deleted comments plus the polygon, rect and ellipse that
  // were replaced. Shortening the last path's data keeps its element and adds nothing.
  root->xnode_layout_changed.connect([&] { ++layout_changes; });
  EXPECT_FALSE(root->optimize());
  EXPECT_EQ(describe(*root),
            R"(g[id="g"](path[d="M0 0 4 0 4 4Z"] path[d="m0 0h2v2h-2z"]) circle[r="1"] path[d="M0 0V1"])");
  // Each comment with the xid it had when it was deleted.
  EXPECT_EQ(deleted, (std::vector<std::vector<XID>>{{{0}}, {{0, 0, 0}}, {{0, 1}}}));
  // Three deletions and three replacements.
  EXPECT_EQ(layout_changes, 6);
  // Leads each node's xid back to the node, which would fail if a shift among siblings left an old
  // xid behind.
  for (const auto& node : root->get_all_xnode_descendants()) EXPECT_EQ(root->get_xnode(node->xid), node);
}

}  // namespace
}  // namespace skivra
