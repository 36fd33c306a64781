/*
 * Tests the theme from its lookup rules up to the finished product. A small hand-built theme shows
 * how a type inherits items through its chain of variations, how defaults fill gaps and how one
 * theme merges into another. The palette tests then pin down hex parsing and derived colours.
 * After that, the generated theme is compared with tables of expected boxes, colours, fonts, sizes
 * and icons, looked up by type and slot just as a widget type would name them. The last test
 * merges the generated theme into the program-wide default, twice.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "gui/theme/theme.h"
#include "gui/theme/theme_generator.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"

namespace skivra {
namespace {

using S = ThemeSlots;
using Ty = ThemeTypes;
using T = ThemeUtils;

// Colour channels are floats from 0 to 1, and derived ones carry rounding errors, so exact
// equality would be too strict. The limit of 1e-6 is far below one 8-bit step (1/255, about
// 0.004), so neighbouring hex values still count as different.
bool same_color(const Color& a, const Color& b) {
  return std::abs(a.r - b.r) < 1e-6f && std::abs(a.g - b.g) < 1e-6f && std::abs(a.b - b.b) < 1e-6f &&
         std::abs(a.a - b.a) < 1e-6f;
}

// ---- Resolution through variations -------------------------------------------------------

class ThemeResolution : public ::testing::Test {
protected:
  // Builds the chain Leaf -> Middle -> Base anew for each test, so a test may change the theme
  // freely. The default size of 13 differs from Base's 12 on purpose of the checks: a result of 12
  // proves inheritance and 13 proves the fallback.
  void SetUp() override {
    theme.default_font = ThemeFont::REGULAR;
    theme.default_font_size = 13;
    StyleBox normal = StyleBox::flat(hex_color("112233"));
    theme.set_stylebox("Base", "normal", normal);
    theme.set_stylebox("Base", "hover", StyleBox::flat(hex_color("445566")));
    theme.set_color("Base", "font_color", hex_color("ffffff"));
    theme.set_constant("Base", "h_separation", 5);
    theme.set_font_size("Base", "font_size", 12);
    theme.set_icon("Base", "checked", "GuiBoxChecked");
    theme.set_type_variation("Middle", "Base");
    // An empty box is still an item. It ends the lookup for "hover" at Middle, so Leaf must not
    // see Base's hover box behind it.
    theme.set_stylebox("Middle", "hover", StyleBox::empty());
    theme.set_type_variation("Leaf", "Middle");
    theme.set_color("Leaf", "font_color", hex_color("000000"));
  }
  Theme theme;
};

TEST_F(ThemeResolution, VariationTakesWhatItDoesNotSetFromItsBaseChain) {
  // Leaf -> Middle -> Base: each item comes from the nearest type that sets it.
  EXPECT_EQ(theme.get_stylebox("Leaf", "normal"), theme.get_stylebox("Base", "normal"));
  EXPECT_EQ(theme.get_stylebox("Leaf", "hover"), theme.get_stylebox("Middle", "hover"));
  EXPECT_EQ(theme.get_stylebox("Leaf", "hover")->kind, StyleBox::Kind::EMPTY);
  EXPECT_TRUE(same_color(*theme.get_color("Leaf", "font_color"), hex_color("000000")));
  EXPECT_TRUE(same_color(*theme.get_color("Middle", "font_color"), hex_color("ffffff")));
  EXPECT_EQ(theme.get_constant("Leaf", "h_separation"), 5);
  EXPECT_EQ(theme.get_font_size("Leaf", "font_size"), 12);
  EXPECT_EQ(theme.get_icon("Leaf", "checked"), "GuiBoxChecked");
  // has_own_stylebox() looks at the named type alone and ignores the chain, so it is false for
  // Leaf although get_stylebox() finds a box.
  EXPECT_FALSE(theme.has_own_stylebox("Leaf", "normal"));
  EXPECT_TRUE(theme.has_own_stylebox("Middle", "hover"));
  EXPECT_EQ(theme.get_type_variation_base("Leaf"), "Middle");
  // A type without a link gives an empty string, which marks the end of a chain.
  EXPECT_EQ(theme.get_type_variation_base("Base"), "");
}

TEST_F(ThemeResolution, MissingItemsGiveNothingOrTheDefaults) {
  // What a failed lookup returns depends on the item: a null reference for boxes, an empty
  // optional for colours, constants and icons. Fonts and font sizes have no such result, since the
  // theme's defaults take over, so callers need a check for the first group only.
  EXPECT_EQ(theme.get_stylebox("Leaf", "pressed"), nullptr);
  EXPECT_EQ(theme.get_stylebox("Unknown", "normal"), nullptr);
  EXPECT_FALSE(theme.get_color("Leaf", "icon_normal_color").has_value());
  EXPECT_FALSE(theme.get_constant("Unknown", "h_separation").has_value());
  EXPECT_FALSE(theme.get_icon("Base", "unchecked").has_value());
  EXPECT_EQ(theme.get_font("Leaf", "font"), ThemeFont::REGULAR);
  EXPECT_EQ(theme.get_font_size("Unknown", "font_size"), 13);
  // Defaults are read at each lookup. Changing them after the items were set takes effect at once
  // for types that set nothing themselves.
  theme.default_font_size = 20;
  theme.default_font = ThemeFont::MONO;
  EXPECT_EQ(theme.get_font_size("Unknown", "font_size"), 20);
  EXPECT_EQ(theme.get_font("Unknown", "font"), ThemeFont::MONO);
  Theme bare;
  // With neither an item nor a default size, the constant is the last resort.
  EXPECT_EQ(bare.get_font_size("Any", "font_size"), Theme::FALLBACK_FONT_SIZE);
  // The lookup just before must not have registered the type it asked for.
  EXPECT_FALSE(bare.has_type("Any"));
}

TEST_F(ThemeResolution, VariationLoopEndsWithoutAnItem) {
  // Each type names the other as its base, and neither has items. The lookup has to notice this
  // and give up; simply following the links would never return.
  theme.set_type_variation("LoopA", "LoopB");
  theme.set_type_variation("LoopB", "LoopA");
  EXPECT_EQ(theme.get_stylebox("LoopA", "normal"), nullptr);
  EXPECT_FALSE(theme.get_color("LoopB", "font_color").has_value());
}

TEST_F(ThemeResolution, MergeReplacesSetItemsAndKeepsTheRest) {
  // Holds one colour, one link and a default size, and leaves its default font unset. The merge
  // must carry over those three and treat the unset font as "keep", not as a value to copy.
  Theme other;
  other.set_color("Base", "font_color", hex_color("ff0000"));
  other.set_type_variation("Leaf", "Base");
  other.default_font_size = 15;
  theme.merge_with(other);
  EXPECT_TRUE(same_color(*theme.get_color("Base", "font_color"), hex_color("ff0000")));
  EXPECT_EQ(theme.get_constant("Base", "h_separation"), 5);
  // The link was replaced: Leaf no longer sees Middle's hover box.
  EXPECT_EQ(theme.get_type_variation_base("Leaf"), "Base");
  // Before the merge this was Middle's empty box; with the new link the lookup goes from Leaf
  // straight to Base.
  EXPECT_EQ(theme.get_stylebox("Leaf", "hover"), theme.get_stylebox("Base", "hover"));
  EXPECT_EQ(theme.default_font_size, 15);
  EXPECT_EQ(theme.default_font, ThemeFont::REGULAR);
}

// ---- Palette -------------------------------------------------------------------------------

TEST(ThemePalette, HexValuesPutAlphaLast) {
  // The digits are read as red, green, blue, alpha: cc is 204, and 204 / 255 = 0.8. Reading alpha
  // first would give a red of 0.8 instead of an alpha of 0.8.
  EXPECT_TRUE(same_color(hex_color("66ccffcc"), Color{0x66 / 255.0f, 0xcc / 255.0f, 1.0f, 0.8f}));
  EXPECT_FLOAT_EQ(T::common_text_color.a, 221 / 255.0f);
  EXPECT_FLOAT_EQ(T::common_caret_color.a, 221 / 255.0f);
  EXPECT_FLOAT_EQ(T::common_highlighted_text_color.a, 1.0f);
  EXPECT_FLOAT_EQ(T::scrollbar_background_color.b, 0x1a / 255.0f);
  EXPECT_FLOAT_EQ(T::scrollbar_background_color.a, 0x99 / 255.0f);
}

TEST(ThemePalette, DerivedColours) {
  const Color fill = ThemeGenerator::text_box_fill();
  // 4.8 is not a whole 8-bit value, so these checks fail if the derived colour is ever rounded to
  // bytes on the way. The hover border's alpha of 40.5 below guards the same thing.
  EXPECT_NEAR(fill.r * 255, 4.8, 1e-3);
  EXPECT_NEAR(fill.g * 255, 4.8, 1e-3);
  EXPECT_NEAR(fill.b * 255, 16.0, 1e-3);
  EXPECT_FLOAT_EQ(fill.a, 1.0f);
  EXPECT_TRUE(same_color(ThemeGenerator::text_box_border(), hex_color("34416699")));
  EXPECT_FLOAT_EQ(ThemeGenerator::small_separator_color().a, 0.5f);
  EXPECT_NEAR(ThemeGenerator::mini_line_edit_hover_border().a * 255, 40.5, 1e-3);
  EXPECT_TRUE(same_color(ThemeGenerator::item_list_font_color(), Color{0.9f, 0.9f, 0.9f, 1.0f}));
}

// ---- The generated theme -------------------------------------------------------------------

class GeneratedTheme : public ::testing::Test {
protected:
  // Generates the theme once for the whole suite instead of once per test. All tests of the suite
  // share it, so they must only read it; a change made in one would show up in those that run
  // later.
  static void SetUpTestSuite() { theme = new Theme(ThemeUtils::generate_theme()); }
  static void TearDownTestSuite() {
    delete theme;
    // Clears the pointer so nothing can refer to the deleted theme; a repeated run of the suite
    // builds a new one.
    theme = nullptr;
  }
  static Theme* theme;
};
// The static member needs this definition outside the class, and stays null until the suite
// starts.
Theme* GeneratedTheme::theme = nullptr;

TEST_F(GeneratedTheme, TheVariationsAndTheirBases) {
  // Each row gives a variation and its direct base. The base decides where unset items come from,
  // so a wrong link here would also change fonts, colours and boxes in the tables further down.
  const std::pair<const char*, std::string_view> variations[] = {
      {"SpaciousPanel", Ty::PANEL},
      {"DarkPanel", Ty::PANEL},
      {"LightPanel", Ty::PANEL},
      {"OverlayPanel", Ty::PANEL},
      {"TextBox", Ty::PANEL},
      {"SideTabBar", Ty::PANEL},
      {"SideBarContent", Ty::PANEL},
      {"IconButton", Ty::BUTTON},
      {"LeftConnectedButton", Ty::BUTTON},
      {"LeftConnectedButtonTransparent", Ty::BUTTON},
      {"RightConnectedButton", Ty::BUTTON},
      {"RightConnectedButtonTransparent", Ty::BUTTON},
      {"TranslucentButton", Ty::BUTTON},
      {"FlatButton", Ty::BUTTON},
      {"ContextButton", Ty::BUTTON},
      {"TextButton", Ty::BUTTON},
      {"SideTab", Ty::BUTTON},
      {"Swatch", Ty::BUTTON},
      {"LeftConnectedLineEdit", Ty::LINE_EDIT},
      {"RightConnectedLineEdit", Ty::LINE_EDIT},
      {"MiniLineEdit", Ty::LINE_EDIT},
      {"GoodColorPickerLineEdit", Ty::LINE_EDIT},
      {"SmallHSeparator", Ty::H_SEPARATOR},
  };
  // Guards the table itself: a row added or dropped by accident changes the count. Adjust the
  // number together with the rows.
  EXPECT_EQ(std::size(variations), 23u);
  for (const auto& [variation, base] : variations) {
    EXPECT_EQ(theme->get_type_variation_base(variation), base) << variation;
  }
  // Label counts as a known type even though the theme gives it no font colour, as the colour
  // table below shows.
  EXPECT_TRUE(theme->has_type(Ty::LABEL));
  EXPECT_EQ(theme->default_font, ThemeFont::REGULAR);
  EXPECT_EQ(theme->default_font_size, 13);
}

// One expected box, found by type and slot. For an empty box only the margins are compared, so its
// other columns are just placeholders. For a flat box the fill and border columns treat nullopt
// differently: no fill demands that the centre is not drawn, while no border merely skips the
// colour check.
struct BoxCase {
  const char* type;
  std::string_view slot;
  StyleBox::Kind kind;
  std::optional<Color> fill;    // nullopt: the centre is not drawn
  std::optional<Color> border;  // checked when set
  // The order has to match the numeric values of Side, because the test turns the array index into
  // a Side to ask for the margin.
  std::array<int, 4> widths;    // L T R B
  std::array<int, 4> radii;     // TL TR BR BL
  // These are the values get_margin() returns after any fallback, not the ones that were set. A
  // box with borders of 1, 2, 2, 2 and no margins of its own is thus listed with 1, 2, 2, 2 again.
  std::array<int, 4> margins;   // effective, L T R B
};

// Joins type and slot with a slash, which identifies the table row in a failure message.
std::string describe(const BoxCase& c) {
  return std::string(c.type) + "/" + std::string(c.slot);
}

constexpr auto FLAT = StyleBox::Kind::FLAT;
constexpr auto EMPTY = StyleBox::Kind::EMPTY;

TEST_F(GeneratedTheme, BoxesResolveAsTheTablesSay) {
  // Several rows share this pair, among them variations that have no disabled box and so show the
  // one of the push button.
  const Color disabled_fill = T::common_inner_color_disabled;
  const Color disabled_border = T::common_border_color_disabled;
  // Rows go through the same lookup as the running theme, so a variation's row may describe its
  // base's box. The connected types mirror each other: LeftConnectedButton has the thin border and
  // the square corners on its left, with widths 1, 2, 2, 2 and radii 0, 5, 5, 0.
  // RightConnectedButton has them on its right, with 2, 2, 1, 2 and 5, 0, 0, 5. When changing one
  // of the pair, check the other.
  const BoxCase cases[] = {
      // Unset margins of a flat box are its border widths.
      {"Panel", S::PANEL, FLAT, T::common_panel_inner_color, T::common_panel_border_color, {2, 2, 2, 2}, {4, 4, 4, 4}, {2, 2, 2, 2}},
      {"SpaciousPanel", S::PANEL, FLAT, T::common_panel_inner_color, T::common_panel_border_color, {2, 2, 2, 2}, {4, 4, 4, 4}, {10, 4, 10, 8}},
      {"DarkPanel", S::PANEL, FLAT, T::dark_panel_color, std::nullopt, {0, 0, 0, 0}, {3, 3, 3, 3}, {4, 2, 4, 2}},
      {"OverlayPanel", S::PANEL, FLAT, T::overlay_panel_inner_color, T::overlay_panel_border_color, {2, 2, 2, 2}, {2, 2, 2, 2}, {8, 6, 10, 10}},
      {"TextBox", S::PANEL, FLAT, ThemeGenerator::text_box_fill(), ThemeGenerator::text_box_border(), {2, 2, 2, 2}, {2, 2, 2, 2}, {6, 2, 6, 4}},
      {"SideTabBar", S::PANEL, FLAT, T::tabbar_background_color, std::nullopt, {0, 0, 0, 0}, {5, 0, 0, 5}, {0, 0, 0, 0}},
      {"SideBarContent", S::PANEL, FLAT, T::tab_container_panel_inner_color, T::tab_container_panel_border_color, {2, 2, 2, 2}, {0, 5, 5, 0}, {14, 2, 2, 2}},
      {"TooltipPanel", S::PANEL, FLAT, T::common_panel_inner_color, T::common_panel_border_color, {2, 2, 2, 2}, {2, 2, 2, 2}, {6, 1, 6, 3}},
      {"Button", S::NORMAL, FLAT, T::common_button_inner_color_normal, T::common_button_border_color_normal, {2, 2, 2, 2}, {5, 5, 5, 5}, {6, 3, 6, 3}},
      {"IconButton", S::PRESSED, FLAT, T::common_button_inner_color_pressed, T::common_button_border_color_pressed, {2, 2, 2, 2}, {5, 5, 5, 5}, {4, 4, 4, 4}},
      {"IconButton", S::DISABLED, FLAT, disabled_fill, disabled_border, {2, 2, 2, 2}, {5, 5, 5, 5}, {4, 4, 4, 4}},
      // Variations without a focus box show the push button's outline.
      {"Button", S::FOCUS, FLAT, std::nullopt, T::focus_color, {2, 2, 2, 2}, {5, 5, 5, 5}, {2, 2, 2, 2}},
      {"FlatButton", S::FOCUS, FLAT, std::nullopt, T::focus_color, {2, 2, 2, 2}, {5, 5, 5, 5}, {2, 2, 2, 2}},
      {"TranslucentButton", S::FOCUS, FLAT, std::nullopt, T::focus_color, {2, 2, 2, 2}, {5, 5, 5, 5}, {2, 2, 2, 2}},
      {"Swatch", S::FOCUS, FLAT, std::nullopt, T::focus_color, {2, 2, 2, 2}, {5, 5, 5, 5}, {2, 2, 2, 2}},
      {"LeftConnectedButton", S::NORMAL, FLAT, T::connected_button_inner_color_normal, T::connected_button_border_color_normal, {1, 2, 2, 2}, {0, 5, 5, 0}, {4, 4, 5, 4}},
      {"LeftConnectedButton", S::DISABLED, FLAT, T::connected_button_inner_color_normal, T::connected_button_border_color_normal, {1, 2, 2, 2}, {0, 5, 5, 0}, {4, 4, 5, 4}},
      {"RightConnectedButton", S::HOVER, FLAT, T::connected_button_inner_color_hover, T::connected_button_border_color_hover, {2, 2, 1, 2}, {5, 0, 0, 5}, {5, 4, 4, 4}},
      {"LeftConnectedButtonTransparent", S::PRESSED, FLAT, std::nullopt, T::connected_button_border_color_pressed, {1, 2, 2, 2}, {0, 5, 5, 0}, {1, 2, 2, 2}},
      // Neither transparent variation has a disabled box: the push button's is shown.
      {"LeftConnectedButtonTransparent", S::DISABLED, FLAT, disabled_fill, disabled_border, {2, 2, 2, 2}, {5, 5, 5, 5}, {6, 3, 6, 3}},
      {"RightConnectedButtonTransparent", S::DISABLED, FLAT, disabled_fill, disabled_border, {2, 2, 2, 2}, {5, 5, 5, 5}, {6, 3, 6, 3}},
      {"TranslucentButton", S::DISABLED, FLAT, T::translucent_button_color_disabled, std::nullopt, {0, 0, 0, 0}, {5, 5, 5, 5}, {4, 4, 4, 4}},
      {"FlatButton", S::NORMAL, EMPTY, std::nullopt, std::nullopt, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 2, 2}},
      {"FlatButton", S::HOVER, FLAT, T::flat_button_color_hover, std::nullopt, {0, 0, 0, 0}, {3, 3, 3, 3}, {2, 2, 2, 2}},
      {"ContextButton", S::NORMAL, EMPTY, std::nullopt, std::nullopt, {0, 0, 0, 0}, {0, 0, 0, 0}, {3, 2, 4, 2}},
      {"ContextButton", S::PRESSED, FLAT, T::flat_button_color_pressed, std::nullopt, {0, 0, 0, 0}, {3, 3, 3, 3}, {3, 2, 4, 2}},
      {"TextButton", S::NORMAL, EMPTY, std::nullopt, std::nullopt, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 2, 0}},
      {"TextButton", S::HOVER, EMPTY, std::nullopt, std::nullopt, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 2, 0}},
      {"TextButton", S::PRESSED, EMPTY, std::nullopt, std::nullopt, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 2, 0}},
      {"TextButton", S::DISABLED, EMPTY, std::nullopt, std::nullopt, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 0, 2, 0}},
      {"SideTab", S::HOVER, FLAT, T::hovered_tab_color, std::nullopt, {0, 0, 0, 0}, {4, 0, 0, 4}, {6, 3, 6, 3}},
      {"SideTab", S::PRESSED, FLAT, T::selected_tab_color, T::selected_tab_border_color, {2, 0, 0, 0}, {0, 0, 0, 0}, {10, 3, 6, 3}},
      {"Swatch", S::NORMAL, FLAT, T::common_button_border_color_normal, std::nullopt, {0, 0, 0, 0}, {3, 3, 3, 3}, {0, 0, 0, 0}},
      {"Swatch", S::DISABLED, FLAT, T::common_button_border_color_pressed, std::nullopt, {0, 0, 0, 0}, {3, 3, 3, 3}, {0, 0, 0, 0}},
      {"CheckBox", S::NORMAL, EMPTY, std::nullopt, std::nullopt, {0, 0, 0, 0}, {0, 0, 0, 0}, {3, 2, 3, 2}},
      {"CheckBox", S::HOVER_PRESSED, FLAT, T::flat_button_color_hover, std::nullopt, {0, 0, 0, 0}, {4, 4, 4, 4}, {3, 2, 3, 2}},
      {"CheckBox", S::DISABLED, FLAT, T::flat_button_color_disabled, std::nullopt, {0, 0, 0, 0}, {4, 4, 4, 4}, {3, 2, 3, 2}},
      {"ItemList", S::PANEL, EMPTY, std::nullopt, std::nullopt, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}},
      {"ItemList", S::HOVERED_SELECTED_FOCUS, FLAT, T::flat_button_color_hovered_pressed, std::nullopt, {0, 0, 0, 0}, {3, 3, 3, 3}, {2, 2, 2, 2}},
      {"LineEdit", S::NORMAL, FLAT, T::line_edit_background_color, T::line_edit_normal_border_color, {2, 2, 2, 2}, {5, 5, 5, 5}, {5, 2, 5, 2}},
      {"LineEdit", S::HOVER, FLAT, std::nullopt, T::line_edit_hover_border_overlay_color, {2, 2, 2, 2}, {5, 5, 5, 5}, {5, 2, 5, 2}},
      {"RightConnectedLineEdit", S::FOCUS, FLAT, std::nullopt, T::line_edit_focus_color, {2, 2, 1, 2}, {5, 0, 0, 5}, {5, 0, 5, 0}},
      {"MiniLineEdit", S::NORMAL, FLAT, T::line_edit_background_color, T::mini_line_edit_normal_border_color, {0, 0, 0, 2}, {3, 3, 0, 0}, {3, 0, 3, 0}},
      {"MiniLineEdit", S::HOVER, FLAT, std::nullopt, ThemeGenerator::mini_line_edit_hover_border(), {0, 0, 0, 2}, {3, 3, 0, 0}, {3, 0, 3, 0}},
      // A read-only MiniLineEdit shows the one-line field's read-only box.
      {"MiniLineEdit", S::READ_ONLY, FLAT, disabled_fill, disabled_border, {2, 2, 2, 2}, {5, 5, 5, 5}, {5, 2, 5, 2}},
      {"GoodColorPickerLineEdit", S::NORMAL, FLAT, T::line_edit_background_color, std::nullopt, {0, 0, 0, 0}, {2, 2, 2, 2}, {0, 0, 0, 0}},
      {"GoodColorPickerLineEdit", S::HOVER, EMPTY, std::nullopt, std::nullopt, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"GoodColorPickerLineEdit", S::FOCUS, EMPTY, std::nullopt, std::nullopt, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"TextEdit", S::NORMAL, FLAT, T::line_edit_background_color, T::line_edit_normal_border_color, {2, 2, 2, 2}, {5, 5, 5, 5}, {5, 2, 2, 2}},
      {"TextEdit", S::HOVER, FLAT, std::nullopt, T::line_edit_hover_border_overlay_color, {2, 2, 2, 2}, {5, 5, 5, 5}, {2, 2, 2, 2}},
      {"HScrollBar", S::GRABBER_PRESSED, FLAT, T::scrollbar_pressed_color, std::nullopt, {0, 0, 0, 0}, {3, 3, 3, 3}, {2, 0, 2, 0}},
      {"VScrollBar", S::SCROLL, FLAT, T::scrollbar_background_color, std::nullopt, {0, 0, 0, 0}, {3, 3, 3, 3}, {4, 0, 4, 0}},
      {"TabContainer", S::PANEL, FLAT, T::tab_container_panel_inner_color, T::tab_container_panel_border_color, {2, 0, 2, 2}, {0, 0, 5, 5}, {8, 0, 2, 2}},
      // The selected tab has square top corners and a top edge; the others are rounded.
      {"TabContainer", S::TAB_SELECTED, FLAT, T::selected_tab_color, T::selected_tab_border_color, {0, 2, 0, 0}, {0, 0, 0, 0}, {12, 3, 12, 3}},
      {"TabContainer", S::TAB_UNSELECTED, FLAT, T::normal_tab_color, std::nullopt, {0, 0, 0, 0}, {4, 4, 0, 0}, {12, 3, 12, 3}},
      {"TabContainer", S::TAB_HOVERED, FLAT, T::hovered_tab_color, std::nullopt, {0, 0, 0, 0}, {4, 4, 0, 0}, {12, 3, 12, 3}},
      {"TabContainer", S::TAB_FOCUS, EMPTY, std::nullopt, std::nullopt, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"TabContainer", S::TABBAR_BACKGROUND, FLAT, T::tabbar_background_color, std::nullopt, {0, 0, 0, 0}, {5, 5, 0, 0}, {0, 0, 0, 0}},
  };
  for (const BoxCase& c : cases) {
    // Adds the row's name to each failure inside this pass of the loop; the indexes in the
    // messages below would not tell which box was meant.
    SCOPED_TRACE(describe(c));
    const Theme::BoxRef box = theme->get_stylebox(c.type, c.slot);
    // The checks below dereference the box, so a missing one ends the test here, and later rows
    // are not run.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, c.kind);
    // An empty box has no fill, border or corners worth comparing, but its margins still take up
    // space around the content.
    if (c.kind == EMPTY) {
      for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(box->get_margin(static_cast<Side>(side)), c.margins[side]) << "side " << side;
      }
      continue;
    }
    // Checked both ways: a row without a fill fails if the centre is drawn, and a row with one
    // fails if it is not.
    EXPECT_EQ(box->draw_center, c.fill.has_value());
    if (c.fill) {
      EXPECT_TRUE(same_color(box->bg_color, *c.fill));
    }
    if (c.border) {
      EXPECT_TRUE(same_color(box->border_color, *c.border));
    }
    // One index serves all three arrays, though it means a side for widths and margins and a
    // corner for radii: index 0 is the left side but the top left corner.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(box->border_width[i], c.widths[i]) << "width " << i;
      EXPECT_EQ(box->corner_radius[i], c.radii[i]) << "radius " << i;
      EXPECT_EQ(box->get_margin(static_cast<Side>(i)), c.margins[i]) << "margin " << i;
    }
  }
}

TEST_F(GeneratedTheme, SharedSlotsHoldOneBox) {
  // Compares references, not contents: both slots must hold the same box. Two boxes with equal
  // values would fail here, as the last check of this test relies on.
  EXPECT_EQ(theme->get_stylebox("LeftConnectedButton", S::DISABLED),
            theme->get_stylebox("LeftConnectedButton", S::NORMAL));
  EXPECT_EQ(theme->get_stylebox("RightConnectedButton", S::DISABLED),
            theme->get_stylebox("RightConnectedButton", S::NORMAL));
  EXPECT_EQ(theme->get_stylebox("Swatch", S::DISABLED), theme->get_stylebox("Swatch", S::PRESSED));
  EXPECT_EQ(theme->get_stylebox("CheckBox", S::NORMAL), theme->get_stylebox("CheckBox", S::PRESSED));
  EXPECT_EQ(theme->get_stylebox("ItemList", S::SELECTED), theme->get_stylebox("ItemList", S::SELECTED_FOCUS));
  // Sharing also crosses types: the embedded window's border is the panel's own box, and the
  // dialog's panel is the one of SpaciousPanel.
  EXPECT_EQ(theme->get_stylebox("EmbeddedWindow", S::EMBEDDED_BORDER), theme->get_stylebox("Panel", S::PANEL));
  EXPECT_EQ(theme->get_stylebox("AcceptDialog", S::PANEL), theme->get_stylebox("SpaciousPanel", S::PANEL));
  // Equal values, separate items: the two tab boxes are not one.
  EXPECT_NE(theme->get_stylebox("SideTab", S::NORMAL), theme->get_stylebox("SideTab", S::HOVER));
}

// One expected colour. Unlike the border in BoxCase, nullopt is a real expectation here: the
// lookup has to come back empty.
struct ColorCase {
  const char* type;
  std::string_view slot;
  std::optional<Color> expected;  // nullopt: the theme sets none
};

TEST_F(GeneratedTheme, ColoursResolveThroughTheBaseType) {
  // An unset colour and an invisible one are different results. The guide colour of ItemList is
  // 00000000, which is set and fully transparent, while the normal icon colour of Button is not
  // set at all. IconButton inherits that gap, whereas ContextButton fills it for the normal state
  // but leaves the hover-pressed one open.
  const ColorCase cases[] = {
      {"Button", S::FONT_COLOR, T::common_text_color},
      {"Button", S::FONT_HOVER_PRESSED_COLOR, T::common_highlighted_text_color},
      {"Button", S::ICON_NORMAL_COLOR, std::nullopt},
      {"FlatButton", S::FONT_FOCUS_COLOR, T::common_highlighted_text_color},
      {"FlatButton", S::ICON_HOVER_PRESSED_COLOR, T::icon_pressed_color},
      {"LeftConnectedButtonTransparent", S::ICON_NORMAL_COLOR, T::icon_normal_color},
      {"ContextButton", S::ICON_NORMAL_COLOR, T::context_icon_normal_color},
      {"ContextButton", S::ICON_PRESSED_COLOR, T::icon_hover_color},
      {"ContextButton", S::ICON_HOVER_PRESSED_COLOR, std::nullopt},
      // TextButton: hovering keeps the colour at rest; disabled comes from the push button.
      {"TextButton", S::FONT_HOVER_COLOR, T::icon_toggled_off_color},
      {"TextButton", S::FONT_PRESSED_COLOR, T::icon_toggled_on_color},
      {"TextButton", S::FONT_DISABLED_COLOR, T::common_subtle_text_color},
      {"SideTab", S::FONT_COLOR, T::common_dim_text_color},
      {"IconButton", S::ICON_NORMAL_COLOR, std::nullopt},
      {"CheckBox", S::FONT_PRESSED_COLOR, T::common_highlighted_text_color},
      {"ToggleSwitch", S::FONT_DISABLED_COLOR, T::common_subtle_text_color},
      {"ItemList", S::FONT_SELECTED_COLOR, hex_color("ffffff")},
      {"ItemList", S::GUIDE_COLOR, hex_color("00000000")},
      {"LineEdit", S::SELECTION_COLOR_READ_ONLY, T::common_disabled_selection_color},
      {"RightConnectedLineEdit", S::CARET_COLOR, T::common_caret_color},
      {"GoodColorPickerLineEdit", S::FONT_PLACEHOLDER_COLOR, T::common_subtle_text_color},
      {"MiniLineEdit", S::FONT_COLOR, T::common_editable_text_color},
      {"TextEdit", S::CARET_COLOR, hex_color("00000000")},
      {"RichTextLabel", S::SELECTION_COLOR, T::common_selection_color},
      {"Label", S::FONT_COLOR, std::nullopt},
      {"TabContainer", S::FONT_HOVERED_COLOR, T::common_text_color},
      {"TooltipLabel", S::FONT_COLOR, T::common_text_color},
  };
  for (const ColorCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "/" + std::string(c.slot));
    const std::optional<Color> color = theme->get_color(c.type, c.slot);
    // Settles first whether both sides have a value, so the comparison below can dereference the
    // two after testing just one.
    ASSERT_EQ(color.has_value(), c.expected.has_value());
    if (color) {
      EXPECT_TRUE(same_color(*color, *c.expected));
    }
  }
}

TEST_F(GeneratedTheme, FontsSizesConstantsAndIcons) {
  // A matching row does not show where a value comes from: Button, Label and SpaciousPanel all
  // expect the regular font at 13, which is also the theme's default. The rows with the mono font
  // or another size are those that prove an item was set on the type or its base.
  const std::tuple<const char*, ThemeFont, int> fonts[] = {
      {"Button", ThemeFont::REGULAR, 13},
      {"Label", ThemeFont::REGULAR, 13},
      {"SpaciousPanel", ThemeFont::REGULAR, 13},
      {"LineEdit", ThemeFont::MONO, 12},
      {"LeftConnectedLineEdit", ThemeFont::MONO, 12},
      {"RightConnectedLineEdit", ThemeFont::MONO, 12},
      {"MiniLineEdit", ThemeFont::MONO, 10},
      {"GoodColorPickerLineEdit", ThemeFont::MONO, 11},
      {"TextEdit", ThemeFont::MONO, 12},
      {"TabContainer", ThemeFont::REGULAR, 14},
      {"TooltipLabel", ThemeFont::REGULAR, 14},
  };
  for (const auto& [type, font, size] : fonts) {
    EXPECT_EQ(theme->get_font(type, S::FONT), font) << type;
    EXPECT_EQ(theme->get_font_size(type, S::FONT_SIZE), size) << type;
  }
  EXPECT_EQ(theme->get_font("RichTextLabel", S::BOLD_FONT), ThemeFont::BOLD);
  // An empty optional never equals a number, so these checks also prove that the constant is set.
  // That matters most for the side margin of TabContainer, where the expected value is 0.
  EXPECT_EQ(theme->get_constant("Button", S::H_SEPARATION), 5);
  EXPECT_EQ(theme->get_constant("Swatch", S::H_SEPARATION), 5);
  EXPECT_EQ(theme->get_constant("CheckBox", S::H_SEPARATION), 5);
  EXPECT_EQ(theme->get_constant("ItemList", S::H_SEPARATION), 4);
  EXPECT_EQ(theme->get_constant("TabContainer", S::SIDE_MARGIN), 0);
  EXPECT_EQ(theme->get_icon("CheckBox", S::CHECKED_DISABLED), "GuiBoxCheckedDisabled");
  EXPECT_EQ(theme->get_icon("CheckBox", S::UNCHECKED), "GuiBoxUnchecked");
  EXPECT_EQ(theme->get_icon("ToggleSwitch", S::CHECKED), "GuiToggleChecked");
  // ToggleSwitch has no icon of its own for the disabled state and nothing stands in for it, so
  // whoever draws the switch must expect an empty result.
  EXPECT_FALSE(theme->get_icon("ToggleSwitch", S::CHECKED_DISABLED).has_value());
}

TEST_F(GeneratedTheme, SeparatorsAreLines) {
  const Theme::BoxRef line = theme->get_stylebox("HSeparator", S::SEPARATOR);
  const Theme::BoxRef small = theme->get_stylebox("SmallHSeparator", S::SEPARATOR);
  // Both references are dereferenced below, so the test stops here if either separator is missing.
  ASSERT_TRUE(line && small);
  EXPECT_EQ(line->kind, StyleBox::Kind::LINE);
  // A line box has its own thickness and colour members, apart from the border width and border
  // colour that flat boxes use.
  EXPECT_EQ(line->thickness, 2);
  EXPECT_TRUE(same_color(line->line_color, T::common_panel_border_color));
  EXPECT_EQ(small->kind, StyleBox::Kind::LINE);
  EXPECT_EQ(small->thickness, 2);
  // Negative growth shortens the line, here by 3 units at each end, so the small separator stops
  // short of the edges of its area.
  EXPECT_EQ(small->grow_begin, -3);
  EXPECT_EQ(small->grow_end, -3);
  EXPECT_TRUE(same_color(small->line_color, ThemeGenerator::small_separator_color()));
}

TEST(ThemeApply, MergesIntoTheProgramDefaultOnce) {
  // Merges into a theme that belongs to the whole program, so the result outlives this test and is
  // seen by any later one that reads the default.
  ThemeUtils::generate_and_apply_theme();
  // Held by reference, so the lookups after the second call read the updated theme and not a copy
  // from before it.
  const Theme& theme = Theme::program_default();
  EXPECT_EQ(theme.default_font, ThemeFont::REGULAR);
  EXPECT_EQ(theme.default_font_size, 13);
  // FlatButton has no focus box of its own. Finding one here shows that the links between types
  // were merged along with the items.
  const Theme::BoxRef first = theme.get_stylebox("FlatButton", S::FOCUS);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(same_color(first->border_color, T::focus_color));
  // A second call gives equal items.
  ThemeUtils::generate_and_apply_theme();
  const Theme::BoxRef second = theme.get_stylebox("FlatButton", S::FOCUS);
  ASSERT_NE(second, nullptr);
  // Compares contents instead of references, so the second merge is free to put a newly made box
  // in place of the first.
  EXPECT_EQ(*first, *second);
}

}  // namespace
}  // namespace skivra
