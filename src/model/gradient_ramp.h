#pragma once
#include <vector>

#include "base/math_types.h"
#include "model/color.h"

namespace skivra {

// The colours of a gradient: points in order, offsets in [0, 1] never decreasing. Two points at
// one offset make a hard edge.
struct ColorRamp {
  struct Point {
    double offset = 0;
    Color color;
    friend bool operator==(const Point&, const Point&) = default;
  };
  std::vector<Point> points;
  friend bool operator==(const ColorRamp&, const ColorRamp&) = default;
};

// What a gradient preview shows: the ramp laid from `from` to `to`, in coordinates relative to
// the texture (0 to 1 across it on each axis). The points may not be finite (user-space units
// inside an svg without a size); whoever draws the texture decides what that shows.
struct GradientTexture {
  enum class Fill { LINEAR, RADIAL };
  enum class Repeat { NONE, REPEAT, MIRROR };

  ColorRamp ramp;
  Fill fill = Fill::LINEAR;
  DVec2 from;
  DVec2 to{1, 0};
  Repeat repeat = Repeat::NONE;
};

}  // namespace skivra
