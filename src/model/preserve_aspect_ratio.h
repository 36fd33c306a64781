#pragma once
#include <string_view>

#include "base/math_types.h"

namespace skivra {

// How a viewBox is fitted into a viewport: the value of preserveAspectRatio.
struct PreserveAspectRatio {
  // Where the viewBox sits along each axis when it does not fill it: 0 min, 0.5 mid, 1 max.
  double align_x = 0.5;
  double align_y = 0.5;
  // "none": each axis is scaled on its own and the viewBox fills the viewport.
  bool none = false;
  // "slice": the viewBox covers the viewport (the larger scale) instead of fitting inside it.
  bool slice = false;

  // Reads "[defer] <align> [meet|slice]"; a text that does not read is the default,
  // xMidYMid meet.
  static PreserveAspectRatio parse(std::string_view text);

  // The mapping of the viewBox (vx, vy, vw, vh) onto a viewport width x height at the origin.
  PreciseTransform viewbox_transform(double vx, double vy, double vw, double vh, double width, double height) const;
};

}  // namespace skivra
