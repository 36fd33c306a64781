#pragma once
#include <vector>

#include "model/element.h"
#include "model/path_command.h"

namespace skivra {

// Base of the kinds whose geometry is a `points` list: polygon (closed) and polyline (open).
// The points are the list's complete pairs; a trailing odd number belongs to no point.
class ElementPointList : public Element {
public:
  // Box of the complete points; without any it has no positive size. All zero without points.
  Rect2 get_bounding_box() const;
  // Replaces the points by the simplified list.
  void simplify();
  // The points with every vertex dropped that lies on the straight way between its neighbours
  // (neighbours of the list before simplification). A vertex where the outline turns back stays,
  // so the simplified outline draws the same.
  std::vector<double> get_simplified_points() const;

protected:
  ElementPointList() = default;
  virtual bool _is_closed() const = 0;
  // The points as absolute M and L commands, then Z when closed and of two points or more.
  std::vector<PathCommand> _path_commands() const;
  // Sets up a new element: a first point at the position unless it is (0, 0).
  void _setup_position(const std::vector<double>& what);
};

}  // namespace skivra
