#pragma once
#include "gui/theme/theme.h"

namespace skivra {

// Builds the application theme from the palette of ThemeUtils, family by family.
class ThemeGenerator {
public:
  ThemeGenerator() = delete;

  static Theme generate();

  // Colours the theme derives from the palette.
  static Color text_box_fill();
  static Color text_box_border();
  static Color small_separator_color();
  static Color mini_line_edit_hover_border();
  static Color item_list_font_color();

  // The families, in the order generate() adds them.
  static void add_panels(Theme& theme);
  static void add_buttons(Theme& theme);
  static void add_check_boxes(Theme& theme);
  static void add_toggle_switches(Theme& theme);
  static void add_item_lists(Theme& theme);
  static void add_line_edits(Theme& theme);
  static void add_scroll_bars(Theme& theme);
  static void add_separators(Theme& theme);
  static void add_labels(Theme& theme);
  static void add_tab_containers(Theme& theme);
  static void add_text_edits(Theme& theme);
  static void add_tooltips(Theme& theme);
};

}  // namespace skivra
