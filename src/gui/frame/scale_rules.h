#pragma once
#include "editor/save_data.h"

namespace skivra {

// A size in whole pixels (screens and windows).
struct PixelSize {
  int x = 0;
  int y = 0;
  friend bool operator==(PixelSize, PixelSize) = default;
};

// The interface-scale rules shared by the window and the settings menu: the range a screen
// allows, the automatic factor, and what a scale change does to a windowed window.
class ScaleRules {
public:
  ScaleRules() = delete;

  // The multiple of step nearest to v, halves going up.
  static double snap(double v, double step);
  static double clamp(double v, double lo, double hi);

  static double get_max_ui_scale(PixelSize usable, PixelSize default_size);
  static double get_min_ui_scale(PixelSize usable, PixelSize default_size);
  static double get_auto_ui_scale(PixelSize usable, PixelSize default_size, bool android = false);
  // The factor the choice asks for, before it is clamped.
  static double requested_factor(SaveData::ScalingApproach approach, double auto_factor, double max_factor);
  // The factor applied for the choice: the requested one clamped to the screen's range.
  static double chosen_factor(SaveData::ScalingApproach approach, PixelSize usable, PixelSize default_size,
                              bool android = false);

  // The size of a windowed window after the factor changed from old_factor to new_factor:
  // scaled, cut to whole pixels and kept within the usable size.
  static PixelSize rescaled_window_size(PixelSize size, double old_factor, double new_factor, PixelSize usable);
  // The window's minimum size at a factor.
  static PixelSize minimum_window_size(PixelSize default_size, double factor);
  // The size a window gets when nothing of its windowed size is known: three quarters of the
  // usable size, at least the minimum size, at most the usable size.
  static PixelSize restored_window_size(PixelSize usable, PixelSize minimum);
};

}  // namespace skivra
