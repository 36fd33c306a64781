/*
 * Changes one setting on each page of the settings window through its real controls, then ends the
 * program and starts it again to read the values back. The second start shares the fixture's data
 * folder, so the values must have travelled through the saved settings. Controls are reached
 * through menu(), which finds the window on top of the menu stack at each call.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "base/action_map.h"
#include "editor/palette.h"
#include "gui/frame/menu_stack.h"
#include "inspector/color/color_edit.h"
#include "menus/setting_frame.h"
#include "menus/setting_shortcut.h"
#include "menus/settings_menu.h"
#include "model/formatter.h"
#include "program_fixture.h"

namespace skivra::testing {
namespace {

class SettingsWindowTest : public ProgramEnv {
protected:
  SettingsMenu* menu() { return dynamic_cast<SettingsMenu*>(gui().menu_stack().top_menu()); }
  // A failed ASSERT in this helper leaves only the helper; the calling test goes on.
  void click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }
  void tab(const std::string& name) {
    QAbstractButton* button = menu()->side_tab(name);
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    settle();
    ASSERT_EQ(menu()->focused_tab(), name);
  }
};

TEST_F(SettingsWindowTest, EveryPageChangesReachTheSettingsFileAndSurviveARestart) {
  SettingsMenu::set_features_source([] { return SettingsMenu::Features{}; });
  struct Unset {
    // Runs however the test ends, so the replaced source does not outlast it.
    ~Unset() { SettingsMenu::set_features_source(nullptr); }
  } unset;
  start({});
  // The settings action, typed as the user types it.
  QTest::keyClick(&window(), Qt::Key_Comma, Qt::ControlModifier);
  settle();
  ASSERT_NE(menu(), nullptr);
  EXPECT_TRUE(menu()->isVisible());
  EXPECT_LE(menu()->width(), window().width());

  // Formatting: the export formatter's comments.
  click(menu()->formatter_button(true));
  // One click must leave this on, so the test relies on it starting off; tab_mmb_close below is
  // the reverse.
  click(menu()->row("xml_keep_comments")->checkbox());
  // Palettes: a new one.
  tab("palettes");
  const int palettes = data().get_palette_count();
  click(menu()->new_palette_button());
  // Shortcuts: F7 recorded into the first free slot of "Save".
  tab("shortcuts");
  SettingShortcut* save = nullptr;
  for (auto* row : menu()->shortcut_list()->findChildren<SettingShortcut*>())
    if (row->action() == "save") save = row;
  ASSERT_NE(save, nullptr);
  // The number of bindings is also the index of the first free slot: with one binding, slot 1 is
  // clicked.
  const int bindings = static_cast<int>(save->events().size());
  click(save->shortcut_buttons()[bindings]);
  ASSERT_EQ(save->listening_idx(), bindings);
  // The key goes to whichever widget has the focus, which recording must have taken. An index of
  // -1 then means that listening has ended.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
  settle();
  EXPECT_EQ(save->listening_idx(), -1);
  // Theming: the grid colour.
  tab("theming");
  menu()->row("grid_color")->color_edit()->set_value("#336699");
  // Tab bar and other.
  tab("tab_bar");
  click(menu()->row("tab_mmb_close")->checkbox());
  tab("other");
  click(menu()->row("invert_zoom")->checkbox());
  settle();

  // The order matters: finish, destroy, then start anew, so the values below come from a fresh
  // Program.
  program->finish();
  program.reset();
  start({});
  EXPECT_TRUE(data().export_formatter().xml_keep_comments());
  EXPECT_EQ(data().get_palette_count(), palettes + 1);
  const auto& events = ActionMap::main().action_get_events("save");
  ASSERT_EQ(static_cast<int>(events.size()), bindings + 1);
  EXPECT_TRUE(events.back().matches(KeyBinding(Key::F7)));
  // The colour was entered with a leading # and is stored without it.
  EXPECT_EQ(data().get_text(SaveData::GRID_COLOR), "336699");
  EXPECT_FALSE(data().get_bool(SaveData::TAB_MMB_CLOSE));
  EXPECT_TRUE(data().get_bool(SaveData::INVERT_ZOOM));
}

}  // namespace
}  // namespace skivra::testing
