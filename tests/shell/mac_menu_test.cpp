/*
 * Checks the Mac menu bar in two layers. The model is tested as plain data: titles, items,
 * accelerators, and the rule that decides which items carry a mark for a given state. The adapter
 * is then tested on an ordinary bar inside the window, where triggered items must reach the
 * dispatcher or the settings, and changes of state, language or key bindings must come back to the
 * bar as marks and texts. Menus and items are addressed by position throughout.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "../gui/gui_fixture.h"
#include "base/translator.h"
#include "shell/mac_menu.h"
#include "shell/mac_menu_model.h"

namespace skivra {
namespace {

using Model = MacMenuModel;
using Kind = Model::Kind;

// Positions in the list that the model builds, used as plain ints for both the model and the
// adapter. They must follow the order of the titles checked in the first test, or the other tests
// look into the wrong menu.
enum { APP, FILE_MENU, EDIT, TOOL, VIEW, SNAP, HELP };

class MacMenuModelTest : public testing::SettingsEnv {};

TEST_F(MacMenuModelTest, MenusAndItemsAsData) {
  const auto menus = Model::build();
  std::vector<std::string> titles;
  for (const auto& m : menus) titles.push_back(m.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"", "File", "Edit", "Tool", "View", "Snap", "Help"}));
  EXPECT_EQ(menus[APP].role, Model::Role::APPLICATION);
  EXPECT_EQ(menus[HELP].role, Model::Role::HELP);

  std::vector<std::string> file;
  // Separators take up a position like any other item, so copy_svg_text is item 5, not 4.
  for (const auto& item : menus[FILE_MENU].items) file.push_back(item.kind == Kind::SEPARATOR ? "-" : item.action);
  EXPECT_EQ(file, (std::vector<std::string>{"import", "export", "save", "save_as", "-", "copy_svg_text", "optimize", "-",
                                            "reset_svg"}));
  const auto& save = menus[FILE_MENU].items[2];
  EXPECT_EQ(save.text, "Save SVG");
  // Compared with the live binding instead of a fixed text, so a new default key does not break
  // the test. The next check is needed because two empty strings would be equal as well.
  EXPECT_EQ(save.accelerator, ShortcutUtils::get_action_showcase_text("save"));
  EXPECT_FALSE(save.accelerator.empty());

  ASSERT_EQ(menus[EDIT].items.size(), 11u);
  EXPECT_EQ(menus[EDIT].items[0].text, "Undo");
  EXPECT_EQ(menus[EDIT].items[10].action, "find");
  ASSERT_EQ(menus[TOOL].items.size(), 21u);
  EXPECT_EQ(menus[TOOL].items[0].action, "toggle_snap");
  EXPECT_EQ(menus[TOOL].items[1].text, "Move to (Relative)");
  EXPECT_EQ(menus[TOOL].items[20].action, "shorthand_cubic_bezier_absolute");

  const struct {
    int menu, item;
    Kind kind;
    const char* text;
    Model::Mark mark;
  } marked[] = {{VIEW, 0, Kind::CHECK, "Show grid", Model::Mark::SHOW_GRID},
                {VIEW, 7, Kind::CHECK, "View debug information", Model::Mark::SHOW_DEBUG},
                {VIEW, 4, Kind::PLAIN, "Load reference image", Model::Mark::NONE},
                {SNAP, 0, Kind::CHECK, "Toggle snapping", Model::Mark::SNAP_ON},
                {SNAP, 2, Kind::RADIO, "0.125", Model::Mark::SNAP_STEP},
                {SNAP, 7, Kind::RADIO, "4", Model::Mark::SNAP_STEP},
                {HELP, 5, Kind::ICON, "Check for updates", Model::Mark::NONE}};
  for (const auto& c : marked) {
    const auto& item = menus[c.menu].items[c.item];
    EXPECT_EQ(item.kind, c.kind) << c.text;
    EXPECT_EQ(item.text, c.text);
    EXPECT_EQ(item.mark, c.mark) << c.text;
    // Plain items are left out since they may show an accelerator, as Save SVG does. The marked
    // kinds and the icon item must not.
    if (c.kind != Kind::PLAIN) {
      EXPECT_EQ(item.accelerator, "") << c.text << " shows no accelerator";
    }
  }
  EXPECT_FALSE(menus[HELP].items[0].icon.empty());

  // An action without a binding gets an item without accelerator.
  ActionMap::main().action_erase_events("save");
  // The bindings are read on each build, so the erased one is gone from the next model.
  EXPECT_EQ(Model::build()[FILE_MENU].items[2].accelerator, "");
}

TEST(MacMenuMarksTest, SnapRadiosAndToggle) {
  // The sign of the snap value says whether snapping is on and its magnitude is the step: -2 marks
  // the radio 2 and leaves the toggle off. The match allows for rounding, so 0.2500001 counts as
  // 0.25, but 0.126 is too far from 0.125.
  const struct {
    double snap;
    double marked_step;  // 0: no radio marked
    bool on;
  } cases[] = {{0.5, 0.5, true}, {-2, 2, false}, {3, 0, true}, {-3, 0, false}, {0.2500001, 0.25, true}, {0.126, 0, true}};
  const auto menus = Model::build();
  for (const auto& c : cases) {
    Model::MarkState state;
    state.snap = c.snap;
    EXPECT_EQ(Model::is_marked(menus[SNAP].items[0], state), c.on) << c.snap;
    // The radios begin at item 2. A marked_step of 0 equals none of their values, so such a row
    // expects every one of them unmarked.
    for (size_t i = 2; i < menus[SNAP].items.size(); ++i) {
      const auto& radio = menus[SNAP].items[i];
      EXPECT_EQ(Model::is_marked(radio, state), radio.value == c.marked_step) << c.snap << " radio " << radio.text;
    }
  }
  Model::MarkState state;
  state.show_debug = true;
  EXPECT_TRUE(Model::is_marked(menus[VIEW].items[7], state));
  EXPECT_FALSE(Model::is_marked(menus[VIEW].items[0], state));
  EXPECT_FALSE(Model::is_marked(menus[VIEW].items[4], state)) << "a plain item has no mark";
}

// The adapter over a plain bar of the window (offscreen has no global bar).
class MacMenuTest : public testing::GuiEnv {
protected:
  void SetUp() override {
    boot_gui(true);
    auto* main = static_cast<QMainWindow*>(window.get());
    bar = new QMenuBar;
    bar->setNativeMenuBar(false);
    // The window takes ownership of the bar here, so the fixture keeps only a plain pointer and
    // does not delete it.
    main->setMenuBar(bar);
    menu = std::make_unique<MacMenu>(*gui, bar);
  }
  // The locale is shared by the whole process. Resetting it here also covers a test that stopped
  // halfway in another language.
  void TearDown() override { Translator::set_locale("en"); }
  // Looks the action up on each call. A rebuild replaces the menus, so a pointer kept from before
  // must not be used afterwards.
  QAction* item(int m, int i) { return menu->item_action(m, i); }

  QMenuBar* bar = nullptr;
  // Members of a derived class are destroyed before those of its base, so the adapter goes while
  // the gui it refers to still exists.
  std::unique_ptr<MacMenu> menu;
};

TEST_F(MacMenuTest, InstallMakesNothingWithoutAGlobalBar) {
  QMainWindow other;
  EXPECT_EQ(MacMenu::install(*gui, other), nullptr);
  // A null result alone would not show that the window was left without a bar.
  EXPECT_EQ(other.findChild<QMenuBar*>(), nullptr);
}

TEST_F(MacMenuTest, AnItemReachesTheDispatcherOnceAndTheBarOwnsNoShortcut) {
  int saves = 0, grids = 0;
  // A counter stands in for the real command, so nothing is saved and a double call would be
  // noticed.
  gui->dispatcher().set_command("save", [&saves] { ++saves; });
  ASSERT_EQ(menu->menus().size(), 7u);
  // Qt shows the text after the tab in the shortcut column without registering a shortcut, so the
  // key is displayed but not bound.
  EXPECT_EQ(item(FILE_MENU, 2)->text().toStdString(), "Save SVG\t" + ShortcutUtils::get_action_showcase_text("save"));
  item(FILE_MENU, 2)->trigger();
  step();
  EXPECT_EQ(saves, 1);
  // A shortcut on an action would compete with the dispatcher for the same key press.
  for (QMenu* m : menu->menus())
    for (QAction* a : m->actions()) EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
  key(Qt::Key_S, Qt::ControlModifier);
  step();
  EXPECT_EQ(saves, 2) << "the key is handled once, by the dispatcher";

  // A check item's mark follows the state, not the click.
  EXPECT_TRUE(item(VIEW, 0)->isChecked());
  gui->dispatcher().set_command("view_show_grid", [&grids] { ++grids; });
  // Qt flips a checkable action by itself when it is triggered. The command here only counts, so
  // the adapter has to put the mark back to match the unchanged state.
  item(VIEW, 0)->trigger();
  step();
  EXPECT_EQ(grids, 1);
  EXPECT_TRUE(item(VIEW, 0)->isChecked()) << "the command did not toggle the grid";
  state->toggle_show_grid();
  EXPECT_FALSE(item(VIEW, 0)->isChecked());
}

TEST_F(MacMenuTest, SnapRadiosSetTheStepAndSwitchSnappingOn) {
  data().set(SaveData::SNAP, -0.5);
  EXPECT_FALSE(item(SNAP, 0)->isChecked());
  EXPECT_TRUE(item(SNAP, 4)->isChecked()) << "the step is marked while snapping is off";
  // Choosing a step stores it as a positive value, which also switches snapping on: -0.5 becomes
  // 2.
  item(SNAP, 6)->trigger();  // "2"
  EXPECT_DOUBLE_EQ(data().get_real(SaveData::SNAP), 2.0);
  EXPECT_TRUE(item(SNAP, 0)->isChecked());
  for (int i = 2; i < 8; ++i) EXPECT_EQ(item(SNAP, i)->isChecked(), i == 6) << i;
  data().set(SaveData::SNAP, 3.0);
  for (int i = 2; i < 8; ++i) EXPECT_FALSE(item(SNAP, i)->isChecked()) << "a step of 3 marks none";
}

TEST_F(MacMenuTest, RebuiltOnLanguageAndBindingChangesWithMarksKept) {
  // Only two texts are translated, one menu title and one item, enough to see that both levels are
  // rebuilt.
  Translator::add_catalogue("xx", {{"File", "Fichier"}, {"Show grid", "Afficher la grille"}});
  EXPECT_TRUE(item(VIEW, 0)->isChecked());
  data().set_language("xx");
  step();
  EXPECT_EQ(menu->menus()[FILE_MENU]->title().toStdString(), "Fichier");
  EXPECT_EQ(item(VIEW, 0)->text().toStdString(), "Afficher la grille");
  EXPECT_TRUE(item(VIEW, 0)->isChecked()) << "marks survive the rebuild";
  // Had the old menus stayed, the bar would hold fourteen entries.
  EXPECT_EQ(bar->actions().size(), 7) << "the old menus left the bar";

  data().action_modify_shortcuts("save", {KeyBinding::ctrl_alt(Key::P)});
  EXPECT_EQ(item(FILE_MENU, 2)->text().toStdString(),
            Translator::translate("Save SVG") + "\t" + ShortcutUtils::get_action_showcase_text("save"));
  // The check above builds both sides from the same helper, so this one makes sure that the new
  // key really appears. "Save SVG" itself contains no capital P.
  EXPECT_NE(item(FILE_MENU, 2)->text().indexOf("P"), -1);
  // The language is switched back and a step taken before the catalogue is emptied, so the bar no
  // longer uses it by then.
  data().set_language("en");
  step();
  Translator::add_catalogue("xx", {});
}

}  // namespace
}  // namespace skivra
