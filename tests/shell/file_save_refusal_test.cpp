// Saves that must not write: a document whose text does not parse, a file another tab holds,
// a file the user may not write; and files that must not count as changed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "editor/tab_data.h"
#include "gui/alert_dialog.h"
#include "gui/options_dialog.h"
#include "model/svg_parser.h"
#include "shell/import_warning_menu.h"
#include "shell_fixture.h"

namespace skivra {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::ShellEnv;
using testing::write_file;

constexpr const char* DOC_A = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="3" height="3"/></svg>)";
constexpr const char* DOC_B = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><circle r="4"/></svg>)";

class FileSaveRefusalTest : public ShellEnv {
protected:
  void SetUp() override { boot_shell(); }

  // Opens a file into the active tab, through the check panel when it shows one.
  std::string open_file(const std::string& name, const std::string& text) {
    const std::string path = make_file(name, text);
    FileUtils::apply_svgs_from_paths({path});
    step();
    if (top_as<ImportWarningMenu>()) press("Import");
    EXPECT_EQ(active_tab().svg_file_path(), path);
    return path;
  }
  // The message of the alert on top, which is then closed; "" without one.
  std::string take_alert() {
    auto* alert = top_as<AlertDialog>();
    if (!alert) return {};
    std::string message = message_of(alert);
    press("OK");
    return message;
  }
  static std::string export_text(const std::string& text) {
    return SVGParser::root_to_export_text(*SVGParser::text_to_root(text).svg);
  }
};

TEST_F(FileSaveRefusalTest, AFileThatDoesNotParseIsNeverSavedOver) {
  struct Case {
    const char* name;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"truncated.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="3" hei)"},
      {"notes.svg", "Shopping list:\n- milk\n- bread\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!active_tab().empty_unsaved()) data().add_empty_tab();
    step();
    const std::string path = open_file(c.name, c.text);
    // The code editor shows the file's text, over an empty tree.
    EXPECT_EQ(state->svg_text, c.text);
    EXPECT_TRUE(state->has_unparsed_text());
    EXPECT_FALSE(active_tab().marked_unsaved());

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

TEST_F(FileSaveRefusalTest, TheClosePromptsSaveOfATextThatDoesNotParseWritesNothing) {
  const std::string broken = "<svg><g></svg>";
  const std::string path = open_file("broken.svg", broken);
  // Changed on disk since: the tab now differs from its file and prompts.
  write_file(path, "<svg><g></g>");
  active_tab().queue_sync();
  step();
  ASSERT_TRUE(active_tab().marked_unsaved());
  FileUtils::close_tabs(0);
  press("Save");
  EXPECT_NE(take_alert().find("syntax error"), std::string::npos);
  EXPECT_EQ(read_file(path), "<svg><g></g>");
  // The tab and its prompt stay.
  EXPECT_EQ(data().get_tab_count(), 1);
  EXPECT_EQ(active_tab().svg_file_path(), path);
  EXPECT_TRUE(top_as<OptionsDialog>());
}

TEST_F(FileSaveRefusalTest, SaveAsOntoAFileAnotherTabHoldsIsRefused) {
  const std::string held = open_file("held.svg", DOC_A);
  fs::create_directories(file_path("sub"));
  fs::create_symlink(held, file_path("link.svg"));
  data().add_empty_tab();
  load(DOC_B);
  const int unbound = data().get_active_tab_index();
  for (const std::string& target : {held, file_path("sub/../held.svg"), file_path("link.svg")}) {
    SCOPED_TRACE(target);
    FileUtils::save_svg_as();
    answer_dialog({target});
    const std::string refused = take_alert();
    EXPECT_NE(refused.find("couldn't be saved"), std::string::npos) << refused;
    EXPECT_NE(refused.find("is already being edited inside Skivra."), std::string::npos) << refused;
    EXPECT_EQ(read_file(held), DOC_A);
    EXPECT_EQ(tab_paths(), (std::vector<std::string>{held, ""}));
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

TEST_F(FileSaveRefusalTest, OpeningAFileThroughAnotherPathFindsItsTab) {
  const std::string path = open_file("drawing.svg", DOC_A);
  fs::create_symlink(path, file_path("alias.svg"));
  data().add_empty_tab();
  step();
  for (const std::string& other : {file_path("alias.svg"), files_dir() + "/./sub/../drawing.svg"}) {
    SCOPED_TRACE(other);
    FileUtils::apply_svgs_from_paths({other});
    step();
    EXPECT_NE(take_alert().find("is already being edited"), std::string::npos);
    EXPECT_EQ(tab_paths(), (std::vector<std::string>{path, ""}));
    EXPECT_EQ(data().get_active_tab_index(), 0);
    data().set_active_tab_index(1);
    step();
  }
}

TEST_F(FileSaveRefusalTest, AReadOnlyFileIsRefusedAndKept) {
  const std::string path = open_file("locked.svg", DOC_A);
  load(DOC_B);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  FileUtils::save_svg();
  step();
  const std::string refused = take_alert();
  ::chmod(path.c_str(), 0644);
  EXPECT_NE(refused.find("couldn't be saved"), std::string::npos) << refused;
  EXPECT_NE(refused.find("Permission denied"), std::string::npos) << refused;
  EXPECT_EQ(read_file(path), DOC_A);
  EXPECT_TRUE(active_tab().marked_unsaved());
}

TEST_F(FileSaveRefusalTest, AnUntouchedFileIsNotMarkedWhateverItsLayout) {
  struct Case {
    const char* name;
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
    EXPECT_TRUE(active_tab().marked_unsaved());
    active_tab().undo();
    step();
    EXPECT_FALSE(active_tab().marked_unsaved());
    // Closing asks nothing and leaves the user's formatting as it was.
    FileUtils::close_tabs(data().get_active_tab_index());
    step();
    EXPECT_EQ(menu_count(), 0);
    EXPECT_EQ(tab_paths(), std::vector<std::string>{""});
    EXPECT_EQ(read_file(path), c.text);
  }
}

}  // namespace
}  // namespace skivra
