/*
 * Checks the editor's shortcut rules: which actions exist and how they are grouped, what their
 * default keys are, and which key fires which action once two actions share a combination. The
 * catalogue tests read fixed lists and need no setup. The other tests go through one shared action
 * map: bindings are changed there, the conflict table is computed again, and a validity query
 * reads that table whenever a press is judged. A binding change therefore counts only after the
 * table has been recomputed.
 */
#include "editor/shortcut_utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace skivra {
namespace {

using B = KeyBinding;

// The program's action map with the default bindings and a conflict table kept up to date
// the way the settings record keeps it.
class ShortcutFixture : public ::testing::Test {
protected:
  void SetUp() override {
    // The map is shared by the whole process, so bindings left by an earlier test, or by an
    // earlier round of a loop, must go before the defaults are installed.
    ActionMap::main().clear();
    ShortcutUtils::install_default_bindings();
    // The lambda captures the fixture rather than a copy of the table, so it sees each recomputed
    // table without being registered again.
    ShortcutUtils::set_validity_query(
        [this](const KeyBinding& b) { return ShortcutUtils::is_combination_valid(table, b.get_combination()); });
    // Has to follow the installation of the defaults, or the table would describe an empty map.
    recompute();
  }
  void TearDown() override {
    // The query points into this fixture, which is destroyed after the test; left in place, it
    // would read a dead table at the next key check.
    ShortcutUtils::set_validity_query({});
    ActionMap::main().clear();
    ShortcutUtils::install_default_bindings();
  }
  void recompute() { table = ShortcutUtils::compute_conflict_table(); }
  // Replaces the bindings of an action instead of adding to them, then refreshes the table so that
  // presses are judged against the new state. An empty list leaves the action without a key.
  void rebind(const std::string& action, std::vector<KeyBinding> bindings) {
    auto& map = ActionMap::main();
    map.action_erase_events(action);
    for (const auto& b : bindings) map.action_add_event(action, b);
    recompute();
  }
  // Sends a real key press through the whole decision, so the result depends both on the binding
  // matching and on its being valid in the current table.
  static bool pressed(const KeyBinding& b, const std::string& action) {
    return ShortcutUtils::is_action_pressed(InputEvent::key_press(b), action);
  }

  ShortcutUtils::ConflictTable table;
};

TEST(ShortcutCatalogue, CategoriesAndOrder) {
  const auto& all = ShortcutUtils::get_all_actions();
  // Stops the test on a wrong count, because front() and back() below are undefined on an empty
  // list.
  ASSERT_EQ(all.size(), 68u);
  EXPECT_EQ(all.front(), "import");
  EXPECT_EQ(all.back(), "check_updates");
  // A set drops duplicates, so an equal size proves that no action is listed twice.
  EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 68u);

  EXPECT_EQ(ShortcutUtils::get_categories(), (std::vector<std::string>{"file", "edit", "view", "tool", "help"}));
  // The sizes add up to the whole catalogue: 18 + 11 + 11 + 21 + 7 = 68.
  const std::pair<const char*, size_t> sizes[] = {{"file", 18}, {"edit", 11}, {"view", 11}, {"tool", 21}, {"help", 7}};
  for (auto [category, size] : sizes) EXPECT_EQ(ShortcutUtils::get_actions(category).size(), size) << category;
  EXPECT_EQ(ShortcutUtils::get_actions("tool").front(), "toggle_snap");
  EXPECT_EQ(ShortcutUtils::get_actions("tool")[1], "move_relative");
  EXPECT_TRUE(ShortcutUtils::get_actions("nonsense").empty());
  EXPECT_EQ(ShortcutUtils::get_action_category("find"), "edit");
  // The cancel action has bindings but is not part of the catalogue, so its category is empty.
  EXPECT_EQ(ShortcutUtils::get_action_category("ui_cancel"), "");
}

TEST(ShortcutCatalogue, FixedAndRebindable) {
  int fixed = 0;
  for (const auto& a : ShortcutUtils::get_all_actions())
    if (!ShortcutUtils::is_action_modifiable(a)) ++fixed;
  EXPECT_EQ(fixed, 22);
  // Names outside the catalogue, the empty one included, count as not modifiable rather than as an
  // error.
  for (const char* a : {"debug", "quit", "move_absolute", "shorthand_cubic_bezier_relative", "ui_cancel", "unknown", ""})
    EXPECT_FALSE(ShortcutUtils::is_action_modifiable(a)) << a;
  for (const char* a : {"import", "ui_undo", "toggle_snap", "check_updates", "zoom_in"})
    EXPECT_TRUE(ShortcutUtils::is_action_modifiable(a)) << a;
}

TEST(ShortcutCatalogue, DispatchGroups) {
  EXPECT_EQ(ShortcutUtils::UNIVERSAL_ACTIONS().size(), 10u);
  EXPECT_EQ(ShortcutUtils::EFFECT_ACTIONS().size(), 7u);
  EXPECT_EQ(ShortcutUtils::EDITOR_ACTIONS().size(), 17u);
  EXPECT_EQ(ShortcutUtils::PRISTINE_ACTIONS().size(), 8u);
  EXPECT_EQ(ShortcutUtils::PATH_COMMAND_ACTIONS().size(), 20u);
  EXPECT_EQ(ShortcutUtils::UNIVERSAL_ACTIONS().front(), "quit");
  EXPECT_EQ(ShortcutUtils::EDITOR_ACTIONS().back(), "debug");
  EXPECT_EQ(ShortcutUtils::PRISTINE_ACTIONS()[2], "ui_cancel");
  EXPECT_EQ(ShortcutUtils::PATH_COMMAND_ACTIONS().front(), "move_absolute");

  // Each catalogue action lies in at most one group; the ones in none are handled elsewhere.
  std::multiset<std::string> grouped;
  for (const auto* g : {&ShortcutUtils::UNIVERSAL_ACTIONS(), &ShortcutUtils::EFFECT_ACTIONS(),
                        &ShortcutUtils::EDITOR_ACTIONS(), &ShortcutUtils::PRISTINE_ACTIONS(),
                        &ShortcutUtils::PATH_COMMAND_ACTIONS()})
    for (const auto& a : *g) {
      EXPECT_TRUE(ShortcutUtils::is_catalogue_action(a) || a == "ui_cancel") << a;
      grouped.insert(a);
    }
  // The groups hold 10 + 7 + 17 + 8 + 20 = 62 names, one of them ui_cancel. That leaves 61
  // catalogue actions, and the 7 listed below complete the 68.
  std::vector<std::string> ungrouped;
  for (const auto& a : ShortcutUtils::get_all_actions()) {
    EXPECT_LE(grouped.count(a), 1u) << a;
    if (!grouped.count(a)) ungrouped.push_back(a);
  }
  EXPECT_EQ(ungrouped, (std::vector<std::string>{"ui_copy", "ui_paste", "ui_cut", "find", "zoom_in", "zoom_out",
                                                 "zoom_reset"}));
}

TEST(ShortcutCatalogue, IconsAndLetters) {
  // Catalogue actions without an icon of their own and unknown names get the same fallback,
  // "Placeholder".
  const std::pair<const char*, const char*> icons[] = {
      {"ui_paste", "Paste"},    {"copy_svg_text", "Copy"},   {"check_updates", "Reload"},
      {"about_website", "Link"}, {"load_reference", "Reference"}, {"select_all", "Placeholder"},
      {"move_absolute", "Placeholder"}, {"ui_cancel", "Placeholder"}, {"whatever", "Placeholder"},
  };
  for (auto [action, icon] : icons) EXPECT_EQ(ShortcutUtils::get_action_icon(action), icon) << action;

  EXPECT_EQ(ShortcutUtils::get_path_command_letter("move_absolute"), 'M');
  EXPECT_EQ(ShortcutUtils::get_path_command_letter("shorthand_quadratic_bezier_relative"), 't');
  EXPECT_EQ(ShortcutUtils::get_path_command_letter("close_path_relative"), 'z');
  // An action that is no path command gives the null character, so callers can test the result as
  // a condition.
  EXPECT_EQ(ShortcutUtils::get_path_command_letter("delete"), '\0');
}

TEST_F(ShortcutFixture, DefaultsCoverEveryActionWithoutConflicts) {
  const auto& defaults = ShortcutUtils::get_default_bindings();
  // The 68 catalogue actions plus ui_cancel.
  EXPECT_EQ(defaults.size(), 69u);
  EXPECT_TRUE(defaults.count("ui_cancel"));
  for (const auto& a : ShortcutUtils::get_all_actions()) {
    ASSERT_TRUE(defaults.count(a)) << a;
    EXPECT_FALSE(defaults.at(a).empty()) << a;
    EXPECT_TRUE(ActionMap::main().has_action(a)) << a;
  }
  for (const auto& [combination, valid] : table)
    EXPECT_TRUE(valid) << KeyBinding::from_combination(combination).to_text(false);
  // An empty table would let the loop above pass without checking anything.
  EXPECT_FALSE(table.empty());
}

TEST_F(ShortcutFixture, DefaultKeysFireTheirActions) {
  const std::pair<KeyBinding, const char*> cases[] = {
      {B::ctrl(Key::Z), "ui_undo"},          {B::ctrl_shift(Key::Z), "ui_redo"},
      {B::ctrl(Key::Y), "ui_redo"},          {B::ctrl(Key::S), "save"},
      {B::ctrl_shift(Key::S), "save_as"},    {B::ctrl(Key::O), "import"},
      {B::ctrl(Key::N), "new_tab"},          {B::ctrl(Key::W), "close_tab"},
      {B::ctrl(Key::Tab), "select_next_tab"}, {B::plain(Key::Delete), "delete"},
      {B::ctrl(Key::D), "duplicate"},        {B::ctrl(Key::A), "select_all"},
      {B::ctrl(Key::C), "ui_copy"},          {B::ctrl(Key::X), "ui_cut"},
      {B::ctrl(Key::V), "ui_paste"},         {B::ctrl(Key::Equal), "zoom_in"},
      {B::ctrl(Key::Minus), "zoom_out"},     {B::ctrl(Key::Digit0), "zoom_reset"},
      {B::plain(Key::F11), "toggle_fullscreen"}, {B::ctrl(Key::Q), "quit"},
      {B::plain(Key::Escape), "ui_cancel"},
      // Plain letters are the relative commands, Shift with the letter the absolute ones.
      {B::plain(Key::M), "move_relative"},   {B::with_shift(Key::M), "move_absolute"},
      {B::plain(Key::T), "shorthand_quadratic_bezier_relative"},
      {B::with_shift(Key::A), "elliptical_arc_absolute"},
  };
  for (const auto& [binding, action] : cases) {
    SCOPED_TRACE(action);
    EXPECT_TRUE(pressed(binding, action));
  }
  EXPECT_FALSE(pressed(B::ctrl_shift(Key::Z), "ui_undo"));  // modifiers must match exactly
  EXPECT_FALSE(pressed(B::plain(Key::M), "move_absolute"));
  // Redo has two default keys, and the text shown is that of the first valid one, Ctrl+Shift+Z and
  // not Ctrl+Y.
  EXPECT_EQ(ShortcutUtils::get_action_showcase_text("ui_redo"), B::ctrl_shift(Key::Z).to_text());
}

// Neither of two rebindable actions wins a shared key: both stay silent on it until one of them
// moves away.
TEST_F(ShortcutFixture, TwoRebindableActionsSharingAKey) {
  rebind("duplicate", {B::ctrl(Key::K)});
  rebind("select_all", {B::ctrl(Key::K)});
  EXPECT_FALSE(ShortcutUtils::is_combination_valid(table, B::ctrl(Key::K).get_combination()));
  EXPECT_FALSE(pressed(B::ctrl(Key::K), "duplicate"));
  EXPECT_FALSE(pressed(B::ctrl(Key::K), "select_all"));
  EXPECT_EQ(ShortcutUtils::get_action_showcase_text("duplicate"), "");
  EXPECT_FALSE(ShortcutUtils::get_action_first_valid_shortcut("duplicate").has_value());
  // The order of the result does not follow the order of rebinding: duplicate took the key first
  // but is listed second.
  EXPECT_EQ(ShortcutUtils::get_actions_with_shortcut(table, B::ctrl(Key::K)),
            (std::vector<std::string>{"select_all", "duplicate"}));

  rebind("select_all", {B::ctrl(Key::A)});
  EXPECT_TRUE(pressed(B::ctrl(Key::K), "duplicate"));
  // Duplicate still holds Ctrl+K here, yet the list is empty: it names the actions of a
  // combination in conflict, not each user of a key.
  EXPECT_TRUE(ShortcutUtils::get_actions_with_shortcut(table, B::ctrl(Key::K)).empty());
}

TEST_F(ShortcutFixture, RebindableAgainstFixed) {
  rebind("duplicate", {B::plain(Key::M), B::ctrl(Key::D)});
  EXPECT_FALSE(pressed(B::plain(Key::M), "duplicate"));
  EXPECT_TRUE(pressed(B::plain(Key::M), "move_relative"));  // fixed actions always fire
  EXPECT_TRUE(pressed(B::ctrl(Key::D), "duplicate"));
  // Validity depends on the action as well as the key: plain M is refused for duplicate but holds
  // for the fixed move_relative.
  EXPECT_FALSE(ShortcutUtils::is_shortcut_valid(B::plain(Key::M), "duplicate"));
  EXPECT_TRUE(ShortcutUtils::is_shortcut_valid(B::plain(Key::M), "move_relative"));
  // The conflicting M comes first in the list and is skipped, so the second binding is shown.
  EXPECT_EQ(ShortcutUtils::get_action_showcase_text("duplicate"), B::ctrl(Key::D).to_text());
  auto valid = ShortcutUtils::get_action_all_valid_shortcuts("duplicate");
  ASSERT_EQ(valid.size(), 1u);
  EXPECT_TRUE(valid[0].matches(B::ctrl(Key::D)));
  EXPECT_EQ(ShortcutUtils::get_actions_with_shortcut(table, B::plain(Key::M)),
            (std::vector<std::string>{"duplicate", "move_relative"}));
}

// A conflict needs two different actions. A repeat within one action is reported separately by
// has_repeated_combination, which compares modifiers too, so Ctrl+K and Ctrl+Shift+K differ.
TEST_F(ShortcutFixture, SameKeyTwiceInOneActionIsNoConflict) {
  rebind("duplicate", {B::ctrl(Key::K), B::ctrl(Key::K)});
  EXPECT_TRUE(ShortcutUtils::is_combination_valid(table, B::ctrl(Key::K).get_combination()));
  EXPECT_TRUE(pressed(B::ctrl(Key::K), "duplicate"));
  EXPECT_TRUE(ShortcutUtils::has_repeated_combination(ActionMap::main().action_get_events("duplicate")));
  EXPECT_FALSE(ShortcutUtils::has_repeated_combination({B::ctrl(Key::K), B::ctrl_shift(Key::K)}));
}

TEST_F(ShortcutFixture, SyntheticEvents) {
  rebind("duplicate", {B::ctrl(Key::A)});  // in conflict with select_all
  // Without a binding index the action fires by name despite the conflict.
  EXPECT_TRUE(ShortcutUtils::is_action_pressed(InputEvent::action_event("duplicate"), "duplicate"));
  EXPECT_FALSE(ShortcutUtils::is_action_pressed(InputEvent::action_event("duplicate", false), "duplicate"));
  EXPECT_FALSE(ShortcutUtils::is_action_pressed(InputEvent::action_event("duplicate"), "select_all"));
  // With an index the binding stands in for the event and must be valid.
  EXPECT_FALSE(ShortcutUtils::is_action_pressed(InputEvent::action_event("duplicate", true, 0), "duplicate"));
  // Index 1 picks the second redo binding, which is free of conflict; index 7 has no binding
  // behind it and gives false.
  EXPECT_TRUE(ShortcutUtils::is_action_pressed(InputEvent::action_event("ui_redo", true, 1), "ui_redo"));
  EXPECT_FALSE(ShortcutUtils::is_action_pressed(InputEvent::action_event("ui_redo", true, 7), "ui_redo"));
}

TEST_F(ShortcutFixture, RepeatsAndReleasesDoNotFire) {
  EXPECT_FALSE(ShortcutUtils::is_action_pressed(InputEvent::key_press(B::ctrl(Key::Z), true), "ui_undo"));
  EXPECT_FALSE(ShortcutUtils::is_action_pressed(InputEvent::key_release(B::ctrl(Key::Z)), "ui_undo"));
  // The repeat rule holds for fixed actions as well, although they ignore conflicts.
  EXPECT_FALSE(ShortcutUtils::is_action_pressed(InputEvent::key_press(B::plain(Key::M), true), "move_relative"));
}

TEST_F(ShortcutFixture, WithoutTableEverythingIsValid) {
  rebind("duplicate", {B::ctrl(Key::A)});
  // The table still marks Ctrl+A as shared by duplicate and select_all, but with an empty query
  // nothing consults it, so both count as valid.
  ShortcutUtils::set_validity_query({});
  EXPECT_TRUE(pressed(B::ctrl(Key::A), "duplicate"));
  EXPECT_TRUE(ShortcutUtils::is_shortcut_valid(B::ctrl(Key::A), "select_all"));
}

// The platform's cancel action is fixed and always fires: a rebindable action that shares its
// key is in conflict and does not fire with it.
TEST_F(ShortcutFixture, ConflictsWithThePlatformsCancelAction) {
  struct Case {
    const char* name;
    // Run only after the defaults are back, so each case changes a fresh map.
    std::function<void()> bind;
    KeyBinding key;
    const char* action;
    std::vector<std::string> listed;
  };
  const std::vector<Case> cases = {
      {"delete bound to Escape", [this] { rebind("delete", {B::plain(Key::Escape)}); }, B::plain(Key::Escape),
       "delete", {"delete", "ui_cancel"}},
      {"cancel given the undo key",
       [this] {
         // Adds a second key to cancel without erasing Escape. This bypasses rebind, so the table
         // has to be recomputed by hand.
         ActionMap::main().action_add_event("ui_cancel", B::ctrl(Key::Z));
         recompute();
       },
       B::ctrl(Key::Z), "ui_undo", {"ui_undo", "ui_cancel"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the map between cases; otherwise delete would still sit on Escape during the second
    // one.
    SetUp();
    c.bind();
    EXPECT_FALSE(ShortcutUtils::is_combination_valid(table, c.key.get_combination()));
    EXPECT_FALSE(pressed(c.key, c.action));
    EXPECT_TRUE(pressed(c.key, "ui_cancel"));
    // The cancel action is listed among the holders of the key even though it is outside the
    // catalogue.
    EXPECT_EQ(ShortcutUtils::get_actions_with_shortcut(table, c.key), c.listed);
  }
}

}  // namespace
}  // namespace skivra
