#pragma once
#include <filesystem>
#include <string_view>

#include "model/color.h"

class QFont;

namespace skivra {

class Theme;
enum class ThemeFont;

// A colour from six (opaque) or eight hexadecimal digits, alpha last.
consteval Color hex_color(std::string_view hex) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  auto channel = [&](std::size_t i) -> int {
    const int hi = digit(hex[i]);
    const int lo = digit(hex[i + 1]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
  };
  const int r = channel(0), g = channel(2), b = channel(4);
  const int a = hex.size() == 8 ? channel(6) : 255;
  if ((hex.size() != 6 && hex.size() != 8) || r < 0 || g < 0 || b < 0 || a < 0) {
    // Not a constant expression: a bad literal fails to compile.
    throw "bad hexadecimal colour";
  }
  return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// The fixed look of the interface: the colour palette, the three fonts and the generation of
// the application theme. Never instantiated.
class ThemeUtils {
public:
  ThemeUtils() = delete;

  // Focus, panels, caret, selection and disabled boxes.
  static constexpr Color focus_color = hex_color("66ccffcc");
  static constexpr Color common_panel_inner_color = hex_color("191926");
  static constexpr Color common_panel_border_color = hex_color("414159");
  static constexpr Color common_caret_color = hex_color("ddeeffdd");
  static constexpr Color common_selection_color = hex_color("668cff66");
  static constexpr Color common_disabled_selection_color = hex_color("aaaaaa66");
  static constexpr Color common_inner_color_disabled = hex_color("0e0e12");
  static constexpr Color common_border_color_disabled = hex_color("1e1f24");

  // Text.
  static constexpr Color common_text_color = hex_color("ffffffdd");
  static constexpr Color common_highlighted_text_color = hex_color("ffffff");
  static constexpr Color common_dim_text_color = hex_color("ffffffbb");
  static constexpr Color common_dimmer_text_color = hex_color("ffffff77");
  static constexpr Color common_subtle_text_color = hex_color("ffffff55");
  static constexpr Color common_editable_text_color = hex_color("ddeeff");

  // Push buttons.
  static constexpr Color common_button_inner_color_normal = hex_color("1c1e38");
  static constexpr Color common_button_border_color_normal = hex_color("313859");
  static constexpr Color common_button_inner_color_hover = hex_color("232840");
  static constexpr Color common_button_border_color_hover = hex_color("43567a");
  static constexpr Color common_button_inner_color_pressed = hex_color("3d5499");
  static constexpr Color common_button_border_color_pressed = hex_color("608fbf");

  // Buttons joined to a neighbour.
  static constexpr Color connected_button_inner_color_normal = hex_color("10101a");
  static constexpr Color connected_button_border_color_normal = hex_color("272733");
  static constexpr Color connected_button_inner_color_hover = hex_color("181826");
  static constexpr Color connected_button_border_color_hover = hex_color("3a3a4d");
  static constexpr Color connected_button_inner_color_pressed = hex_color("313559");
  static constexpr Color connected_button_border_color_pressed = hex_color("54678c");

  // Icons and text-only toggles.
  static constexpr Color icon_normal_color = hex_color("bfbfbf");
  static constexpr Color context_icon_normal_color = hex_color("d9d9d9");
  static constexpr Color icon_hover_color = hex_color("ffffff");
  static constexpr Color icon_pressed_color = hex_color("bfdfff");
  static constexpr Color icon_toggled_off_color = hex_color("808080");
  static constexpr Color icon_toggled_on_color = hex_color("ddeeffdd");

  // Translucent and flat buttons.
  static constexpr Color translucent_button_color_normal = hex_color("ddeeff11");
  static constexpr Color translucent_button_color_hover = hex_color("ddeeff22");
  static constexpr Color translucent_button_color_pressed = hex_color("ddeeff44");
  static constexpr Color translucent_button_color_disabled = hex_color("05060755");
  static constexpr Color flat_button_color_hover = hex_color("ddeeff11");
  static constexpr Color flat_button_color_pressed = hex_color("ddeeff33");
  static constexpr Color flat_button_color_hovered_pressed = hex_color("ddeeff41");
  static constexpr Color flat_button_color_disabled = hex_color("05060744");

  // Panels.
  static constexpr Color dark_panel_color = hex_color("11111a");
  static constexpr Color light_panel_color = hex_color("ddeeff0c");
  static constexpr Color overlay_panel_inner_color = hex_color("060614");
  static constexpr Color overlay_panel_border_color = hex_color("344166");

  // Scroll bars.
  static constexpr Color scrollbar_normal_color = hex_color("344166");
  static constexpr Color scrollbar_hover_color = hex_color("465580");
  static constexpr Color scrollbar_pressed_color = hex_color("608fbf");
  static constexpr Color scrollbar_background_color = hex_color("0f0f1a99");

  // Text fields.
  static constexpr Color line_edit_focus_color = hex_color("3d6b99");
  static constexpr Color line_edit_background_color = hex_color("10101a");
  static constexpr Color line_edit_normal_border_color = hex_color("272733");
  static constexpr Color line_edit_hover_border_overlay_color = hex_color("ddeeff1b");
  static constexpr Color mini_line_edit_normal_border_color = hex_color("4d4e66");

  // Tabs.
  static constexpr Color tab_container_panel_inner_color = hex_color("171726");
  static constexpr Color tab_container_panel_border_color = hex_color("2a2e4d");
  static constexpr Color tabbar_background_color = hex_color("13131f80");
  static constexpr Color hovered_tab_color = hex_color("1f2138");
  static constexpr Color normal_tab_color = hex_color("17192e");
  static constexpr Color selected_tab_color = hex_color("293052");
  static constexpr Color selected_tab_border_color = hex_color("608fbf");

  // The three fonts, loaded once by load_fonts(); the system's default face until then.
  static const QFont& regular_font();
  static const QFont& bold_font();
  static const QFont& mono_font();

  // Loads the three bundled font files from fonts_dir (the assets' fonts folder by default).
  // A file that does not load keeps that font on the system's face and is logged. True when
  // all three loaded.
  static bool load_fonts();
  static bool load_fonts(const std::filesystem::path& fonts_dir);
  // Whether load_fonts() has run (whatever its result).
  static bool fonts_loaded();

  // One of the three fonts at a size in interface units, at the current interface scale.
  static QFont font(ThemeFont face, int size);

  // A new theme holding every item of the application's look; changes nothing else.
  static Theme generate_theme();
  // The one entry point of the look, called once at start-up with the QApplication made:
  // loads the fonts (when not loaded yet), merges the generated theme into the program-wide
  // default theme, and puts the theme's style (ProxyStyle over Fusion), palette and fonts on
  // the application. Without a QApplication only the theme data is set up.
  static void generate_and_apply_theme();
  // Puts the default and tooltip fonts at the current interface scale on the application
  // (again after a change of the scale).
  static void apply_application_fonts();
  // Sets the interface scale and brings every existing widget to it: the application's
  // fonts, then each widget polished again (its theme font, margins and sizes).
  static void apply_ui_scale(double scale);
};

}  // namespace skivra
