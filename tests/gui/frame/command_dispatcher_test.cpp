/*
 * Feeds key and action events to a command dispatcher and compares the names of the commands that
 * ran, in order. The fixture binds each action of the four groups to a recorder and replaces
 * popups, menus and the drag with plain members that the dispatcher reads through callbacks.
 * Bindings live in one global action map, which the fixture saves, refills with the defaults and
 * restores.
 */
#include "gui/frame/command_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/action_map.h"
#include "editor/shortcut_utils.h"

namespace skivra {
namespace {

// Every group action records its name; the stacks and the drag are plain flags.
class DispatcherTest : public ::testing::Test {
protected:
  // The copy is taken before the map is cleared, so the destructor can give back the bindings
  // other tests rely on.
  DispatcherTest() : _saved(ActionMap::main()) {
    ActionMap::main().clear();
    ShortcutUtils::install_default_bindings();
    // With no query set, no binding is turned down as invalid.
    ShortcutUtils::set_validity_query(nullptr);
    for (const auto* group : {&ShortcutUtils::UNIVERSAL_ACTIONS(), &ShortcutUtils::EFFECT_ACTIONS(),
                              &ShortcutUtils::EDITOR_ACTIONS(), &ShortcutUtils::PRISTINE_ACTIONS()})
      for (const auto& action : *group) dispatcher.set_command(action, [this, action] { ran.push_back(action); });
    // Path commands arrive as a letter and not as an action name, so they are recorded with a
    // prefix that tells them apart.
    dispatcher.set_path_command_handler([this](char letter) { ran.push_back(std::string("letter ") + letter); });
    // The closing callbacks lower the counters that the first two read, so the next key press
    // finds the new state as it would with a real stack.
    dispatcher.set_context({[this] { return popups > 0; }, [this] { return menus > 0; }, [this] { return dragging; },
                            [this] {
                              --popups;
                              ran.push_back("close popup");
                            },
                            [this] {
                              --menus;
                              ran.push_back("close menu");
                            }});
  }
  ~DispatcherTest() override { ActionMap::main() = _saved; }

  // Clears the record first, so the result holds what this one key ran. Whether the event was
  // consumed is left in a member.
  std::vector<std::string> press(const KeyBinding& key) {
    ran.clear();
    consumed = dispatcher.dispatch(InputEvent::key_press(key));
    return ran;
  }

  CommandDispatcher dispatcher;
  std::vector<std::string> ran;
  int popups = 0;
  int menus = 0;
  bool dragging = false;
  bool consumed = false;

private:
  ActionMap _saved;
};

using B = KeyBinding;
using List = std::vector<std::string>;

TEST_F(DispatcherTest, EachGroupRunsOnlyWhereItsStepIsReached) {
  enum Open { NOTHING, POPUP, MENU, DRAG };
  struct Case {
    const char* action;
    KeyBinding key;
    // Indexed by the Open values, so the order of the four flags and of the enum must stay the
    // same.
    bool runs[4];  // with nothing open, a popup, a menu, a drag
  };
  const Case cases[] = {
      {"quit", B::ctrl(Key::Q), {true, true, true, true}},
      {"open_settings", B::ctrl(Key::Comma), {true, true, true, true}},
      {"view_show_grid", B::ctrl_shift(Key::G), {true, true, false, true}},
      {"toggle_snap", B::ctrl_shift(Key::M), {true, true, false, true}},
      {"save", B::ctrl(Key::S), {true, false, false, true}},
      {"new_tab", B::ctrl(Key::N), {true, false, false, true}},
      {"ui_undo", B::ctrl(Key::Z), {true, false, false, false}},
      {"ui_redo", B::ctrl_shift(Key::Z), {true, false, false, false}},
      {"select_all", B::ctrl(Key::A), {true, false, false, false}},
      {"letter M", B::with_shift(Key::M), {true, false, false, false}},
      {"letter m", B::plain(Key::M), {true, false, false, false}},
  };
  // For example, Ctrl+S with a popup open reads runs[1], which is false, so an empty list is
  // expected.
  for (const Case& c : cases) {
    for (int open = NOTHING; open <= DRAG; ++open) {
      SCOPED_TRACE(std::string(c.action) + " with state " + std::to_string(open));
      popups = open == POPUP;
      menus = open == MENU;
      dragging = open == DRAG;
      const List expected = c.runs[open] ? List{c.action} : List{};
      EXPECT_EQ(press(c.key), expected);
      // Running a command does not consume the event; closing a popup or menu does, as the cancel
      // test shows.
      EXPECT_FALSE(consumed);
    }
  }
}

TEST_F(DispatcherTest, CancelClosesTheTopPopupThenTheTopMenuThenClearsTheSelection) {
  menus = 1;
  popups = 1;
  // Popups are closed before menus, one for each key press.
  EXPECT_EQ(press(B::plain(Key::Escape)), List{"close popup"});
  EXPECT_TRUE(consumed);
  EXPECT_EQ(press(B::plain(Key::Escape)), List{"close menu"});
  EXPECT_TRUE(consumed);
  // With both counters at 0 the key reaches the ordinary ui_cancel command, which does not consume
  // it.
  EXPECT_EQ(press(B::plain(Key::Escape)), List{"ui_cancel"});
  EXPECT_FALSE(consumed);
  // A running drag holds back the editor commands, ui_cancel among them.
  dragging = true;
  EXPECT_EQ(press(B::plain(Key::Escape)), List{});
}

TEST_F(DispatcherTest, KeyOfAnEffectAndOfCancelRunsBoth) {
  // Escape now belongs to an effect and to cancel, and the effect runs first without ending the
  // dispatch.
  ActionMap::main().action_add_event("view_show_grid", B::plain(Key::Escape));
  EXPECT_EQ(press(B::plain(Key::Escape)), (List{"view_show_grid", "ui_cancel"}));
  // Inside a menu the cancel closes it and nothing else runs.
  menus = 1;
  EXPECT_EQ(press(B::plain(Key::Escape)), List{"close menu"});
}

TEST_F(DispatcherTest, EveryMatchingEffectRunsButOnlyTheFirstOfOtherGroups) {
  // Effects do not exclude each other, so both commands on this key run.
  ActionMap::main().action_add_event("view_show_handles", B::ctrl_shift(Key::G));
  EXPECT_EQ(press(B::ctrl_shift(Key::G)), (List{"view_show_grid", "view_show_handles"}));
  // In the editor group the first match wins: save comes before save_as, so the added binding has
  // no effect.
  ActionMap::main().action_add_event("save_as", B::ctrl(Key::S));
  EXPECT_EQ(press(B::ctrl(Key::S)), List{"save"});
  // A universal match stops the dispatch before the editor group.
  ActionMap::main().action_add_event("quit", B::ctrl(Key::N));
  EXPECT_EQ(press(B::ctrl(Key::N)), List{"quit"});
}

TEST_F(DispatcherTest, RepeatsReleasesAndOtherModifiersRunNothing) {
  ran.clear();
  // The second argument marks a key repeat, which must not undo again while the key is held.
  dispatcher.dispatch(InputEvent::key_press(B::ctrl(Key::Z), true));
  dispatcher.dispatch(InputEvent::key_release(B::ctrl(Key::Z)));
  EXPECT_EQ(ran, List{});
  // Modifiers must match exactly: the added Alt keeps Ctrl+Z from undoing.
  EXPECT_EQ(press(B::ctrl_alt(Key::Z)), List{});
  EXPECT_EQ(press(B::plain(Key::F24)), List{});
}

TEST_F(DispatcherTest, BareActionEventsMatchByName) {
  ran.clear();
  dispatcher.dispatch(InputEvent::action_event("new_tab"));
  // False makes this a release of the action, which adds nothing to the record.
  dispatcher.dispatch(InputEvent::action_event("new_tab", false));
  // A path action sent by name still reaches the letter handler, as "L".
  dispatcher.dispatch(InputEvent::action_event("line_absolute"));
  EXPECT_EQ(ran, (List{"new_tab", "letter L"}));
}

TEST_F(DispatcherTest, InvalidBindingsOfRebindableActionsAreSkipped) {
  // Turns down Ctrl+Z alone, so the undo binding exists but is passed over.
  ShortcutUtils::set_validity_query([](const KeyBinding& b) { return !b.matches(B::ctrl(Key::Z)); });
  EXPECT_EQ(press(B::ctrl(Key::Z)), List{});
  // Fixed actions never lose their bindings.
  ShortcutUtils::set_validity_query([](const KeyBinding&) { return false; });
  EXPECT_EQ(press(B::ctrl(Key::Q)), List{"quit"});
  // The destructor restores the bindings but not this query, so it is cleared here.
  ShortcutUtils::set_validity_query(nullptr);
}

}  // namespace
}  // namespace skivra
