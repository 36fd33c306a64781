#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "base/math_types.h"

namespace skivra {

class Element;

// The outline and guide lines of one shape in its own coordinates, as the canvas overlay
// draws them. Each piece carries the inner index whose hover and selection colour it
// (a command of a path, a point of a polygon), -1 for the whole element.
class ElementOutline {
public:
  // One open polyline: points [begin, end) of `points`.
  struct Piece {
    int inner_index = -1;
    std::uint32_t begin = 0, end = 0;
  };
  struct Guide {
    int inner_index = -1;
    Vec2 from, to;
  };

  static constexpr int CIRCLE_POINTS = 181;
  static constexpr int ROUNDED_RECT_POINTS = 186;
  // Cubic approximation factor of a quarter-pi elliptical arc.
  static constexpr double ARC_ALPHA = 0.26511478;

  // Empty for tags that draw no outline, and for a path whose data does not begin with a move.
  static ElementOutline of(const Element& element);
  // Replaces the contents with the outline of the element, keeping the buffers' capacity.
  void build(const Element& element);
  void clear();
  std::vector<Vec2> piece_points(size_t piece) const;
  // Whether the element's kind draws an outline and can get a selection box (shapes only; a
  // path only when its data begins with a move).
  static bool is_drawn_shape(const Element& element);

  // The elliptical arc from start to end as one polyline (nothing when both ends coincide,
  // the straight segment when a radius is 0).
  static std::vector<Vec2> arc_points(DVec2 start, DVec2 end, double rx, double ry, double rotation_degrees,
                                      int large_arc_flag, int sweep_flag);
  // The number of cubic pieces the arc is split into (full quarter-pi pieces and a remainder).
  static int arc_piece_count(DVec2 start, DVec2 end, double rx, double ry, double rotation_degrees,
                             int large_arc_flag, int sweep_flag);

  std::vector<Vec2> points;
  std::vector<Piece> pieces;
  std::vector<Guide> guides;

private:
  void _begin(int inner_index);
  void _end();
  void _add(Vec2 p) { points.push_back(p); }
  void _add(const std::vector<Vec2>& more) { points.insert(points.end(), more.begin(), more.end()); }
  void _circle(Vec2 c, float rx, float ry);
  void _rect(const Element& element);
  void _path(const Element& element);
  void _points(const Element& element, bool closed);
};

}  // namespace skivra
