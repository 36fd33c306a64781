/*
 * Exercises the editing model as a whole: elements are built through DB, hung under an
 * ElementRoot, edited by XID or through their attributes, and then checked by the order, paths and
 * signals that result. An XID is the path of child indices from the root, and is empty for the
 * root itself, so inserting or removing a node changes the XIDs of later siblings and all below
 * them. Edits announce themselves through signals, which the tests record in locals; the listener
 * has to be connected before the edit it is to see. The last test needs no tree and checks text
 * nodes alone.
 */
#include <gtest/gtest.h>

#include "base/frame_loop.h"
#include "base/log.h"
#include "model/basic_xnode.h"
#include "model/db.h"
#include "model/element_root.h"
#include "model/formatter.h"

namespace skivra {

namespace {
// A root with the given children tags; each child gets an id "c<index>".
std::shared_ptr<ElementRoot> root_with(std::initializer_list<const char*> tags) {
  // The id is given at insertion and stays with the node, so after a move the ids show where each
  // original child went. It also means that a child starts with one attribute, which counts
  // wherever a test checks the number of attributes.
  auto root = ElementRoot::create();
  int i = 0;
  for (const char* t : tags) {
    auto e = DB::element(t);
    root->insert_child(-1, e);
    e->set_attribute("id", "c" + std::to_string(i++));
  }
  return root;
}

// Joins the ids of the direct children in their present order; deeper nodes do not show. Copies
// made by duplication repeat the id of their source.
std::string ids_of(const Element& parent) {
  std::string out;
  for (const auto& c : parent.children()) {
    if (!out.empty()) out += ",";
    if (c->is_element()) out += static_cast<Element&>(*c).get_attribute_value("id");
  }
  return out;
}

// Walks the subtree and compares each stored XID with the one its position implies, the parent's
// XID plus the child's index, and each parent link with the real parent. A fatal assertion leaves
// only the current call, so the callers above it go on and may report more mismatches.
void expect_xids_consistent(const Element& e) {
  for (int i = 0; i < e.get_child_count(); ++i) {
    auto c = e.get_child(i);
    XID expected = e.xid;
    expected.push_back(i);
    ASSERT_EQ(c->xid, expected);
    ASSERT_EQ(c->get_parent().get(), &e);
    if (c->is_element()) expect_xids_consistent(static_cast<Element&>(*c));
  }
}
}  // namespace

class ElementTree : public ::testing::Test {
protected:
  // Members are built in this order and destroyed in reverse, so the loop outlives the formatters.
  ScopedManualFrameLoop loop;
  ScopedFormatters formatters;
};

TEST_F(ElementTree, InsertAndRemoveRenumberLaterSiblingsAndTheirSubtrees) {
  auto root = root_with({"g", "g"});
  auto inner = DB::element("circle");
  std::static_pointer_cast<Element>(root->get_child(1))->insert_child(-1, inner);
  root->insert_child(0, DB::element("rect"));
  // The circle began at {1, 0}. The rect put in at index 0 pushes its group to index 2, and the
  // removal below brings it back to 1; the circle's own index in the group never changes.
  EXPECT_EQ(inner->xid, (XID{2, 0}));
  expect_xids_consistent(*root);
  root->remove_child(0);
  EXPECT_EQ(inner->xid, (XID{1, 0}));
  expect_xids_consistent(*root);
  EXPECT_EQ(inner->get_root(), root);
  EXPECT_EQ(inner->get_svg(), root);
}

TEST_F(ElementTree, EmptyValuesDropAttributesAndResettingMovesThemLast) {
  auto root = root_with({"circle"});
  auto c = std::static_pointer_cast<Element>(root->get_child(0));
  int changes = 0;
  c->attribute_changed.connect([&](const std::string&) { ++changes; });
  c->set_attribute("fill", "");
  // Emptying an attribute that was never set changes nothing and so is not announced.
  EXPECT_EQ(changes, 0);
  c->set_attribute("fill", "red");
  c->set_attribute("stroke", "blue");
  c->set_attribute("fill", "");
  EXPECT_FALSE(c->has_attribute("fill"));
  c->set_attribute("fill", "red");
  // The three are id, stroke and fill. Emptying fill took it out of the list, so the new value
  // joins at the end instead of in its old place.
  ASSERT_EQ(c->attributes().size(), 3u);
  EXPECT_EQ(c->attributes()[1]->name, "stroke");
  EXPECT_EQ(c->attributes()[2]->name, "fill");
  // The four announcements are red, blue, the emptying of fill, and red again.
  EXPECT_EQ(changes, 4);
}

TEST_F(ElementTree, FreshAttributeJoinsOnlyWhenItGetsAValue) {
  auto root = root_with({"path"});
  auto p = std::static_pointer_cast<Element>(root->get_child(0));
  // Reading an absent attribute hands out an object that is not yet in the element's list. The
  // first value given to that same object adds it, so the pointer held here is the one found
  // afterwards.
  auto d = p->get_attribute("d");
  EXPECT_FALSE(p->has_attribute("d"));
  d->set_value("M0 0L1 1");
  EXPECT_TRUE(p->has_attribute("d"));
  EXPECT_EQ(p->find_attribute("d"), d);
}

TEST_F(ElementTree, RelaysReachAncestorsDescendantsAndTheRoot) {
  auto root = root_with({"g"});
  auto g = std::static_pointer_cast<Element>(root->get_child(0));
  auto circle = DB::element("circle");
  g->insert_child(-1, circle);
  std::vector<XID> any;
  std::string trace;
  root->any_attribute_changed.connect([&](const XID& x) { any.push_back(x); });
  root->descendant_attribute_changed.connect([&](const std::string& n) { trace += "root<" + n + ";"; });
  circle->ancestor_attribute_changed.connect([&](const std::string& n) { trace += "circle>" + n + ";"; });
  circle->set_attribute("r", "5");
  root->set_attribute("fill", "red");
  EXPECT_EQ(trace, "root<r;circle>fill;");
  // The circle's change arrives with its path {0, 0}, and the root's own change with the empty
  // XID.
  EXPECT_EQ(any, (std::vector<XID>{{0, 0}, {}}));

  // The relays run before the element's own listeners: descendants hear of an ancestor's
  // change first, and the outermost ancestor of a descendant's change first.
  trace.clear();
  root->attribute_changed.connect([&](const std::string& n) { trace += "root:" + n + ";"; });
  g->descendant_attribute_changed.connect([&](const std::string& n) { trace += "g<" + n + ";"; });
  g->ancestor_attribute_changed.connect([&](const std::string& n) { trace += "g>" + n + ";"; });
  root->set_attribute("fill", "blue");
  circle->set_attribute("r", "6");
  // On the way down the circle hears before its parent g; on the way up the root hears before g.
  EXPECT_EQ(trace, "circle>fill;g>fill;root:fill;root<r;g<r;");
}

TEST_F(ElementTree, AnAttributeKeptPastItsElementStillTakesValues) {
  std::shared_ptr<Attribute> kept;
  {
    auto rect = DB::element("rect");
    // rect is the sole owner in this test, so the element goes away at the end of the block while
    // the attribute lives on. Later values must still be stored and announced without reaching for
    // the element.
    kept = rect->get_attribute("x");
    kept->set_value("1");
    EXPECT_EQ(rect->get_attribute_value("x"), "1");
    kept->set_value("");
    EXPECT_FALSE(rect->has_attribute("x"));
    // Set again through the kept pointer, it is the element's again.
    kept->set_value("2");
    EXPECT_EQ(rect->find_attribute("x"), kept);
  }
  int changes = 0;
  kept->value_changed.connect([&] { ++changes; });
  kept->set_value("3");
  EXPECT_EQ(kept->get_value(), "3");
  EXPECT_EQ(changes, 1);
}

TEST_F(ElementTree, InheritanceFollowsGroupsThenTheNearestSvg) {
  auto root = root_with({"g", "linearGradient"});
  auto g = std::static_pointer_cast<Element>(root->get_child(0));
  auto grad = std::static_pointer_cast<Element>(root->get_child(1));
  g->set_attribute("fill", "red");
  g->set_attribute("color", "red");
  auto circle = DB::element("circle");
  g->insert_child(-1, circle);
  // fill comes from the enclosing group. Nothing on the path sets stroke, so that one falls back
  // to its default, none.
  EXPECT_EQ(circle->get_implied_attribute_value("fill"), "red");
  EXPECT_EQ(circle->get_implied_attribute_value("stroke"), "none");

  root->set_attribute("color", "blue");
  auto stop = DB::element("stop");
  grad->insert_child(-1, stop);
  stop->set_attribute("stop-color", "currentColor");
  // The stop sits in a gradient directly under the root, so currentColor takes the root's blue;
  // the red on g is not on its path.
  EXPECT_EQ(stop->get_attribute_true_color("stop-color"), "blue");

  circle->set_attribute("fill", "currentColor");
  // Here the group's color is nearer than the root's, so currentColor gives red and not blue.
  EXPECT_EQ(circle->get_attribute_true_color("fill"), "red");
  root->set_attribute("fill", "currentColor");
  EXPECT_EQ(root->get_attribute_true_color("fill"), "black");
}

TEST_F(ElementTree, PercentagesResolveAgainstTheNearestSvgOrTheRootFrame) {
  auto root = root_with({"rect"});
  auto rect = std::static_pointer_cast<Element>(root->get_child(0));
  root->set_attribute("width", "50%");
  // The root has no svg around it, so its percentage is taken from an outer frame: 50% giving 512
  // means a width of 1024.
  EXPECT_DOUBLE_EQ(root->get_attribute_num("width"), 512);
  root->set_attribute("width", "200");
  root->set_attribute("height", "100");
  rect->set_attribute("x", "50%");
  rect->set_attribute("y", "50%");
  rect->set_attribute("opacity", "50%");
  // x takes half of the width 200 and y half of the height 100, while opacity ignores the frame
  // and gives 0.5.
  EXPECT_DOUBLE_EQ(rect->get_attribute_num("x"), 100);
  EXPECT_DOUBLE_EQ(rect->get_attribute_num("y"), 50);
  EXPECT_DOUBLE_EQ(rect->get_attribute_num("opacity"), 0.5);
  // Writes the resolved length back as the attribute's text, so 50% of 200 is stored as 100 and no
  // longer follows the frame.
  rect->make_attribute_absolute("x");
  EXPECT_EQ(rect->get_attribute_value("x"), "100");
}

TEST_F(ElementTree, WrongKindReadsAreReported) {
  auto root = root_with({"circle"});
  LogCapture log;
  std::static_pointer_cast<Element>(root->get_child(0))->get_attribute_num("fill");
  EXPECT_TRUE(log.contains("Attribute not the correct type."));
}

TEST_F(ElementTree, DuplicateOfNestedSvgLinksInnerChildrenToTheInnerCopy) {
  auto outer = DB::element("svg");
  auto inner = DB::element("svg");
  outer->insert_child(-1, inner);
  inner->insert_child(-1, DB::element("circle"));
  outer->set_attribute("width", "10");
  auto root = ElementRoot::create();
  // The copy is made before it joins the root. The svg links of the copied nodes have to point
  // into the copy, with the inner svg belonging to the outer copy and the circle to the inner one,
  // not to the sources.
  auto copy = outer->duplicate();
  root->insert_child(-1, copy);
  auto inner_copy = std::static_pointer_cast<Element>(copy->get_child(0));
  EXPECT_EQ(inner_copy->get_svg(), copy);
  EXPECT_EQ(inner_copy->get_child(0)->get_svg(), inner_copy);
  EXPECT_EQ(copy->get_attribute_value("width"), "10");
}

TEST_F(ElementTree, SvgCacheMapsTheViewBoxIntoTheFrame) {
  struct Case {
    const char *width, *height, *viewbox;
    double w, h;
    PreciseTransform t;
  };
  // The scale is the smaller of the two ratios and the spare room is split evenly: 10 by 10 in 200
  // by 100 gives min(20, 10) = 10, a drawing 100 wide, and an x offset of 50. A missing height
  // follows the viewBox ratio, 32 * 8 / 16 = 16. With neither size given, the viewBox supplies
  // both, and an absent or zero-sized viewBox leaves the identity.
  const Case cases[] = {
      {"200", "100", "0 0 10 10", 200, 100, {10, 0, 0, 10, 50, 0}},
      {"200", "100", "0 0 20 10", 200, 100, {10, 0, 0, 10, 0, 0}},
      {"32", "", "0 0 16 8", 32, 16, {2, 0, 0, 2, 0, 0}},
      {"32", "", "", 32, 0, {1, 0, 0, 1, 0, 0}},
      {"", "", "0 0 24 24", 24, 24, {1, 0, 0, 1, 0, 0}},
      {"10", "10", "0 0 0 0", 10, 10, {1, 0, 0, 1, 0, 0}},
  };
  for (const auto& c : cases) {
    auto root = ElementRoot::create();
    root->set_attribute("width", c.width);
    root->set_attribute("height", c.height);
    root->set_attribute("viewBox", c.viewbox);
    EXPECT_DOUBLE_EQ(root->width, c.w) << c.width << " " << c.viewbox;
    EXPECT_DOUBLE_EQ(root->height, c.h) << c.width << " " << c.viewbox;
    EXPECT_EQ(root->canvas_precise_transform(), c.t) << c.width << " " << c.viewbox;
  }
}

TEST_F(ElementTree, NestedSvgCacheIsCurrentBeforeListenersRun) {
  auto root = ElementRoot::create();
  root->set_attribute("width", "100");
  root->set_attribute("height", "100");
  auto inner = std::static_pointer_cast<ElementSVG>(DB::element("svg"));
  root->add_xnode(inner, {0});
  inner->set_attribute("width", "50%");
  inner->set_attribute("height", "50%");
  EXPECT_DOUBLE_EQ(inner->width, 50);
  // Starts at a value no width can have, so a listener that never runs fails the check as well.
  double seen = -1;
  root->any_attribute_changed.connect([&](const XID&) { seen = inner->width; });
  root->set_attribute("width", "400");
  // A listener on the root reads 50% of the new 400, not the old 50: nested sizes are recomputed
  // before the signal goes out.
  EXPECT_DOUBLE_EQ(seen, 200);
}

TEST_F(ElementTree, DeleteAnnouncesTopmostMembersLastFirst) {
  auto root = root_with({"g", "rect", "circle", "path"});
  std::static_pointer_cast<Element>(root->get_child(0))->insert_child(-1, DB::element("circle"));
  std::vector<std::vector<XID>> deleted;
  int layout = 0;
  root->xnodes_deleted.connect([&](const std::vector<XID>& x) { deleted.push_back(x); });
  root->xnode_layout_changed.connect([&] { ++layout; });
  // {0, 0} lies inside {0} and goes with it, so {0} alone is announced. The XIDs of the next call
  // refer to the tree that is left, c1, c2, c3, which makes {0} and {2} the nodes c1 and c3.
  root->delete_xnodes({{0}, {0, 0}});
  root->delete_xnodes({{0}, {2}});
  // Last first matters: taking out {2} leaves {0} valid, whereas the other order would shift the
  // later node before its turn.
  EXPECT_EQ(deleted, (std::vector<std::vector<XID>>{{{0}}, {{2}, {0}}}));
  EXPECT_EQ(ids_of(*root), "c2");
  // Layout is announced once per call, not once per node.
  EXPECT_EQ(layout, 2);
  expect_xids_consistent(*root);
}

TEST_F(ElementTree, StaleXidsAreReportedAndChangeNothing) {
  auto root = root_with({"rect"});
  int layout = 0;
  root->xnode_layout_changed.connect([&] { ++layout; });
  LogCapture log;
  // The four calls name a missing child, a target beyond the end, a missing grandchild, and the
  // root, which cannot be replaced. Each logs one message and announces no layout change.
  root->delete_xnodes({{5}});
  root->move_xnodes_to({{0}}, {7});
  root->duplicate_xnodes({{0, 3}});
  root->replace_xnode({}, DB::element("g"));
  EXPECT_EQ(layout, 0);
  EXPECT_EQ(log.count(), 4);
  EXPECT_EQ(ids_of(*root), "c0");
}

TEST_F(ElementTree, MoveInParentShiftsRunsAndReportsOldIndices) {
  struct Case {
    std::vector<XID> xids;
    bool down;
    std::string order;
    std::vector<std::int32_t> old_indices;  // empty: nothing announced
  };
  // Neighbouring selected nodes move as one block: with 1 and 2 going down, c3 hops over both.
  // Entry i of old_indices is the former index of the node now at i, so 0,3,1,2 says that index 1
  // now holds the old 3. Separate runs, as in the last row, each move by one place.
  const Case cases[] = {
      {{{1}, {2}}, true, "c0,c3,c1,c2", {0, 3, 1, 2}},
      {{{1}, {2}}, false, "c1,c2,c0,c3", {1, 2, 0, 3}},
      {{{3}}, true, "c0,c1,c2,c3", {}},
      {{{0}, {2}}, true, "c1,c0,c3,c2", {1, 0, 3, 2}},
  };
  for (const auto& c : cases) {
    auto root = root_with({"rect", "rect", "rect", "rect"});
    std::vector<std::int32_t> seen;
    root->xnodes_moved_in_parent.connect([&](const XID& parent, const std::vector<std::int32_t>& old) {
      EXPECT_TRUE(parent.empty());
      seen = old;
    });
    root->move_xnodes_in_parent(c.xids, c.down);
    EXPECT_EQ(ids_of(*root), c.order);
    // A run already at the edge announces nothing, so seen stays empty as the row expects.
    EXPECT_EQ(seen, c.old_indices);
    expect_xids_consistent(*root);
  }
}

TEST_F(ElementTree, MoveToLocation) {
  struct Case {
    std::vector<XID> xids;
    XID location;
    std::string order;
    std::vector<XID> members;  // empty: nothing announced
    XID final_location;
  };
  // The location is given in terms of the tree before the move. Moving {1} to {4} takes one node
  // out ahead of the target, so it lands at {3}; in the second row c0 leaves from before {2}, and
  // the group starts at {1}. A block sent to its own start or just past its end is already in
  // place, so nothing is announced.
  const Case cases[] = {
      {{{1}}, {4}, "c0,c2,c3,c1", {{1}}, {3}},
      {{{0}, {2}}, {2}, "c1,c0,c2,c3", {{2}, {0}}, {1}},
      {{{1}, {2}}, {1}, "c0,c1,c2,c3", {}, {}},
      {{{1}, {2}}, {3}, "c0,c1,c2,c3", {}, {}},
  };
  for (const auto& c : cases) {
    auto root = root_with({"rect", "rect", "rect", "rect"});
    std::vector<XID> members;
    XID loc;
    root->xnodes_moved_to.connect([&](const std::vector<XID>& m, const XID& l) {
      members = m;
      loc = l;
    });
    root->move_xnodes_to(c.xids, c.location);
    EXPECT_EQ(ids_of(*root), c.order);
    EXPECT_EQ(members, c.members);
    EXPECT_EQ(loc, c.final_location);
    expect_xids_consistent(*root);
  }
}

TEST_F(ElementTree, MoveIntoOwnSubtreeLeavesTheNodeOut) {
  auto root = root_with({"g", "rect"});
  std::static_pointer_cast<Element>(root->get_child(0))->insert_child(-1, DB::element("circle"));
  // {0, 1} is a place inside the node being moved. Going there would cut the group off from the
  // root, so the order at the top stays as it was.
  root->move_xnodes_to({{0}}, {0, 1});
  EXPECT_EQ(ids_of(*root), "c0,c1");
}

TEST_F(ElementTree, DuplicateInsertsCopiesAfterSourcesAndAnnouncesThem) {
  auto root = root_with({"rect", "g", "circle"});
  std::static_pointer_cast<Element>(root->get_child(1))->insert_child(-1, DB::element("path"));
  std::vector<XID> added;
  root->xnodes_added.connect([&](const std::vector<XID>& x) { added = x; });
  root->duplicate_xnodes({{0}, {1, 0}, {2}});
  // The XIDs are those of the finished tree, last first. The copy of c0 at {1} pushes the group to
  // index 2, so the path's copy is at {2, 1}, and the circle's copy ends up at {4}.
  EXPECT_EQ(added, (std::vector<XID>{{4}, {2, 1}, {1}}));
  EXPECT_EQ(ids_of(*root), "c0,c0,c1,c2,c2");
  expect_xids_consistent(*root);
}

TEST_F(ElementTree, InsertedNestedSvgGetsItsSizeAtOnce) {
  auto root = ElementRoot::create();
  root->set_attribute("width", "100");
  root->set_attribute("height", "80");
  auto inner = DB::element("svg");
  // The percentages are set while the svg has no parent; joining the root is what gives them a
  // base, 100 by 80, with no further attribute change needed.
  inner->set_attribute("width", "50%");
  inner->set_attribute("height", "50%");
  root->add_xnode(inner, {0});
  EXPECT_DOUBLE_EQ(std::static_pointer_cast<ElementSVG>(inner)->width, 50);
  EXPECT_DOUBLE_EQ(std::static_pointer_cast<ElementSVG>(inner)->height, 40);
}

TEST_F(ElementTree, ElementByIdSkipsMisplacedSubtrees) {
  auto root = root_with({"circle", "rect"});
  auto circle = std::static_pointer_cast<Element>(root->get_child(0));
  auto hidden = DB::element("rect");
  circle->insert_child(-1, hidden);
  // This rect has the same id as the root's second child and comes earlier in the tree, but it
  // sits in a circle, where it does not belong. Lookup by id passes over it, while lookup by path
  // still reaches it.
  hidden->set_attribute("id", "c1");
  EXPECT_EQ(root->get_element_by_id("c1"), root->get_child(1));
  EXPECT_EQ(root->get_element_by_id("nope"), nullptr);
  EXPECT_EQ(root->get_xnode({0, 0}), hidden);
  EXPECT_EQ(root->get_xnode({0, 1}), nullptr);
  // An index past the end or below zero gives null, so callers can probe a path without checking
  // it first.
  EXPECT_EQ(root->get_xnode({-1}), nullptr);
}

TEST_F(ElementTree, ConfigWarningNamesValidParents) {
  auto root = root_with({"stop"});
  auto w = std::static_pointer_cast<Element>(root->get_child(0))->get_config_warnings();
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0], "stop must be inside [linearGradient, radialGradient] to have any effect.");
}

TEST_F(ElementTree, OptimizeRemovesComments) {
  auto root = ElementRoot::create();
  root->insert_child(-1, std::make_shared<BasicXNode>(NodeType::COMMENT, "x"));
  root->insert_child(-1, std::make_shared<BasicXNode>(NodeType::TEXT, "t"));
  // Passing true asks whether there is anything to remove and leaves the tree alone, as the count
  // of 2 shows. The real pass below returns false although it removes the comment, so its result
  // does not tell whether the tree changed.
  EXPECT_TRUE(root->optimize(true));
  EXPECT_EQ(root->get_child_count(), 2);
  EXPECT_FALSE(root->optimize());
  EXPECT_EQ(root->get_child_count(), 1);
  EXPECT_FALSE(root->optimize(true));
}

TEST(BasicXNode, TextValidityAndConversions) {
  struct Case {
    NodeType kind;
    const char* text;
    bool valid;
  };
  // A text is valid if it can be written out without ending its node early or starting markup. In
  // XML a comment may not hold a double hyphen or end in a hyphen, CDATA ends at the first ]]>,
  // and plain text may not hold a bare < or &. The UNKNOWN row is accepted as it is.
  const Case cases[] = {
      {NodeType::COMMENT, "a - b", true}, {NodeType::COMMENT, "a -- b", false},
      {NodeType::COMMENT, "ends-", false}, {NodeType::CDATA, "x ]]> y", false},
      {NodeType::TEXT, "a < b", false},   {NodeType::TEXT, "a & b", false},
      {NodeType::TEXT, "plain", true},    {NodeType::UNKNOWN, "<?x?>", true},
  };
  for (const auto& c : cases) EXPECT_EQ(BasicXNode(c.kind, "").check_text_validity(c.text), c.valid) << c.text;

  ScopedFormatters f;
  BasicXNode text(NodeType::TEXT, "hi");
  // The node's own kind is left out of the list. With comments not kept, as set below, COMMENT is
  // no longer offered either.
  EXPECT_EQ(text.get_possible_conversions(), (std::vector<NodeType>{NodeType::COMMENT, NodeType::CDATA}));
  f.editor.set(Formatter::XML_KEEP_COMMENTS, 0);
  EXPECT_EQ(text.get_possible_conversions(), (std::vector<NodeType>{NodeType::CDATA}));
  // A CDATA text holding markup does not become live markup as a text node.
  EXPECT_EQ(BasicXNode(NodeType::CDATA, "<b>").get_replacement(NodeType::TEXT), nullptr);
  // The content decides, not the kind: b is valid as plain text, so a replacement is made.
  EXPECT_NE(BasicXNode(NodeType::CDATA, "b").get_replacement(NodeType::TEXT), nullptr);
}

}  // namespace skivra
