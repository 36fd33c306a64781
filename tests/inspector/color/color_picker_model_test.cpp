/*
 * Checks the colour picker's logic without any widget: conversion between RGB and hue, saturation
 * and value, hex output, number parsing, and then the edit cycle of a model. The stateful tests
 * share a fixture that collects what the model announces, so a test can compare the live
 * announcements with the text that color() holds. A slider gesture runs press, drag, release:
 * announcements come during it, while the text and the undo history change at the release.
 * setup_color comes before the edits because it fixes the text that undo and reset return to.
 */
#include <gtest/gtest.h>

#include <vector>

#include "editor/save_data.h"
#include "../field_fixture.h"
#include "inspector/color/color_picker_model.h"

namespace skivra::testing {
namespace {

TEST(ColorPickerMathTest, HsvRoundTrips) {
  struct Case {
    Color c;
    double h, s, v;
  };
  // Hue is a fraction of a full turn, so yellow at 60 of 360 degrees is 1/6. Greys and black have
  // no hue and expect 0. For the last row the value is the largest channel, 0.5, and the
  // saturation is (0.5 - 0.25) / 0.5 = 0.5.
  const std::vector<Case> cases = {
      {{1, 0, 0, 1}, 0, 1, 1},          {{0, 1, 0, 1}, 1.0 / 3, 1, 1}, {{0, 0, 1, 1}, 2.0 / 3, 1, 1},
      {{1, 1, 0, 1}, 1.0 / 6, 1, 1},    {{1, 0, 1, 1}, 5.0 / 6, 1, 1}, {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5},
      {{0, 0, 0, 1}, 0, 0, 0},          {{0.5f, 0.25f, 0.25f, 1}, 0, 0.5, 0.5},
  };
  for (const auto& c : cases) {
    const Hsv hsv = ColorPickerModel::to_hsv(c.c);
    EXPECT_NEAR(hsv.h, c.h, 1e-6);
    EXPECT_NEAR(hsv.s, c.s, 1e-6);
    EXPECT_NEAR(hsv.v, c.v, 1e-6);
    // Converts back from the table's numbers, not from hsv, so an error in one direction cannot
    // cancel one in the other. The alpha differs from the table's 1 to show that it is taken from
    // the argument.
    const Color back = ColorPickerModel::from_hsv(c.h, c.s, c.v, 0.25f);
    EXPECT_NEAR(back.r, c.c.r, 1e-6);
    EXPECT_NEAR(back.g, c.c.g, 1e-6);
    EXPECT_NEAR(back.b, c.c.b, 1e-6);
    EXPECT_EQ(back.a, 0.25f);
  }
  // A hue of 1 is the same colour as 0.
  EXPECT_EQ(ColorPickerModel::from_hsv(1, 1, 1, 1), ColorPickerModel::from_hsv(0, 1, 1, 1));
}

TEST(ColorPickerMathTest, HexText) {
  struct Case {
    Color c;
    bool alpha;
    const char* text;
  };
  // Both colours sit just off a plain one. Rounding each channel alone would give 7f for the
  // lowest channel of the grey (0.49955 * 255 = 127.4) and 01 for the blue of the red (0.003 * 255
  // = 0.77), yet the table expects 808080 and ff0000.
  const Color near_grey = ColorPickerModel::from_hsv(0.3, 0.0009, 0.5, 1);
  const Color near_red = ColorPickerModel::from_hsv(0.9995, 1, 1, 1);
  // Alpha is written when it is asked for and below 1: 0.5 * 255 = 127.5 rounds to 80 in hex.
  // Channels outside 0 to 1 are clamped, so 1.5 gives ff and -1 gives 00.
  const std::vector<Case> cases = {
      {{1, 0, 0, 1}, false, "ff0000"},     {{1, 0, 0, 0.5f}, true, "ff000080"}, {{1, 0, 0, 0.5f}, false, "ff0000"},
      {{1, 0, 0, 1}, true, "ff0000"},      {{0, 0, 0, 1}, false, "000000"},     {{0.5f, 0.5f, 0.5f, 1}, false, "808080"},
      {near_grey, false, "808080"},         {near_red, false, "ff0000"},         {{1.5f, -1, 0.1f, 1}, false, "ff001a"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorPickerModel::hex(c.c, c.alpha), c.text) << c.text;
}

// Reading stops at the dot and skips characters that are not digits; with no digit before the dot
// the result is 0.
TEST(ColorPickerMathTest, ReadNumber) {
  EXPECT_EQ(ColorPickerModel::read_number("12.7"), 12);
  EXPECT_EQ(ColorPickerModel::read_number("a1b2"), 12);
  EXPECT_EQ(ColorPickerModel::read_number(""), 0);
  EXPECT_EQ(ColorPickerModel::read_number(".5"), 0);
}

class ColorPickerModelTest : public FieldEnv {
protected:
  void SetUp() override {
    open("");
    model.save_data = &data();
    model.on_color_changed = [this](const std::string& t) { announced.push_back(t); };
  }
  ColorPickerModel model;
  std::vector<std::string> announced;
};

TEST_F(ColorPickerModelTest, SetupAnnouncesNothingAndUsesDefault) {
  model.setup_color("url(#g)", {0, 0, 1, 1});
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(model.color(), "url(#g)");
  EXPECT_EQ(ColorPickerModel::hex(model.display_color(), false), "0000ff");
  // This model has no save data, and setup must still work.
  ColorPickerModel other;
  other.setup_color("none", {0, 1, 0, 1});
  EXPECT_EQ(other.display_color().a, 1.0f);
}

TEST_F(ColorPickerModelTest, SliderDragIsOneStep) {
  model.setup_color("#ff0000", {0, 0, 0, 1});
  // In RGB mode slider 1 is red and slider 2 green, so the full drag turns ff0000 into ffff00.
  model.press_slider(2, 0.5);
  model.drag_slider(2, 1.0);
  EXPECT_EQ(model.color(), "#ff0000");  // text changes only at the end
  EXPECT_FALSE(model.has_undo());
  EXPECT_EQ(announced.back(), "ffff00");
  model.release_slider(2);
  EXPECT_EQ(model.color(), "ffff00");
  EXPECT_TRUE(model.is_reset_enabled());
  announced.clear();
  EXPECT_TRUE(model.undo());
  EXPECT_EQ(model.color(), "#ff0000");
  // Undo announces the plain colour first and the restored text last, so a listener ends on the
  // exact start text, with its hash sign.
  EXPECT_EQ(announced, (std::vector<std::string>{"ff0000", "#ff0000"}));
  EXPECT_FALSE(model.undo());
  EXPECT_TRUE(model.redo());
  EXPECT_EQ(model.color(), "ffff00");
}

TEST_F(ColorPickerModelTest, GestureBackToStartRecordsNothing) {
  model.setup_color("#ff0000", {0, 0, 0, 1});
  model.press_slider(1, 0.2);
  // Red ends at 1.0, where it started. The release must compare with the start colour, or the text
  // would lose its hash sign and gain a useless step.
  model.drag_slider(1, 1.0);
  model.release_slider(1);
  EXPECT_FALSE(model.has_undo());
  EXPECT_EQ(model.color(), "#ff0000");
  // A press without motion that moves the colour is one step.
  model.press_wheel(1.0 / 3, 1);
  model.release_wheel();
  EXPECT_TRUE(model.has_undo());
  EXPECT_EQ(model.color(), "00ff00");
}

TEST_F(ColorPickerModelTest, ValueThroughBlackKeepsHueAndSaturation) {
  model.setup_color("#4080c0", {0, 0, 0, 1});
  model.change_slider_mode(SliderMode::HSV);
  const int h = model.field_number(1), s = model.field_number(2);
  // Black carries neither hue nor saturation, so the model has to remember both. If it read them
  // back from the colour, raising the value again would give a grey. 0.75294 is 192/255, the c0 of
  // the start colour.
  model.press_slider(0, 0.0);
  EXPECT_EQ(announced.back(), "000000");
  model.drag_slider(0, 0.75294);
  model.release_slider(0);
  EXPECT_EQ(model.field_number(1), h);
  EXPECT_EQ(model.field_number(2), s);
  EXPECT_EQ(model.color(), "4080c0");
  // The hue slider's right end stays at the top of the range.
  model.press_slider(1, 1.0);
  model.release_slider(1);
  // A hue of exactly 1 would equal 0 and throw the handle back to the left end. 0.9999 * 360 =
  // 359.96 still shows as 360.
  EXPECT_NEAR(model.channel(1), 0.9999, 1e-6);
  EXPECT_EQ(model.field_number(1), 360);
}

TEST_F(ColorPickerModelTest, SubmittedNumbers) {
  model.setup_color("#102030", {0, 0, 0, 1});
  model.submit_number(1, "16");  // the number already shown
  EXPECT_FALSE(model.has_undo());
  // Numbers above the channel's range are clamped, here to 255, which gives ff.
  model.submit_number(1, "300");
  EXPECT_EQ(model.field_number(1), 255);
  EXPECT_EQ(model.color(), "ff2030");
  model.submit_number(1, "12.7");
  EXPECT_EQ(model.field_number(1), 12);
  model.change_slider_mode(SliderMode::HSV);
  model.submit_number(2, "0");
  EXPECT_EQ(model.field_number(2), 0);
  // The field shows 0, but the saturation kept inside stays slightly above it.
  EXPECT_GT(model.channel(2), 0.0);
}

TEST_F(ColorPickerModelTest, KeywordAndReset) {
  model.is_none_keyword_available = true;
  model.setup_color("", {1, 0, 0, 1});
  model.set_to_keyword("none");
  // The displayed default colour is announced before the keyword, although the text being replaced
  // is empty.
  EXPECT_EQ(announced, (std::vector<std::string>{"ff0000", "none"}));
  EXPECT_EQ(model.color(), "none");
  EXPECT_TRUE(model.undo());
  EXPECT_EQ(model.color(), "");
  model.pick({0, 0, 1, 1});
  EXPECT_TRUE(model.is_reset_enabled());
  announced.clear();
  model.reset();
  EXPECT_EQ(announced.back(), "");  // the empty start text is announced
  EXPECT_FALSE(model.is_reset_enabled());
}

TEST_F(ColorPickerModelTest, SliderModeIsRemembered) {
  model.setup_color("#ff0000", {0, 0, 0, 1});
  EXPECT_EQ(model.slider_mode(), SliderMode::RGB);
  model.change_slider_mode(SliderMode::HSV);
  EXPECT_EQ(data().get_int(SaveData::COLOR_PICKER_SLIDER_MODE), 1);
  // A second model on the same save data starts in the stored mode, so its fields 1 and 2 are hue
  // and saturation: 0 degrees and 100 percent for red.
  ColorPickerModel next;
  next.save_data = &data();
  next.setup_color("#ff0000", {0, 0, 0, 1});
  EXPECT_EQ(next.slider_mode(), SliderMode::HSV);
  EXPECT_EQ(next.field_number(1), 0);
  EXPECT_EQ(next.field_number(2), 100);
}

}  // namespace
}  // namespace skivra::testing
