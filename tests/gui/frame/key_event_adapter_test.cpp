/*
 * Checks the translation between Qt key events and the program's own bindings and input events, in
 * both directions. Keys with no counterpart must give an empty result and not a wrong binding, and
 * a binding turned into a Qt event must read back as the same binding.
 */
#include "gui/frame/key_event_adapter.h"

#include <gtest/gtest.h>

namespace skivra {
namespace {

TEST(KeyEventAdapter, QtKeysBecomeBindingsWithTheirModifiers) {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;
    KeyBinding expected;
    char32_t unicode;
  };
  const Case cases[] = {
      {Qt::Key_Z, Qt::ControlModifier, "", KeyBinding::ctrl(Key::Z), 0},
      {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "", KeyBinding::ctrl_shift(Key::Z), 0},
      {Qt::Key_M, Qt::ShiftModifier, "M", KeyBinding::with_shift(Key::M), U'M'},
      {Qt::Key_M, Qt::NoModifier, "m", KeyBinding::plain(Key::M), U'm'},
      // Shift+Tab arrives as Backtab and is handed over as Tab with Shift.
      {Qt::Key_Backtab, Qt::ShiftModifier | Qt::ControlModifier, "", KeyBinding::ctrl_shift(Key::Tab), 0},
      {Qt::Key_Escape, Qt::NoModifier, "\x1b", KeyBinding::plain(Key::Escape), 0},
      {Qt::Key_PageUp, Qt::ControlModifier | Qt::AltModifier, "", KeyBinding::ctrl_alt(Key::PageUp), 0},
      // The keypad flag names no binding.
      {Qt::Key_5, Qt::KeypadModifier, "5", KeyBinding::plain(Key::Digit5), U'5'},
  };
  for (const Case& c : cases) {
    // The typed text is passed along with the key because the binding's unicode comes from it.
    // Shift+M carries "M" and yields U'M', while Escape carries a control character and yields 0.
    QKeyEvent event(QEvent::KeyPress, c.key, c.mods, QString::fromUtf8(c.text));
    auto binding = KeyEventAdapter::to_key_binding(event);
    ASSERT_TRUE(binding) << c.key;
    EXPECT_TRUE(binding->matches(c.expected)) << binding->to_text() << " for " << c.expected.to_text();
    EXPECT_EQ(binding->unicode, c.unicode) << c.key;
  }
}

TEST(KeyEventAdapter, MetaAndUnknownKeysNameNoBinding) {
  QKeyEvent meta(QEvent::KeyPress, Qt::Key_Z, Qt::MetaModifier);
  // Z alone has a binding, so it is the Meta modifier that empties the result here.
  EXPECT_FALSE(KeyEventAdapter::to_input_event(meta));
  QKeyEvent unknown(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
  EXPECT_FALSE(KeyEventAdapter::to_input_event(unknown));
}

TEST(KeyEventAdapter, PressesRepeatsAndReleases) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier, QString(), true);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_N, Qt::ControlModifier);
  auto p = KeyEventAdapter::to_input_event(press);
  auto r = KeyEventAdapter::to_input_event(repeat);
  auto u = KeyEventAdapter::to_input_event(release);
  ASSERT_TRUE(p && r && u);
  EXPECT_TRUE(p->pressed && !p->echo);
  // A repeat still counts as pressed; echo is what sets it apart from the first press.
  EXPECT_TRUE(r->pressed && r->echo);
  EXPECT_FALSE(u->pressed);
}

TEST(KeyEventAdapter, BindingsBecomeQtEventsThatReadBackTheSame) {
  for (KeyBinding b : {KeyBinding::ctrl_shift(Key::Z), KeyBinding::ctrl_alt(Key::W), KeyBinding::plain(Key::F11)}) {
    auto event = KeyEventAdapter::to_qt_event(b, true);
    EXPECT_EQ(event->type(), QEvent::KeyPress);
    // An injected shortcut types nothing.
    EXPECT_TRUE(event->text().isEmpty());
    // The round trip goes through matches(), which compares the keys without needing typed text.
    auto back = KeyEventAdapter::to_key_binding(*event);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->matches(b)) << b.to_text();
  }
  KeyBinding letter = KeyBinding::with_shift(Key::L);
  // Setting unicode gives the event its text "L"; the shortcuts above leave it unset and have
  // none.
  letter.unicode = U'L';
  auto release = KeyEventAdapter::to_qt_event(letter, false);
  EXPECT_EQ(release->type(), QEvent::KeyRelease);
  EXPECT_EQ(release->text(), "L");
}

}  // namespace
}  // namespace skivra
