/*
 * Checks how a colour edit treats submitted text: bare hex gets its hash back, refused text leaves
 * the old value in place and on display, and value_changed fires only when the stored value
 * differs.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "inspector/color/color_edit.h"

namespace skivra {
namespace {

TEST(ColorEditTest, StoresValidDifferentValuesAndAnnounces) {
  struct Case {
    bool alpha;
    const char* typed;
    const char* stored;  // expected value afterwards
    int announced;
  };
  // Eight hex digits pass only with alpha enabled; "ff0000" is valid but equals the start value,
  // so nothing is announced.
  const Case cases[] = {
      {false, "ff0000", "#ff0000", 0}, {false, "00ff00", "#00ff00", 1}, {false, "ff000080", "#ff0000", 0},
      {true, "ff000080", "#ff000080", 1}, {false, "nonsense", "#ff0000", 0}, {false, "none", "#ff0000", 0},
      {false, "url(#a)", "#ff0000", 0},  {false, "blue", "blue", 1},
  };
  for (const auto& c : cases) {
    ColorEdit edit;
    edit.set_enable_alpha(c.alpha);
    edit.set_value("#ff0000");
    // Created after set_value, so the start value is not counted.
    QSignalSpy spy(&edit, &ColorEdit::value_changed);
    Q_EMIT edit.text_submitted(c.typed);
    EXPECT_EQ(edit.value(), c.stored) << c.typed;
    EXPECT_EQ(spy.count(), c.announced) << c.typed;
    // Hex is shown without its hash, a name such as "blue" unchanged.
    const std::string shown = c.stored[0] == '#' ? std::string(c.stored + 1) : std::string(c.stored);
    EXPECT_EQ(edit.text().toStdString(), shown) << c.typed;
    EXPECT_EQ(edit.font_color().a, 0.0f);
  }
}

TEST(ColorEditTest, AlphaWidensField) {
  ColorEdit plain;
  ColorEdit alpha;
  alpha.set_enable_alpha(true);
  EXPECT_GT(alpha.minimumSizeHint().width(), plain.minimumSizeHint().width());
}

}  // namespace
}  // namespace skivra
