/*
 * Runs the State's editing commands on one small SVG document and checks the text, selection,
 * history and menus that result. Table rows pick nodes by XID, a path of child indices, or inner
 * items by their index in an element, and run a command; step() then ends the frame, after which
 * text and history are compared. A node or inner command that applies adds one history step, while
 * a typed path letter adds none and announces a handle instead. The menu tests build the menu
 * specs and run their callbacks, which lead back to the same commands.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/log.h"
#include "model/basic_xnode.h"
#include "model/element_root.h"
#include "state_fixture.h"

namespace skivra::testing {
namespace {

const std::string HEAD = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)";
// [0] g: [0,0] rect, [0,1] comment, [0,2] path; [1] polygon; [2] circle; [3] g: [3,0] rect;
// [4] path without data.
const std::string G0 = R"(<g><rect width="1" height="1"/><!--note--><path d="M1 2 L3 4 L5 6 z"/></g>)";
const std::string POLY = R"(<polygon points="1 2 3 4 5 6"/>)";
const std::string CIRCLE = R"(<circle r="1"/>)";
const std::string G3 = R"(<g><rect width="2" height="2"/></g>)";
const std::string EMPTY_PATH = R"(<path/>)";
// The document is joined from named pieces, so an expected result can be written as the same
// pieces in another order.
const std::string DOC = HEAD + G0 + POLY + CIRCLE + G3 + EMPTY_PATH + "</svg>";

using Xids = std::vector<XID>;

// The helpers are public because the case tables call them through an EditCommandsTest reference.
// Protected access would not allow that, since each test is a class derived from this one.
class EditCommandsTest : public StateEnv {
public:
  void SetUp() override {
    boot();
    load(DOC);
    c += state->handle_added.connect([this] { ++handles; });
  }
  void reset_document() {
    load(DOC);
    state->clear_all_selections();
    // Set to zero last, so that handles announced while loading or clearing are not counted for
    // the next case.
    handles = 0;
  }
  void select(const Xids& xids) {
    state->clear_all_selections();
    // The nodes join the selection one at a time in the order given, on top of an empty selection.
    for (const auto& x : xids) state->ctrl_select(x);
  }
  void select_inner(const XID& xid, const std::vector<int>& indices) {
    state->clear_all_selections();
    for (int i : indices) state->ctrl_select(xid, i);
  }

  int handles = 0;
  ConnectionSet c;
};

// Each node command on the fixture: the text it leaves, the selection and whether it commits.
TEST_F(EditCommandsTest, NodeCommands) {
  // One table row: command runs with selected in place, and expected_body stands without the root
  // tag, which the check adds around it.
  struct Case {
    const char* name;
    Xids selected;
    std::function<void(State&)> command;
    std::string expected_body;  // the document's content afterwards
    Xids expected_selection;
  };
  // The path passes over the block of rect and comment, so children 0 and 1 become 1 and 2 and
  // keep their order.
  const std::string G0_MOVED = R"(<g><path d="M1 2 L3 4 L5 6 z"/><rect width="1" height="1"/><!--note--></g>)";
  // Duplicating places each copy right after its source: polygon 1 and circle 2 become polygons 1
  // and 2 and circles 3 and 4. The copies, at 4 and 2, are then the selection. Where a node is
  // selected together with its descendant, deleting the node takes both, still as one step.
  const std::vector<Case> cases = {
      {"delete", {{0, 0}, {2}}, [](State& s) { s.delete_selected(); },
       R"(<g><!--note--><path d="M1 2 L3 4 L5 6 z"/></g>)" + POLY + G3 + EMPTY_PATH, {}},
      {"delete a node with its selected descendant", {{0, 2}, {0}}, [](State& s) { s.delete_selected(); },
       POLY + CIRCLE + G3 + EMPTY_PATH, {}},
      {"move up", {{2}}, [](State& s) { s.move_up_selected(); }, G0 + CIRCLE + POLY + G3 + EMPTY_PATH, {{1}}},
      {"move down a block", {{0, 0}, {0, 1}}, [](State& s) { s.move_down_selected(); },
       G0_MOVED + POLY + CIRCLE + G3 + EMPTY_PATH, {{0, 1}, {0, 2}}},
      {"duplicate", {{1}, {2}}, [](State& s) { s.duplicate_selected(); },
       G0 + POLY + POLY + CIRCLE + CIRCLE + G3 + EMPTY_PATH, {{4}, {2}}},
      {"convert an element", {{0, 0}}, [](State& s) { s.convert_selected_element_to("path"); },
       R"(<g><path d="m0 0h1v1h-1z"/><!--note--><path d="M1 2 L3 4 L5 6 z"/></g>)" + POLY + CIRCLE + G3 + EMPTY_PATH,
       {{0, 0}}},
      {"convert a comment", {{0, 1}}, [](State& s) { s.convert_selected_xnode_to(NodeType::CDATA); },
       R"(<g><rect width="1" height="1"/><![CDATA[note]]><path d="M1 2 L3 4 L5 6 z"/></g>)" + POLY + CIRCLE + G3 +
           EMPTY_PATH,
       {{0, 1}}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    reset_document();
    // Counted after the reset, so that a step added by loading is not taken for one added by the
    // command.
    size_t steps = history_steps(active_tab());
    select(cs.selected);
    cs.command(*state);
    step();
    EXPECT_EQ(state->svg_text, editor_text(HEAD + cs.expected_body + "</svg>"));
    EXPECT_EQ(state->selected_xids, cs.expected_selection);
    EXPECT_EQ(history_steps(active_tab()), steps + 1);
    // The commit has to bring the tab's text level with the state's text.
    EXPECT_EQ(active_tab().get_svg_text(), state->svg_text);
  }
}

TEST_F(EditCommandsTest, NodeCommandsThatCannotApplyChangeNothing) {
  struct Case {
    const char* name;
    Xids selected;
    std::function<void(State&)> command;
  };
  // Nodes {0, 2} and {1} have different parents, so there is no common list to move them in. The
  // last row selects its inner item inside the command, because select() has just cleared
  // everything.
  const std::vector<Case> cases = {
      {"nothing selected", {}, [](State& s) {
         s.delete_selected();
         s.duplicate_selected();
         s.move_up_selected();
         s.move_down_selected();
       }},
      {"move up at the start", {{0}}, [](State& s) { s.move_up_selected(); }},
      {"move down at the end", {{4}}, [](State& s) { s.move_down_selected(); }},
      {"move nodes of different parents", {{0, 2}, {1}}, [](State& s) {
         s.move_up_selected();
         s.move_down_selected();
       }},
      {"inner items only", {}, [](State& s) {
         s.normal_select({0, 2}, 1);
         s.move_up_selected();
         s.duplicate_selected();
       }},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    reset_document();
    size_t steps = history_steps(active_tab());
    std::string before = state->svg_text;
    select(cs.selected);
    cs.command(*state);
    // The frame is ended here too, so that a change put off until then would still be noticed.
    step();
    EXPECT_EQ(state->svg_text, before);
    EXPECT_EQ(history_steps(active_tab()), steps);
  }
}

TEST_F(EditCommandsTest, InnerItemCommands) {
  // One row selects items inside a single element. An empty expected_selection means that the
  // element itself must no longer be semi-selected either.
  struct Case {
    const char* name;
    XID element;
    std::vector<int> selected;
    std::function<void(State&)> command;
    std::string expected_element;  // the element's attribute afterwards
    std::vector<int> expected_selection;
  };
  // The path's commands are M at 0, L at 1, L at 2 and z at 3. With {2, 0} selected the new
  // command goes after the highest index and not after the one picked last, so h lands at 3.
  // Converting L3 4 to H keeps the x value and gives H3. A new point is 0 0, and deleting points 0
  // and 2 leaves "3 4".
  const std::vector<Case> cases = {
      {"delete commands", {0, 2}, {1, 2}, [](State& s) { s.delete_selected(); }, "M1 2z", {}},
      {"delete points", {1}, {0, 2}, [](State& s) { s.delete_selected(); }, "3 4", {}},
      {"insert a command", {0, 2}, {1}, [](State& s) { s.insert_path_command_after_selection('V'); },
       "M1 2 3 4V0L5 6z", {2}},
      {"insert after the last selected", {0, 2}, {2, 0}, [](State& s) { s.insert_path_command_after_selection('h'); },
       "M1 2 3 4 5 6h0z", {3}},
      {"insert a point", {1}, {0}, [](State& s) { s.insert_point_after_selection(); }, "1 2 0 0 3 4 5 6", {1}},
      {"convert a command", {0, 2}, {1}, [](State& s) { s.convert_selected_command_to('H'); }, "M1 2H3L5 6z", {1}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    reset_document();
    size_t steps = history_steps(active_tab());
    select_inner(cs.element, cs.selected);
    // The hover is put on a selected item, so a delete has to drop it as well; -1 means that no
    // item is hovered.
    state->set_hovered(cs.element, cs.selected.front());
    cs.command(*state);
    step();
    auto e = element(cs.element);
    EXPECT_EQ(e->get_attribute_value(e->name() == "path" ? "d" : "points"), cs.expected_element);
    EXPECT_EQ(state->inner_selections, cs.expected_selection);
    // semi_selected_xid names the element that inner_selections belongs to, so the two have to be
    // emptied together.
    EXPECT_EQ(state->semi_selected_xid, cs.expected_selection.empty() ? XID{} : cs.element);
    if (cs.expected_selection.empty()) {
      EXPECT_EQ(state->inner_hovered, -1);
    }
    EXPECT_EQ(history_steps(active_tab()), steps + 1);
  }
}

TEST_F(EditCommandsTest, InsertingACloseAfterACloseDoesNothing) {
  select_inner({0, 2}, {3});
  state->insert_path_command_after_selection('z');
  step();
  // The value is written in short form: lines that follow an absolute M drop their letter, so "M1
  // 2 L3 4 L5 6 z" reads "M1 2 3 4 5 6z".
  EXPECT_EQ(element({0, 2})->get_attribute_value("d"), "M1 2 3 4 5 6z");
}

// Typing a path command letter.
TEST_F(EditCommandsTest, TypedPathCommands) {
  // One row: select sets up the selection through the fixture, then letter is typed, and element
  // is the node whose path data is compared.
  struct Case {
    const char* name;
    std::function<void(EditCommandsTest&)> select;
    char letter;
    XID element;
    std::string expected_d;
    int expected_index;  // -1: nothing happened
  };
  // A letter goes after the selected commands, or to the end of the path when the node itself is
  // selected. At the end of four commands the new one gets index 4; with {0, 1} selected it gets
  // 2. An empty path refuses a line and takes a move. A close is refused when the command before
  // or after its place is a close already, so both index 2 and index 3 refuse it here.
  const std::vector<Case> cases = {
      {"a line into an empty path", [](auto& t) { t.select({{4}}); }, 'L', {4}, "", -1},
      {"a move into an empty path", [](auto& t) { t.select({{4}}); }, 'M', {4}, "M0 0", 0},
      {"a close after a close", [](auto& t) { t.select({{0, 2}}); }, 'Z', {0, 2}, "M1 2 3 4 5 6z", -1},
      {"a line at the end", [](auto& t) { t.select({{0, 2}}); }, 'L', {0, 2}, "M1 2 3 4 5 6zL0 0", 4},
      {"a close before a close", [](auto& t) { t.select_inner({0, 2}, {2}); }, 'z', {0, 2}, "M1 2 3 4 5 6z", -1},
      {"a close on a close", [](auto& t) { t.select_inner({0, 2}, {3}); }, 'Z', {0, 2}, "M1 2 3 4 5 6z", -1},
      {"a close after a line", [](auto& t) { t.select_inner({0, 2}, {1}); }, 'Z', {0, 2}, "M1 2 3 4ZL5 6z", 2},
      {"a relative line after the first", [](auto& t) { t.select_inner({0, 2}, {0, 1}); }, 'l', {0, 2},
       "M1 2 3 4l0 0L5 6z", 2},
      {"not a command letter", [](auto& t) { t.select({{4}}); }, 'x', {4}, "", -1},
      {"two nodes selected", [](auto& t) { t.select({{4}, {0, 2}}); }, 'M', {4}, "", -1},
      {"a point selection", [](auto& t) { t.select_inner({1}, {0}); }, 'L', {1}, "", -1},
      {"no path", [](auto& t) { t.select({{2}}); }, 'M', {2}, "", -1},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    reset_document();
    size_t steps = history_steps(active_tab());
    cs.select(*this);
    // Both selections are copied, since a refused letter has to leave them exactly as they were.
    auto selected_before = state->selected_xids;
    auto inner_before = state->inner_selections;
    state->respond_to_key_input(cs.letter);
    step();
    EXPECT_EQ(element(cs.element)->get_attribute_value("d"), cs.expected_d);
    if (cs.expected_index == -1) {
      EXPECT_EQ(handles, 0);
      EXPECT_EQ(state->selected_xids, selected_before);
      EXPECT_EQ(state->inner_selections, inner_before);
    } else {
      // An accepted letter announces one handle and moves the selection to the new command.
      EXPECT_EQ(handles, 1);
      EXPECT_EQ(state->semi_selected_xid, cs.element);
      EXPECT_EQ(state->inner_selections, (std::vector<int>{cs.expected_index}));
    }
    // The canvas commits once the new command is placed.
    EXPECT_EQ(history_steps(active_tab()), steps);
  }
}

TEST_F(EditCommandsTest, CommandsOnAnInnerSelectionWhoseElementIsGoneDoNothing) {
  // Set up before the commands run, so that an error logged for the missing element would be
  // counted at the end.
  LogCapture log;
  // The root has five children, 0 to 4, so {9} names no node.
  state->normal_select({9}, 1);
  state->delete_selected();
  state->insert_path_command_after_selection('L');
  state->insert_point_after_selection();
  state->convert_selected_command_to('L');
  state->respond_to_key_input('L');
  // Indices past the element's items are skipped.
  select_inner({1}, {7});
  state->insert_point_after_selection();
  state->delete_selected();
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC));
  EXPECT_EQ(log.count(), 0);
}

// ---- the selection menu -----------------------------------------------------------------------

std::vector<std::string> names(const ContextMenuSpec& menu) {
  std::vector<std::string> out;
  for (const auto& e : menu.entries) out.push_back(e.action);
  return out;
}

// Returns a reference into the entry, so the menu has to outlive its use. An entry without a
// picker gives an empty static spec, which lets the caller's comparisons fail instead of reading a
// missing submenu.
const PathCommandPickerSpec& picker_of(const MenuEntrySpec& entry) {
  static const PathCommandPickerSpec none;
  if (!entry.submenu) return none;
  auto p = std::get_if<PathCommandPickerSpec>(&entry.submenu->content);
  return p ? *p : none;
}

// The pointer leads into the menu's own entries and is good only while that menu lives. It is null
// when no entry has the action.
const MenuEntrySpec* find_entry(const ContextMenuSpec& menu, const std::string& action) {
  for (const auto& e : menu.entries)
    if (e.action == action) return &e;
  return nullptr;
}

TEST_F(EditCommandsTest, SelectionMenuEntriesPerKindOfSelection) {
  using LP = Utils::LayoutPart;
  struct Case {
    const char* name;
    std::function<void(EditCommandsTest&)> select;
    LP part;
    std::vector<std::string> expected;
  };
  // The entries follow from the selection and the part that asks. "view_in_inspector" is left out
  // when the inspector itself asks. A move is offered when it would change something: the first
  // two siblings can go down but not up, the first and last together can do either, and nodes of
  // different parents neither. A group has no conversion, and neither has the first absolute move
  // of a path. "insert_after" needs exactly one inner item.
  const std::vector<Case> cases = {
      {"nothing", [this](auto&) { state->clear_all_selections(); }, LP::VIEWPORT, {}},
      {"first two siblings", [](auto& t) { t.select({{0, 0}, {0, 1}}); }, LP::VIEWPORT,
       {"view_in_inspector", "duplicate", "move_down", "delete"}},
      {"first and last siblings", [](auto& t) { t.select({{0, 0}, {0, 2}}); }, LP::INSPECTOR,
       {"duplicate", "move_up", "move_down", "delete"}},
      {"different parents", [](auto& t) { t.select({{0, 2}, {1}}); }, LP::VIEWPORT,
       {"view_in_inspector", "duplicate", "delete"}},
      {"a group", [](auto& t) { t.select({{0}}); }, LP::INSPECTOR, {"duplicate", "move_down", "delete"}},
      {"a rect", [](auto& t) { t.select({{0, 0}}); }, LP::INSPECTOR, {"duplicate", "convert_to", "move_down", "delete"}},
      {"a comment", [](auto& t) { t.select({{0, 1}}); }, LP::INSPECTOR,
       {"duplicate", "convert_to", "move_up", "move_down", "delete"}},
      {"one command", [](auto& t) { t.select_inner({0, 2}, {1}); }, LP::VIEWPORT,
       {"view_in_inspector", "insert_after", "convert_to", "delete"}},
      {"the first move", [](auto& t) { t.select_inner({0, 2}, {0}); }, LP::INSPECTOR, {"insert_after", "delete"}},
      {"two commands", [](auto& t) { t.select_inner({0, 2}, {0, 1}); }, LP::INSPECTOR, {"delete"}},
      {"one point", [](auto& t) { t.select_inner({1}, {1}); }, LP::VIEWPORT,
       {"view_in_inspector", "insert_after", "delete"}},
      {"two points", [](auto& t) { t.select_inner({1}, {0, 1}); }, LP::INSPECTOR, {"delete"}},
      {"an element that is gone", [this](auto&) { state->normal_select({9}, 0); }, LP::VIEWPORT, {}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    // The rows only select and build menus, so they can share one loaded document without a reset.
    cs.select(*this);
    auto menu = state->get_selection_context({}, cs.part);
    EXPECT_EQ(names(menu), cs.expected);
    EXPECT_TRUE(menu.align_left);
  }
  // The texts and icons the entries are shown with.
  select({{0, 0}});
  auto menu = state->get_selection_context({}, LP::VIEWPORT);
  EXPECT_EQ(menu.entries[0].text, "View in Inspector");
  EXPECT_EQ(menu.entries[0].icon, "Inspector");
  EXPECT_EQ(menu.entries[1].kind, MenuEntrySpec::Kind::ACTION);
  EXPECT_FALSE(menu.entries[1].text.empty());
  EXPECT_EQ(find_entry(menu, "convert_to")->text, "Convert To");
  EXPECT_EQ(find_entry(menu, "convert_to")->icon, "Reload");
  select_inner({0, 2}, {1});
  // The menu is a temporary here. It lives to the end of the statement, long enough for the
  // pointer into it.
  EXPECT_EQ(find_entry(state->get_selection_context({}, LP::VIEWPORT), "insert_after")->icon, "Plus");
}

// Convert To offers and applies what the element kinds allow; the optimizer takes only
// conversions that draw the same, so it leaves a rect placed in millimetres.
TEST_F(EditCommandsTest, ConvertToOffersWhatTheOptimizerLeaves) {
  const std::string rect = R"(<rect x="2mm" width="10" height="20"/>)";
  load(HEAD + rect + R"(<polygon points="0 0 5 5"/></svg>)");
  state->optimize();
  step();
  // The polygon draws the same as a closed path and is converted, while the rect keeps its form
  // because of x="2mm".
  EXPECT_EQ(state->svg_text, editor_text(HEAD + rect + R"(<path d="M0 0 5 5Z"/></svg>)"));

  select({{0}});
  auto menu = state->get_selection_context({}, Utils::LayoutPart::INSPECTOR);
  const auto* convert = find_entry(menu, "convert_to");
  ASSERT_TRUE(convert && convert->submenu);
  // A reference into the submenu held by menu, which therefore has to stay unchanged until the
  // callback below has run.
  const auto& tags = std::get<ContextMenuSpec>(convert->submenu->content);
  ASSERT_EQ(tags.entries.back().text, "path");
  EXPECT_FALSE(tags.entries.back().disabled);
  // Chosen by hand, the conversion goes through on the same rect that the optimizer passed over.
  tags.entries.back().callback();
  step();
  EXPECT_EQ(element({0})->name(), "path");
}

TEST_F(EditCommandsTest, ConversionMenus) {
  // A rect: its conversions in list order, the ones it cannot become disabled.
  select({{0, 0}});
  auto menu = state->get_selection_context({}, Utils::LayoutPart::INSPECTOR);
  const auto* convert = find_entry(menu, "convert_to");
  ASSERT_TRUE(convert && convert->submenu);
  const auto& tags = std::get<ContextMenuSpec>(convert->submenu->content);
  std::vector<std::string> texts;
  for (const auto& e : tags.entries) {
    texts.push_back(e.text);
    EXPECT_TRUE(e.monospace);
    // An entry is disabled when can_replace refuses its tag, except for polygon, which is expected
    // to be enabled whatever can_replace says.
    EXPECT_EQ(e.disabled, e.text == "polygon" ? false : !element({0, 0})->can_replace(e.text));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"circle", "ellipse", "polygon", "path"}));
  EXPECT_FALSE(tags.entries[3].disabled);
  tags.entries[3].callback();
  step();
  EXPECT_EQ(element({0, 0})->name(), "path");

  // A comment: one entry per kind it can become.
  select({{0, 1}});
  std::vector<PopupSpec> shown;
  // The popup arrives by reference, so it is copied into shown to be used after the call has
  // returned.
  state->popup_convert_to_context([&](const PopupSpec& p) { shown.push_back(p); });
  ASSERT_EQ(shown.size(), 1u);
  const auto& kinds = std::get<ContextMenuSpec>(shown[0].content);
  // Text and CDATA are offered; the kind the node already has is not listed.
  ASSERT_EQ(kinds.entries.size(), 2u);
  EXPECT_EQ(kinds.entries[0].text, "Text");
  EXPECT_EQ(kinds.entries[1].text, "CDATA");
  kinds.entries[0].callback();
  step();
  // The node is fetched again from {0, 1}: its place and text stay, while its type is now TEXT.
  auto node = std::dynamic_pointer_cast<BasicXNode>(state->root_element->get_xnode({0, 1}));
  ASSERT_TRUE(node);
  EXPECT_EQ(node->get_type(), NodeType::TEXT);
  EXPECT_EQ(node->get_text(), "note");
}

TEST_F(EditCommandsTest, PathCommandPickers) {
  // One row: the path data and the selected command, then the letters that the insert picker and
  // the convert picker should warn about or disable.
  struct Case {
    const char* name;
    std::string d;
    int index;
    std::vector<char> insert_warned, insert_disabled;
    std::optional<bool> convert_relative;  // none: no "Convert To" entry
    std::vector<char> convert_disabled;
  };
  // S carries on a cubic curve and T a quadratic one, so after c only T is warned about, and after
  // q only S. Inserting Z is disabled on a close or right before one. Converting disables the
  // letter the command already has, and also Z before a close. The first command has to stay a
  // move: an absolute one gets no convert entry, while a relative one gets a picker with every
  // letter but M disabled.
  const std::vector<Case> cases = {
      {"after the first move", "M1 2 L3 4 L5 6 z", 0, {'M', 'Z', 'S', 'T'}, {}, std::nullopt, {}},
      {"a line", "M1 2 L3 4 L5 6 z", 1, {'S', 'T'}, {}, false, {'L'}},
      {"a line before a close", "M1 2 L3 4 L5 6 z", 2, {'S', 'T'}, {'Z'}, false, {'L', 'Z'}},
      {"a close", "M1 2 L3 4 L5 6 z", 3, {}, {'Z'}, true, {'Z'}},
      {"a relative curve", "M1 2 c1 1 2 2 3 3 q1 1 2 2", 1, {'T'}, {}, true, {'C'}},
      {"a quadratic", "M1 2 c1 1 2 2 3 3 q1 1 2 2", 2, {'S'}, {}, true, {'Q'}},
      {"a relative first move", "m1 2 l3 4", 0, {'M', 'Z', 'S', 'T'}, {}, true,
       {'L', 'H', 'V', 'A', 'Z', 'Q', 'T', 'C', 'S'}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    reset_document();
    element({0, 2})->set_attribute("d", cs.d);
    step();
    select_inner({0, 2}, {cs.index});
    auto menu = state->get_selection_context({}, Utils::LayoutPart::INSPECTOR);
    const auto* insert = find_entry(menu, "insert_after");
    ASSERT_TRUE(insert);
    const auto& ins = picker_of(*insert);
    // For an insertion the user may choose relative or absolute; a conversion is held to the form
    // the command has now, so L gives false and c gives true.
    EXPECT_FALSE(ins.forced_relativity.has_value());
    EXPECT_EQ(ins.warned, cs.insert_warned);
    EXPECT_EQ(ins.disabled, cs.insert_disabled);
    const auto* convert = find_entry(menu, "convert_to");
    if (!cs.convert_relative) {
      EXPECT_EQ(convert, nullptr);
      // Without a convert entry there is no second picker to check.
      continue;
    }
    ASSERT_TRUE(convert);
    const auto& conv = picker_of(*convert);
    EXPECT_EQ(conv.forced_relativity, cs.convert_relative);
    EXPECT_TRUE(conv.warned.empty());
    EXPECT_EQ(conv.disabled, cs.convert_disabled);
  }

  // Picking runs the command.
  reset_document();
  select_inner({0, 2}, {1});
  std::vector<PopupSpec> shown;
  state->popup_insert_command_after_context([&](const PopupSpec& p) { shown.push_back(p); });
  ASSERT_EQ(shown.size(), 1u);
  // Calling picked stands for a click in the picker. H goes in after command 1 with the value 0
  // and is selected at index 2.
  std::get<PathCommandPickerSpec>(shown[0].content).picked('H');
  step();
  EXPECT_EQ(element({0, 2})->get_attribute_value("d"), "M1 2 3 4H0L5 6z");
  EXPECT_EQ(state->inner_selections, (std::vector<int>{2}));
}

TEST_F(EditCommandsTest, MenuEntriesRunTheirCommands) {
  std::vector<std::string> actions;
  // With a dispatcher set, an entry hands over its action name and does not edit the document, so
  // the callbacks of one menu can be run one after another.
  state->run_action = [&](const std::string& a) { actions.push_back(a); };
  std::vector<std::pair<XID, int>> scrolls;
  c += state->requested_scroll_to_selection.connect([&](const XID& x, int i) { scrolls.emplace_back(x, i); });

  select({{0, 2}, {0, 0}});
  auto menu = state->get_selection_context({}, Utils::LayoutPart::VIEWPORT);
  for (const auto& e : menu.entries) e.callback();
  EXPECT_EQ(actions, (std::vector<std::string>{"duplicate", "move_up", "move_down", "delete"}));
  // "view_in_inspector" is the entry that does not go through run_action: five entries give four
  // actions and one scroll request.
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0].first, (XID{0, 2}));

  // Without a dispatcher the entries run the commands themselves.
  state->run_action = nullptr;
  select({{2}});
  find_entry(state->get_selection_context({}, Utils::LayoutPart::INSPECTOR), "duplicate")->callback();
  step();
  // The circle was node 2, so its copy is node 3 and becomes the selection.
  EXPECT_EQ(state->selected_xids, (Xids{{3}}));
  EXPECT_EQ(element({3})->name(), "circle");

  select_inner({1}, {2, 1});
  menu = state->get_selection_context({}, Utils::LayoutPart::VIEWPORT);
  // Entry 0 of a viewport menu is "view_in_inspector". For an inner selection its request also
  // carries an item index, here 1 for the selection {2, 1}.
  menu.entries[0].callback();
  EXPECT_EQ(scrolls.back(), (std::pair<XID, int>{{1}, 1}));
  select_inner({1}, {0});
  find_entry(state->get_selection_context({}, Utils::LayoutPart::VIEWPORT), "insert_after")->callback();
  step();
  // For a point the entry's own callback inserts, with no letter to pick first: 0 0 goes in after
  // point 0.
  EXPECT_EQ(element({1})->get_attribute_value("points"), "1 2 0 0 3 4 5 6");
}

}  // namespace
}  // namespace skivra::testing
