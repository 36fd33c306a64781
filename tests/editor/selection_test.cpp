/*
 * Drives the editor's selection, hover and drag state on one small SVG and compares the resulting
 * paths, pivots and signal counts. An XID is a list of child indices from the root, so {0, 2} is
 * the third child of the first child, and an optional second argument picks an item inside that
 * element, with -1 for the element as a whole. The first tests call the state's own methods; the
 * later ones mostly edit the tree through the root element and check that stored paths follow the
 * nodes. Signal counts cover the calls since the last take, so a take usually comes before the
 * step being measured.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/basic_xnode.h"
#include "model/element_root.h"
#include "state_fixture.h"

namespace skivra::testing {
namespace {

// [0] g: [0,0] rect, [0,1] comment, [0,2] path; [1] polygon; [2] circle; [3] g: [3,0] rect.
const std::string DOC = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
                        R"(<g><rect width="1" height="1"/><!--note--><path d="M1 2 L3 4 L5 6 z"/></g>)"
                        R"(<polygon points="1 2 3 4 5 6"/><circle r="1"/><g><rect width="2" height="2"/></g></svg>)";

// GoogleTest builds a new fixture object for each test, so both counters start at 0 whatever ran
// before.
class SelectionTest : public StateEnv {
protected:
  void SetUp() override {
    boot();
    load(DOC);
    // Connected after the load, so signals sent while the document is being set up are not
    // counted.
    c += state->selection_changed.connect([this] { ++selections; });
    c += state->hover_changed.connect([this] { ++hovers; });
  }
  // Reading also resets the count. An assertion therefore sees the signals since the previous
  // take, and leaving out a take shifts the expected number of the next one.
  int take_selections() { return std::exchange(selections, 0); }
  int take_hovers() { return std::exchange(hovers, 0); }
  using Xids = std::vector<XID>;

  int selections = 0;
  int hovers = 0;
  ConnectionSet c;
};

TEST_F(SelectionTest, NormalAndCtrlSelectOfNodes) {
  state->normal_select({1});
  EXPECT_EQ(take_selections(), 1);
  state->normal_select({1});
  EXPECT_EQ(take_selections(), 0);
  // An empty XID is ignored and does not deselect: [1] is still selected afterwards, which the
  // ctrl_select below relies on.
  state->normal_select({});
  EXPECT_EQ(take_selections(), 0);

  state->ctrl_select({1});  // the only selected node: deselected, pivot cleared
  EXPECT_TRUE(state->selected_xids.empty());
  EXPECT_TRUE(state->selection_pivot_xid.empty());
  state->ctrl_select({2});
  state->ctrl_select({0, 2});
  EXPECT_EQ(state->selected_xids, (Xids{{2}, {0, 2}}));
  EXPECT_EQ(state->selection_pivot_xid, (XID{0, 2}));
  state->ctrl_select({2});  // removing another node keeps the pivot
  EXPECT_EQ(state->selection_pivot_xid, (XID{0, 2}));
  // One signal for each of the four ctrl_select calls: [1] removed, [2] added, [0,2] added, [2]
  // removed.
  EXPECT_EQ(take_selections(), 4);
}

TEST_F(SelectionTest, ShiftSelectAddsRangesAmongSiblingsOnly) {
  state->normal_select({1});
  state->shift_select({3});
  EXPECT_EQ(state->selected_xids, (Xids{{1}, {2}, {3}}));
  // The range starts at the pivot [1], not at the node last clicked. It covers 0 to 1; [1] is
  // already selected, so [0] alone is appended and ends up last in the list.
  state->shift_select({0});
  EXPECT_EQ(state->selected_xids, (Xids{{1}, {2}, {3}, {0}}));
  EXPECT_EQ(state->selection_pivot_xid, (XID{1}));
  take_selections();
  state->shift_select({0, 2});  // not a sibling of the pivot: only itself
  EXPECT_EQ(state->selected_xids.back(), (XID{0, 2}));
  state->shift_select({0, 2});  // already there: nothing
  EXPECT_EQ(take_selections(), 1);
  state->shift_select({1});  // the pivot itself
  EXPECT_EQ(take_selections(), 0);

  // A pivot left past the end of its parent covers only children that exist.
  state->normal_select({3, 0});
  state->delete_selected();  // [3] is now an empty group
  // Set by hand to a path that no longer exists. The range 0 to 4 meets a group without children,
  // so nothing may be selected, not even the clicked [3,0].
  state->selection_pivot_xid = {3, 4};
  state->shift_select({3, 0});
  EXPECT_TRUE(state->selected_xids.empty());
  // The root has four children, so the range 2 to 7 is cut to 2 and 3.
  state->selection_pivot_xid = {7};
  state->shift_select({2});
  EXPECT_EQ(state->selected_xids, (Xids{{2}, {3}}));
}

TEST_F(SelectionTest, InnerSelectionRangesAndTheOtherKindIsCleared) {
  state->normal_select({0});
  take_selections();
  // Item 1 of the path. Dropping the node selection and making the inner one are a single change,
  // hence one signal.
  state->normal_select({0, 2}, 1);
  EXPECT_TRUE(state->selected_xids.empty());
  EXPECT_EQ(state->semi_selected_xid, (XID{0, 2}));
  EXPECT_EQ(take_selections(), 1);
  state->shift_select({0, 2}, 3);
  EXPECT_EQ(state->inner_selections, (std::vector<int>{1, 2, 3}));
  // Taking out item 2 leaves the pivot at 1, as removing a node other than the pivot does for node
  // selections.
  state->ctrl_select({0, 2}, 2);
  EXPECT_EQ(state->inner_selections, (std::vector<int>{1, 3}));
  EXPECT_EQ(state->inner_selection_pivot, 1);
  // Once the last item is gone the pivot falls back to -1, but the element stays semi-selected.
  // Code that reads semi_selected_xid must therefore cope with an empty inner_selections.
  state->ctrl_select({0, 2}, 1);
  state->ctrl_select({0, 2}, 3);
  EXPECT_TRUE(state->inner_selections.empty());
  EXPECT_EQ(state->inner_selection_pivot, -1);
  EXPECT_EQ(state->semi_selected_xid, (XID{0, 2}));
  // Shift on another element starts a new inner selection there.
  state->normal_select({0, 2}, 0);
  state->shift_select({1}, 2);
  EXPECT_EQ(state->semi_selected_xid, (XID{1}));
  EXPECT_EQ(state->inner_selections, (std::vector<int>{2}));
  take_selections();
  state->normal_select({2});
  EXPECT_TRUE(state->semi_selected_xid.empty());
  EXPECT_TRUE(state->inner_selections.empty());
  EXPECT_EQ(take_selections(), 1);
}

TEST_F(SelectionTest, SelectAllInDocumentOrder) {
  state->normal_select({2});
  // Nodes already selected keep their place, so [2] stays first and remains the pivot. The other
  // seven follow with parents before their children, the comment node [0,1] included.
  state->select_all();
  EXPECT_EQ(state->selected_xids, (Xids{{2}, {0}, {0, 0}, {0, 1}, {0, 2}, {1}, {3}, {3, 0}}));
  EXPECT_EQ(state->selection_pivot_xid, (XID{2}));
  take_selections();
  state->select_all();
  EXPECT_EQ(take_selections(), 0);
}

TEST_F(SelectionTest, QueriesWithAndWithoutPropagation) {
  state->normal_select({0});
  EXPECT_TRUE(state->is_selected({0}));
  EXPECT_FALSE(state->is_selected({0, 2}));
  // The third argument also accepts a selected ancestor: [0] is selected, so [0,2] and its item 1
  // both count, while the sibling [1] does not.
  EXPECT_TRUE(state->is_selected({0, 2}, -1, true));
  EXPECT_TRUE(state->is_selected({0, 2}, 1, true));
  EXPECT_FALSE(state->is_selected({1}, -1, true));
  state->normal_select({0, 2}, 1);
  EXPECT_TRUE(state->is_selected({0, 2}, 1));
  EXPECT_FALSE(state->is_selected({0, 2}, 0));
  // A selected item does not make its element selected; asking without an index gives false.
  EXPECT_FALSE(state->is_selected({0, 2}));

  state->set_hovered({3});
  EXPECT_TRUE(state->is_hovered({3, 0}, -1, true));
  EXPECT_FALSE(state->is_hovered({3, 0}));
  state->clear_hovered();
  EXPECT_FALSE(state->is_hovered({3, 0}, -1, true));  // an empty hover is no ancestor
}

// The answers for the items of one element, the element's own questions asked once.
TEST_F(SelectionTest, ItemStatesOfOneElement) {
  state->normal_select({0, 2}, 1);
  state->ctrl_select({0, 2}, 3);
  state->set_hovered({0, 2}, 3);
  struct Case {
    XID xid;
    int inner;
    bool hovered, selected;
  };
  auto check = [&](const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.xid.size() << " " << c.inner);
      // Built anew for each case from the state at that moment, so the second check sees the
      // selection and hover changed after the first.
      const SelectionState::ItemStates states(*state, c.xid);
      EXPECT_EQ(states.hovered(c.inner), c.hovered);
      EXPECT_EQ(states.selected(c.inner), c.selected);
    }
  };
  check({{{0, 2}, 1, false, true},
         {{0, 2}, 3, true, true},
         {{0, 2}, 2, false, false},
         {{0, 2}, -1, false, false},
         {{0, 1}, 1, false, false}});
  // Through an ancestor every item and the element as a whole.
  state->normal_select({0});
  state->set_hovered({0});
  // Item 7 lies past the path's four commands and still gives true, because the answer comes from
  // the ancestor [0] and not from the item list.
  check({{{0, 2}, -1, true, true}, {{0, 2}, 7, true, true}, {{0}, -1, true, true}, {{1}, 0, false, false}});
}

TEST_F(SelectionTest, HoverOfNodesAndInnerItems) {
  state->set_hovered({1}, 2);
  state->set_hovered({1}, 2);
  EXPECT_EQ(take_hovers(), 1);
  state->set_hovered({});  // an empty node hover keeps the inner hover
  EXPECT_EQ(take_hovers(), 0);
  EXPECT_EQ(state->inner_hovered, 2);
  state->set_hovered({2});
  EXPECT_EQ(state->inner_hovered, -1);
  EXPECT_TRUE(state->semi_hovered_xid.empty());
  state->set_hovered({1}, 0);
  EXPECT_TRUE(state->hovered_xid.empty());
  state->remove_hovered({1}, 1);  // not this item
  EXPECT_EQ(state->inner_hovered, 0);
  // Two changes count here: hovering [2], which drops the inner hover, and hovering item 0 of [1],
  // which drops the node hover. Removing an item that is not hovered sends nothing.
  EXPECT_EQ(take_hovers(), 2);
  state->set_hovered({2});
  state->set_hovered({1}, 0);
  state->clear_all_hovered();
  EXPECT_TRUE(state->hovered_xid.empty());
  EXPECT_EQ(state->inner_hovered, -1);
  state->clear_all_hovered();
  // The two hovers and the first clear make three; the second clear finds nothing to change.
  EXPECT_EQ(take_hovers(), 3);
  // A parse keeps the hover.
  state->set_hovered({2});
  state->apply_svg_text(DOC, false);
  EXPECT_EQ(state->hovered_xid, (XID{2}));
}

TEST_F(SelectionTest, DragStateAndInspectorRequests) {
  int dragging = 0, drops = 0;
  std::vector<std::pair<XID, int>> scrolls;
  c += state->xnode_dragging_state_changed.connect([&] { ++dragging; });
  c += state->proposed_drop_changed.connect([&] { ++drops; });
  c += state->requested_scroll_to_selection.connect([&](const XID& x, int i) { scrolls.emplace_back(x, i); });
  state->set_selection_dragged(true);
  state->set_selection_dragged(true);
  state->set_proposed_drop_xid({2});
  state->set_proposed_drop_xid({2});
  state->clear_proposed_drop_xid();
  state->clear_proposed_drop_xid();
  state->view_in_inspector({});
  state->view_in_inspector({0, 2}, 3);
  EXPECT_EQ(dragging, 1);
  // One signal for setting the target and one for clearing it; the repeated calls change nothing.
  EXPECT_EQ(drops, 2);
  // An assertion that ends the test, since the next line indexes the list. The request with an
  // empty XID must have sent nothing.
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0], (std::pair<XID, int>{{0, 2}, 3}));
}

// ---- following the tree ------------------------------------------------------------------------

TEST_F(SelectionTest, DeletionsRemoveAndRenumberSelectedNodes) {
  struct Case {
    const char* name;
    Xids selected;
    Xids deleted;
    Xids expected;
  };
  // Deletions shift the indices at the level where they happen. In the fourth case [0] and [2] go,
  // so the group [3] becomes [1] and its child {3, 0} becomes {1, 0}, while [1] becomes [0].
  const std::vector<Case> cases = {
      {"selected nodes deleted", {{0}, {2}}, {{0}, {2}}, {}},
      {"descendant of a deleted node", {{0, 2}, {3}}, {{0}}, {{2}}},
      {"sibling before", {{0, 2}}, {{0, 1}}, {{0, 1}}},
      {"an ancestor's sibling before", {{3, 0}, {1}}, {{0}, {2}}, {{1, 0}, {0}}},
      {"after it", {{1}}, {{2}}, {{1}}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    // Brings back the tree that the previous case cut down, since the paths in each case refer to
    // the full document.
    state->apply_svg_text(DOC, false);
    state->clear_all_selections();
    // Ctrl adds to what is selected, where a normal select would keep just the last node. The
    // order matters because the expected lists are compared in order.
    for (const auto& x : cs.selected) state->ctrl_select(x);
    take_selections();
    state->root_element->delete_xnodes(cs.deleted);
    EXPECT_EQ(state->selected_xids, cs.expected);
    // One signal per deletion call, however many nodes went or were renumbered, and none if the
    // list is the same as before.
    EXPECT_EQ(take_selections(), cs.selected == cs.expected ? 0 : 1);
  }
}

TEST_F(SelectionTest, TheOptimizerKeepsASiblingOfADeletedCommentSelected) {
  state->normal_select({0, 2});
  state->optimize();
  // Two children left in the group show that the comment is gone, so the path has moved from {0,
  // 2} to {0, 1}.
  ASSERT_EQ(element({0})->get_child_count(), 2);
  EXPECT_EQ(state->selected_xids, (Xids{{0, 1}}));
  EXPECT_EQ(element({0, 1})->name(), "path");
}

TEST_F(SelectionTest, MovesCarryTheSelection) {
  state->normal_select({0});
  state->root_element->move_xnodes_in_parent({{0}}, true);
  EXPECT_EQ(state->selected_xids, (Xids{{1}}));
  EXPECT_EQ(element({1})->name(), "g");

  // Moved nodes re-added at the end, in order of their new index; their descendants follow.
  state->apply_svg_text(DOC, false);
  state->ctrl_select({3, 0});
  state->ctrl_select({2});
  state->ctrl_select({0});
  // Moving [2] and [3] up past the polygon gives g, circle, g, polygon. So {2} becomes {1} and {3,
  // 0} becomes {2, 0}, while the untouched {0} now leads the list.
  state->root_element->move_xnodes_in_parent({{2}, {3}}, false);
  EXPECT_EQ(state->selected_xids, (Xids{{0}, {1}, {2, 0}}));

  // Moving into another parent: the moved nodes' selection is re-rooted there.
  state->apply_svg_text(DOC, false);
  state->ctrl_select({2});
  state->ctrl_select({3, 0});
  take_selections();
  // The moved nodes keep document order, not the order of the argument: the circle from [2] lands
  // at {0, 1} and the group from [3] at {0, 2}, taking its rect to {0, 2, 0}.
  state->root_element->move_xnodes_to({{3}, {2}}, {0, 1});
  EXPECT_EQ(state->selected_xids, (Xids{{0, 1}, {0, 2, 0}}));
  EXPECT_EQ(element({0, 1})->name(), "circle");
  EXPECT_EQ(take_selections(), 1);
}

TEST_F(SelectionTest, AddedNodesBecomeTheSelection) {
  state->normal_select({0, 0});
  state->ctrl_select({2});
  take_selections();
  // Copies land right after their originals: {0, 0} gives {0, 1} and {2} gives {3}. They replace
  // the old selection, and the last one listed becomes the pivot.
  state->root_element->duplicate_xnodes(state->selected_xids);
  EXPECT_EQ(state->selected_xids, (Xids{{3}, {0, 1}}));
  EXPECT_EQ(state->selection_pivot_xid, (XID{0, 1}));
  EXPECT_EQ(take_selections(), 0);  // the views rebuild on the layout change
  state->root_element->add_xnode(std::make_shared<BasicXNode>(NodeType::COMMENT, "added"), {1});
  EXPECT_EQ(state->selected_xids, (Xids{{1}}));
}

// The inner selection stays on the element it was made in, or goes.
TEST_F(SelectionTest, TheInnerSelectionNeverPointsIntoAnotherElement) {
  struct Case {
    const char* name;
    XID element;
    std::function<void(State&)> edit;
    XID expected;  // empty: the inner selection is cleared
  };
  // In the case of the moved parent, target {4} is counted before the group leaves its old place.
  // With [0] taken out the end is index 3, so the path is found at {3, 2}.
  const std::vector<Case> cases = {
      {"comment before it deleted", {0, 2}, [](State& s) { s.root_element->delete_xnodes({{0, 1}}); }, {0, 1}},
      {"the optimizer deletes the comment", {0, 2}, [](State& s) { s.root_element->optimize(); }, {0, 1}},
      {"its parent deleted", {0, 2}, [](State& s) { s.root_element->delete_xnodes({{0}}); }, {}},
      {"itself deleted", {1}, [](State& s) { s.root_element->delete_xnodes({{1}}); }, {}},
      {"moved up", {1}, [](State& s) { s.root_element->move_xnodes_in_parent({{1}}, false); }, {0}},
      {"a sibling moved past it", {1}, [](State& s) { s.root_element->move_xnodes_in_parent({{0}}, true); }, {0}},
      {"its parent moved", {0, 2}, [](State& s) { s.root_element->move_xnodes_to({{0}}, {4}); }, {3, 2}},
      {"a node added before it", {1}, [](State& s) {
         // The polygon would merely shift to [2], but an added node becomes the selection, and
         // selecting a node clears the inner kind.
         s.root_element->add_xnode(std::make_shared<BasicXNode>(NodeType::COMMENT, "x"), {0});
       }, {}},
      {"replaced by the optimizer", {1}, [](State& s) { s.root_element->optimize(); }, {}},
      {"replaced by a conversion", {1}, [](State& s) {
         // The new node takes over the same XID, so the path alone would still look valid; item 1
         // belonged to the old element and has to go.
         s.root_element->replace_xnode({1}, std::make_shared<BasicXNode>(NodeType::COMMENT, "x"));
       }, {}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    state->apply_svg_text(DOC, false);
    // Taken before the edit, to compare identity afterwards: a path that matches could still lead
    // to a different node.
    auto node = element(cs.element);
    state->normal_select(cs.element, 1);
    cs.edit(*state);
    if (cs.expected.empty()) {
      EXPECT_TRUE(state->semi_selected_xid.empty());
      EXPECT_TRUE(state->inner_selections.empty());
    } else {
      EXPECT_EQ(state->semi_selected_xid, cs.expected);
      EXPECT_EQ(element(cs.expected), node);
      EXPECT_EQ(state->inner_selections, (std::vector<int>{1}));
    }
  }
}

TEST_F(SelectionTest, AParseClearsEveryKindOfSelection) {
  state->normal_select({0, 2}, 1);
  // Removes the one selected item, leaving an XID without indices. The parse must still treat that
  // as a selection to clear and signal once; the second parse finds nothing left.
  state->ctrl_select({0, 2}, 1);  // the element stays semi-selected without an index
  ASSERT_EQ(state->semi_selected_xid, (XID{0, 2}));
  take_selections();
  state->apply_svg_text(DOC, false);
  EXPECT_TRUE(state->semi_selected_xid.empty());
  EXPECT_EQ(take_selections(), 1);
  state->apply_svg_text(DOC, false);
  EXPECT_EQ(take_selections(), 0);
}

}  // namespace
}  // namespace skivra::testing
