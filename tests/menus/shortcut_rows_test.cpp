/*
 * Drives the rows that show an action's key bindings: those that record new keys and those that
 * only present fixed ones. A click on a slot starts a capture, the next key typed at the focused
 * widget ends it, and the outcome is read from the shared action map and from the saved settings,
 * which hold only overrides of the defaults. Rows also depend on each other, since a key taken in
 * one row must show up as a conflict in the row of the other action. A capture has to end in each
 * case, even when its row is deleted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "base/action_map.h"
#include "editor/configs.h"
#include "editor/translation_utils.h"
#include "menus/presented_shortcut.h"
#include "menus/setting_shortcut.h"
#include "settings_fixture.h"

namespace skivra::testing {
namespace {

class ShortcutRowsTest : public SettingsMenuEnv {
protected:
  // The row has the window as its Qt parent but belongs to the returned pointer. Deleting it takes
  // it out of the parent, so it isn't freed twice as long as it goes before the window.
  std::unique_ptr<SettingShortcut> row(const std::string& action) {
    auto r = std::make_unique<SettingShortcut>(*configs, window.get());
    r->setup(action);
    r->show();
    settle();
    return r;
  }
  // Records a key into a slot as the user does: press the slot, type the key.
  void record(SettingShortcut& r, int slot, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(r.shortcut_buttons()[slot], Qt::LeftButton);
    ASSERT_EQ(r.listening_idx(), slot);
    // A capture listens where the focus is, so the key goes there, or to the window when nothing
    // has focus.
    QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
    QTest::keyClick(to, key, mods);
    settle();
  }
  // Refers to the live list in the action map, which changes with the next recording. Copy it to
  // compare before and after.
  const std::vector<KeyBinding>& bindings(const std::string& action) {
    return ActionMap::main().action_get_events(action);
  }
};

TEST_F(ShortcutRowsTest, RecordingStoresTheKeyAndConflictsMarkBothRows) {
  boot_gui();
  auto save = row("save");
  // The number of bindings is also the index of the first free slot; below 3 there is one to
  // record into.
  const std::size_t n = save->events().size();
  ASSERT_LT(n, 3u);
  EXPECT_EQ(save->shortcut_buttons()[n]->toolTip(), "Add shortcut");
  // Ctrl+O is "import"'s: stored anyway, and both rows show the conflict.
  record(*save, static_cast<int>(n), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(save->listening_idx(), -1);
  ASSERT_EQ(bindings("save").size(), n + 1);
  EXPECT_TRUE(bindings("save").back().matches(KeyBinding::ctrl(Key::O)));
  EXPECT_FALSE(data().is_shortcut_valid(KeyBinding::ctrl(Key::O)));
  QPushButton* slot = save->shortcut_buttons()[n];
  EXPECT_TRUE(slot->toolTip().startsWith("Also used by:\n")) << slot->toolTip().toStdString();
  EXPECT_TRUE(slot->toolTip().contains(QString::fromStdString(TranslationUtils::get_action_description("import"))));
  // This row is made after the recording, so it has to find the existing conflict during its
  // setup.
  auto import = row("import");
  EXPECT_TRUE(import->shortcut_buttons()[0]->toolTip().contains(
      QString::fromStdString(TranslationUtils::get_action_description("save"))));
  EXPECT_TRUE(save->reset_button()->isVisible());

  // Delete: the button takes no focus, so pressing it deletes instead of ending the capture.
  QTest::mouseClick(save->shortcut_buttons()[n], Qt::LeftButton);
  ASSERT_NE(save->delete_button(), nullptr);
  EXPECT_EQ(save->delete_button()->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(save->delete_button(), Qt::LeftButton);
  settle();
  EXPECT_EQ(bindings("save").size(), n);
  EXPECT_TRUE(data().is_shortcut_valid(KeyBinding::ctrl(Key::O)));
  EXPECT_FALSE(save->reset_button()->isVisible());
  EXPECT_EQ(data().get_shortcuts().count("save"), 0u);  // defaults again: no override

  // Reset after an edit restores the defaults.
  record(*save, 0, Qt::Key_F9);
  EXPECT_TRUE(bindings("save").front().matches(KeyBinding(Key::F9)));
  QTest::mouseClick(save->reset_button(), Qt::LeftButton);
  settle();
  EXPECT_EQ(bindings("save"), configs->default_shortcuts.at("save"));
}

TEST_F(ShortcutRowsTest, AFixedBindingTakenByARebindableActionIsMarkedOnBothSides) {
  boot_gui();
  auto quit = std::make_unique<PresentedShortcut>(*configs, window.get());
  quit->setup("quit");
  ASSERT_FALSE(quit->buttons().empty());
  EXPECT_FALSE(quit->buttons()[0]->isEnabled());
  EXPECT_TRUE(quit->buttons()[0]->toolTip().isEmpty());
  // A copy, taken before anything is recorded, so the key typed below is the fixed binding's own.
  const KeyBinding quit_key = bindings("quit").front();
  auto save = row("save");
  const int free_slot = static_cast<int>(save->events().size());
  record(*save, free_slot, static_cast<Qt::Key>(quit_key.key),
         quit_key.command_or_control ? Qt::ControlModifier : Qt::NoModifier);
  EXPECT_FALSE(save->shortcut_buttons()[free_slot]->toolTip().isEmpty());
  // The quit row existed before the recording, so its tooltip shows the conflict only if it
  // follows changes made by other rows.
  EXPECT_TRUE(quit->buttons()[0]->toolTip().contains(
      QString::fromStdString(TranslationUtils::get_action_description("save"))));
}

TEST_F(ShortcutRowsTest, CapturesEndCleanlyHoweverTheyEnd) {
  boot_gui();
  auto save = row("save");
  // Without a reference in the declaration this is a copy, so the comparisons below don't compare
  // the live list with itself.
  const auto before = bindings("save");
  // Escape cancels and goes no further: the window's menus stay.
  QTest::mouseClick(save->shortcut_buttons()[0], Qt::LeftButton);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(save->listening_idx(), -1);
  EXPECT_EQ(bindings("save"), before);
  // A bare modifier pressed and released stores nothing.
  QTest::mouseClick(save->shortcut_buttons()[0], Qt::LeftButton);
  // The click sends press and release. The press must not be stored, since a combination could
  // still follow; the release ends the capture with nothing recorded.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Control);
  settle();
  EXPECT_EQ(save->listening_idx(), -1);
  EXPECT_EQ(bindings("save"), before);
  // Pressing the capturing slot again cancels.
  QTest::mouseClick(save->shortcut_buttons()[0], Qt::LeftButton);
  QTest::mouseClick(save->shortcut_buttons()[0], Qt::LeftButton);
  EXPECT_EQ(save->listening_idx(), -1);
  // The row freed mid-capture leaves no key grab: keys reach the window again.
  QTest::mouseClick(save->shortcut_buttons()[0], Qt::LeftButton);
  ASSERT_EQ(save->listening_idx(), 0);
  save.reset();
  settle();
  auto probe = std::make_unique<QWidget>(window.get());
  probe->setFocusPolicy(Qt::StrongFocus);
  probe->show();
  probe->setFocus();
  // With a grab left behind, this key would still go to the deleted row's capture. The bindings
  // must be the same as at the start.
  QTest::keyClick(probe.get(), Qt::Key_A);
  EXPECT_EQ(bindings("save"), before);
}

// The size starts at 13 and drops until the text fits the width, but not below the minimum, even
// at a width of 1. A width of 0 leaves nothing to fit to and returns the starting size unchanged.
TEST(ShortcutSlotFont, ShrinksToFitAndStopsAtItsFloor) {
  const QString long_text = "Ctrl+Alt+Shift+Print Screen Scroll Lock";
  const int fitted = SettingShortcut::fitted_font_size(long_text, 13, 116);
  EXPECT_LT(fitted, 13);
  EXPECT_GE(fitted, SettingShortcut::MIN_FONT_SIZE);
  EXPECT_EQ(SettingShortcut::fitted_font_size("A", 13, 116), 13);
  EXPECT_EQ(SettingShortcut::fitted_font_size(long_text, 13, 0), 13);
  EXPECT_EQ(SettingShortcut::fitted_font_size(long_text + long_text + long_text, 13, 1), SettingShortcut::MIN_FONT_SIZE);
}

}  // namespace
}  // namespace skivra::testing
