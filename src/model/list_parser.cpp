/*
 * Flattens a rectangle into four numbers and pairs up list numbers as float points.
 */
#include "model/list_parser.h"

namespace skivra {

std::vector<double> ListParser::rect_to_list(const Rect2& rect) {
  return {rect.x, rect.y, rect.width, rect.height};
}

std::vector<Vec2> ListParser::list_to_points(const std::vector<double>& list) {
  std::vector<Vec2> points;
  points.reserve(list.size() / 2);
  // Testing i + 1 avoids size() - 1, which would wrap on an empty list.
  for (size_t i = 0; i + 1 < list.size(); i += 2)
    points.push_back({static_cast<float>(list[i]), static_cast<float>(list[i + 1])});
  return points;
}

}  // namespace skivra
