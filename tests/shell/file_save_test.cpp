/*
 * Saves, exports and closes SVG tabs through FileUtils, then checks the files on disk, the tabs'
 * state and the menus left open. A document enters a tab either from a file, which binds the tab
 * to that path, or as plain text through load, which leaves the binding alone. File dialogs are
 * recorded in dialog_calls instead of being clicked, and answer_dialog plays the user's choice;
 * prompts and alerts are answered by pressing a button by its text. Commits and status syncs are
 * queued, so a test calls step() before it checks what depends on them.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <sys/stat.h>
#include <webp/decode.h>

#include <filesystem>

#include "editor/atomic_file.h"
#include "model/svg_parser.h"
#include "gui/dialogs/alert_dialog.h"
#include "gui/dialogs/options_dialog.h"
#include "shell/image_export_data.h"
#include "shell/import_warning_menu.h"
#include "shell_fixture.h"

namespace skivra {
namespace {

using testing::file_exists;
using testing::read_file;
using testing::ShellEnv;
using testing::write_file;

// The two documents differ in their shape, so the word "circle" in a file shows that DOC_B was
// written. Both are 16 by 16, which the raster tests use: scale 2 must give 32 by 32.
constexpr const char* DOC_A = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="3" height="3"/></svg>)";
constexpr const char* DOC_B = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><circle r="4"/></svg>)";

class FileSaveTest : public ShellEnv {
protected:
  // Runs before each fixture test, which so starts with a single empty tab; the tab counts below
  // build on that.
  void SetUp() override { boot_shell(); }

  // Imports a file into the empty active tab, through the check panel when it shows one.
  std::string open_file(const std::string& name, const std::string& text) {
    const std::string path = make_file(name, text);
    FileUtils::apply_svgs_from_paths({path});
    step();
    // The panel does not appear for every file, so the button is pressed only when it is on top.
    // The path is checked after that, once the import has gone through.
    if (top_as<ImportWarningMenu>()) press("Import");
    // EXPECT and not ASSERT: GoogleTest's fatal checks return without a value, so they can't be
    // used in a function that returns a string.
    EXPECT_EQ(active_tab().svg_file_path(), path);
    return path;
  }
  // The message of the alert on top, which is then closed; "" without one.
  std::string take_alert() {
    auto* alert = top_as<AlertDialog>();
    // An empty string lets callers check both ways: comparing with "" proves that no alert came
    // up, while a search for words in it fails when an expected alert is absent.
    if (!alert) return {};
    // The text is copied before the press, because the press closes the alert.
    std::string message = message_of(alert);
    press("OK");
    return message;
  }
  // What a save is expected to write for a text: it is parsed and written out again. The parsed
  // root is dereferenced, so the text must be one that parses.
  static std::string export_text(const std::string& text) {
    return SVGParser::root_to_export_text(*SVGParser::text_to_root(text).svg);
  }
  // An unbound tab with a document (needs a prompt when closed).
  void unsaved_tab(const char* text) {
    // An empty active tab is reused. Three calls on a fresh shell therefore make three tabs, not
    // four.
    if (!active_tab().empty_unsaved()) data().add_empty_tab();
    load(text);
    // Updates the unsaved mark at once, so callers can close the tab without a step() in between.
    active_tab().sync_status();
  }
  // A temporary file of a write is left in the target's folder.
  static bool temp_left(const std::string& path) {
    // Looks only at the folder itself, not at folders below it, and takes a .tmp file of any name
    // as a leftover.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
      if (entry.path().extension() == ".tmp") return true;
    return false;
  }
};

TEST_F(FileSaveTest, SaveWritesTheExportTextToTheBoundFile) {
  const std::string path = open_file("doc.svg", DOC_A);
  // Replaces the content but keeps the tab bound to doc.svg, which is why the save below needs no
  // dialog.
  load(DOC_B);
  step();
  ASSERT_TRUE(active_tab().marked_unsaved());
  FileUtils::save_svg();
  step();
  EXPECT_EQ(read_file(path), state->get_export_text());
  // The comparison above would also hold if load had changed nothing; this one proves that the new
  // document reached the disk.
  EXPECT_NE(read_file(path)->find("circle"), std::string::npos);
  EXPECT_FALSE(temp_left(path));
  EXPECT_FALSE(active_tab().marked_unsaved());
  EXPECT_TRUE(dialog_calls.empty());
  EXPECT_EQ(menu_count(), 0);
}

TEST_F(FileSaveTest, SavingAnUnboundTabAsksForAPathAndBindsTheTab) {
  load(DOC_A);
  FileUtils::save_svg();
  // Fatal, because back() on an empty list is undefined.
  ASSERT_EQ(dialog_calls.size(), 1u);
  const auto& request = dialog_calls.back().request;
  EXPECT_EQ(request.mode, FileUtils::FileDialogRequest::Mode::SAVE_FILE);
  EXPECT_EQ(request.title, "Save the SVG file");
  EXPECT_EQ(request.file_name, "");
  EXPECT_EQ(request.extensions, std::vector<std::string>{"svg"});
  // A path without an extension gets the format's.
  answer_dialog({file_path("drawing")});
  const std::string saved = file_path("drawing.svg");
  EXPECT_EQ(active_tab().svg_file_path(), saved);
  // read_file gives an optional, so a file that was not written compares unequal here instead of
  // crashing the test.
  EXPECT_EQ(read_file(saved), state->get_export_text());
  // The folder of the chosen path is remembered as the last one used.
  EXPECT_EQ(data().get_last_dir(), files_dir());
  step();
  EXPECT_FALSE(active_tab().marked_unsaved());
  EXPECT_EQ(active_tab().presented_name(), "drawing.svg");
}

TEST_F(FileSaveTest, SaveAsSuggestsTheBoundFilesNameInItsFolder) {
  const std::string path = open_file("icon.svg", DOC_A);
  FileUtils::save_svg_as();
  ASSERT_EQ(dialog_calls.size(), 1u);
  EXPECT_EQ(dialog_calls.back().request.file_name, "icon.svg");
  EXPECT_EQ(dialog_calls.back().request.start_dir, files_dir());
  auto png = std::make_shared<ImageExportData>();
  png->set_format("png");
  FileUtils::open_export_dialog(png);
  // The suggestion keeps the bound file's stem and takes the extension of the export format:
  // icon.svg becomes icon.png.
  EXPECT_EQ(dialog_calls.back().request.file_name, "icon.png");
  EXPECT_EQ(dialog_calls.back().request.title, "Save the PNG file");
  // A raster export doesn't bind the tab.
  answer_dialog({file_path("icon.png")});
  EXPECT_EQ(active_tab().svg_file_path(), path);
  QImage image(QString::fromStdString(file_path("icon.png")));
  // No scale was set, so the image keeps the document's own 16 by 16.
  EXPECT_EQ(image.size(), QSize(16, 16));
}

TEST_F(FileSaveTest, ABoundTabWhoseFileDisappearedIsSavedThroughTheDialog) {
  const std::string path = open_file("gone.svg", DOC_A);
  std::filesystem::remove(path);
  FileUtils::save_svg();
  // The tab still has its path, but with no file behind it Save asks for a place instead of
  // recreating the file. Nothing is written while the dialog is unanswered.
  ASSERT_EQ(dialog_calls.size(), 1u);
  EXPECT_FALSE(file_exists(path));
}

TEST_F(FileSaveTest, AFailedSaveIsReportedAndTheTabKeepsItsWork) {
  load(DOC_A);
  // Kept to prove that the same tab survives, not a new one with the same text.
  const int id = active_tab().id();
  FileUtils::save_svg_as();
  // A folder that doesn't exist.
  answer_dialog({file_path("no/such/folder/x.svg")});
  auto* alert = top_as<AlertDialog>();
  ASSERT_TRUE(alert);
  EXPECT_NE(message_of(alert).find("couldn't be saved"), std::string::npos);
  // Not bound to the path that wasn't written; the edited copy is still there.
  EXPECT_EQ(active_tab().svg_file_path(), "");
  EXPECT_EQ(active_tab().id(), id);
  EXPECT_TRUE(file_exists(active_tab().get_edited_file_path()));
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
}

TEST_F(FileSaveTest, ACloseWhoseSaveFailsKeepsTheTab) {
  unsaved_tab(DOC_A);
  // Closing an unbound tab takes two answers: Save in the prompt, then a path in the file dialog.
  // The failure is provoked at the second.
  FileUtils::close_tabs(0);
  press("Save");
  // The path names a folder.
  std::filesystem::create_directories(file_path("folder.svg"));
  answer_dialog({file_path("folder.svg")});
  EXPECT_EQ(data().get_tab_count(), 1);
  EXPECT_FALSE(active_tab().empty_unsaved());
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  ASSERT_TRUE(top_as<AlertDialog>());
  // The alert lies over the prompt, so it has to go before top_as can find the prompt below it.
  press("OK");
  // The prompt is still there to be answered anew.
  auto* prompt = top_as<OptionsDialog>();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(title_of(prompt), "Save the file?");
}

TEST_F(FileSaveTest, ClosingAnUnsavedTabPromptsAndEachOptionDoesItsPart) {
  // Each case starts with two tabs, so tabs_after is 1 when the close went through and 2 when it
  // did not. prompt_after tells whether the prompt is still on top at the end.
  struct Case {
    const char* option;
    bool answer_save_dialog;
    int tabs_after;
    bool prompt_after;
  };
  const std::vector<Case> cases = {
      {"Don't save", false, 1, false},
      {"Cancel", false, 2, false},
      {"Save", true, 1, false},
      // The save dialog closed without a choice: the prompt stays.
      {"Save", false, 2, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.option) + (c.answer_save_dialog ? " (saved)" : ""));
    // The cases share one shell, so menus and tabs are cleared first; otherwise leftovers of one
    // case would be counted in the next.
    gui->remove_all_menus();
    step();
    // Two tabs: a bound one and an unsaved one (active).
    // Removing the last tab leaves a fresh empty one.
    for (int k = data().get_tab_count(); k > 0; --k) data().remove_tab(0);
    // The loop above reads the tab count only once. As removing the last tab adds a fresh one, the
    // count never reaches 0 and could not serve as the end condition.
    step();
    // The number in the name changes per case, so no case meets a file written by an earlier one.
    open_file("kept" + std::to_string(n) + ".svg", DOC_B);
    unsaved_tab(DOC_A);
    ASSERT_EQ(data().get_tab_count(), 2);
    // Makes the size of 1 checked after Save count only this case's dialog.
    dialog_calls.clear();
    FileUtils::close_tabs(1);
    auto* prompt = top_as<OptionsDialog>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(title_of(prompt), "Save the file?");
    EXPECT_EQ(message_of(prompt), "Do you want to save this file?");
    EXPECT_EQ(button_texts(prompt), (std::vector<std::string>{"Don't save", "Cancel", "Save"}));
    press(c.option);
    const std::string target = file_path("saved" + std::to_string(n++) + ".svg");
    if (std::string(c.option) == "Save") {
      ASSERT_EQ(dialog_calls.size(), 1u);
      if (c.answer_save_dialog) {
        answer_dialog({target});
        EXPECT_EQ(read_file(target), SVGParser::root_to_export_text(*SVGParser::text_to_root(DOC_A).svg));
      }
    }
    EXPECT_EQ(data().get_tab_count(), c.tabs_after);
    EXPECT_EQ(top_as<OptionsDialog>() != nullptr, c.prompt_after);
  }
}

TEST_F(FileSaveTest, ABoundTabWithChangesNamesItsFile) {
  const std::string path = open_file("named.svg", DOC_A);
  load(DOC_B);
  step();
  FileUtils::close_tabs(0);
  auto* prompt = top_as<OptionsDialog>();
  ASSERT_TRUE(prompt);
  // A bound tab gets another title than an unbound one, and its message names the file and warns
  // of the loss.
  EXPECT_EQ(title_of(prompt), "Save the changes?");
  EXPECT_EQ(message_of(prompt),
            "Do you want to save the changes made to named.svg?\n\nYour changes will be lost if you don't save them.");
  // Save writes the bound file without a dialog and closes the tab.
  press("Save");
  EXPECT_TRUE(dialog_calls.empty());
  EXPECT_NE(read_file(path)->find("circle"), std::string::npos);
  // The only tab was closed, and the fresh one that replaces it has no path.
  EXPECT_EQ(tab_paths(), std::vector<std::string>{""});
  EXPECT_EQ(menu_count(), 0);
}

TEST_F(FileSaveTest, CancelInAChainLeavesTheRestOpen) {
  unsaved_tab(DOC_A);
  unsaved_tab(DOC_B);
  unsaved_tab(DOC_A);
  ASSERT_EQ(data().get_tab_count(), 3);
  // Tab 0 is kept, so the tabs at 1 and 2 are asked about in turn.
  FileUtils::close_tabs(0, FileUtils::TabCloseMode::ALL_OTHERS);
  // Each prompt shows its tab.
  EXPECT_EQ(data().get_active_tab_index(), 1);
  press("Don't save");
  EXPECT_EQ(data().get_tab_count(), 2);
  ASSERT_TRUE(top_as<OptionsDialog>());
  // Index 1 again: once the first of them is gone, the former tab 2 has moved into its place.
  EXPECT_EQ(data().get_active_tab_index(), 1);
  press("Cancel");
  // Cancel ends the whole chain, not just this prompt; the tab closed before it stays closed.
  EXPECT_EQ(data().get_tab_count(), 2);
  EXPECT_EQ(menu_count(), 0);
}

TEST_F(FileSaveTest, TabsThatLoseNothingCloseWithoutPrompts) {
  const std::string a = open_file("a.svg", DOC_A);
  // open_file imports into the active tab, so a new empty one is added first; otherwise a.svg's
  // tab would be in the way.
  data().add_empty_tab();
  open_file("b.svg", DOC_B);
  data().add_empty_tab();
  step();
  ASSERT_EQ(tab_paths(), (std::vector<std::string>{a, file_path("b.svg"), ""}));
  // Only the two bound, unchanged tabs go. The empty tab is not counted as saved and remains.
  FileUtils::close_tabs(0, FileUtils::TabCloseMode::SAVED);
  EXPECT_EQ(menu_count(), 0);
  EXPECT_EQ(tab_paths(), std::vector<std::string>{""});
  // Closing the only tab leaves a fresh empty one.
  FileUtils::close_tabs(0);
  step();
  EXPECT_EQ(data().get_tab_count(), 1);
  EXPECT_TRUE(active_tab().empty_unsaved());
}

TEST_F(FileSaveTest, CloseIndicesFollowTheMode) {
  using M = FileUtils::TabCloseMode;
  for (int i = 0; i < 4; ++i) data().add_empty_tab();
  step();
  ASSERT_EQ(data().get_tab_count(), 5);
  // The last tab has nothing to its right and the first nothing to its left, so both lists are
  // empty.
  EXPECT_EQ(FileUtils::get_close_indices(4, M::TO_RIGHT), std::vector<int>{});
  EXPECT_EQ(FileUtils::get_close_indices(0, M::TO_LEFT), std::vector<int>{});
  // The indices are meant to be removed in order, each valid at its turn. Going left they descend,
  // because removing tab 1 does not move tab 0.
  EXPECT_EQ(FileUtils::get_close_indices(2, M::TO_LEFT), (std::vector<int>{1, 0}));
  // Going right the index repeats: after tab 2 is removed, the old tab 3 stands at 2, and then the
  // old tab 4.
  EXPECT_EQ(FileUtils::get_close_indices(1, M::TO_RIGHT), (std::vector<int>{2, 2, 2}));
  // Left side first: tabs 0 and 1 both go at index 0. The kept tab has then moved from 2 to 0, so
  // the two on its right both go at index 1.
  EXPECT_EQ(FileUtils::get_close_indices(2, M::ALL_OTHERS), (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(FileUtils::get_close_indices(3, M::SINGLE), std::vector<int>{3});
}

TEST_F(FileSaveTest, EmptyAndSavedIndicesWalkTheTabs) {
  using M = FileUtils::TabCloseMode;
  // empty, bound, empty
  data().add_empty_tab();
  open_file("b.svg", DOC_B);
  data().add_empty_tab();
  step();
  ASSERT_EQ(data().get_tab_count(), 3);
  // The empty tabs stand at 0 and 2. Removing the first moves the other from 2 to 1, hence 0 and
  // 1.
  EXPECT_EQ(FileUtils::get_close_indices(0, M::EMPTY), (std::vector<int>{0, 1}));
  EXPECT_EQ(FileUtils::get_close_indices(0, M::SAVED), std::vector<int>{1});
  FileUtils::close_tabs(2, M::EMPTY);
  // The close was started from tab 2 and still took the empty tab at 0: this mode goes by the
  // tabs' state, not by their side.
  EXPECT_EQ(tab_paths(), std::vector<std::string>{file_path("b.svg")});
}

TEST_F(FileSaveTest, ComparingATabWithItsFile) {
  // A tab without a path is reported like one whose file is gone.
  EXPECT_EQ(FileUtils::compare_svg_to_disk_contents(), FileUtils::FileState::DOES_NOT_EXIST);
  const std::string path = open_file("cmp.svg", DOC_A);
  EXPECT_EQ(FileUtils::compare_svg_to_disk_contents(), FileUtils::FileState::SAME);
  // Line breaks and indentation between elements don't count.
  write_file(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">\n\n    <rect width=\"3\" "
                   "height=\"3\"/>\n</svg>\n");
  EXPECT_EQ(FileUtils::compare_svg_to_disk_contents(), FileUtils::FileState::SAME);
  load(DOC_B);
  EXPECT_EQ(FileUtils::compare_svg_to_disk_contents(), FileUtils::FileState::DIFFERENT);
  // Another tab's side comes from its edited copy.
  data().add_empty_tab();
  step();
  // Tab 0 is no longer active here, so the live state belongs to another tab.
  EXPECT_EQ(FileUtils::compare_svg_to_disk_contents(0), FileUtils::FileState::DIFFERENT);
  write_file(path, "");
  // A file that exists but is empty counts as not existing, not as different.
  EXPECT_EQ(FileUtils::compare_svg_to_disk_contents(0), FileUtils::FileState::DOES_NOT_EXIST);
}

TEST_F(FileSaveTest, ResetReadsTheBoundFileAgainAsOneStep) {
  const std::string path = open_file("reset.svg", DOC_A);
  load(DOC_B);
  // The reload goes through the history as one step, so a single undo must bring back DOC_B, the
  // work it replaced.
  configs->hooks.reset_svg();
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  active_tab().undo();
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_B));
}

TEST_F(FileSaveTest, TheGuiSlotsReachTheFlows) {
  load(DOC_A);
  // The slot must be set before the ones below are called. The dialogs stay unanswered, so the
  // count grows by one with each slot that reaches its flow.
  ASSERT_TRUE(gui->slots.save_svg);
  gui->slots.save_svg_as();
  EXPECT_EQ(dialog_calls.size(), 1u);
  gui->slots.open_svg_export_dialog();
  EXPECT_EQ(dialog_calls.size(), 2u);
  gui->slots.open_svg_import_dialog();
  EXPECT_EQ(dialog_calls.size(), 3u);
  unsaved_tab(DOC_B);
  gui->slots.close_tabs(data().get_active_tab_index(), TabCloseMode::SINGLE);
  EXPECT_TRUE(top_as<OptionsDialog>());
}

// Saves that must not write: a text that does not parse, a file another tab holds, a file the
// user may not write; and files that must not count as changed.
TEST_F(FileSaveTest, AFileThatDoesNotParseIsNeverSavedOver) {
  struct Case {
    const char* name;
    const char* text;
  };
  // Two ways of not parsing: markup cut off inside a tag, and text with no markup at all.
  const std::vector<Case> cases = {
      {"truncated.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="3" hei)"},
      {"notes.svg", "Shopping list:\n- milk\n- bread\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves its tab bound to a file, so the second needs a new empty one.
    if (!active_tab().empty_unsaved()) data().add_empty_tab();
    step();
    const std::string path = open_file(c.name, c.text);
    // The code editor shows the file's text, over an empty tree.
    EXPECT_EQ(state->svg_text, c.text);
    EXPECT_TRUE(state->has_unparsed_text());
    // The tree is empty while the file is not, yet the tab counts as unchanged, because its text
    // is still the file's.
    EXPECT_FALSE(active_tab().marked_unsaved());
    EXPECT_EQ(FileUtils::compare_svg_to_disk_contents(), FileUtils::FileState::SAME);

    FileUtils::save_svg();
    step();
    const std::string refused = take_alert();
    EXPECT_NE(refused.find("couldn't be saved"), std::string::npos) << refused;
    EXPECT_NE(refused.find("syntax error"), std::string::npos) << refused;
    // A commit (the code editor losing focus) keeps the document unsaveable.
    state->queue_svg_save();
    step();
    FileUtils::save_svg();
    step();
    EXPECT_NE(take_alert().find("couldn't be saved"), std::string::npos);
    FileUtils::save_svg_as();
    step();
    EXPECT_NE(take_alert().find("couldn't be saved"), std::string::npos);
    // Save As is refused before a path is asked for, so no dialog was ever requested.
    EXPECT_TRUE(dialog_calls.empty());
    EXPECT_EQ(read_file(path), c.text);

    // Once the text is mended, Save writes it.
    load(DOC_A);
    EXPECT_FALSE(state->has_unparsed_text());
    FileUtils::save_svg();
    step();
    EXPECT_EQ(take_alert(), "");
    EXPECT_EQ(read_file(path), export_text(DOC_A));
  }
}

TEST_F(FileSaveTest, TheClosePromptsSaveOfATextThatDoesNotParseWritesNothing) {
  const std::string broken = "<svg><g></svg>";
  const std::string path = open_file("broken.svg", broken);
  // Changed on disk since: the tab now differs from its file and prompts.
  write_file(path, "<svg><g></g>");
  // The file was rewritten behind the tab's back, so a new comparison is requested and run by the
  // step.
  active_tab().queue_sync();
  step();
  ASSERT_TRUE(active_tab().marked_unsaved());
  FileUtils::close_tabs(0);
  press("Save");
  // The alert is taken first, since it covers the prompt that is checked at the end.
  EXPECT_NE(take_alert().find("syntax error"), std::string::npos);
  // The text on disk differs from the tab's, so a write of the broken text would show here.
  EXPECT_EQ(read_file(path), "<svg><g></g>");
  // The tab and its prompt stay.
  EXPECT_EQ(data().get_tab_count(), 1);
  EXPECT_EQ(active_tab().svg_file_path(), path);
  EXPECT_TRUE(top_as<OptionsDialog>());
}

TEST_F(FileSaveTest, SaveAsOntoAFileAnotherTabHoldsIsRefused) {
  const std::string held = open_file("held.svg", DOC_A);
  // The folder must exist, because the file system can only follow sub/.. through a real folder.
  std::filesystem::create_directories(file_path("sub"));
  std::filesystem::create_symlink(held, file_path("link.svg"));
  data().add_empty_tab();
  load(DOC_B);
  const int unbound = data().get_active_tab_index();
  // Three spellings of one file: its own path, a detour through a subfolder and a symbolic link.
  // Comparing the strings would catch only the first.
  for (const std::string& target : {held, file_path("sub/../held.svg"), file_path("link.svg")}) {
    SCOPED_TRACE(target);
    FileUtils::save_svg_as();
    answer_dialog({target});
    const std::string refused = take_alert();
    EXPECT_NE(refused.find("couldn't be saved"), std::string::npos) << refused;
    EXPECT_NE(refused.find("is already being edited inside Skivra."), std::string::npos) << refused;
    EXPECT_EQ(read_file(held), DOC_A);
    EXPECT_EQ(tab_paths(), (std::vector<std::string>{held, ""}));
    // The refusal must not switch to the tab that holds the file, unlike opening a file that is
    // already open.
    EXPECT_EQ(data().get_active_tab_index(), unbound);
  }
  // Saving a tab as its own file is no conflict.
  data().set_active_tab_index(0);
  step();
  FileUtils::save_svg_as();
  answer_dialog({held});
  EXPECT_EQ(take_alert(), "");
  EXPECT_EQ(read_file(held), export_text(DOC_A));
}

TEST_F(FileSaveTest, OpeningAFileThroughAnotherPathFindsItsTab) {
  const std::string path = open_file("drawing.svg", DOC_A);
  std::filesystem::create_symlink(path, file_path("alias.svg"));
  data().add_empty_tab();
  step();
  // This test creates no folder sub, so the second path matches only when its dots are resolved in
  // the text of the path, not by walking the disk.
  for (const std::string& other : {file_path("alias.svg"), files_dir() + "/./sub/../drawing.svg"}) {
    SCOPED_TRACE(other);
    FileUtils::apply_svgs_from_paths({other});
    step();
    EXPECT_NE(take_alert().find("is already being edited"), std::string::npos);
    EXPECT_EQ(tab_paths(), (std::vector<std::string>{path, ""}));
    // Opening was started from tab 1, so index 0 shows that the tab already holding the file was
    // brought up.
    EXPECT_EQ(data().get_active_tab_index(), 0);
    // Back to the empty tab, so that the next path has to cause the switch again.
    data().set_active_tab_index(1);
    step();
  }
}

TEST_F(FileSaveTest, AReadOnlyFileIsRefusedAndKept) {
  const std::string path = open_file("locked.svg", DOC_A);
  load(DOC_B);
  // On POSIX, replacing a file by rename needs write permission on its folder, not on the file.
  // The refusal therefore has to come from the file's own mode.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  FileUtils::save_svg();
  step();
  const std::string refused = take_alert();
  ::chmod(path.c_str(), 0644);
  EXPECT_NE(refused.find("couldn't be saved"), std::string::npos) << refused;
  EXPECT_NE(refused.find("Permission denied"), std::string::npos) << refused;
  EXPECT_EQ(read_file(path), DOC_A);
  // The edit was not saved, so the tab must go on showing that.
  EXPECT_TRUE(active_tab().marked_unsaved());
}

TEST_F(FileSaveTest, AnUntouchedFileIsNotMarkedWhateverItsLayout) {
  struct Case {
    const char* name;
    // A string that owns its text, because one case is read from a fixture file at run time and a
    // pointer into that temporary would dangle.
    std::string text;
  };
  const std::vector<Case> cases = {
      {"indented.svg",
       "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"  width=\"16\" height=\"16\">\n"
       "    <rect x=\"1.50\" width='3' height=\"3\" fill=\"#FF0000\" />\n</svg>\n"},
      {"gradients.svg", *read_file(std::string(SKIVRA_FIXTURES) + "/svg/gradients.svg")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this difference the case would prove nothing about layout.
    ASSERT_NE(c.text, export_text(c.text));  // not already in the form a save writes
    const std::string path = open_file(c.name, c.text);
    step();
    EXPECT_FALSE(active_tab().marked_unsaved());
    EXPECT_EQ(active_tab().presented_name(), c.name);
    // A commit of the unchanged document (the code editor losing focus) changes nothing.
    state->queue_svg_save();
    step();
    EXPECT_FALSE(active_tab().marked_unsaved());
    // An edit marks it, and undoing the edit clears the mark.
    state->root_element->set_attribute("width", "9");
    state->queue_svg_save();
    step();
    // The attribute was set on the tree directly; the queued commit turns it into a step that the
    // undo below can take back.
    EXPECT_TRUE(active_tab().marked_unsaved());
    active_tab().undo();
    step();
    // The mark follows the content and not the history: back at the file's content, the tab is
    // unchanged again.
    EXPECT_FALSE(active_tab().marked_unsaved());
    // Closing asks nothing and leaves the user's formatting as it was.
    FileUtils::close_tabs(data().get_active_tab_index());
    step();
    EXPECT_EQ(menu_count(), 0);
    EXPECT_EQ(tab_paths(), std::vector<std::string>{""});
    // Byte for byte the original text, so neither the commits nor the close wrote the file.
    EXPECT_EQ(read_file(path), c.text);
  }
}

// One raster export: size is the expected size in pixels, the document's size times scale.
struct RasterCase {
  const char* format;
  const char* text;
  double scale;
  QSize size;
};

TEST_F(FileSaveTest, RasterExportsHaveTheScaledSize) {
  // The first document has only a viewBox, so its size comes from there: 10 by 20 at scale 3 gives
  // 30 by 60. The others state a width and height of 16.
  const std::vector<RasterCase> cases = {
      {"png", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 20"><rect width="10" height="20"/></svg>)", 3,
       {30, 60}},
      {"png", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16"/></svg>)", 4,
       {64, 64}},
      {"jpg", DOC_A, 2, {32, 32}},
      {"webp", DOC_A, 1, {16, 16}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    load(c.text);
    auto data = std::make_shared<ImageExportData>();
    data->set_format(c.format);
    data->set_upscale_amount(c.scale);
    // Numbered because two cases are PNG and would otherwise share a file, letting an old result
    // pass for a new one.
    const std::string target = file_path("out" + std::to_string(n++) + "." + c.format);
    // Called directly with a path, so no dialog takes part.
    ASSERT_TRUE(FileUtils::_finish_export(target, *data));
    if (std::string(c.format) == "webp") {
      // Qt may have no WebP reader: the encoder's own library reads the size.
      const std::string bytes = read_file(target).value_or("");
      int w = 0, h = 0;
      // WebPGetInfo reads the size from the header and returns 0 for data that is not WebP. An
      // unreadable file arrives as an empty string and fails here too.
      ASSERT_TRUE(WebPGetInfo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &w, &h));
      EXPECT_EQ(QSize(w, h), c.size);
    } else {
      QImage image(QString::fromStdString(target));
      EXPECT_EQ(image.size(), c.size);
    }
  }
}

TEST_F(FileSaveTest, PaletteXmlIsWrittenWhereTheUserChoosesAndTheMenusStay) {
  // Stands for a menu already open; the count of 1 after the export shows that it was kept.
  gui->add_menu(new QWidget);
  FileUtils::open_xml_export_dialog("<palette name=\"P\"/>", "Warm");
  ASSERT_EQ(dialog_calls.size(), 1u);
  EXPECT_EQ(dialog_calls.back().request.title, "Save the XML file");
  EXPECT_EQ(dialog_calls.back().request.file_name, "Warm.xml");
  EXPECT_EQ(dialog_calls.back().request.extensions, std::vector<std::string>{"xml"});
  answer_dialog({file_path("Warm")});
  // The text is written exactly as passed in, and the chosen path gained the .xml extension.
  EXPECT_EQ(read_file(file_path("Warm.xml")), "<palette name=\"P\"/>");
  EXPECT_EQ(menu_count(), 1);
  EXPECT_EQ(data().get_last_dir(), files_dir());
  // No name to suggest.
  FileUtils::open_xml_export_dialog("<palette/>", "");
  EXPECT_EQ(dialog_calls.back().request.file_name, "");
}

TEST_F(FileSaveTest, ARelativePathIsBoundAsAnAbsoluteOne) {
  const std::string path = make_file("rel.svg", DOC_A);
  const auto previous = std::filesystem::current_path();
  // The working directory belongs to the whole process, so it is put back right after the call.
  // That happens before step(), so the relative path has to be resolved during the import, not
  // later.
  std::filesystem::current_path(files_dir());
  FileUtils::apply_svgs_from_paths({"./rel.svg"});
  std::filesystem::current_path(previous);
  step();
  // Both sides are compared without the "./", so the bound path must be normalized as well as
  // absolute.
  EXPECT_EQ(std::filesystem::path(active_tab().svg_file_path()), std::filesystem::path(path).lexically_normal());
}

TEST(ImageExportDataTest, SettersAnnounceOnlyChanges) {
  ImageExportData data;
  int changes = 0;
  data.changed.connect([&changes] { ++changes; });
  // These four values are the defaults, so setting them again must not announce anything.
  data.set_format("svg");
  data.set_upscale_amount(1.0);
  data.set_quality(0.75);
  data.set_lossy(false);
  EXPECT_EQ(changes, 0);
  data.set_format("png");
  data.set_lossy(true);
  // One announcement for each of the two setters that changed a value.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(ImageExportData::image_types_dict().at("jpg"), "image/jpeg");
}

}  // namespace
}  // namespace skivra
