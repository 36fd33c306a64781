/*
 * Pins down the naming, filtering and sizing rules of the file dialog with plain strings and
 * entries, then drives the real dialog through its widgets. The logic tests touch no disk. The
 * dialog tests share a fixture that boots the shell, fills a directory with folders and small SVG
 * files, and records every emitted selection. A test there opens a dialog, changes the name, the
 * selection or the search, and calls step() after a click before it reads the outcome.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "gui/dialogs/confirm_dialog.h"
#include "gui/widgets/better_line_edit.h"
#include "shell/file_dialog_logic.h"
#include "shell/good_file_dialog.h"
#include "shell_fixture.h"

namespace skivra {
namespace {

namespace fs = std::filesystem;
using Entry = FileDialogLogic::Entry;
using testing::ShellEnv;

TEST(FileDialogLogicTest, NaturalOrderIgnoringCase) {
  std::vector<std::string> names{"file10.svg", "File2.svg", "file1.svg", "a.svg", "file02b.svg", "B.svg"};
  // Runs of digits compare by value: a case-insensitive character order would put file10 before
  // File2. File2.svg also stays ahead of file02b.svg, although '0' is the lower character, because
  // 02 counts as 2.
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return FileDialogLogic::natural_less(a, b); });
  EXPECT_EQ(names, (std::vector<std::string>{"a.svg", "B.svg", "file1.svg", "File2.svg", "file02b.svg", "file10.svg"}));
}

TEST(FileDialogLogicTest, SearchIsASubsequenceIgnoringCase) {
  struct Case {
    const char* name;
    const char* search;
    bool match;
  };
  // Documents has a c but no i, and ab holds both letters of ba in the wrong order, so these two
  // fail. An empty search filters nothing out.
  for (const Case& c : {Case{"icon.svg", "ic", true}, Case{"Music", "ic", true}, Case{"Pictures", "ic", true},
                        Case{"Documents", "ic", false}, Case{"anything", "", true}, Case{"ab", "ba", false}}) {
    EXPECT_EQ(FileDialogLogic::matches_search(c.name, c.search), c.match) << c.name << " / " << c.search;
  }
}

TEST(FileDialogLogicTest, FileNameValidity) {
  for (const char* good : {"icon.png", "a b", "ünïcode.svg", ".hidden"}) EXPECT_TRUE(FileDialogLogic::is_valid_file_name(good)) << good;
  // Spaces are refused only at the two ends; "a b" passes above. The percent sign is refused too,
  // although file systems commonly accept it.
  for (const char* bad : {"", " lead", "trail ", "a:b", "a/b", "a\\b", "a?", "a*", "a\"", "a|b", "50%", "<a", "a>"})
    EXPECT_FALSE(FileDialogLogic::is_valid_file_name(bad)) << bad;
}

TEST(FileDialogLogicTest, SaveNamesGetTheFormatsExtensionByOneRule) {
  struct Case {
    const char* selected;
    const char* default_name;
    const char* field;
  };
  const std::vector<std::string> png{"png"};
  // A selected file's name wins over the default. The extension is appended unless the name
  // already ends in it, and a foreign ending is kept rather than replaced: photo.v2 gives
  // photo.v2.png and icon.svg gives icon.svg.png. With no name at all the field stays empty
  // instead of showing a bare ".png".
  for (const Case& c : {Case{"", "icon", "icon.png"}, Case{"", "", ""}, Case{"photo.png", "icon", "photo.png"},
                        Case{"", "photo.v2", "photo.v2.png"}, Case{"", "icon.svg", "icon.svg.png"}}) {
    EXPECT_EQ(FileDialogLogic::save_field_text(c.selected, c.default_name, png), c.field) << c.default_name;
    // Applying the rule a second time must change nothing, or icon.png in the field would be
    // written as icon.png.png.
    EXPECT_EQ(FileDialogLogic::final_save_name(c.field, png), c.field) << "the field already shows the final name";
  }
  // Both kinds of slash cut off the directory part, and a double dot inside the remaining name is
  // removed, so a suggestion cannot point outside the open folder.
  EXPECT_EQ(FileDialogLogic::clean_suggested_name("../../etc/passwd"), "passwd");
  EXPECT_EQ(FileDialogLogic::clean_suggested_name("a..b"), "ab");
  EXPECT_EQ(FileDialogLogic::clean_suggested_name("dir\\name"), "name");
}

TEST(FileDialogLogicTest, ListingPutsFoldersFirstAndFiltersFiles) {
  // photos.2024 is a folder whose name looks like a file with an extension; it must survive the
  // svg filter, which applies to files only. A.SVG is dropped because the extension is matched
  // with its case, unlike sorting and searching.
  std::vector<Entry> entries{{"b.svg", false}, {"photos.2024", true}, {"a.txt", false}, {"Music", true},
                             {".hidden.svg", false}, {"A.SVG", false}, {"a10.svg", false}, {"a9.svg", false}};
  std::vector<std::string> names;
  for (const auto& e : FileDialogLogic::list(entries, {"svg"}, "", false)) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Music", "photos.2024", "a9.svg", "a10.svg", "b.svg"}));
  // Showing hidden files adds .hidden.svg to the five names above. a.txt and A.SVG stay out, which
  // makes six.
  EXPECT_EQ(FileDialogLogic::list(entries, {"svg"}, "", true).size(), 6u);
}

TEST(FileDialogLogicTest, ThumbnailSizes) {
  // The longer side is scaled to the limit and the ratio kept: 32 x 16 in 16 gives 16 x 8.
  EXPECT_EQ(FileDialogLogic::thumbnail_size(32, 16, 16), (std::pair<int, int>{16, 8}));
  EXPECT_EQ(FileDialogLogic::thumbnail_size(16, 16, 16), (std::pair<int, int>{16, 16}));
  // The exact height would be 0.000016, so it is raised to 1 to keep the picture from vanishing. A
  // zero side in the source, as in the next case, yields 0 x 0 instead.
  EXPECT_EQ(FileDialogLogic::thumbnail_size(1e6, 1, 16), (std::pair<int, int>{16, 1}));
  EXPECT_EQ(FileDialogLogic::thumbnail_size(0, 16, 16), (std::pair<int, int>{0, 0}));
}

class GoodFileDialogTest : public ShellEnv {
protected:
  // The sizes matter later: icon.svg is 32 x 16, so its thumbnail must come out as 16 x 8. The
  // four folders and two files are the six rows that other tests count.
  void SetUp() override {
    boot_shell();
    fs::create_directories(file_path("Documents"));
    fs::create_directories(file_path("Music"));
    fs::create_directories(file_path("Pictures"));
    fs::create_directories(file_path("photos.2024"));
    make_file("icon.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="16"/>)");
    make_file("b.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"/>)");
  }

  GoodFileDialog* open(GoodFileDialog::FileMode mode, const std::string& name = "", std::vector<std::string> ext = {"svg"}) {
    auto* dialog = new GoodFileDialog;
    dialog->setup(files_dir(), name, mode, std::move(ext));
    // Connected before the dialog is shown, so no emission can be missed.
    dialog->files_selected().connect([this](const std::vector<std::string>& paths) { chosen.push_back(paths); });
    gui->add_menu(dialog);
    step();
    return dialog;
  }

  // One entry for each emission, holding all paths of that selection. A size of 1 therefore proves
  // that the signal fired exactly once.
  std::vector<std::vector<std::string>> chosen;
};

TEST_F(GoodFileDialogTest, SaveModeNamesTheFileAndAsksBeforeReplacing) {
  // The target must exist before the click, since only a name already taken leads to the
  // confirmation.
  make_file("icon.png", "x");
  GoodFileDialog* dialog = open(GoodFileDialog::FileMode::SAVE, "icon", {"png"});
  EXPECT_EQ(dialog->name_field()->text().toStdString(), "icon.png");
  EXPECT_TRUE(dialog->action_button()->isEnabled());
  dialog->action_button()->click();
  step();
  auto* confirm = top_as<ConfirmDialog>();
  ASSERT_TRUE(confirm) << "no replace confirmation";
  EXPECT_NE(message_of(confirm).find("\"icon.png\""), std::string::npos);
  // Nothing may be reported while the question is still open; the paths arrive only after the
  // confirming click.
  EXPECT_TRUE(chosen.empty());
  confirm->action_button()->click();
  step();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], std::vector<std::string>{file_path("icon.png")});
  EXPECT_EQ(menu_count(), 0);
}

TEST_F(GoodFileDialogTest, UnboundSaveStartsEmptyAndDisabledUntilAValidName) {
  GoodFileDialog* dialog = open(GoodFileDialog::FileMode::SAVE, "", {"svg"});
  EXPECT_EQ(dialog->name_field()->text().toStdString(), "");
  EXPECT_FALSE(dialog->action_button()->isEnabled());
  dialog->name_field()->setText("a:b");
  EXPECT_FALSE(dialog->action_button()->isEnabled());
  dialog->name_field()->setText("drawing");
  EXPECT_TRUE(dialog->action_button()->isEnabled());
  // No drawing.svg exists yet, so the save goes through without a confirmation. The typed name has
  // no extension, and the reported path has gained it.
  dialog->action_button()->click();
  step();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], std::vector<std::string>{file_path("drawing.svg")});
}

TEST_F(GoodFileDialogTest, SelectingAFileFillsTheNameAndEmptySpaceBringsBackTheDefault) {
  GoodFileDialog* dialog = open(GoodFileDialog::FileMode::SAVE, "new", {"svg"});
  QListWidget* list = dialog->file_list();
  // value(0) returns null when nothing matches, which the assertion then catches before the item
  // is used.
  QListWidgetItem* item = list->findItems("b.svg", Qt::MatchExactly).value(0);
  ASSERT_TRUE(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  step();
  EXPECT_EQ(dialog->name_field()->text().toStdString(), "b.svg");
  // Two pixels above the bottom edge lies below the last of the six rows, so the click hits no
  // item. This needs a list taller than its rows.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(list->viewport()->width() / 2, list->viewport()->height() - 2));
  step();
  EXPECT_EQ(dialog->name_field()->text().toStdString(), "new.svg");
}

TEST_F(GoodFileDialogTest, FoldersComeFromTheFileSystemAndBlockSelect) {
  GoodFileDialog* dialog = open(GoodFileDialog::FileMode::MULTI_SELECT);
  // Case is ignored in the order: photos.2024 precedes Pictures because h comes before i.
  EXPECT_EQ(dialog->listed_names(),
            (std::vector<std::string>{"Documents", "Music", "photos.2024", "Pictures", "b.svg", "icon.svg"}));
  EXPECT_FALSE(dialog->action_button()->isEnabled());
  dialog->select_names({"b.svg", "icon.svg"});
  EXPECT_TRUE(dialog->action_button()->isEnabled());
  // A single folder among the chosen names is enough to disable the button, even though the two
  // files alone enable it.
  dialog->select_names({"b.svg", "icon.svg", "photos.2024"});
  EXPECT_FALSE(dialog->action_button()->isEnabled());
  dialog->select_names({"b.svg", "icon.svg"});
  dialog->action_button()->click();
  step();
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], (std::vector<std::string>{file_path("b.svg"), file_path("icon.svg")}));
}

TEST_F(GoodFileDialogTest, SearchFiltersAndEndsWithAnotherFolder) {
  GoodFileDialog* dialog = open(GoodFileDialog::FileMode::SELECT);
  dialog->toggle_search(true);
  dialog->set_search_text("ic");
  // The search applies to folders as well: Documents and photos.2024 lack the letters and
  // disappear along with b.svg.
  EXPECT_EQ(dialog->listed_names(), (std::vector<std::string>{"Music", "Pictures", "icon.svg"}));
  dialog->toggle_search(false);
  EXPECT_EQ(dialog->listed_names().size(), 6u);
  dialog->toggle_search(true);
  dialog->set_search_text("zzz");
  EXPECT_TRUE(dialog->listed_names().empty());
  // Changing folder has to end the search, or the new folder would open filtered by "zzz" and look
  // empty.
  dialog->open_dir(file_path("Music"));
  EXPECT_FALSE(dialog->search_on());
  EXPECT_EQ(dialog->current_dir(), file_path("Music"));
  dialog->open_dir(file_path("does-not-exist"));
  EXPECT_EQ(dialog->current_dir(), file_path("Music")) << "a folder that can't be opened changes nothing";
}

TEST_F(GoodFileDialogTest, ThumbnailsAreMadeAFewAFrameAndNeverReadPastTheCap) {
  // A hostile file claims a huge size: it is not rendered at that size.
  make_file("huge.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000000" height="100000000"/>)");
  for (int i = 0; i < 20; ++i) make_file("many" + std::to_string(i) + ".svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)");
  GoodFileDialog* dialog = open(GoodFileDialog::FileMode::SELECT);
  // A fixed size limits how many rows are in view, and with that how many thumbnails are wanted.
  dialog->resize(700, 480);
  step(3);
  EXPECT_GT(dialog->thumbnails_made(), 0);
  // The limit is written in terms of the dialog's own constant, so the check follows when the
  // budget per frame is changed.
  EXPECT_LE(dialog->thumbnails_made(), 3 * GoodFileDialog::THUMBNAILS_PER_FRAME);
  step(20);
  EXPECT_LT(dialog->thumbnails_made(), 24) << "rows out of view get no thumbnail";
  const auto icon = dialog->file_list()->findItems("icon.svg", Qt::MatchExactly).value(0)->icon();
  ASSERT_FALSE(icon.isNull());
  // Half of 32 x 16: the icon holds the scaled picture, not the one at the file's size.
  EXPECT_EQ(icon.availableSizes().value(0), QSize(16, 8));
}

}  // namespace
}  // namespace skivra
