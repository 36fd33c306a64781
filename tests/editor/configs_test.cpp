/*
 * Starts a Configs store on prepared settings and edited copies, and checks what it loads, what it
 * writes and when. The usual path is to put files in place, call start_store, change the SaveData
 * that savedata() gives, and read the result back from disk or through a second store. Changes are
 * held until step() ends the frame or the store is destroyed, so the places of step() and reset()
 * in a test matter. The store also reaches process-wide state: the action map, the translator and
 * the current formatters.
 */
#include "editor/configs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/action_map.h"
#include "base/translator.h"
#include "editor/palette.h"
#include "editor/save_data.h"
#include "editor/svg_highlighter.h"
#include "editor/tab_data.h"
#include "model/formatter.h"
#include "settings_fixture.h"

namespace skivra {
namespace {

using testing::file_exists;
using testing::read_file;
using testing::write_file;
using LL = SaveData::LayoutLocation;
using LP = Utils::LayoutPart;

// CIRCLE and RECT differ in their shape, so a tab that was given the other one's text fails its
// check.
const std::string CIRCLE = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">\n\t<circle r=\"4\" />\n</svg>";
const std::string RECT = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">\n\t<rect width=\"4\" />\n</svg>";

// The hooks write into members of the fixture, so the fixture has to outlive the store. A second
// start_store in one test adds to the same counters.
class ConfigsTest : public testing::SettingsEnv {
protected:
  // A fresh store, as at the start of the program: the action map holds its defaults.
  std::unique_ptr<Configs> start_store() {
    return start_configs(doc, [this](EditorHooks& hooks) {
      hooks.generate_theme = [this] { ++themes; };
      hooks.set_default_clear_color = [this](const Color& color) { clear_colors.push_back(color); };
    });
  }

  testing::FakeDocument doc;
  int themes = 0;
  std::vector<Color> clear_colors;
};

TEST_F(ConfigsTest, StartWithoutASettingsFileMakesAndWritesFreshSettings) {
  auto configs = start_store();
  // The reference is good only while the store lives. The checks after reset() go through
  // Formatters and not through rec.
  SaveData& rec = *configs->savedata();
  EXPECT_TRUE(file_exists(settings_path()));
  EXPECT_EQ(rec.language(), "en");
  EXPECT_EQ(rec.get_shortcut_panel_slots(), (std::map<int, std::string>{{0, "ui_undo"}, {1, "ui_redo"}}));
  ASSERT_EQ(rec.get_palette_count(), 1);
  EXPECT_EQ(rec.get_palette(0)->get_title(), "Pure");
  EXPECT_EQ(rec.get_palette(0)->get_color_count(), 8);
  ASSERT_EQ(rec.get_tab_count(), 1);
  EXPECT_TRUE(rec.get_active_tab()->active());
  EXPECT_EQ(rec.get_layout(), (SaveData::Layout{{LL::TOP_LEFT, {LP::INSPECTOR, LP::CODE_EDITOR}}}));
  EXPECT_EQ(rec.get_text(SaveData::HIGHLIGHTING_ERROR_COLOR), "ff5555");
  // The addresses are compared, not the values: the global formatter has to be the very object in
  // the settings, so that a change made there is seen by its users.
  EXPECT_EQ(&Formatters::editor(), &rec.editor_formatter());
  EXPECT_EQ(&Formatters::export_formatter(), &rec.export_formatter());
  EXPECT_EQ(rec.editor_formatter().preset(), Formatter::PRETTY);
  EXPECT_EQ(themes, 1);
  ASSERT_EQ(clear_colors.size(), 1u);
  EXPECT_EQ(clear_colors[0], rec.get_color(SaveData::BACKGROUND_COLOR));
  EXPECT_EQ(configs->default_shortcuts.size(), ShortcutUtils::get_all_actions().size());

  // The file holds what is in memory.
  auto back = SaveData::from_text(*read_file(settings_path()), *configs);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get_text(SaveData::HIGHLIGHTING_ERROR_COLOR), "ff5555");
  EXPECT_EQ(back->language(), "en");

  configs.reset();
  EXPECT_NE(&Formatters::editor(), nullptr);  // back to the built-in pair, never dangling
  EXPECT_EQ(Formatters::editor().preset(), Formatter::PRETTY);
}

TEST_F(ConfigsTest, AGoodFileIsReadAndWrittenBackAtTheEndOfTheFirstFrame) {
  const KeyBinding f8 = KeyBinding::plain(Key::F8);
  write_file(edited_dir() + "/save5.svg", CIRCLE);
  // The fields cover different cases: snap is taken as it is, handle_size 10 is out of range and
  // becomes 4, and unknown_field is dropped. Tab 5 is bound to no file, so its text comes from
  // save5.svg in the edited folder.
  write_file(settings_path(), R"({"language": "en", "snap": 2.0, "handle_size": 10,
    "unknown_field": 1,
    "_shortcuts": {"save": [{"key": 16777271}]},
    "_tabs": [{"id": 5, "svg_file_path": ""}], "_active_tab_index": 0})");
  auto configs = start_store();
  SaveData& rec = *configs->savedata();
  EXPECT_EQ(rec.get_real(SaveData::SNAP), 2.0);
  EXPECT_EQ(rec.get_real(SaveData::HANDLE_SIZE), 4.0);
  // The "Pure" palette is part of fresh settings and is not added to a file that was read but
  // lists no palettes.
  EXPECT_EQ(rec.get_palette_count(), 0);
  ASSERT_EQ(rec.get_tab_count(), 1);
  EXPECT_EQ(rec.get_active_tab()->id(), 5);
  EXPECT_EQ(rec.get_active_tab()->get_svg_text(), CIRCLE);
  EXPECT_TRUE(rec.get_active_tab()->fully_loaded());
  // Defaults are recorded before the overrides reach the action map.
  EXPECT_EQ(ActionMap::main().action_get_events("save"), std::vector<KeyBinding>{f8});
  EXPECT_NE(configs->default_shortcuts.at("save"), std::vector<KeyBinding>{f8});

  // Loading alone does not rewrite the file, so the unknown field is still on disk here. It goes
  // with the write at the end of the frame.
  EXPECT_NE(read_file(settings_path())->find("unknown_field"), std::string::npos);
  step();
  EXPECT_EQ(read_file(settings_path())->find("unknown_field"), std::string::npos);
  EXPECT_EQ(read_file(edited_dir() + "/save5.svg"), CIRCLE);
}

TEST_F(ConfigsTest, AnUnreadableFileIsKeptAsideAndNoEditedCopyIsLost) {
  // The text stops inside the tab list, so it cannot be parsed although its first part looks
  // valid.
  const std::string broken = "{\"language\": \"en\", \"_tabs\": [{\"id\": 3";
  write_file(settings_path(), broken);
  write_file(edited_dir() + "/save1.svg", CIRCLE);
  write_file(edited_dir() + "/save3.svg", RECT);
  auto configs = start_store();
  SaveData& rec = *configs->savedata();

  EXPECT_EQ(read_file(settings_path() + ".unreadable"), broken);
  EXPECT_EQ(configs->set_aside_path(), settings_path() + ".unreadable");
  EXPECT_TRUE(SaveData::from_text(*read_file(settings_path()), *configs));
  EXPECT_EQ(rec.language(), "en");
  // The tabs are rebuilt from the edited copies. Their ids come from the file names, so 1 and 3
  // keep their gap.
  ASSERT_EQ(rec.get_tab_count(), 2);
  EXPECT_EQ(rec.get_tab(0)->id(), 1);
  EXPECT_EQ(rec.get_tab(1)->id(), 3);
  EXPECT_EQ(rec.get_tab(0)->get_svg_text(), CIRCLE);
  EXPECT_EQ(rec.get_tab(1)->get_true_svg_text(), RECT);
  step();
  rec.add_empty_tab();
  // The two recovered tabs are 0 and 1, so index 2 is the empty tab just added. Adding and
  // removing it must not overwrite or delete the copies of the others.
  rec.remove_tab(2);
  EXPECT_EQ(read_file(edited_dir() + "/save1.svg"), CIRCLE);
  EXPECT_EQ(read_file(edited_dir() + "/save3.svg"), RECT);

  // A second unreadable file does not replace the first one kept aside.
  configs.reset();
  write_file(settings_path(), "garbage");
  configs = start_store();
  EXPECT_EQ(read_file(settings_path() + ".unreadable"), broken);
  EXPECT_EQ(read_file(settings_path() + ".unreadable-2"), "garbage");
  // The edited copies are still there, so the same two tabs are recovered a second time.
  EXPECT_EQ(configs->savedata()->get_tab_count(), 2);
}

TEST_F(ConfigsTest, SettingsWrittenAtTheEndOfTheFrameAndFlushedWhenQuitting) {
  auto configs = start_store();
  // Ends the frame of the start first, so that a write still pending from it is not counted below.
  step();
  int writes = 0;
  configs->savedata()->changed_deferred.connect([&] { ++writes; });
  // With the file gone, its return shows exactly when the settings are written.
  std::filesystem::remove(settings_path());
  configs->savedata()->set_by_name("snap", 5.0);
  // Each digit of a three-digit colour is doubled, so "123" is stored as "112233". The two changes
  // of this frame lead to one write.
  configs->savedata()->set_by_name("grid_color", std::string("123"));
  EXPECT_FALSE(file_exists(settings_path()));
  step();
  EXPECT_EQ(writes, 1);
  auto back = SaveData::from_text(*read_file(settings_path()), *configs);
  EXPECT_EQ(back->get_real(SaveData::SNAP), 5.0);
  EXPECT_EQ(back->get_text(SaveData::GRID_COLOR), "112233");

  // A change whose frame never ended is written when the store goes.
  configs->savedata()->set_by_name("snap", 6.0);
  configs.reset();
  configs = start_store();
  EXPECT_EQ(configs->savedata()->get_real(SaveData::SNAP), 6.0);
}

TEST_F(ConfigsTest, RestartGivesTheSameTabsTextsAndActiveTab) {
  const std::string bound_file = folder.path + "/drawing.svg";
  write_file(bound_file, CIRCLE);
  {
    // The store is destroyed at the end of this block, so the second one can know the tabs only
    // from disk.
    auto configs = start_store();
    step();
    SaveData& rec = *configs->savedata();
    rec.get_active_tab()->setup_svg_text(std::string(DEFAULT_SVG));
    rec.get_active_tab()->set_svg_text(CIRCLE);
    rec.add_empty_tab();
    rec.get_active_tab()->setup_svg_text(std::string(DEFAULT_SVG));
    rec.get_active_tab()->set_svg_text(RECT);
    rec.add_tab_with_path(bound_file);
    rec.get_active_tab()->setup_svg_text(CIRCLE);
    rec.add_empty_tab();
    rec.get_active_tab()->setup_svg_text(std::string(DEFAULT_SVG));
    // Ids count from 1, so the tab at index 3 has id 4. Its copy save4.svg must not exist after
    // the restart.
    rec.remove_tab(3);
    rec.set_active_tab_index(1);
    step();
  }
  auto configs = start_store();
  step();
  SaveData& rec = *configs->savedata();
  ASSERT_EQ(rec.get_tab_count(), 3);
  EXPECT_EQ(rec.get_active_tab_index(), 1);
  EXPECT_EQ(rec.get_tab(0)->get_true_svg_text(), CIRCLE);
  EXPECT_EQ(rec.get_tab(1)->get_svg_text(), RECT);
  EXPECT_TRUE(rec.get_tab(1)->active());
  EXPECT_FALSE(rec.get_tab(0)->active());
  EXPECT_EQ(rec.get_tab(2)->svg_file_path(), bound_file);
  EXPECT_EQ(rec.get_tab(2)->get_true_svg_text(), CIRCLE);
  EXPECT_EQ(rec.get_tab(2)->presented_name(), "drawing.svg");
  EXPECT_EQ(rec.get_tab(0)->presented_name(), "[ Unsaved ]");
  // The history is for one run only.
  EXPECT_EQ(rec.get_tab(1)->undo_redo(), nullptr);
  EXPECT_FALSE(file_exists(edited_dir() + "/save4.svg"));
}

TEST_F(ConfigsTest, AnImportLeftOpenAtQuitNeverOverwritesItsFile) {
  const std::string file = folder.path + "/precious.svg";
  write_file(file, CIRCLE);
  {
    auto configs = start_store();
    step();
    configs->savedata()->add_tab_with_path(file);
    // With false the tab stays not fully loaded, and that has to survive the restart. Otherwise
    // the placeholder text could be saved over the user's file.
    configs->savedata()->get_active_tab()->setup_svg_text(std::string(DEFAULT_SVG), false);
    step();
  }
  auto configs = start_store();
  step();
  auto tab = configs->savedata()->get_active_tab();
  ASSERT_EQ(tab->svg_file_path(), file);
  EXPECT_FALSE(tab->fully_loaded());
  EXPECT_FALSE(tab->marked_unsaved());
  // Gives the document a text to export, so the save below is refused because the tab is not fully
  // loaded and not because there is nothing to write.
  doc.export_text = std::string(DEFAULT_SVG);
  EXPECT_FALSE(tab->save_to_bound_path());
  EXPECT_EQ(read_file(file), CIRCLE);
}

TEST_F(ConfigsTest, LanguageFallsBackToEnglishAndFormatterChangesReachTheDocument) {
  auto configs = start_store();
  step();
  SaveData& rec = *configs->savedata();
  rec.set_language("zz");
  step();
  EXPECT_EQ(rec.language(), "en");
  // An empty catalogue is enough for "xx" to count as a known language, while "zz" above had none
  // and fell back to "en".
  Translator::add_catalogue("xx", {});
  rec.set_language("xx");
  step();
  EXPECT_EQ(Translator::get_locale(), "xx");
  rec.set_language("en");
  step();
  // Catalogues and locale belong to the process, so they are put back for the tests that follow.
  Translator::clear_catalogues();
  Translator::set_locale("en");

  rec.editor_formatter().set(Formatter::XML_INDENTATION_SPACES, 6);
  // Two changes in one frame reach the document as a single sync.
  rec.editor_formatter().set(Formatter::XML_INDENTATION_USE_SPACES, 1);
  EXPECT_EQ(doc.formatter_syncs, 0);
  step();
  EXPECT_EQ(doc.formatter_syncs, 1);
  rec.set_by_name("background_color", std::string("000"));
  step();
  EXPECT_EQ(clear_colors.back(), Color::from_rgba8(0, 0, 0));

  // With eight digits the last pair is the alpha: 01, 02, 03 and 04 become 1, 2, 3 and 4.
  rec.set_by_name("highlighting_comment_color", std::string("01020304"));
  auto highlighter = configs->generate_highlighter();
  EXPECT_EQ(highlighter->comment_color, Color::from_rgba8(1, 2, 3, 4));
  EXPECT_EQ(highlighter->error_color, Color::from_rgba8(0xff, 0x55, 0x55));
}

}  // namespace
}  // namespace skivra
