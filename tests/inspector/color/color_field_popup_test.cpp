/*
 * Checks the popup in which a colour field offers keywords, gradients of the document and palette
 * colours as swatches. The tests open a small document, let the field create its popup, then read
 * the swatches in order or click one. What is offered depends on the attribute and on whether an
 * ancestor sets a color. A choice reaches the element when the popup closes, as at most one
 * history step.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "editor/palette.h"
#include "../field_fixture.h"
#include "gui/widgets/better_line_edit.h"
#include "inspector/color/color_field.h"
#include "inspector/color/color_field_popup.h"
#include "inspector/color/color_swatch.h"

namespace skivra::testing {
namespace {

class ColorFieldPopupTest : public FieldEnv {
protected:
  // Opens the document and replaces the palettes with a single one, so the expected swatch lists
  // are fixed. A failed cast is reported here, but null is still returned to the caller.
  ColorField* color_field(const std::string& content, const std::string& attribute, const XID& xid) {
    open(content);
    auto palette = std::make_shared<Palette>("Mine");
    palette->setup({"#ff0000", "#0000ff", "#000000"}, {"Red", "Blue", "Black"});
    data().set_palettes({palette});
    auto* field = dynamic_cast<ColorField*>(make(attribute, xid));
    EXPECT_NE(field, nullptr);
    return field;
  }
  // Keeps the popup's own order, because the tests also check which entries come first.
  static std::vector<std::string> colors(ColorFieldPopup& popup) {
    std::vector<std::string> out;
    for (ColorSwatch* s : popup.swatches()) out.push_back(s->color);
    return out;
  }
  static ColorSwatch* swatch(ColorFieldPopup& popup, const std::string& color) {
    for (ColorSwatch* s : popup.swatches())
      if (s->color == color) return s;
    return nullptr;
  }
  // By index path, {0, 0} is the rect and {0, 1} the stop inside the group that sets a color; {2}
  // is a rect with neither a fill nor such an ancestor.
  static constexpr const char* DOC =
      R"svg(<g color="red"><rect fill="red"/><stop stop-color="red"/></g><linearGradient id="g"/><rect/>)svg";
};

TEST_F(ColorFieldPopupTest, FillOffersKeywordsGradientsAndPalettes) {
  ColorField* field = color_field(DOC, "fill", {0, 0});
  std::unique_ptr<ColorFieldPopup> popup(field->create_color_popup());
  EXPECT_EQ(popup->current_value, "red");
  EXPECT_EQ(popup->current_color_availability, ColorFieldPopup::CurrentColorAvailability::INTERESTING);
  // The popup has not been shown in this test, so the list is filled by hand before it is read.
  popup->update_palettes();
  EXPECT_EQ(colors(*popup),
            (std::vector<std::string>{"none", "currentColor", "url(#g)", "#ff0000", "#0000ff", "#000000"}));
  // The set colour's entry is disabled though written differently.
  EXPECT_FALSE(swatch(*popup, "#ff0000")->isEnabled());
  EXPECT_TRUE(swatch(*popup, "#0000ff")->isEnabled());
  // Search by name.
  popup->search_field()->setText("bk");
  // The search covers keywords and gradients too, so those entries vanish as well. "Blue" has no k
  // and drops out.
  EXPECT_EQ(colors(*popup), (std::vector<std::string>{"#000000"}));
  EXPECT_EQ(popup->search_field()->placeholderText(), "Search color");
}

TEST_F(ColorFieldPopupTest, StopColorOffersNeitherGradientsNorNone) {
  ColorField* field = color_field(DOC, "stop-color", {0, 1});
  std::unique_ptr<ColorFieldPopup> popup(field->create_color_popup());
  popup->update_palettes();
  EXPECT_EQ(colors(*popup), (std::vector<std::string>{"currentColor", "#ff0000", "#0000ff", "#000000"}));
  // Without an ancestor's color, "currentColor" is not listed.
  field = color_field(DOC, "fill", {2});
  popup.reset(field->create_color_popup());
  EXPECT_EQ(popup->current_color_availability, ColorFieldPopup::CurrentColorAvailability::UNINTERESTING);
  EXPECT_EQ(popup->current_value, "");
  popup->update_palettes();
  EXPECT_EQ(colors(*popup).front(), "none");
  // Second place would belong to "currentColor" if it were listed, so finding the gradient there
  // shows that it is not.
  EXPECT_EQ(colors(*popup)[1], "url(#g)");
}

TEST_F(ColorFieldPopupTest, ClosingCommitsOnceAndOnlyAChange) {
  ColorField* field = color_field(DOC, "fill", {0, 0});
  const size_t before = steps();
  {
    auto* popup = field->create_color_popup();
    QSignalSpy spy(popup, &ColorFieldPopup::color_picked);
    popup->show();
    popup->hide();
    delete popup;
    // Closing without a pick still emits the signal once. Counting after the delete also shows
    // that destruction adds no second one.
    EXPECT_EQ(spy.count(), 1);
  }
  step();
  EXPECT_EQ(value("fill"), "red");
  // The picked value equals the present one, so the attribute stays as written and no history step
  // is made.
  EXPECT_EQ(steps(), before);

  auto* popup = field->create_color_popup();
  QSignalSpy spy(popup, &ColorFieldPopup::color_picked);
  popup->show();
  // The click alone closes the popup; hiding and deleting it must not commit again.
  swatch(*popup, "#0000ff")->click();
  EXPECT_FALSE(popup->isVisible());
  delete popup;
  EXPECT_EQ(spy.count(), 1);
  step();
  // The swatch holds "#0000ff" but the attribute receives the equivalent name "blue".
  EXPECT_EQ(value("fill"), "blue");
  EXPECT_EQ(steps(), before + 1);
}

TEST_F(ColorFieldPopupTest, SwatchTooltipAndFill) {
  ColorSwatch swatch;
  swatch.color = "#00ff00";
  swatch.color_name = "Green <1>";
  // The name goes into rich text, so its angle brackets must be escaped. The line break follows
  // only when there is a name, as the last check shows.
  EXPECT_TRUE(swatch.make_tooltip().contains("Green &lt;1&gt;<br>"));
  EXPECT_EQ(swatch.fill_color(), (Color{0, 1, 0, 1}));
  swatch.color = "none";
  // "none" has no colour at all, which is kept apart from a transparent one by an empty optional.
  EXPECT_FALSE(swatch.fill_color().has_value());
  swatch.color = "currentColor";
  swatch.current_color = Color{1, 0, 0, 1};
  EXPECT_EQ(swatch.fill_color(), (Color{1, 0, 0, 1}));
  swatch.color_name.clear();
  EXPECT_FALSE(swatch.make_tooltip().contains("<br>"));
}

}  // namespace
}  // namespace skivra::testing

namespace skivra::testing {
namespace {

TEST_F(ColorFieldPopupTest, FindActionFocusesSearch) {
  ColorField* field = color_field(DOC, "fill", {0, 0});
  std::unique_ptr<ColorFieldPopup> popup(field->create_color_popup());
  popup->show();
  // A widget has focus only inside the active window, so without this hasFocus could not become
  // true.
  QApplication::setActiveWindow(popup.get());
  // Focus starts on a swatch, so the key press has to be handled on its way up from a child. The
  // last swatch is black and not the current red, whose entry is disabled and could not take
  // focus.
  popup->swatches().back()->setFocus();
  QTest::keyClick(popup->swatches().back(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(popup->search_field()->hasFocus());
  popup->hide();
}

}  // namespace
}  // namespace skivra::testing
