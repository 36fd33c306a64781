#pragma once
#include <cstdint>
#include <memory>
#include <span>

#include "base/math_types.h"
#include "model/path_command.h"

namespace skivra {

class Element;

// A draggable point bound to one element: a plain record kept by value in the handle list.
// Positions are in element space: the element's own attribute coordinates, before its
// transform and those of its enclosing groups.
struct Handle {
  enum class Display : std::uint8_t { BIG, SMALL };
  enum class Kind : std::uint8_t {
    XY,     // a coordinate pair of two attributes (centre of a circle, corner of a rect)
    DELTA,  // a length measured from an anchor pair along one axis (radius, width, height)
    PATH,   // an end or control point of one path command
    POLY,   // one point of a polygon's or polyline's points
  };
  static constexpr const char* pathdata_name = "d";
  static constexpr const char* points_name = "points";

  Kind kind = Kind::XY;
  Display display_mode = Display::BIG;
  // DELTA: the length runs along x.
  bool horizontal = true;
  // PATH: the command's fields edited (X and Y, X1 and Y1, or X2 and Y2).
  PathCommand::Field x_field = PathCommand::Field::X, y_field = PathCommand::Field::Y;
  // XY: the coordinate attributes. DELTA: the anchor's, and `d_name` the length's. Names
  // with static storage.
  const char* x_name = "";
  const char* y_name = "";
  const char* d_name = "";
  // The command (PATH) or point (POLY) edited; -1 for handles of the whole element.
  int inner_index = -1;
  // The entry of its element in the handle list.
  std::uint32_t owner = 0;
  DVec2 precise_pos;
  Vec2 pos;

  // Reads the position from the element; a command or point that is gone leaves it as it was.
  void sync(const Element& element);
  // Reads the positions of handles of one element.
  static void sync_all(std::span<Handle> handles, const Element& element);
  // Moves the handle to new_pos (element space) by writing the element's attributes, a
  // point's two coordinates in one change. Nothing is written for a position that is not
  // finite or equal to the current one, or for a command or point that is gone.
  void write(Element& element, DVec2 new_pos);
  // The same point of the same element kind: what a rebuilt list gives again for it.
  bool same_point(const Handle& other) const;
};

// A handle taken out of the list with its element: stays valid while the list is rebuilt.
struct HeldHandle {
  std::shared_ptr<Element> element;
  Handle handle;
};

}  // namespace skivra
