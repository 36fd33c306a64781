/*
 * Checks the field that edits a colour attribute: which text it accepts, what it writes to the
 * element, and how it shows inherited values, warnings and gradients. Tests emit text_submitted in
 * place of typing, then compare the attribute, the displayed text and the number of history steps.
 * Changes made directly on elements must also reach the field, including those on an ancestor or
 * on a gradient's stop.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "../field_fixture.h"
#include "gui/theme/style_box_painter.h"
#include "inspector/color/color_field.h"

namespace skivra::testing {
namespace {

class ColorFieldTest : public FieldEnv {
protected:
  ColorField* color_field(const std::string& content, const std::string& attribute, const XID& xid = {0}) {
    open(content);
    auto* field = dynamic_cast<ColorField*>(make(attribute, xid));
    EXPECT_NE(field, nullptr);
    return field;
  }
  QColor warning() { return StyleBoxPainter::to_qcolor(data().get_validity_color(false, true)); }
  // The alpha test comes first because a font colour with alpha 0 does not count as a warning,
  // whatever its other components are.
  bool warned(ColorField* f) { return f->font_color().a > 0 && StyleBoxPainter::to_qcolor(f->font_color()) == warning(); }
};

TEST_F(ColorFieldTest, BareHexGetsHashAndIsShownWithout) {
  ColorField* field = color_field(R"svg(<rect fill="blue"/>)svg", "fill");
  const size_t before = steps();
  Q_EMIT field->text_submitted("f00");
  step();
  // The value may be stored in another notation, so the test does not fix the exact string. It
  // must differ from both the old value and the raw input, and the display must match whatever was
  // stored.
  const std::string stored = value("fill");
  EXPECT_FALSE(stored.empty());
  EXPECT_NE(stored, "blue");
  EXPECT_NE(stored, "f00");
  EXPECT_EQ(field->text().toStdString(), stored[0] == '#' ? stored.substr(1) : stored);
  EXPECT_EQ(steps(), before + 1);
}

TEST_F(ColorFieldTest, RefusesFormsTheAttributeDoesNotAccept) {
  struct Case {
    const char* attribute;
    const char* typed;
    bool accepted;
  };
  const Case cases[] = {
      {"stop-color", "none", false},      {"color", "currentColor", false}, {"stop-color", "url(#g)", false},
      {"stop-color", "currentColor", true}, {"fill", "none", true},          {"fill", "url(#g)", true},
      {"fill", "#ff00007f", false},       {"fill", "nonsense", false},
  };
  // Each case opens a new document whose attribute starts as blue, so an accepted text always
  // means a change and exactly one history step.
  for (const auto& c : cases) {
    ColorField* field = color_field(std::string("<stop ") + c.attribute + "=\"#00f\"/>", c.attribute);
    const std::string before = value(c.attribute);
    const size_t steps_before = steps();
    Q_EMIT field->text_submitted(c.typed);
    step();
    if (c.accepted) {
      EXPECT_NE(value(c.attribute), before) << c.attribute << " " << c.typed;
      EXPECT_EQ(steps(), steps_before + 1);
    } else {
      EXPECT_EQ(value(c.attribute), before) << c.attribute << " " << c.typed;
      // Refused text is replaced on display by the old value, without its hash if it has one.
      EXPECT_EQ(field->text().toStdString(), before[0] == '#' ? before.substr(1) : before);
      EXPECT_EQ(steps(), steps_before);
    }
    // is_valid has to agree with what submitting the same text did.
    EXPECT_EQ(field->is_valid(c.typed), c.accepted);
    // The field is released before stop() is called, so the next case starts without one from this
    // document.
    widget.reset();
    stop();
  }
}

TEST_F(ColorFieldTest, EmptyRemovesAndShowsInheritedDefault) {
  ColorField* field = color_field(R"svg(<g fill="#123456"><rect fill="red"/></g>)svg", "fill", {0, 0});
  EXPECT_FALSE(warned(field));
  Q_EMIT field->text_submitted("");
  // Empty text removes the attribute and does not store an empty string; no step() is needed
  // before this can be seen.
  EXPECT_FALSE(el->has_attribute("fill"));
  EXPECT_EQ(field->text(), "");
  // With no value of its own, the field shows the group's fill as placeholder, again without the
  // hash. The change to the group below must replace it at once.
  EXPECT_EQ(field->placeholder_text(), "123456");
  element({0})->set_attribute("fill", "#654321");
  EXPECT_EQ(field->placeholder_text(), "654321");
}

TEST_F(ColorFieldTest, WarningOnlyForTheSameText) {
  ColorField* field = color_field(R"svg(<g fill="#123456"><rect fill="#123456"/><rect fill="#123457"/></g>)svg", "fill", {0, 0});
  // The first rect repeats the fill it would inherit anyway, which draws the warning; the second
  // differs in the last digit and does not.
  EXPECT_TRUE(warned(field));
  field = dynamic_cast<ColorField*>(make("fill", {0, 1}));
  EXPECT_FALSE(warned(field));
  // Outside changes show at once.
  el->set_attribute("fill", "#123456");
  EXPECT_EQ(field->text(), "123456");
  EXPECT_TRUE(warned(field));
}

TEST_F(ColorFieldTest, GradientReferenceGivesTexture) {
  ColorField* field = color_field(
      R"svg(<linearGradient id="g"><stop offset="0" stop-color="red"/><stop offset="1" stop-color="blue"/></linearGradient><rect fill="url(#g)"/><rect fill="url(#nothing)"/>)svg",
      "fill", {1});
  ASSERT_TRUE(field->gradient_texture().has_value());
  EXPECT_EQ(field->gradient_texture()->ramp.points.size(), 2u);
  // A new stop reaches the swatch.
  element({0, 1})->set_attribute("stop-color", "green");
  // The name "green" stands for a green component of 128, not 255. The new colour must appear
  // without building the field again.
  EXPECT_EQ(field->gradient_texture()->ramp.points.back().color, (Color{0, 128 / 255.0f, 0, 1}));
  field = dynamic_cast<ColorField*>(make("fill", {2}));
  // A reference to an id that no gradient has gives no texture.
  EXPECT_FALSE(field->gradient_texture().has_value());
  // Drawing both kinds of swatch works.
  QImage image(field->size(), QImage::Format_ARGB32);
  QPainter painter(&image);
  field->render(&painter);
}

TEST_F(ColorFieldTest, SidePressWithoutOpenerOpensNothing) {
  ColorField* field = color_field(R"svg(<rect fill="red"/>)svg", "fill");
  int opened = 0;
  // With no opener set, a press must simply do nothing; only the second press below is counted.
  Q_EMIT field->pressed();
  ColorField::set_popup_opener([&opened](ColorField&) { ++opened; });
  Q_EMIT field->pressed();
  // The opener is set on the class and holds a reference to the local counter, so it must be
  // cleared before this test returns.
  ColorField::set_popup_opener({});
  EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace skivra::testing
