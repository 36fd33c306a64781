#pragma once
#include <cstdint>
#include <vector>

#include "base/math_types.h"

namespace skivra {

// The adaptive grid of the canvas for one view: which whole world coordinates carry a major
// line (with a label), a minor line or a label alone.
class CanvasGrid {
public:
  static constexpr int TICKS_INTERVAL = 4;
  static constexpr float TICK_DISTANCE = 4.0f;
  // Lines visited per axis at most; a view wider than this (it cannot be within the zoom
  // limits) is cut short rather than walked without end.
  static constexpr std::int64_t MAX_COORDINATES = 1 << 20;
  // Interface units: a label starts this far right of its column's line (or of the left edge)
  // and has its baseline this far below the top edge (or below its row's line).
  static constexpr double LABEL_INSET = 4.0;
  static constexpr double LABEL_BASELINE = 14.0;

  struct Label {
    std::int64_t value = 0;
    // Screen pixels from the view's top-left corner: the text's start and baseline.
    Vec2 position;
  };
  struct Lines {
    // World coordinates of the lines.
    std::vector<double> major_x, minor_x, major_y, minor_y;
    std::vector<Label> labels;
  };

  // The power of two of at least 1 that spaces the major lines (every 4 r units), for the zoom
  // per interface unit.
  static std::int64_t get_rate(double zoom);
  // The grid of the view at `position` (the snapped top-left corner) that is `view_size`
  // world units large, at `zoom` pixels per world unit. Its spacing and label offsets are
  // interface units at the scale `ui_scale`: at scale 2 and zoom 2 the lines lie where they lie
  // at scale 1 and zoom 1. Nothing for a zoom or position that is not a positive finite number.
  static Lines build(Vec2 position, Vec2 view_size, double zoom, double ui_scale = 1.0);
};

}  // namespace skivra
