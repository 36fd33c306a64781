#pragma once
#include <functional>
#include <string>
#include <vector>

#include "model/color.h"

namespace skivra {

// Colour space of the colour picker's sliders, remembered in the settings.
enum class SliderMode { RGB = 0, HSV = 1 };
constexpr int SLIDER_MODE_COUNT = 2;

// Arrangement of the floating shortcut panel, remembered in the settings.
enum class ShortcutPanelLayout { HORIZONTAL_STRIP = 0, HORIZONTAL_TWO_ROWS = 1, VERTICAL_STRIP = 2 };
constexpr int SHORTCUT_PANEL_LAYOUT_COUNT = 3;

// Calls the editor core makes into the interface layers (renderer, window, theme, file flows).
// src/app fills them in; an empty slot is skipped.
struct EditorHooks {
  // The renderer's default clear colour behind the whole window.
  std::function<void(const Color&)> set_default_clear_color;
  // Recompute the window title.
  std::function<void()> update_window_title;
  // Generate and apply the theme, once at start-up.
  std::function<void()> generate_theme;
  // File flows: import paths as documents, as files dropped on the window.
  std::function<void(const std::vector<std::string>&)> apply_svgs_from_paths;
  // File flows: read the active tab's bound file again and apply it with a commit.
  std::function<void()> reset_svg;
  // Tell the user something in an alert over whatever is open.
  std::function<void(const std::string& message)> show_alert;
};

}  // namespace skivra
