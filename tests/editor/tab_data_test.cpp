/*
 * Drives the tab list and the text of single tabs through a running Configs: the tests add,
 * remove, move and edit tabs on its SaveData, then compare ids, the fake document and the files in
 * the edited folder. A tab's text can live in memory, in an edited copy on disk and, while the tab
 * is active, in the document, and much of what is checked here is that these agree. Labels, the
 * clean-up of copies and reformatting wait for the end of a frame, so such tests call step()
 * between the change and the check.
 */
#include "editor/tab_data.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/log.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/undo_redo_ref.h"
#include "model/element_root.h"
#include "model/formatter.h"
#include "model/svg_parser.h"
#include "settings_fixture.h"

namespace skivra {
namespace {

using testing::file_exists;
using testing::read_file;
using testing::write_file;

// Indented with a tab, so an export that indents with spaces differs from it; the formatter test
// relies on that difference.
const std::string CIRCLE = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">\n\t<circle cx=\"8\" cy=\"8\" r=\"4\" />\n</svg>";

class TabsTest : public testing::SettingsEnv {
protected:
  // The document has to be linked before start(), and the counter is connected last, so signals
  // sent during start-up are not counted.
  TabsTest() {
    configs.set_document_link(&doc);
    configs.start();
    step();
    configs.active_tab_changed.connect([&] { ++active_changes; });
  }
  // Looks the record up on each call and dereferences it unchecked, which needs start() to have
  // run.
  SaveData& rec() { return *configs.savedata(); }
  // Ids in list order, unsorted, so a comparison checks the order of the tabs as well as which
  // ones exist.
  std::vector<int> ids() {
    std::vector<int> out;
    for (const auto& t : rec().get_tabs()) out.push_back(t->id());
    return out;
  }
  // Fills up to count and never removes. A count above SaveData::MAX_TABS would loop forever,
  // because add_empty_tab leaves the size of a full list unchanged.
  void make_tabs(int count) {
    while (rec().get_tab_count() < count) rec().add_empty_tab();
  }

  // Declared before configs, which holds a pointer to it: members are destroyed in reverse order,
  // so the document outlives its user.
  testing::FakeDocument doc;
  Configs configs;
  int active_changes = 0;
};

// remove_tab takes an index, not an id: index 2 holds id 3, which leaves 1, 2, 4. The next tab
// reuses id 3 but is appended, so ids need not ascend.
TEST_F(TabsTest, NewTabsTakeTheSmallestFreeId) {
  make_tabs(4);
  rec().remove_tab(2);
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 4}));
  rec().add_empty_tab();
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_EQ(rec().get_active_tab_index(), 3);
  while (rec().get_tab_count() > 1) rec().remove_tab(0);
  // The survivor of the loop is id 3. Removing the last tab puts a new one in its place, so the
  // list is never empty, and id 1 proves that it is not the old tab.
  rec().remove_tab(0);
  EXPECT_EQ(ids(), std::vector<int>{1});
  EXPECT_TRUE(rec().get_active_tab()->active());
  EXPECT_FALSE(rec().get_active_tab()->is_saved());
}

TEST_F(TabsTest, LeftoverCopiesAreDeletedByNewTabsAndClosingButForeignFilesStay) {
  // A copy is named after the tab's id. Tab 1 is open, so the next tab gets id 2 and must not
  // inherit this old text.
  write_file(edited_dir() + "/save2.svg", CIRCLE);
  rec().add_empty_tab();
  EXPECT_FALSE(file_exists(edited_dir() + "/save2.svg"));

  rec().get_active_tab()->setup_svg_text(CIRCLE);
  // Temporary files of interrupted writes are the program's own too.
  const std::vector<std::string> own_leftovers = {"save9.svg", ".save9.svg.a1B2c3D4.tmp", ".save2.svg.00000000.tmp"};
  // Near misses of the own names: a leading zero, a minus sign, a capital letter, something after
  // the extension, or a temporary name whose middle part is too short.
  const std::vector<std::string> foreign = {"notes.txt",   "save1 (conflicted copy).svg", "save01.svg",
                                            "save-3.svg",  "save3.svg.bak",               "Save4.svg",
                                            ".notes.txt.a1B2c3D4.tmp", ".save9.svg.short.tmp"};
  for (const auto& name : own_leftovers) write_file(edited_dir() + "/" + name, CIRCLE);
  for (const auto& name : foreign) write_file(edited_dir() + "/" + name, "x");
  make_tabs(3);
  // Index 2 is the tab with id 3. Closing it is what sets off the clean-up of the folder.
  rec().remove_tab(2);
  // Copies go once settings without their tabs are on disk, at the end of the frame.
  EXPECT_TRUE(file_exists(edited_dir() + "/save9.svg"));
  step();
  // Tab 2 is still open and keeps its copy, although the temporary file of the same copy goes.
  EXPECT_TRUE(file_exists(edited_dir() + "/save2.svg"));
  for (const auto& name : own_leftovers) EXPECT_FALSE(file_exists(edited_dir() + "/" + name)) << name;
  for (const auto& name : foreign) EXPECT_EQ(read_file(edited_dir() + "/" + name), "x") << name;
}

TEST_F(TabsTest, RemovingTabsKeepsAnActiveTab) {
  struct Case {
    const char* what;
    // Both are indices, while the expected value is an id. With ids 1, 2, 3 in order, index i
    // holds id i + 1.
    int active, removed;
    int expected_active_id;
    bool announced;
  };
  const Case cases[] = {
      {"active in the middle: right neighbour", 1, 1, 3, true},
      {"active last: left neighbour", 2, 2, 2, true},
      {"before the active one: same tab", 2, 0, 3, false},
      {"after the active one: same tab", 0, 2, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    while (rec().get_tab_count() > 1) rec().remove_tab(1);
    // Replaces the survivor by a new tab with id 1. After the third case the survivor is id 2, and
    // filling up from there would give 2, 1, 3 instead of 1, 2, 3.
    rec().remove_tab(0);
    make_tabs(3);
    ASSERT_EQ(ids(), (std::vector<int>{1, 2, 3}));
    rec().set_active_tab_index(c.active);
    // Building the list and choosing the active tab may send signals too; the count has to cover
    // the removal alone.
    active_changes = 0;
    rec().remove_tab(c.removed);
    EXPECT_EQ(rec().get_active_tab()->id(), c.expected_active_id);
    EXPECT_TRUE(rec().get_active_tab()->active());
    EXPECT_EQ(active_changes, c.announced ? 1 : 0);
    // Counts the flags over the whole list, which catches a tab that stayed marked after another
    // one took over.
    int marked = 0;
    for (const auto& t : rec().get_tabs()) marked += t->active();
    EXPECT_EQ(marked, 1);
  }
  // Indices outside the list are ignored; the two tabs left by the last case stay.
  rec().remove_tab(-1);
  rec().remove_tab(5);
  EXPECT_EQ(rec().get_tab_count(), 2);
}

TEST_F(TabsTest, TabsBoundToAPathAreFoundByExactPath) {
  ASSERT_TRUE(rec().add_tab_with_path("/x/a.svg"));
  rec().add_empty_tab();
  int count = rec().get_tab_count();
  ASSERT_TRUE(rec().add_tab_with_path("/x/a.svg"));
  EXPECT_EQ(rec().get_tab_count(), count);
  EXPECT_EQ(rec().get_active_tab()->svg_file_path(), "/x/a.svg");
  // Paths are compared as text without being normalised, so another spelling of the same file gets
  // a tab of its own.
  ASSERT_TRUE(rec().add_tab_with_path("/x/../x/a.svg"));
  EXPECT_EQ(rec().get_tab_count(), count + 1);
}

TEST_F(TabsTest, TheTabLimitIsCheckedBeforeATabIsUsed) {
  SaveData::TabList full;
  for (int id = 1; id <= SaveData::MAX_TABS; ++id) full.push_back(std::make_shared<TabData>(id));
  rec().assign_tabs(full);
  // Starts at the front so that the jump to the last tab is visible: with a full list
  // add_empty_tab adds nothing but still activates the last tab.
  rec().set_active_tab_index(0);
  rec().add_empty_tab();
  EXPECT_EQ(rec().get_tab_count(), SaveData::MAX_TABS);
  EXPECT_EQ(rec().get_active_tab_index(), SaveData::MAX_TABS - 1);
  EXPECT_FALSE(rec().add_tab_with_path("/x/new.svg"));
  for (const auto& t : rec().get_tabs()) ASSERT_FALSE(t->is_saved());
  // Stored lists are cut to the limit.
  full.push_back(std::make_shared<TabData>(SaveData::MAX_TABS + 1));
  // One tab more than allowed is handed over; assign_tabs shortens the list rather than refusing
  // it.
  rec().assign_tabs(full);
  EXPECT_EQ(rec().get_tab_count(), SaveData::MAX_TABS);
}

TEST_F(TabsTest, MovingATabMakesItActive) {
  make_tabs(3);
  rec().set_active_tab_index(0);
  active_changes = 0;
  // The second argument is a gap counted before the tab is taken out, from 0 up to the tab count.
  // Tab 0 already sits before gap 1, so nothing moves.
  rec().move_tab(0, 1);  // no change of order
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(active_changes, 0);
  // Gap 3 is the end of three tabs: 1, 2, 3 becomes 2, 3, 1, and the active index follows id 1
  // from 0 to 2.
  rec().move_tab(0, 3);
  EXPECT_EQ(ids(), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(rec().get_active_tab_index(), 2);
  EXPECT_EQ(rec().get_active_tab()->id(), 1);
  rec().move_tab(1, 0);  // another tab: it becomes the active one
  EXPECT_EQ(ids(), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(rec().get_active_tab()->id(), 3);
  EXPECT_TRUE(rec().get_active_tab()->active());
  EXPECT_FALSE(rec().get_tab(2)->active());
  // Two moves changed the order and two signals came, though the first move left the same tab
  // active.
  EXPECT_EQ(active_changes, 2);
  // Gap 4 lies past the end and index 3 names no tab; both calls are ignored.
  rec().move_tab(0, 4);
  rec().move_tab(3, 0);
  EXPECT_EQ(ids(), (std::vector<int>{3, 2, 1}));
}

TEST_F(TabsTest, CommitsUndoAndRedoWriteTheEditedCopy) {
  auto tab = rec().get_active_tab();
  tab->setup_svg_text(std::string(DEFAULT_SVG));
  const std::string copy = tab->get_edited_file_path();
  tab->set_svg_text(CIRCLE);
  tab->set_svg_text(CIRCLE);  // the same text: no second step
  ASSERT_NE(tab->undo_redo(), nullptr);
  // The starting text makes no step, so undo can go back to it but not past it.
  EXPECT_EQ(tab->undo_redo()->get_step_count(), 1u);
  EXPECT_EQ(read_file(copy), CIRCLE);
  EXPECT_EQ(doc.svg_text, CIRCLE);

  tab->undo();
  EXPECT_EQ(read_file(copy), std::string(DEFAULT_SVG));
  EXPECT_EQ(doc.svg_text, std::string(DEFAULT_SVG));
  EXPECT_EQ(tab->get_svg_text(), std::string(DEFAULT_SVG));
  // Counts re-reads of the document. Undo and redo cause one each, while setting up and committing
  // text cause none.
  EXPECT_EQ(doc.syncs, 1);
  tab->undo();  // nothing left: no re-read
  EXPECT_EQ(doc.syncs, 1);
  tab->redo();
  EXPECT_EQ(read_file(copy), CIRCLE);
  EXPECT_EQ(doc.syncs, 2);

  tab->undo();
  tab->set_svg_text("<svg/>");
  // A commit after an undo drops the steps ahead, so the redo below has nothing to do and the
  // count stays at the 3 reached by the last undo.
  EXPECT_FALSE(tab->undo_redo()->has_redo());
  tab->redo();
  EXPECT_EQ(doc.syncs, 3);
}

TEST_F(TabsTest, ACommitRequestedBeforeATabSwitchLandsInItsOwnTab) {
  rec().get_active_tab()->setup_svg_text(std::string(DEFAULT_SVG));
  auto first = rec().get_active_tab();
  std::string pending = CIRCLE;
  // Stands for an editor with an unfinished commit. It asks for the active tab at the time of the
  // flush, so the text reaches the first tab only if the flush comes before the switch.
  doc.on_flush = [&] {
    if (!pending.empty()) rec().get_active_tab()->set_svg_text(pending);
    pending.clear();
  };
  rec().add_empty_tab();
  EXPECT_EQ(doc.flushes, 1);
  // get_svg_text is empty for an inactive tab, as checked further down; get_true_svg_text reaches
  // the text regardless.
  EXPECT_EQ(first->get_true_svg_text(), CIRCLE);
  EXPECT_EQ(read_file(first->get_edited_file_path()), CIRCLE);
  EXPECT_EQ(rec().get_active_tab()->get_svg_text(), "");

  // A commit handed to a tab that is no longer active goes to its copy, not to the document.
  doc.svg_text = "untouched";
  first->set_svg_text("<svg><g/></svg>");
  EXPECT_EQ(doc.svg_text, "untouched");
  EXPECT_EQ(first->get_svg_text(), "");
  EXPECT_EQ(read_file(first->get_edited_file_path()), "<svg><g/></svg>");
}

TEST_F(TabsTest, StatusLabelsAndUnsavedMarks) {
  auto tab = rec().get_active_tab();
  tab->setup_svg_text(std::string(DEFAULT_SVG));
  step();
  EXPECT_EQ(tab->presented_name(), "[ Empty ]");
  // The default document counts as empty, although its text is not an empty string.
  EXPECT_TRUE(tab->is_empty());
  tab->set_svg_text(CIRCLE);
  step();
  EXPECT_EQ(tab->presented_name(), "[ Unsaved ]");
  EXPECT_FALSE(tab->empty_unsaved());
  EXPECT_FALSE(tab->marked_unsaved());

  // Bound: the label is the file name; unsaved while the file differs from the export text.
  const std::string file = folder.path + "/pictures/circle.svg";
  int status_changes = 0;
  configs.active_tab_status_changed.connect([&] { ++status_changes; });
  tab->set_svg_file_path(file);
  step();
  EXPECT_EQ(tab->presented_name(), "circle.svg");
  EXPECT_TRUE(tab->marked_unsaved());  // the file is missing
  EXPECT_GE(status_changes, 1);
  auto parsed = SVGParser::text_to_root(CIRCLE);
  ASSERT_EQ(parsed.error, ParseError::OK);
  // The fake document holds whatever export text it is given, so the test derives it here. Saving
  // writes this text to the bound file, not the text of the edited copy.
  doc.export_text = SVGParser::root_to_export_text(*parsed.svg);
  write_file(file, "");
  auto saved = tab->save_to_bound_path();
  EXPECT_TRUE(saved) << saved.message;
  step();
  EXPECT_EQ(read_file(file), doc.export_text);
  EXPECT_FALSE(tab->marked_unsaved());
  write_file(file, "<svg/>");
  // A change made to the file from outside is noticed after a sync is queued and the frame ends.
  tab->queue_sync();
  step();
  EXPECT_TRUE(tab->marked_unsaved());

  // An edited copy that does not parse leaves a bound tab marked unsaved.
  write_file(file, doc.export_text);
  write_file(tab->get_edited_file_path(), "<svg><g></svg>");
  tab->queue_sync();
  step();
  EXPECT_TRUE(tab->marked_unsaved());
}

TEST_F(TabsTest, ChangingTheLanguageRelabelsUnboundTabs) {
  Translator::add_catalogue("xx", {{"Empty", "Leer"}, {"Unsaved", "Ungespeichert"}});
  rec().get_active_tab()->setup_svg_text(std::string(DEFAULT_SVG));
  rec().add_tab_with_path("/x/bound.svg");
  step();
  rec().set_language("xx");
  step();
  EXPECT_EQ(Translator::get_locale(), "xx");
  // This tab is inactive by now, so relabelling is not limited to the active one.
  EXPECT_EQ(rec().get_tab(0)->presented_name(), "[ Leer ]");
  EXPECT_EQ(rec().get_tab(1)->presented_name(), "bound.svg");
  rec().set_language("en");
  step();
  // The translator's state is shared by the whole process; left in place, it would change the
  // labels in later tests.
  Translator::clear_catalogues();
  Translator::set_locale("en");
}

TEST_F(TabsTest, AnExportFormatterChangeRewritesInactiveCopiesOncePerFrame) {
  rec().get_active_tab()->setup_svg_text(CIRCLE);
  auto inactive = rec().get_active_tab();
  rec().add_empty_tab();
  rec().get_active_tab()->setup_svg_text(CIRCLE);
  step();
  Formatter& exp = rec().export_formatter();
  exp.set(Formatter::XML_SHORTHAND_TAGS_SPACE_OUT_SLASH, 1);
  exp.set(Formatter::XML_PRETTY_FORMATTING, 1);
  exp.set(Formatter::XML_INDENTATION_USE_SPACES, 1);
  // Nothing is rewritten before the end of the frame.
  EXPECT_EQ(read_file(inactive->get_edited_file_path()), CIRCLE);
  step();
  // root_to_export_text is given no formatter, so the expected text has to be built after the
  // settings were changed.
  auto parsed = SVGParser::text_to_root(CIRCLE);
  ASSERT_EQ(parsed.error, ParseError::OK);
  EXPECT_EQ(read_file(inactive->get_edited_file_path()), SVGParser::root_to_export_text(*parsed.svg));
  // Without this difference the check above would also pass if nothing had been rewritten.
  EXPECT_NE(read_file(inactive->get_edited_file_path()), CIRCLE);
  // The active tab's copy stays its own text.
  EXPECT_EQ(read_file(rec().get_active_tab()->get_edited_file_path()), CIRCLE);

  // A copy that does not parse is left alone.
  write_file(inactive->get_edited_file_path(), "<svg><g></svg>");
  // Changes a setting again to start another round of rewriting, which has to skip the broken
  // copy.
  exp.set(Formatter::XML_PRETTY_FORMATTING, 0);
  step();
  EXPECT_EQ(read_file(inactive->get_edited_file_path()), "<svg><g></svg>");
}

TEST_F(TabsTest, AFailedSaveIsReportedAndKeepsTheTab) {
  auto tab = rec().get_active_tab();
  tab->setup_svg_text(CIRCLE);
  step();
  tab->set_svg_file_path(folder.path + "/no/such/folder/x.svg");
  auto result = tab->save_to_bound_path();
  EXPECT_FALSE(result);
  EXPECT_FALSE(result.message.empty());
  EXPECT_EQ(read_file(tab->get_edited_file_path()), CIRCLE);
  // Compares pointers: it is still the same tab object, not a replacement with equal contents.
  EXPECT_EQ(rec().get_active_tab(), tab);

  // Refused: a tab that is not active.
  rec().add_empty_tab();
  tab->set_svg_file_path(folder.path + "/x.svg");
  // The folder exists this time, so the refusal comes from the tab being inactive and not from the
  // disk.
  EXPECT_FALSE(tab->save_to_bound_path());
  EXPECT_FALSE(file_exists(folder.path + "/x.svg"));
}

TEST_F(TabsTest, ABoundTabWhoseFileWasNeverReadCannotOverwriteIt) {
  const std::string file = folder.path + "/precious.svg";
  write_file(file, CIRCLE);
  ASSERT_TRUE(rec().add_tab_with_path(file));
  auto tab = rec().get_active_tab();
  EXPECT_FALSE(tab->fully_loaded());
  // The document state shows a placeholder while the import waits for the user.
  tab->setup_svg_text(std::string(DEFAULT_SVG), false);
  // Passing false shows the text without writing a copy and without counting the tab as loaded.
  EXPECT_FALSE(file_exists(tab->get_edited_file_path()));
  step();
  EXPECT_FALSE(tab->marked_unsaved());
  // Differs from the file's contents, so a save that went through would be seen in the check of
  // the file.
  doc.export_text = std::string(DEFAULT_SVG);
  EXPECT_FALSE(tab->save_to_bound_path());
  EXPECT_EQ(read_file(file), CIRCLE);

  // Accepting the import puts the text in place: the tab's at once, its copy on disk by the end
  // of the frame.
  tab->setup_svg_text(CIRCLE);
  EXPECT_TRUE(tab->fully_loaded());
  EXPECT_EQ(tab->get_svg_text(), CIRCLE);
  step();
  EXPECT_EQ(read_file(tab->get_edited_file_path()), CIRCLE);
}

TEST_F(TabsTest, TextThatCannotBeWrittenStaysInMemory) {
  LogCapture log;
  auto tab = rec().get_active_tab();
  tab->setup_svg_text(std::string(DEFAULT_SVG));
  std::filesystem::remove_all(edited_dir());
  // The folder has to go first, since a file cannot take its name while it exists. From here on no
  // copy can be written.
  write_file(edited_dir(), "in the way");  // a file where the folder should be
  tab->set_svg_text(CIRCLE);
  EXPECT_GE(log.count(), 1);
  rec().add_empty_tab();
  EXPECT_FALSE(tab->active());
  // No copy can exist on disk, so this text must come from memory.
  EXPECT_EQ(tab->get_true_svg_text(), CIRCLE);

  std::filesystem::remove(edited_dir());
  // Activating the tab writes the kept text again and creates the missing folder on the way, with
  // no step() needed.
  rec().set_active_tab_index(0);
  EXPECT_EQ(tab->get_svg_text(), CIRCLE);
  EXPECT_EQ(read_file(tab->get_edited_file_path()), CIRCLE);
}

// The history's budget is the record's setting (at least 1 MB): large steps beyond it go,
// oldest first, and the steps kept still give back the exact texts.
TEST_F(TabsTest, TheHistoryKeepsToTheBudgetOfTheSettings) {
  EXPECT_EQ(rec().get_real(SaveData::UNDO_HISTORY_MEMORY_MB), 64.0);
  // Values below the minimum are raised to it: 0 becomes 1 MB, which is a budget of 1,048,576
  // bytes.
  rec().set(SaveData::UNDO_HISTORY_MEMORY_MB, 0.0);
  EXPECT_EQ(rec().get_real(SaveData::UNDO_HISTORY_MEMORY_MB), 1.0);
  auto tab = rec().get_active_tab();
  EXPECT_EQ(tab->get_history_memory_budget(), 1024u * 1024u);

  // Neighbouring texts differ in the whole 200 KiB block. Eight such changes come to at least
  // 1,600 KiB, so they cannot all fit into 1,024 KiB.
  auto text = [](int k) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\"><desc>" + std::string(200 * 1024, static_cast<char>('a' + k)) +
           "</desc></svg>";
  };
  tab->setup_svg_text(text(0));
  for (int k = 1; k <= 8; ++k) {
    tab->set_svg_text(text(k));
    EXPECT_LE(tab->get_history_memory(), tab->get_history_memory_budget());
  }
  const size_t kept = tab->undo_redo()->get_step_count();
  EXPECT_GE(kept, 1u);
  EXPECT_LT(kept, 8u);
  for (size_t i = 1; i <= kept; ++i) {
    tab->undo();
    // The first undo goes from text 8 to text 7, the i-th to text 8 - i. Comparing inside
    // EXPECT_TRUE keeps 200 KiB strings out of a failure message.
    EXPECT_TRUE(doc.svg_text == text(static_cast<int>(8 - i)));
    EXPECT_TRUE(read_file(tab->get_edited_file_path()) == text(static_cast<int>(8 - i)));
  }
  EXPECT_FALSE(tab->undo_redo()->has_undo());
}

}  // namespace
}  // namespace skivra
