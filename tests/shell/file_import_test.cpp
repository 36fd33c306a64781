/*
 * Imports files from disk and checks where they end up: in the empty active tab, in a new tab, or
 * nowhere. A batch is worked through in order and pauses at each prompt, so tests press a button
 * and then look at the tab paths and the next dialog. Three kinds of prompt can come up: discarded
 * files, files that can't be opened or are already open, and the panel for documents with
 * warnings. While that panel is open the import is provisional, either as a transient tab or bound
 * to the empty tab it would fill. The last test checks the warning list by itself, without the
 * shell.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

#include "editor/translation_utils.h"
#include "gui/dialogs/alert_dialog.h"
#include "gui/dialogs/confirm_dialog.h"
#include "gui/dialogs/options_dialog.h"
#include "model/element_root.h"
#include "shell/import_warning_menu.h"
#include "shell/preview_rect.h"
#include "shell_fixture.h"

namespace skivra {
namespace {

using testing::file_exists;
using testing::read_file;
using testing::ShellEnv;
using testing::write_file;

// Loaded where a test needs the active tab to be occupied, so that an import can't take its place.
constexpr const char* DOC_A = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="3" height="3"/></svg>)";
// Recognised elements and attributes only.
constexpr const char* CLEAN = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><circle cx="4" cy="4" r="2"/></svg>)";

class FileImportTest : public ShellEnv {
protected:
  void SetUp() override { boot_shell(); }
};

// With one empty tab and nothing to warn about, the import goes straight through: no panel, and
// still one tab afterwards.
TEST_F(FileImportTest, AFileWithoutWarningsLandsInTheEmptyActiveTabWithoutAPanel) {
  const std::string path = make_file("clean.svg", CLEAN);
  FileUtils::apply_svgs_from_paths({path});
  step();
  EXPECT_EQ(menu_count(), 0);
  ASSERT_EQ(data().get_tab_count(), 1);
  EXPECT_EQ(active_tab().svg_file_path(), path);
  // The editor's text is compared after the same conversion, as it may differ in form from the
  // text in the file.
  EXPECT_EQ(state->svg_text, editor_text(CLEAN));
  EXPECT_TRUE(active_tab().fully_loaded());
  // The folder is remembered.
  EXPECT_EQ(data().get_last_dir(), files_dir());
}

TEST_F(FileImportTest, AFileWithWarningsWaitsForTheCheckPanel) {
  const std::string path = copy_fixture("unknown_elements.svg");
  // Fills the active tab, so the import can't reuse it and has to wait as a transient tab.
  load(DOC_A);
  FileUtils::apply_svgs_from_paths({path});
  step();
  auto* panel = top_as<ImportWarningMenu>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(title_of(panel), "Import Problems");
  EXPECT_TRUE(panel->warnings_label()->isVisible());
  EXPECT_TRUE(panel->preview()->isVisible());
  // The document drawn, fitted to the preview's width.
  EXPECT_FALSE(panel->preview()->image().isNull());
  // The longer side of the image equals the preview's width, whichever side that is for this
  // document.
  EXPECT_EQ(std::max(panel->preview()->image().width(), panel->preview()->image().height()),
            panel->preview()->width());
  EXPECT_NE(panel->warnings_label()->text().toStdString().find("Unrecognized"), std::string::npos);
  // A provisional tab: the tab list is unchanged, the canvas shows the default document.
  EXPECT_EQ(state->get_transient_tab_path(), path);
  EXPECT_EQ(data().get_tab_count(), 1);
  EXPECT_EQ(state->svg_text, editor_text(std::string(DEFAULT_SVG)));

  // Accepting turns the transient tab into a real one: it is added after the first, becomes active
  // and gets the file's text.
  press("Import");
  EXPECT_EQ(state->get_transient_tab_path(), "");
  ASSERT_EQ(data().get_tab_count(), 2);
  EXPECT_EQ(data().get_active_tab_index(), 1);
  EXPECT_EQ(active_tab().svg_file_path(), path);
  EXPECT_EQ(state->svg_text, editor_text(*read_file(path)));
  // The first tab kept its document.
  data().set_active_tab_index(0);
  step();
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
}

// Covers both forms of a provisional import, since each has its own state to take back: a
// transient tab beside an occupied one, or an empty tab that was already bound to the file.
TEST_F(FileImportTest, CancelingThePanelLeavesTheTabsAsTheyWere) {
  const std::string path = copy_fixture("unknown_elements.svg");
  // Case 1: the active tab holds a document.
  load(DOC_A);
  FileUtils::apply_svgs_from_paths({path});
  step();
  press("Cancel");
  EXPECT_EQ(state->get_transient_tab_path(), "");
  // One tab with no path: the first document was loaded as text, not from a file.
  EXPECT_EQ(tab_paths(), std::vector<std::string>{""});
  EXPECT_EQ(state->svg_text, editor_text(DOC_A));
  EXPECT_EQ(menu_count(), 0);

  // Case 2: the active tab is empty; it is the second of two.
  data().add_empty_tab();
  step();
  // The setup has to give a tab that counts as empty, or this would only repeat the first case.
  ASSERT_TRUE(active_tab().empty_unsaved());
  FileUtils::apply_svgs_from_paths({path});
  step();
  // Bound from the moment the panel opens, in the empty tab's place.
  EXPECT_EQ(tab_paths(), (std::vector<std::string>{"", path}));
  EXPECT_EQ(data().get_active_tab_index(), 1);
  auto* panel = top_as<ImportWarningMenu>();
  ASSERT_TRUE(panel);
  // Escape closes the panel as Cancel does.
  key(Qt::Key_Escape);
  step();
  EXPECT_EQ(menu_count(), 0);
  // The path is gone from the second tab, but the tab itself stays and is still the active one.
  EXPECT_EQ(tab_paths(), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(data().get_active_tab_index(), 1);
  step();
  EXPECT_TRUE(active_tab().empty_unsaved());
}

// The empty active tab sits between two others, so a result added at the end or moved to the front
// would show up in the order of the paths.
TEST_F(FileImportTest, ImportingIntoAnEmptyTabKeepsItsPlace) {
  const std::string path = copy_fixture("unknown_elements.svg");
  load(DOC_A);
  data().add_empty_tab();
  data().add_empty_tab();
  // Adding tabs moves the active one, so the middle tab is chosen explicitly.
  data().set_active_tab_index(1);
  step();
  FileUtils::apply_svgs_from_paths({path});
  step();
  press("Import");
  EXPECT_EQ(tab_paths(), (std::vector<std::string>{"", path, ""}));
  EXPECT_EQ(data().get_active_tab_index(), 1);
  EXPECT_EQ(state->svg_text, editor_text(*read_file(path)));
  // The edited copy holds the imported document.
  EXPECT_TRUE(file_exists(active_tab().get_edited_file_path()));
}

// One usable file and two others: the prompt comes before anything is imported, and Proceed goes
// on with the usable one alone.
TEST_F(FileImportTest, FilesOfTheWrongKindAreDiscardedWithAMessage) {
  const std::string a = make_file("a.svg", CLEAN);
  const std::string b = make_file("b.png", "png");
  const std::string c = make_file("c.txt", "text");
  FileUtils::apply_svgs_from_paths({a, b, c});
  step();
  auto* dialog = top_as<OptionsDialog>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(title_of(dialog), "Discarded files");
  EXPECT_EQ(message_of(dialog), "Only SVG files are supported for this operation.\nThe following files were discarded:");
  // The full paths, one per line, in the order they were passed in.
  EXPECT_EQ(dialog->list_label()->text().toStdString(), b + "\n" + c);
  EXPECT_EQ(button_texts(dialog), (std::vector<std::string>{"Cancel", "Proceed"}));
  // The usable file must wait for the answer too.
  EXPECT_EQ(active_tab().svg_file_path(), "");
  press("Proceed");
  EXPECT_EQ(active_tab().svg_file_path(), a);
  EXPECT_EQ(state->svg_text, editor_text(CLEAN));
}

// With one file and nothing left to import, the name goes into the message itself and Proceed is
// not offered.
TEST_F(FileImportTest, OneRefusedFileIsNamedAndOnlyCancelIsOffered) {
  // Extensions compare case-sensitively.
  for (const char* name : {"b.png", "upper.SVG"}) {
    SCOPED_TRACE(name);
    // The content doesn't matter; the file is refused for its extension.
    const std::string b = make_file(name, "x");
    FileUtils::apply_svgs_from_paths({b});
    step();
    auto* dialog = top_as<OptionsDialog>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(message_of(dialog),
              std::string("Only SVG files are supported for this operation.\n") + name + " was discarded.");
    EXPECT_EQ(button_texts(dialog), std::vector<std::string>{"Cancel"});
    press("Cancel");
    EXPECT_EQ(menu_count(), 0);
    EXPECT_EQ(tab_paths(), std::vector<std::string>{""});
  }
}

// The bad file is in the middle, so the test sees all three stages: the file before it is already
// imported, the prompt is open, and the file after it waits.
TEST_F(FileImportTest, AFileThatCantBeOpenedPromptsWithRetryAndProceed) {
  const std::string a = make_file("a.svg", CLEAN);
  const std::string missing = file_path("missing.svg");
  const std::string c = make_file("c.svg", DOC_A);
  FileUtils::apply_svgs_from_paths({a, missing, c});
  step();
  // The first went into the empty tab at once; the second can't be opened.
  EXPECT_EQ(tab_paths(), std::vector<std::string>{a});
  auto* alert = top_as<OptionsDialog>();
  ASSERT_TRUE(alert);
  EXPECT_EQ(title_of(alert), "Alert!");
  EXPECT_EQ(message_of(alert),
            "missing.svg couldn't be opened.\nCheck if the file still exists in the selected file path.\n"
            "Proceed with importing the rest of the files?");
  EXPECT_EQ(button_texts(alert), (std::vector<std::string>{"Cancel", "Retry", "Proceed"}));
  // isHidden asks about the widget's own state and doesn't depend on whether its parents are
  // shown.
  EXPECT_FALSE(alert->checkbox()->isHidden());

  // Retry reads the same file again: now it exists.
  make_file("missing.svg", CLEAN);
  press("Retry");
  // After the successful retry the batch went on by itself to the third file.
  EXPECT_EQ(tab_paths(), (std::vector<std::string>{a, missing, c}));
}

// Two failures come before a good file, so the second failure shows whether the ticked box was
// obeyed.
TEST_F(FileImportTest, ProceedGoesOnWithTheRestAndTheCheckBoxSilencesLaterFailures) {
  const std::string m1 = file_path("m1.svg");
  const std::string m2 = file_path("m2.svg");
  const std::string c = make_file("c.svg", CLEAN);
  FileUtils::apply_svgs_from_paths({m1, m2, c});
  step();
  auto* alert = top_as<OptionsDialog>();
  ASSERT_TRUE(alert);
  alert->checkbox()->setChecked(true);
  // Cancel and Retry can't be chosen while the box is ticked.
  EXPECT_FALSE(button(alert, "Cancel")->isEnabled());
  EXPECT_FALSE(button(alert, "Retry")->isEnabled());
  press("Proceed");
  // m2 failed silently; c was imported.
  EXPECT_EQ(menu_count(), 0);
  EXPECT_EQ(tab_paths(), std::vector<std::string>{c});

  // Without the box, the next failure prompts again.
  FileUtils::apply_svgs_from_paths({m1, m2});
  step();
  // Answers the prompt for the first file, which still offered Proceed because another followed.
  press("Proceed");
  auto* last = top_as<OptionsDialog>();
  ASSERT_TRUE(last);
  // The last file: no Proceed, no check box.
  EXPECT_EQ(message_of(last), "m2.svg couldn't be opened.\nCheck if the file still exists in the selected file path.");
  EXPECT_EQ(button_texts(last), (std::vector<std::string>{"Cancel", "Retry"}));
  EXPECT_TRUE(last->checkbox()->isHidden());
  press("Cancel");
  EXPECT_EQ(menu_count(), 0);
}

// The folder's name ends in ".svg", so it passes the extension check and fails later, when it is
// read.
TEST_F(FileImportTest, AFolderCantBeOpened) {
  std::filesystem::create_directories(file_path("dir.svg"));
  FileUtils::apply_svgs_from_paths({file_path("dir.svg")});
  step();
  auto* alert = top_as<OptionsDialog>();
  ASSERT_TRUE(alert);
  // It exists, so there is no hint about a missing file.
  EXPECT_EQ(message_of(alert), "dir.svg couldn't be opened.");
  EXPECT_EQ(tab_paths(), std::vector<std::string>{""});
}

// A path is open in at most one tab here: importing it again switches to its tab and tells the
// user, instead of adding a third tab.
TEST_F(FileImportTest, AFileAlreadyOpenActivatesItsTab) {
  const std::string path = make_file("open.svg", CLEAN);
  FileUtils::apply_svgs_from_paths({path});
  step();
  // A second tab is made active, so the jump back to index 0 can be seen.
  data().add_empty_tab();
  load(DOC_A);
  ASSERT_EQ(data().get_active_tab_index(), 1);

  FileUtils::apply_svgs_from_paths({path});
  step();
  EXPECT_EQ(data().get_tab_count(), 2);
  EXPECT_EQ(data().get_active_tab_index(), 0);
  auto* alert = top_as<AlertDialog>();
  ASSERT_TRUE(alert);
  EXPECT_EQ(message_of(alert), Utils::simplify_file_path(path) + " is already being edited inside Skivra.");
  press("OK");

  // With edits since the file was read, the message suggests reverting.
  load(DOC_A);
  FileUtils::apply_svgs_from_paths({path});
  step();
  alert = top_as<AlertDialog>();
  ASSERT_TRUE(alert);
  EXPECT_EQ(message_of(alert), Utils::simplify_file_path(path) +
                                   " is already being edited inside Skivra.\n\nIf you want to revert your edits since "
                                   "the last save, use Reset SVG.");
}

// With a file still to come, the notice turns into a question, a ConfirmDialog where the single
// file got an AlertDialog.
TEST_F(FileImportTest, AnAlreadyOpenFileInsideABatchAsksWhetherToGoOn) {
  const std::string open = make_file("open.svg", CLEAN);
  const std::string next = make_file("next.svg", DOC_A);
  FileUtils::apply_svgs_from_paths({open});
  step();
  FileUtils::apply_svgs_from_paths({open, next});
  step();
  auto* confirm = top_as<ConfirmDialog>();
  ASSERT_TRUE(confirm);
  EXPECT_EQ(title_of(confirm), "Alert!");
  press("Proceed");
  // The open file isn't added twice, and the next one gets a tab of its own.
  EXPECT_EQ(tab_paths(), (std::vector<std::string>{open, next}));
}

// Both files need a panel. The second panel must wait until the first is answered, and the answer
// to one must not decide the other.
TEST_F(FileImportTest, ABatchOpensItsPanelsOneAfterAnother) {
  const std::string w1 = copy_fixture("unknown_elements.svg");
  const std::string w2 = make_file("w2.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><blob/></svg>)");
  load(DOC_A);
  FileUtils::apply_svgs_from_paths({w1, w2});
  step();
  ASSERT_TRUE(top_as<ImportWarningMenu>());
  // A count of 1 shows that the panels aren't stacked on each other.
  EXPECT_EQ(menu_count(), 1);
  press("Cancel");
  // Canceling one panel doesn't end the batch.
  auto* second = top_as<ImportWarningMenu>();
  ASSERT_TRUE(second);
  EXPECT_EQ(state->get_transient_tab_path(), w2);
  EXPECT_EQ(second->warnings_label()->text().toStdString(), "Unrecognized element: blob");
  press("Import");
  // The canceled file left no tab behind; the accepted one follows the occupied tab.
  EXPECT_EQ(tab_paths(), (std::vector<std::string>{"", w2}));
}

// A syntax error is reported in the panel, yet the user may still import the text, to repair it in
// the editor for instance.
TEST_F(FileImportTest, TextThatIsNoSvgShowsTheSyntaxErrorAndCanStillBeImported) {
  // The group is still open when the root is closed, which is the nesting error expected below.
  const std::string path = make_file("broken.svg", "<svg><g></svg>");
  FileUtils::apply_svgs_from_paths({path});
  step();
  auto* panel = top_as<ImportWarningMenu>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(message_of(panel), "Syntax error: Improper nesting.");
  EXPECT_TRUE(panel->preview()->isHidden());
  press("Import");
  EXPECT_EQ(active_tab().svg_file_path(), path);
  // The broken text is kept character for character.
  EXPECT_EQ(active_tab().get_true_svg_text(), "<svg><g></svg>");
}

// Guards the user's file during the provisional state: a save at this point would replace its
// contents with the default document.
TEST_F(FileImportTest, ANeverAcceptedImportDoesNotOverwriteItsFile) {
  const std::string path = copy_fixture("unknown_elements.svg");
  // Read before the import, so the later comparison is with the untouched file.
  const std::string original = *read_file(path);
  FileUtils::apply_svgs_from_paths({path});
  step();
  ASSERT_TRUE(top_as<ImportWarningMenu>());
  // The tab is bound to the file but shows the default document: saving it is refused.
  ASSERT_EQ(active_tab().svg_file_path(), path);
  FileUtils::save_svg();
  step();
  // The file is checked as well as the alert, since a message alone wouldn't show that nothing was
  // written.
  EXPECT_EQ(*read_file(path), original);
  auto* alert = top_as<AlertDialog>();
  ASSERT_TRUE(alert);
  EXPECT_NE(message_of(alert).find("couldn't be saved"), std::string::npos);
}

TEST_F(FileImportTest, TheImportDialogAsksForSeveralSvgFiles) {
  const std::string a = make_file("a.svg", CLEAN);
  // The folder is recorded as a recent one, and the request below must start there.
  data().add_recent_dir(files_dir());
  // Set explicitly so that the request's native flag can be traced back to this setting.
  configs->savedata()->set(SaveData::USE_NATIVE_FILE_DIALOG, false);
  FileUtils::open_svg_import_dialog();
  ASSERT_EQ(dialog_calls.size(), 1u);
  const auto& request = dialog_calls.back().request;
  EXPECT_EQ(request.mode, FileUtils::FileDialogRequest::Mode::OPEN_FILES);
  EXPECT_EQ(request.title, "Select SVG files");
  EXPECT_EQ(request.start_dir, files_dir());
  EXPECT_EQ(request.extensions, std::vector<std::string>{"svg"});
  EXPECT_FALSE(request.native);
  // The answer goes through the same import as a direct call, so the file lands in the empty tab.
  answer_dialog({a});
  EXPECT_EQ(tab_paths(), std::vector<std::string>{a});
}

TEST_F(FileImportTest, TheXmlImportHandsTheTextToTheCaller) {
  const std::string x = make_file("p.xml", "<palette/>");
  // The callback writes here by reference, so the variable has to be declared outside it and live
  // until the answer has been given.
  std::string got;
  FileUtils::open_xml_import_dialog([&got](const std::string& text) { got = text; });
  ASSERT_EQ(dialog_calls.size(), 1u);
  EXPECT_EQ(dialog_calls.back().request.mode, FileUtils::FileDialogRequest::Mode::OPEN_FILE);
  EXPECT_EQ(dialog_calls.back().request.title, "Select an XML file");
  answer_dialog({x});
  EXPECT_EQ(got, "<palette/>");
}

// A document and the warnings it must give, in this exact order.
struct WarningCase {
  const char* text;
  std::vector<std::string> warnings;
};

// Elements are listed before attributes, each kind in the order first met: "zed" stands last in
// its document but first in the list. Repeats are dropped, also inside groups, so three "blob"
// elements give one line. The attribute "a" on an unknown element gives no warning of its own.
TEST(ImportWarnings, UnknownElementsAndAttributesAreListedOnce) {
  const std::vector<WarningCase> cases = {
      // The root's own attributes are not examined.
      {R"(<svg xmlns="http://www.w3.org/2000/svg" foo="1"><rect width="2"/></svg>)", {}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg"><blob a="1"/><blob/><g><blob/></g></svg>)",
       {"Unrecognized element: blob"}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg"><rect foo="1" bar="2"/><circle foo="3"/><zed/></svg>)",
       {"Unrecognized element: zed", "Unrecognized attribute: foo", "Unrecognized attribute: bar"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = SVGParser::text_to_root(c.text);
    // The warnings are taken from the parsed root, so a text that didn't parse must stop the test
    // before the root is dereferenced.
    ASSERT_TRUE(parsed.svg);
    EXPECT_EQ(ImportWarningMenu::get_svg_warnings(*parsed.svg), c.warnings);
  }
}

}  // namespace
}  // namespace skivra
