#pragma once
#include <vector>

#include "base/math_types.h"

namespace skivra {

// Conversions between number lists, rectangles and points.
class ListParser {
public:
  // x, y, width, height (the viewBox order).
  static std::vector<double> rect_to_list(const Rect2& rect);
  // Points from consecutive pairs; an odd last number is ignored.
  static std::vector<Vec2> list_to_points(const std::vector<double>& list);
};

}  // namespace skivra
