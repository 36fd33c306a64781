/*
 * Runs the editor state through whole sessions and frames, and checks the shown text, the tree,
 * the tab's history and the edited copy on disk against each other. Typed text goes through
 * apply_svg_text() into a new tree; a change to the tree reaches svg_text at the next step();
 * queue_svg_save() asks for the history step and the write of the copy. A request is carried out
 * by the end of the frame, or earlier if an undo, a redo or a tab switch comes first, so several
 * tests deliberately leave out the step() between two actions. stop() followed by boot() starts a
 * second session on the files the first one left.
 */
#include "editor/state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "model/formatter.h"
#include "state_fixture.h"

namespace skivra::testing {
namespace {

// The sample documents are chosen by how they differ. DOC_A and DOC_B have the same 16 by 16 size
// but another child, rect against circle, so the child's name tells which is shown. DOC_BIG has
// the child of DOC_A and a 32 by 8 root, so replacing one with the other is a change of size.
const std::string DOC_A =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="3" height="4"/></svg>)";
const std::string DOC_B =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><circle cx="1" cy="2" r="3"/></svg>)";
const std::string DOC_BIG =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="8"><rect width="3" height="4"/></svg>)";
// The root tag is sound and the fault lies deeper: </svg> arrives while <g> is still open, which
// the parser reports as ERR_IMPROPER_NESTING.
const std::string BROKEN = R"(<svg xmlns="http://www.w3.org/2000/svg"><g></svg>)";

class StateTest : public StateEnv {};

// ---- start-up --------------------------------------------------------------------------------

TEST_F(StateTest, StartUpWithoutSettingsShowsTheEmptyDocument) {
  boot();
  // The shown text is compared through editor_text(), the form the editor writes a document in,
  // while the edited copy below is compared with the constant itself, since no commit has
  // rewritten it.
  EXPECT_EQ(state->svg_text, editor_text(std::string(DEFAULT_SVG)));
  EXPECT_EQ(state->_svg_current_size, (Vec2{16, 16}));
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(history_steps(active_tab()), 0u);
  EXPECT_EQ(read_file(active_tab().get_edited_file_path()), std::string(DEFAULT_SVG));
  // Idle frames must not turn the loaded document into a commit.
  step(3);
  EXPECT_EQ(history_steps(active_tab()), 0u);
}

TEST_F(StateTest, RestartFindsTheSameTabsTextsAndActiveTab) {
  boot();
  load(DOC_A);
  data().add_empty_tab();
  step();
  load(DOC_B);
  data().add_empty_tab();
  step();
  // The middle tab is made active, so a restart that fell back to the first or the last tab would
  // be noticed.
  data().set_active_tab_index(1);
  step();
  stop();

  boot();
  ASSERT_EQ(data().get_tab_count(), 3);
  EXPECT_EQ(data().get_active_tab_index(), 1);
  EXPECT_EQ(state->svg_text, editor_text(DOC_B));
  data().set_active_tab_index(0);
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  data().set_active_tab_index(2);
  step();
  EXPECT_EQ(state->svg_text, editor_text(std::string(DEFAULT_SVG)));
}

TEST_F(StateTest, StartUpWithAnUnparsableEditedCopyKeepsItAndShowsNoOtherDocument) {
  boot();
  load(DOC_A);
  std::string copy = active_tab().get_edited_file_path();
  stop();
  // Written between the two sessions, so the first can't overwrite it and the second finds it at
  // start-up.
  write_file(copy, BROKEN);

  std::vector<ParseError> errors;
  boot();
  EXPECT_EQ(state->svg_text, BROKEN);
  EXPECT_EQ(state->unstable_svg_text, BROKEN);
  // The text is shown as it stands, but the tree behind it is an empty root rather than some other
  // document.
  EXPECT_FALSE(state->root_element->has_children());
  step(2);
  // Regenerating the text from that empty tree and saving it would destroy the user's file, so the
  // copy must survive frames in which nothing is done.
  EXPECT_EQ(read_file(copy), BROKEN);
  EXPECT_EQ(history_steps(active_tab()), 0u);
  // Fixing the text in the code editor brings the document back.
  state->apply_svg_text(DOC_A, false);
  EXPECT_TRUE(state->unstable_svg_text.empty());
  EXPECT_TRUE(state->root_element->has_children());
}

TEST_F(StateTest, CommandLineFilesAreImportedOneFrameAfterTheDocumentLoads) {
  struct Case {
    std::vector<std::string> args;
    bool debug;
    std::vector<std::string> expected;
  };
  // With debug on, "--debug-argument" is left out of the import: followed by "a.svg" it gives
  // {"a.svg"}, and alone it gives no import at all, not one with an empty list.
  const std::vector<Case> cases = {
      {{"a.svg", "b.svg"}, false, {"a.svg", "b.svg"}},
      {{"--debug-argument", "a.svg"}, true, {"a.svg"}},
      {{"--debug-argument"}, true, {}},
      {{}, false, {}},
  };
  for (const auto& c : cases) {
    // The record is shared by the cases, so what the last one imported has to go before the next
    // boot.
    imported.clear();
    boot(c.args, c.debug);
    EXPECT_TRUE(imported.empty());  // the first frame loads the active tab
    EXPECT_EQ(state->svg_text, editor_text(std::string(DEFAULT_SVG)));
    step();
    if (c.expected.empty()) {
      EXPECT_TRUE(imported.empty());
    } else {
      ASSERT_EQ(imported.size(), 1u);
      EXPECT_EQ(imported[0], c.expected);
    }
    stop();
  }
}

// ---- parsing ---------------------------------------------------------------------------------

TEST_F(StateTest, AParseRaisesItsNotificationsInOrder) {
  boot();
  load(DOC_A);
  // Without a selection to clear, the parse would have no selection change to report, as the
  // second parse below shows.
  state->normal_select({0});
  std::vector<std::string> events;
  ConnectionSet c;
  c += state->parsing_finished.connect(
      [&](ParseError e) { events.push_back(e == ParseError::OK ? "parsed OK" : "parse error"); });
  c += state->selection_changed.connect([&] { events.push_back("selection"); });
  c += state->svg_unknown_change.connect([&] { events.push_back("unknown change"); });
  c += state->svg_resized.connect([&] { events.push_back("resized"); });
  c += state->svg_changed.connect([&] { events.push_back("changed"); });

  state->apply_svg_text(DOC_BIG, false);
  // "changed" is absent here because the text is regenerated with the frame, while the other four
  // are raised inside apply_svg_text() itself.
  EXPECT_EQ(events, (std::vector<std::string>{"parsed OK", "selection", "unknown change", "resized"}));
  EXPECT_TRUE(state->selected_xids.empty());
  step();
  EXPECT_EQ(events.back(), "changed");
  EXPECT_EQ(state->svg_text, editor_text(DOC_BIG));

  // The same text again still replaces the tree; no selection, no resize this time.
  events.clear();
  // Holding the old root keeps it alive, so the new one can't be allocated at the same address and
  // pass for it.
  auto before = state->root_element;
  state->apply_svg_text(DOC_BIG, false);
  EXPECT_NE(state->root_element, before);
  // The selection is already empty and the size is 32 by 8 before and after, which leaves two of
  // the four notifications.
  EXPECT_EQ(events, (std::vector<std::string>{"parsed OK", "unknown change"}));
}

TEST_F(StateTest, TextThatDoesNotParseKeepsTheDocumentUntilTheCommit) {
  boot();
  load(DOC_A);
  size_t steps = history_steps(active_tab());
  auto tree = state->root_element;
  std::string text = state->svg_text;
  int unknown = 0, changed = 0;
  std::vector<ParseError> errors;
  ConnectionSet c;
  c += state->svg_unknown_change.connect([&] { ++unknown; });
  c += state->svg_changed.connect([&] { ++changed; });
  c += state->parsing_finished.connect([&](ParseError e) { errors.push_back(e); });

  // Three ways to fail: wrong nesting, text that is no markup, and a tag that breaks off before
  // its end.
  for (const std::string& bad : {BROKEN, std::string("not svg at all"), std::string("<svg")}) {
    state->apply_svg_text(bad, false);
    EXPECT_EQ(state->root_element, tree);
    // A failed parse touches unstable_svg_text alone; the tree and svg_text stay a matching pair,
    // so the canvas keeps showing the last good document.
    EXPECT_EQ(state->svg_text, text);
    EXPECT_EQ(state->unstable_svg_text, bad);
    // The frame gives a wrongly queued regeneration the chance to run and be counted in changed.
    step();
  }
  ASSERT_EQ(errors.size(), 3u);
  for (ParseError e : errors) EXPECT_NE(e, ParseError::OK);
  EXPECT_EQ(unknown, 0);
  EXPECT_EQ(changed, 0);

  // The commit (the code editor losing focus, or a reset of a broken file) drops the text.
  state->apply_svg_text(BROKEN, true);
  step();
  EXPECT_TRUE(state->unstable_svg_text.empty());
  EXPECT_EQ(state->svg_text, text);
  // Dropping the text brings back what was already committed, so the history has nothing to add.
  EXPECT_EQ(history_steps(active_tab()), steps);
}

TEST_F(StateTest, AnEmptyTextReparsesTheCurrentDocument) {
  boot();
  load(DOC_A);
  state->normal_select({0});
  auto tree = state->root_element;
  // Starts as a failure, so the check for OK can't pass if the notification is never raised.
  ParseError error = ParseError::ERR_NOT_SVG;
  ConnectionSet c;
  c += state->parsing_finished.connect([&](ParseError e) { error = e; });
  // Empty text is not parsed as a document: it asks for the current one to be read again, which
  // gives a new tree and clears the selection but leaves the text alone.
  state->apply_svg_text("", false);
  EXPECT_EQ(error, ParseError::OK);
  EXPECT_NE(state->root_element, tree);
  EXPECT_TRUE(state->selected_xids.empty());
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
}

TEST_F(StateTest, RegenerationRunsOncePerFrame) {
  boot();
  load(DOC_A);
  int changed = 0;
  ConnectionSet c;
  c += state->svg_changed.connect([&] { ++changed; });
  auto rect = element({0});
  // Five writes, 5 to 9, fall in one frame: no regeneration runs until step(), then a single one
  // that sees the last value, 9.
  for (int w = 5; w <= 9; ++w) rect->set_attribute("width", static_cast<double>(w));
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  step();
  EXPECT_EQ(changed, 1);
  EXPECT_NE(state->svg_text.find("width=\"9\""), std::string::npos);
  // A frame without a new edit must not regenerate again.
  step();
  EXPECT_EQ(changed, 1);
}

TEST_F(StateTest, RootSizeChangesRaiseResizedAfterTheAttributeChange) {
  boot();
  load(DOC_A);
  std::vector<std::string> events;
  ConnectionSet c;
  // The root's XID is the empty path, which is how a listener tells its attributes from those of a
  // child.
  c += state->any_attribute_changed.connect([&](const XID& x) { events.push_back(x.empty() ? "root attr" : "attr"); });
  c += state->svg_resized.connect([&] { events.push_back("resized"); });
  state->root_element->set_attribute("width", "32");
  EXPECT_EQ(events, (std::vector<std::string>{"root attr", "resized"}));
  // The size follows the attribute at once, without a frame: the width goes from 16 to 32 and the
  // height stays 16.
  EXPECT_EQ(state->_svg_current_size, (Vec2{32, 16}));
  events.clear();
  state->root_element->set_attribute("fill", "red");
  EXPECT_EQ(events, (std::vector<std::string>{"root attr"}));

  // Two documents without a size in a row: no resize for the second.
  state->apply_svg_text(R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", false);
  // The first document without a size replaces one of 32 by 16, so what it raises is discarded and
  // the second is measured alone.
  events.clear();
  state->apply_svg_text(R"(<svg xmlns="http://www.w3.org/2000/svg"><g/></svg>)", false);
  EXPECT_TRUE(events.empty());
}

// ---- commits and history ---------------------------------------------------------------------

TEST_F(StateTest, OneGestureGivesOneHistoryStep) {
  boot();
  load(DOC_A);
  // Counts are taken relative to this value because load() itself leaves a step in the history.
  size_t steps = history_steps(active_tab());
  auto rect = element({0});
  // A drag over three frames writes the attribute each frame and commits on release.
  for (int x = 1; x <= 3; ++x) {
    rect->set_attribute("x", static_cast<double>(x));
    step();
  }
  // Three frames have regenerated the text by now, yet without a commit request none of them
  // reaches the history.
  EXPECT_EQ(history_steps(active_tab()), steps);
  state->queue_svg_save();
  step();
  EXPECT_EQ(history_steps(active_tab()), steps + 1);
  EXPECT_NE(read_file(active_tab().get_edited_file_path())->find("x=\"3\""), std::string::npos);

  // Two requests in one frame give one step holding the later text.
  rect->set_attribute("x", 10.0);
  state->queue_svg_save();
  rect->set_attribute("x", 20.0);
  state->queue_svg_save();
  step();
  // The step for x="10" must not exist: a request marks the frame for a commit, and what is
  // recorded is the text after the last edit, x="20".
  EXPECT_EQ(history_steps(active_tab()), steps + 2);
  EXPECT_NE(active_tab().get_svg_text().find("x=\"20\""), std::string::npos);

  // A commit without a change adds nothing.
  state->queue_svg_save();
  step();
  EXPECT_EQ(history_steps(active_tab()), steps + 2);
}

TEST_F(StateTest, UndoAndRedoGoThroughTheTextPipeline) {
  boot();
  load(DOC_A);
  element({0})->set_attribute("width", 7.0);
  state->queue_svg_save();
  step();
  std::string after = state->svg_text;
  std::string copy = active_tab().get_edited_file_path();

  // An undo takes effect at once, so the text, the tree and the copy are checked before a frame
  // has passed. The step() after it shows that nothing left in the queue alters the result.
  active_tab().undo();
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  EXPECT_EQ(element({0})->get_attribute_value("width"), "3");
  EXPECT_EQ(read_file(copy), editor_text(DOC_A));
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));

  active_tab().redo();
  EXPECT_EQ(state->svg_text, after);
  EXPECT_EQ(element({0})->get_attribute_value("width"), "7");
  EXPECT_EQ(read_file(copy), after);
}

TEST_F(StateTest, UndoAfterUnparsedTypingShowsTheUndoneDocument) {
  boot();
  load(DOC_A);
  load(DOC_B);
  // The typing sits on top of DOC_B and was never a history step. The undo therefore goes from
  // DOC_B to DOC_A and doesn't stop at merely dropping the typing.
  state->apply_svg_text(BROKEN, false);
  active_tab().undo();
  EXPECT_TRUE(state->unstable_svg_text.empty());
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  EXPECT_EQ(element({0})->name(), "rect");
}

TEST_F(StateTest, FormatterChangeRereadsWithoutAHistoryStep) {
  boot();
  // The lower-case colour gives the formatter something to rewrite: #abcdef becomes #ABCDEF, while
  // the document stays the same.
  load(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect fill="#abcdef"/></svg>)");
  size_t steps = history_steps(active_tab());
  int unknown = 0;
  ConnectionSet c;
  c += state->svg_unknown_change.connect([&] { ++unknown; });
  data().editor_formatter().set(Formatter::COLOR_CAPITAL_HEX, 1);
  step(2);
  // Two frames pass but the document is reread once; a reread that set off another would count 2.
  EXPECT_EQ(unknown, 1);
  EXPECT_NE(state->svg_text.find("#ABCDEF"), std::string::npos);
  EXPECT_EQ(history_steps(active_tab()), steps);
}

TEST_F(StateTest, OptimizeCommitsOnlyWhatChanged) {
  boot();
  load(DOC_B);
  size_t steps = history_steps(active_tab());
  // DOC_B has nothing to remove, so the optimized text equals the committed one and no step
  // appears. The second document loses its comment and gains one step.
  state->optimize();
  step();
  EXPECT_EQ(history_steps(active_tab()), steps);
  load(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><!--x--><circle r="3"/></svg>)");
  steps = history_steps(active_tab());
  state->optimize();
  step();
  EXPECT_EQ(history_steps(active_tab()), steps + 1);
  EXPECT_EQ(state->svg_text.find("<!--"), std::string::npos);
}

// ---- tabs --------------------------------------------------------------------------------------

// Every way the active tab changes within the frame of a commit request.
TEST_F(StateTest, ACommitRequestedBeforeASameFrameTabSwitchLandsInItsOwnTab) {
  struct Case {
    const char* name;
    std::function<void(SaveData&)> prepare;  // before the edit, with tab 0 active
    std::function<void(SaveData&)> switch_tab;
  };
  // The last case moves another tab into index 0 while that index stays active, so the active tab
  // changes without a call to set_active_tab_index() in that frame.
  const std::vector<Case> cases = {
      {"new tab", [](SaveData&) {}, [](SaveData& d) { d.add_empty_tab(); }},
      {"keyboard switch",
       [](SaveData& d) {
         d.add_empty_tab();
         d.set_active_tab_index(0);
       },
       [](SaveData& d) { d.set_active_tab_index(1); }},
      {"import into a new tab", [](SaveData&) {}, [](SaveData& d) { d.add_tab_with_path("/nowhere/file.svg"); }},
      {"tab moved before it",
       [](SaveData& d) {
         d.add_empty_tab();
         d.set_active_tab_index(0);
       },
       [](SaveData& d) { d.move_tab(1, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boot();
    load(DOC_A);
    c.prepare(data());
    // Settles the preparation, so that the frame under test holds nothing but the edit, the
    // request and the switch.
    step();
    // The tab is held by reference, not by index, as the last case changes its index. This relies
    // on tabs staying at their address while others are added or moved.
    TabData& first = *data().get_tab(0);
    ASSERT_EQ(&first, &active_tab());
    size_t steps = history_steps(first);

    element({0})->set_attribute("width", 9.0);
    state->queue_svg_save();
    // queue_svg_save() has already brought svg_text up to date, so this holds width="9" although
    // no frame has passed since the edit.
    std::string committed = state->svg_text;
    c.switch_tab(data());
    step(2);

    ASSERT_NE(&active_tab(), &first);
    EXPECT_EQ(history_steps(first), steps + 1);
    EXPECT_EQ(read_file(first.get_edited_file_path()), committed);
    EXPECT_EQ(history_steps(active_tab()), 0u);
    EXPECT_EQ(state->svg_text.find("width=\"9\""), std::string::npos);
    auto other = read_file(active_tab().get_edited_file_path());
    // The tab switched to may have no copy yet; if it has one, the edit must not be in it.
    EXPECT_TRUE(!other || other->find("width=\"9\"") == std::string::npos);
    stop();
    // The next boot would otherwise restore these tabs, and the case would not start with a single
    // tab at index 0.
    std::filesystem::remove_all(folder.path + "/edited");
    std::filesystem::remove(settings_path());
  }
}

TEST_F(StateTest, TypedTextIsCommittedBeforeASwitchAndUnparsedTextNeverCrosses) {
  boot();
  load(DOC_A);
  data().add_empty_tab();
  step();
  data().set_active_tab_index(0);
  step();
  TabData& first = *data().get_tab(0);

  // Typed in the code editor, parsed, never committed; then a keyboard switch.
  state->apply_svg_text(DOC_B, false);
  data().set_active_tab_index(1);
  // Checked before step(): the switch itself commits the typed text to the tab being left, as a
  // later frame would find another tab active.
  EXPECT_EQ(read_file(first.get_edited_file_path()), editor_text(DOC_B));
  step();
  EXPECT_EQ(state->svg_text, editor_text(std::string(DEFAULT_SVG)));

  // Text that does not parse stays behind.
  data().set_active_tab_index(0);
  step();
  state->apply_svg_text(BROKEN, false);
  data().set_active_tab_index(1);
  // The unparsed text is taken off the screen in the switch, before the next document could be
  // mixed up with it.
  EXPECT_TRUE(state->unstable_svg_text.empty());
  step();
  EXPECT_EQ(state->svg_text, editor_text(std::string(DEFAULT_SVG)));
  EXPECT_EQ(read_file(active_tab().get_edited_file_path()), std::string(DEFAULT_SVG));
  // A new tab without an edited copy parses the default text, not the stale one.
  state->apply_svg_text(BROKEN, false);
  // Tab 1 is active here with unparsed text in the editor, which is what the new tab must not pick
  // up in place of its missing copy.
  data().add_empty_tab();
  step();
  EXPECT_TRUE(state->unstable_svg_text.empty());
  EXPECT_EQ(state->svg_text, editor_text(std::string(DEFAULT_SVG)));
  data().set_active_tab_index(0);
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_B));
}

TEST_F(StateTest, SwitchingToATabWithAnUnparsableCopyShowsNothingOfThePreviousTab) {
  boot();
  load(DOC_A);
  data().add_empty_tab();
  step();
  load(DOC_B);
  std::string second_copy = active_tab().get_edited_file_path();
  data().set_active_tab_index(0);
  step();
  // The tab was loaded with DOC_B and is now in the background, so its copy changes on disk
  // without the tab being shown.
  write_file(second_copy, BROKEN);

  data().set_active_tab_index(1);
  EXPECT_EQ(state->svg_text, BROKEN);
  EXPECT_FALSE(state->root_element->has_children());
  state->queue_svg_save();  // the code editor losing focus
  step(2);
  EXPECT_EQ(read_file(second_copy), BROKEN);
  data().set_active_tab_index(0);
  step();
  EXPECT_EQ(read_file(second_copy), BROKEN);
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
}

TEST_F(StateTest, ClosingTheActiveTabWithAPendingCommitLeavesItsNeighbourAlone) {
  boot();
  load(DOC_A);
  data().add_empty_tab();
  step();
  load(DOC_B);
  TabData& first = *data().get_tab(0);
  std::string first_copy = first.get_edited_file_path();
  element({0})->set_attribute("r", 9.0);
  state->queue_svg_save();
  // The request and the removal share a frame. If the request outlived its tab it would be carried
  // out on the neighbour that becomes active, and put the circle with r="9" into the copy holding
  // DOC_A.
  data().remove_active_tab();
  step(2);
  ASSERT_EQ(data().get_tab_count(), 1);
  EXPECT_EQ(read_file(first_copy), editor_text(DOC_A));
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
}

TEST_F(StateTest, APreviewShowsTheEmptyDocumentAndCommitsNothing) {
  boot();
  load(DOC_A);
  size_t steps = history_steps(active_tab());
  std::string copy = active_tab().get_edited_file_path();
  int tabs = 0, status = 0;
  ConnectionSet c;
  c += configs->tabs_changed.connect([&] { ++tabs; });
  c += configs->active_tab_status_changed.connect([&] { ++status; });

  state->set_transient_tab_path("/somewhere/preview.svg");
  EXPECT_EQ(tabs, 1);
  EXPECT_EQ(status, 1);
  // Compared with the constant itself: the preview shows the default text as it is, not in the
  // editor's form.
  EXPECT_EQ(state->svg_text, DEFAULT_SVG);
  // The same path again is no change, so tabs_changed stays at 1.
  state->set_transient_tab_path("/somewhere/preview.svg");
  EXPECT_EQ(tabs, 1);
  // Nothing done to the preview reaches the tab.
  state->root_element->set_attribute("width", "99");
  state->queue_svg_save();
  step();
  EXPECT_EQ(read_file(copy), editor_text(DOC_A));

  // The empty path ends the preview. The tab's own text is parsed again, so the width is back at
  // 16 and the 99 set on the preview's tree is gone.
  state->set_transient_tab_path("");
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  EXPECT_EQ(state->root_element->get_attribute_value("width"), "16");
  step();
  EXPECT_EQ(history_steps(active_tab()), steps);
  EXPECT_EQ(read_file(copy), editor_text(DOC_A));
}

TEST_F(StateTest, AnEmptyEditedCopyRaisesTheLostDocumentAlert) {
  // The two passes differ in whether the tab is bound to an existing file, since "Restore" is
  // offered only when there is one to read from.
  for (bool bound_file_exists : {false, true}) {
    SCOPED_TRACE(bound_file_exists);
    std::string bound = folder.path + "/bound.svg";
    if (bound_file_exists) write_file(bound, DOC_B);
    boot();
    load(DOC_A);
    if (bound_file_exists) active_tab().set_svg_file_path(bound);
    std::string copy = active_tab().get_edited_file_path();
    step();
    stop();
    // The copy exists but holds nothing, which counts as a lost document. It is emptied after
    // stop() so the ended session can't fill it again.
    write_file(copy, "");
    dialogs.clear();

    boot();
    ASSERT_EQ(dialogs.size(), 1u);
    const auto& d = dialogs[0];
    EXPECT_EQ(d.title, "Alert!");
    // rfind() from position 0 tests for a prefix; the rest of the message depends on the bound
    // file, whose path it names.
    EXPECT_EQ(d.message.rfind("The last edited state of this tab could not be found.", 0), 0u);
    EXPECT_EQ(state->svg_text, editor_text(std::string(DEFAULT_SVG)));
    step(2);
    EXPECT_EQ(read_file(copy), std::string());  // nothing committed while the alert is open
    if (bound_file_exists) {
      ASSERT_EQ(d.options.size(), 2u);
      EXPECT_EQ(d.options[1].text, "Restore");
      EXPECT_TRUE(d.options[1].grab_focus);
      EXPECT_NE(d.message.find(bound), std::string::npos);
      d.options[1].callback();
      EXPECT_EQ(resets, 1);
    } else {
      ASSERT_EQ(d.options.size(), 1u);
    }
    EXPECT_EQ(d.options[0].text, "Close tab");
    // "Close tab" is the first option in both passes, so it is called by the same index whether or
    // not "Restore" follows it.
    d.options[0].callback();
    step();
    // The tab is gone; the one made in its place starts with the empty document.
    EXPECT_EQ(data().get_tab_count(), 1);
    EXPECT_EQ(read_file(active_tab().get_edited_file_path()), std::string(DEFAULT_SVG));
    stop();
    std::filesystem::remove_all(folder.path + "/edited");
    std::filesystem::remove(settings_path());
    resets = 0;
  }
}

TEST_F(StateTest, ANewBoundTabWithoutACopyGetsTheEmptyDocumentQuietly) {
  boot();
  load(DOC_A);
  // No file is written at this path and the tab has no edited copy. A missing copy is a tab not
  // read yet and raises no alert, unlike the empty copy in the test before.
  ASSERT_TRUE(data().add_tab_with_path(folder.path + "/not-yet-read.svg"));
  step();
  EXPECT_TRUE(dialogs.empty());
  EXPECT_EQ(state->svg_text, editor_text(std::string(DEFAULT_SVG)));
  EXPECT_FALSE(active_tab().fully_loaded());
}

// ---- view values -------------------------------------------------------------------------------

TEST_F(StateTest, ViewValuesNotifyAndNeverTouchTheDocument) {
  boot();
  load(DOC_A);
  int zooms = 0, sizes = 0, grids = 0;
  ConnectionSet c;
  c += state->zoom_changed.connect([&] { ++zooms; });
  c += state->viewport_size_changed.connect([&] { ++sizes; });
  c += state->show_grid_changed.connect([&] { ++grids; });
  state->set_zoom(2.0);
  // Setting the value already held must not notify, so two calls count once. Toggling the grid
  // twice changes it both times and ends where it began, with the grid shown.
  state->set_zoom(2.0);
  state->set_viewport_size({640, 480});
  state->set_viewport_size({640, 480});
  state->toggle_show_grid();
  state->toggle_show_grid();
  EXPECT_EQ(zooms, 1);
  EXPECT_EQ(sizes, 1);
  EXPECT_EQ(grids, 2);
  EXPECT_TRUE(state->show_grid);
  struct Toggle {
    bool State::*flag;
    void (State::*toggle)();
  };
  // Pairs of member pointers let one loop check that a toggle flips its own flag, without a copy
  // of the check for each view option.
  for (auto t : {Toggle{&State::view_rasterized, &State::toggle_view_rasterized},
                 Toggle{&State::show_handles, &State::toggle_show_handles},
                 Toggle{&State::show_reference, &State::toggle_show_reference},
                 Toggle{&State::overlay_reference, &State::toggle_overlay_reference},
                 Toggle{&State::show_debug, &State::toggle_show_debug}}) {
    bool before = (*state).*t.flag;
    ((*state).*t.toggle)();
    EXPECT_NE((*state).*t.flag, before);
  }
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
}

// ---- history -----------------------------------------------------------------------------------

// A commit requested in the frame of an undo or redo (a field left or a handle released, then
// the key) is a step of its own, taken before the history moves.
TEST_F(StateTest, ACommitAndAnUndoOrRedoInOneFrameLoseNoState) {
  boot();
  load(DOC_A);
  const std::string copy = active_tab().get_edited_file_path();
  element({0})->set_attribute("width", 7.0);
  state->queue_svg_save();
  step();
  const std::string seven = state->svg_text;
  const size_t steps = history_steps(active_tab());

  element({0})->set_attribute("width", 9.0);
  state->queue_svg_save();
  const std::string nine = state->svg_text;
  // The pending commit goes first: the history runs 3, 7, 9 and the undo then steps back to 7.
  // Undoing before the commit would go to 3 and lose the 9.
  active_tab().undo();
  step();
  EXPECT_EQ(state->svg_text, seven);
  EXPECT_EQ(element({0})->get_attribute_value("width"), "7");
  EXPECT_EQ(read_file(copy), seven);
  // history_steps() counts what can still be undone: the commit adds one, the undo takes it off,
  // and the 9 waits as a redo.
  EXPECT_EQ(history_steps(active_tab()), steps);
  ASSERT_TRUE(active_tab().undo_redo()->has_redo());

  // A commit of nothing new, then redo: the redo stands.
  state->queue_svg_save();
  // The pending commit holds the text already at this point of the history. Recording it as a step
  // would cut off the redo just before it is used.
  active_tab().redo();
  step();
  EXPECT_EQ(state->svg_text, nine);
  EXPECT_EQ(element({0})->get_attribute_value("width"), "9");
  EXPECT_EQ(read_file(copy), nine);
  EXPECT_EQ(history_steps(active_tab()), steps + 1);
  active_tab().undo();
  step();
  EXPECT_EQ(state->svg_text, seven);
}

// A file's text as read is not in the editor's form; committing the same document in that form
// (the code editor entered and left) adds no step and keeps what could be redone.
TEST_F(StateTest, ANoChangeCommitAtTheOpeningStateKeepsRedo) {
  const std::string file_text =
      "<svg xmlns='http://www.w3.org/2000/svg'  width='16' height='16'>\n  <rect width='3' height='4' "
      "fill='#abcdef'/>\n</svg>\n";
  boot();
  // Fills the tab without a history step, so this text is the opening state an undo can't go
  // behind.
  active_tab().setup_svg_text(file_text);  // as an import fills its tab
  state->sync_elements();
  step();
  // The test proves something only if the two forms differ, here by the quotes, spaces and line
  // breaks.
  ASSERT_NE(state->svg_text, file_text);
  const std::string copy = active_tab().get_edited_file_path();
  state->queue_svg_save();
  step();
  EXPECT_EQ(history_steps(active_tab()), 0u);

  element({0})->set_attribute("width", 7.0);
  state->queue_svg_save();
  step();
  const std::string edited = state->svg_text;
  active_tab().undo();
  step();
  // The opening document back, as the first commit found it shown.
  EXPECT_EQ(read_file(copy), editor_text(file_text));
  EXPECT_EQ(state->svg_text, editor_text(file_text));
  state->queue_svg_save();
  step();
  ASSERT_TRUE(active_tab().undo_redo()->has_redo());
  EXPECT_EQ(history_steps(active_tab()), 0u);

  // The editor's form changes: the document is the same, and redo still stands.
  data().editor_formatter().set(Formatter::COLOR_CAPITAL_HEX, 1);
  step(2);
  // The shown text now differs from the recorded one in its capitals alone, so a plain comparison
  // of texts would take the next request for a change.
  ASSERT_NE(state->svg_text.find("#ABCDEF"), std::string::npos);
  state->queue_svg_save();
  step();
  ASSERT_TRUE(active_tab().undo_redo()->has_redo());
  active_tab().redo();
  step();
  // The copy gets the text as it was recorded, before the capitals were switched on, while the
  // editor shows the same document in the present form.
  EXPECT_EQ(read_file(copy), edited);
  EXPECT_EQ(state->svg_text, editor_text(edited));
  EXPECT_NE(state->svg_text.find("width=\"7\""), std::string::npos);
}

// Typing in the code editor that does not parse when its tab is left (a keyboard switch) stays
// with the tab, never in its edited copy, and is shown again with its error.
TEST_F(StateTest, TypingThatDoesNotParseStaysWithItsTabAcrossASwitch) {
  boot();
  load(DOC_A);
  data().add_empty_tab();
  step();
  load(DOC_B);
  data().set_active_tab_index(0);
  step();
  TabData& first = *data().get_tab(0);
  std::vector<ParseError> errors;
  ConnectionSet c;
  c += state->parsing_finished.connect([&](ParseError e) { errors.push_back(e); });
  const size_t steps = history_steps(first);

  state->apply_svg_text(BROKEN, false);
  data().set_active_tab_index(1);
  step();
  EXPECT_TRUE(state->unstable_svg_text.empty());
  EXPECT_EQ(state->svg_text, editor_text(DOC_B));
  // The copy keeps the last text that parsed, so a restart would not meet the broken typing.
  EXPECT_EQ(read_file(first.get_edited_file_path()), editor_text(DOC_A));

  // Forgets the error raised while typing, so that the one found below comes from showing the tab
  // again.
  errors.clear();
  data().set_active_tab_index(0);
  step(2);
  EXPECT_EQ(state->unstable_svg_text, BROKEN);
  // The typing and the document come back side by side: the tree and svg_text are those of DOC_A,
  // and the typing is only in unstable_svg_text.
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  EXPECT_EQ(element({0})->name(), "rect");
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), ParseError::ERR_IMPROPER_NESTING);
  EXPECT_EQ(history_steps(first), steps);

  // Left and shown again once more; then a commit (the editor left) drops it for good.
  data().set_active_tab_index(1);
  step();
  data().set_active_tab_index(0);
  step();
  EXPECT_EQ(state->unstable_svg_text, BROKEN);
  state->queue_svg_save();
  step();
  // Leaving and returning shows that the commit also cleared what was kept with the tab, not just
  // what the editor was showing.
  data().set_active_tab_index(1);
  step();
  data().set_active_tab_index(0);
  step();
  EXPECT_TRUE(state->unstable_svg_text.empty());
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));

  // An undo replaces what the editor shows: typing kept before it goes with it.
  load(DOC_B);
  state->apply_svg_text(BROKEN, false);
  active_tab().undo();
  // The undo to DOC_A has cleared the editor; the round trip through tab 1 checks that no kept
  // typing returns over the undone document.
  data().set_active_tab_index(1);
  step();
  data().set_active_tab_index(0);
  step();
  EXPECT_TRUE(state->unstable_svg_text.empty());
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
}

}  // namespace
}  // namespace skivra::testing
