/*
 * Checks how key bindings turn into Qt key combinations and into text and back, and how an action
 * map decides whether an input event presses a named action. Bindings are compared with matches(),
 * which looks at key and modifiers but not at the character. The action tests share a fixture
 * whose one action holds two bindings, and their order matters to events that carry an index.
 */
#include "base/key_binding.h"

#include <gtest/gtest.h>

#include "base/action_map.h"
#include "base/log.h"

namespace skivra {
namespace {

TEST(KeyBinding, CombinationUsesQtBits) {
  // Qt::ControlModifier | Qt::Key_Z, Qt::ShiftModifier | Qt::AltModifier | Qt::Key_F11.
  EXPECT_EQ(KeyBinding::ctrl(Key::Z).get_combination(), 0x0400005au);
  // Shift 0x02000000 and Alt 0x08000000 add up to 0x0a000000; with the F11 key code 0x0100003a
  // that gives 0x0b00003a.
  EXPECT_EQ(KeyBinding(Key::F11, true, true).get_combination(), 0x0b00003au);
  KeyBinding b(Key::Delete, true, false, true);
  EXPECT_TRUE(KeyBinding::from_combination(b.get_combination()).matches(b));
  // The character does not take part in the combination.
  KeyBinding with_char = KeyBinding::plain(Key::M);
  with_char.unicode = U'm';
  EXPECT_TRUE(with_char.matches(KeyBinding::plain(Key::M)));
  EXPECT_FALSE(with_char.matches(KeyBinding::with_shift(Key::M)));
}

TEST(KeyBinding, TextBothWays) {
  struct Case {
    KeyBinding binding;
    const char* text;
    const char* mac_text;
  };
  // In "Ctrl++" the first plus separates and the second is the key, so reading cannot simply split
  // at every plus. The last case has a key outside ASCII, written as two UTF-8 bytes.
  const Case cases[] = {
      {KeyBinding::ctrl_shift(Key::Z), "Ctrl+Shift+Z", "Cmd+Shift+Z"},
      {KeyBinding::ctrl(Key::Equal), "Ctrl+=", "Cmd+="},
      {KeyBinding::ctrl(Key::Plus), "Ctrl++", "Cmd++"},
      {KeyBinding::ctrl(Key::Minus), "Ctrl+-", "Cmd+-"},
      {KeyBinding::ctrl(Key::Digit0), "Ctrl+0", "Cmd+0"},
      {KeyBinding::plain(Key::Delete), "Delete", "Delete"},
      {KeyBinding::plain(Key::F11), "F11", "F11"},
      {KeyBinding::ctrl_alt(Key::PageUp), "Ctrl+Alt+PageUp", "Cmd+Option+PageUp"},
      {KeyBinding(Key::A, true, true, true), "Ctrl+Alt+Shift+A", "Cmd+Option+Shift+A"},
      {KeyBinding::with_shift(Key::Tab), "Shift+Tab", "Shift+Tab"},
      {KeyBinding::plain(static_cast<Key>(0xc4)), "\xc3\x84", "\xc3\x84"},  // Ä
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.binding.to_text(false), c.text);
    EXPECT_EQ(c.binding.to_text(true), c.mac_text);
    // from_text takes no platform flag: it must read Ctrl and Cmd as the same modifier, and
    // likewise Alt and Option.
    auto back = KeyBinding::from_text(c.text);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->matches(c.binding));
    auto mac_back = KeyBinding::from_text(c.mac_text);
    ASSERT_TRUE(mac_back.has_value());
    EXPECT_TRUE(mac_back->matches(c.binding));
  }
  EXPECT_EQ(KeyBinding().to_text(false), "");
}

TEST(KeyBinding, FromTextRefusesWhatNamesNoKey) {
  // Refused are modifiers without a key, unknown key or modifier names, function keys out of
  // range, two letters, a lone space and broken UTF-8: "\xff" never occurs in it and "\xc3" lacks
  // its second byte.
  for (const char* text : {"", "Ctrl+", "Shift+", "Ctrl+Banana", "F0", "F99", "Meta+A", "ab", "\xff", "\xc3", " "}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(KeyBinding::from_text(text).has_value());
  }
  // Lower-case letters name the key; modifier names ignore case.
  auto b = KeyBinding::from_text("ctrl+shift+z");
  ASSERT_TRUE(b.has_value());
  EXPECT_TRUE(b->matches(KeyBinding::ctrl_shift(Key::Z)));
  EXPECT_TRUE(KeyBinding::from_text("+")->matches(KeyBinding::plain(Key::Plus)));
}

class ActionMapTest : public ::testing::Test {
protected:
  void SetUp() override {
    map.add_action("undo");
    // Ctrl+Z gets index 0 and F5 index 1, which the tests with indexed action events rely on.
    map.action_add_event("undo", KeyBinding::ctrl(Key::Z));
    map.action_add_event("undo", KeyBinding::plain(Key::F5));
  }
  ActionMap map;
};

TEST_F(ActionMapTest, MatchesExactlyOrWithExtraModifiers) {
  auto ctrl_z = InputEvent::key_press(KeyBinding::ctrl(Key::Z));
  auto ctrl_shift_z = InputEvent::key_press(KeyBinding::ctrl_shift(Key::Z));
  EXPECT_TRUE(map.is_action_pressed(ctrl_z, "undo"));
  EXPECT_FALSE(map.is_action_pressed(ctrl_shift_z, "undo"));
  // The third argument lets key repeats count, the fourth asks for an exact match. With the latter
  // false, Ctrl+Shift+Z still presses a Ctrl+Z action, but a plain Z does not, since a required
  // modifier is missing.
  EXPECT_TRUE(map.is_action_pressed(ctrl_shift_z, "undo", false, false));
  EXPECT_FALSE(map.is_action_pressed(InputEvent::key_press(KeyBinding::plain(Key::Z)), "undo", false, false));
  EXPECT_FALSE(map.is_action_pressed(ctrl_z, "redo"));
}

TEST_F(ActionMapTest, RepeatsAndReleasesAreNoPresses) {
  auto repeat = InputEvent::key_press(KeyBinding::ctrl(Key::Z), true);
  EXPECT_FALSE(map.is_action_pressed(repeat, "undo"));
  EXPECT_TRUE(map.is_action_pressed(repeat, "undo", true));
  EXPECT_FALSE(map.is_action_pressed(InputEvent::key_release(KeyBinding::ctrl(Key::Z)), "undo"));
  // event_is_action only asks whether the event belongs to the action, so a release counts here
  // though it is no press.
  EXPECT_TRUE(map.event_is_action(InputEvent::key_release(KeyBinding::ctrl(Key::Z)), "undo"));
}

TEST_F(ActionMapTest, ActionEvents) {
  EXPECT_TRUE(map.is_action_pressed(InputEvent::action_event("undo"), "undo"));
  EXPECT_FALSE(map.is_action_pressed(InputEvent::action_event("undo", false), "undo"));
  EXPECT_FALSE(map.is_action_pressed(InputEvent::action_event("redo"), "undo"));
  // With an index, that binding stands in for the event.
  auto second = InputEvent::action_event("undo", true, 1);
  EXPECT_TRUE(map.resolve_event(second).matches(KeyBinding::plain(Key::F5)));
  EXPECT_TRUE(map.is_action_pressed(second, "undo"));
  // Only indices 0 and 1 exist; an index past the bindings presses nothing, even though the action
  // name is right.
  for (int idx : {2, 100}) EXPECT_FALSE(map.is_action_pressed(InputEvent::action_event("undo", true, idx), "undo"));
  EXPECT_FALSE(map.is_action_pressed(InputEvent::action_event("nothing", true, 0), "undo"));
}

TEST_F(ActionMapTest, EditingBindings) {
  LogCapture log;
  map.action_add_event("unknown", KeyBinding::plain(Key::A));
  EXPECT_EQ(log.count(), 1);
  EXPECT_FALSE(map.has_action("unknown"));
  EXPECT_TRUE(map.action_get_events("unknown").empty());

  // The binding is there already. After adding it again, a single erase must leave no Ctrl+Z
  // behind, so that only F5 remains.
  map.action_add_event("undo", KeyBinding::ctrl(Key::Z));
  map.action_erase_event("undo", KeyBinding::ctrl(Key::Z));
  ASSERT_EQ(map.action_get_events("undo").size(), 1u);
  EXPECT_TRUE(map.action_has_event("undo", KeyBinding::plain(Key::F5)));
  // Erasing the bindings keeps the action itself, so new ones can still be added to it.
  map.action_erase_events("undo");
  EXPECT_TRUE(map.has_action("undo"));
  EXPECT_TRUE(map.action_get_events("undo").empty());
}

}  // namespace
}  // namespace skivra
