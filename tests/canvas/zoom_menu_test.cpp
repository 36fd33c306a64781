/*
 * Drives a ZoomMenu through its public calls and checks the level it holds, the signals it sends
 * and the text it shows. A Recorder on both signals logs the announced levels, offsets and resets,
 * so a test can tell a real change from a call that ended on the level already held. The last test
 * also depends on the process-wide ActionMap, which is cleared and given the default bindings
 * before key events are sent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/action_map.h"
#include "canvas/zoom_menu.h"
#include "editor/shortcut_utils.h"

namespace skivra {
namespace {

// The handlers capture this, so a Recorder has to stay where it was built and the menu must not
// emit after it is gone.
struct Recorder {
  explicit Recorder(ZoomMenu& m) {
    m.zoom_changed.connect([this](float z, Vec2 o) {
      levels.push_back(z);
      offsets.push_back(o);
    });
    m.zoom_reset_pressed.connect([this] { ++resets; });
  }
  std::vector<float> levels;
  std::vector<Vec2> offsets;
  int resets = 0;
};

TEST(ZoomMenu, ClampsAndAnnouncesOnlyChanges) {
  ZoomMenu m;
  Recorder rec(m);
  EXPECT_EQ(m.get_zoom(), 0.0f);
  m.set_zoom(1000.0f);
  // 600 clamps to 512, the level already held, so this call is not announced.
  m.set_zoom(600.0f);
  EXPECT_EQ(rec.levels, (std::vector<float>{512.0f}));
  m.set_zoom(0.0f);
  m.set_zoom(-5.0f);
  // After 0 was raised to 0.125, -5 lands on that same level and NaN leaves it alone, so neither
  // is announced.
  m.set_zoom(std::numeric_limits<float>::quiet_NaN());
  m.set_zoom(std::numeric_limits<float>::infinity(), {0.25f, 0.75f});
  EXPECT_EQ(rec.levels, (std::vector<float>{512.0f, 0.125f, 512.0f}));
  EXPECT_EQ(rec.offsets.back(), (Vec2{0.25f, 0.75f}));
  EXPECT_EQ(m.get_zoom(), 512.0f);
}

TEST(ZoomMenu, StepsAndFactors) {
  ZoomMenu m;
  m.set_zoom(1.0f);
  m.zoom_in();
  EXPECT_FLOAT_EQ(m.get_zoom(), std::sqrt(2.0f));
  m.zoom_out();
  EXPECT_FLOAT_EQ(m.get_zoom(), 1.0f);
  // An argument replaces the default factor: in gives 1 * (1 + 0.5) = 1.5, out gives 1.5 / (1 + 2)
  // = 0.5.
  m.zoom_in(0.5f);
  EXPECT_FLOAT_EQ(m.get_zoom(), 1.5f);
  m.zoom_out(2.0f);
  EXPECT_FLOAT_EQ(m.get_zoom(), 0.5f);
  // An unset level zooms to the lowest level, never to 0.
  ZoomMenu unset;
  unset.zoom_in();
  EXPECT_EQ(unset.get_zoom(), ZoomMenu::MIN_ZOOM);
}

TEST(ZoomMenu, TwentyFourStepsFromTheLowestReachTheHighest) {
  ZoomMenu m;
  m.set_zoom(ZoomMenu::MIN_ZOOM);
  EXPECT_TRUE(m.is_zoom_out_disabled());
  EXPECT_FALSE(m.is_zoom_in_disabled());
  // Two steps double the level, so 24 steps multiply it by 4096, and 0.125 * 4096 = 512.
  for (int i = 0; i < 24; ++i) m.zoom_in();
  EXPECT_NEAR(m.get_zoom(), 512.0f, 0.01f);
  EXPECT_TRUE(m.is_zoom_in_disabled());
  EXPECT_FALSE(m.is_zoom_out_disabled());
  EXPECT_EQ(ZoomMenu::get_zoom_text(m.get_zoom()), "512x");
}

TEST(ZoomMenu, ZoomText) {
  const struct {
    float level;
    const char* text;
  } cases[] = {{0.125f, "12.5%"}, {0.1767767f, "17.7%"}, {1.0f, "100%"},  {1.4142135f, "141.4%"},
               {11.313708f, "1131%"}, {90.50967f, "9051%"}, {128.0f, "128x"}, {181.01934f, "181x"},
               {512.0f, "512x"}};
  for (const auto& c : cases) EXPECT_EQ(ZoomMenu::get_zoom_text(c.level), c.text) << c.level;
}

TEST(ZoomMenu, ShortcutsAndInjectedActions) {
  ActionMap::main().clear();
  ShortcutUtils::install_default_bindings();
  ZoomMenu m;
  Recorder rec(m);
  m.set_zoom(1.0f);
  EXPECT_TRUE(m.handle_input(InputEvent::key_press(KeyBinding::ctrl(Key::Equal))));
  EXPECT_FLOAT_EQ(m.get_zoom(), std::sqrt(2.0f));
  EXPECT_TRUE(m.handle_input(InputEvent::action_event("zoom_out")));
  EXPECT_FLOAT_EQ(m.get_zoom(), 1.0f);
  EXPECT_TRUE(m.handle_input(InputEvent::key_press(KeyBinding::ctrl(Key::Digit0))));
  EXPECT_EQ(rec.resets, 1);
  // Repeats, releases and other keys are not taken.
  EXPECT_FALSE(m.handle_input(InputEvent::key_press(KeyBinding::ctrl(Key::Equal), true)));
  EXPECT_FALSE(m.handle_input(InputEvent::key_release(KeyBinding::ctrl(Key::Equal))));
  EXPECT_FALSE(m.handle_input(InputEvent::key_press(KeyBinding::plain(Key::Equal))));
  EXPECT_FLOAT_EQ(m.get_zoom(), 1.0f);
}

}  // namespace
}  // namespace skivra
