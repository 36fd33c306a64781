#pragma once
#include <array>
#include <optional>

#include "model/color.h"

namespace skivra {

enum class Side { LEFT, TOP, RIGHT, BOTTOM };
enum class Corner { TOP_LEFT, TOP_RIGHT, BOTTOM_RIGHT, BOTTOM_LEFT };

// One box style of the theme, in interface units: a flat box, an empty box (margins only) or
// a line. Plain data; StyleBoxPainter draws it.
struct StyleBox {
  enum class Kind { FLAT, EMPTY, LINE };
  Kind kind = Kind::EMPTY;

  // Flat box.
  Color bg_color{0, 0, 0, 0};
  bool draw_center = true;
  Color border_color{0, 0, 0, 0};
  std::array<int, 4> border_width{};   // by Side
  std::array<int, 4> corner_radius{};  // by Corner
  Color shadow_color{0, 0, 0, 0};
  int shadow_size = 0;

  // Flat and empty boxes: unset margins are the border width (flat) or 0 (empty).
  std::array<std::optional<int>, 4> content_margin{};  // by Side

  // Line.
  Color line_color{0, 0, 0, 0};
  int thickness = 1;
  int grow_begin = 0;
  int grow_end = 0;
  bool vertical = false;

  static StyleBox flat(Color fill) {
    StyleBox box;
    box.kind = Kind::FLAT;
    box.bg_color = fill;
    return box;
  }
  static StyleBox empty() { return StyleBox{}; }
  static StyleBox line(Color color, int thickness) {
    StyleBox box;
    box.kind = Kind::LINE;
    box.line_color = color;
    box.thickness = thickness;
    return box;
  }

  int get_border_width(Side side) const { return border_width[static_cast<int>(side)]; }
  int get_corner_radius(Corner corner) const { return corner_radius[static_cast<int>(corner)]; }
  // The margin between the box's edge and its content on one side.
  int get_margin(Side side) const;

  // Builders that return the box, for the generator's tables.
  StyleBox& set_border(Color color, int width);
  StyleBox& set_border_width(Side side, int width);
  StyleBox& set_border_width_all(int width);
  StyleBox& set_corner_radius(Corner corner, int radius);
  StyleBox& set_corner_radius_all(int radius);
  StyleBox& set_margin(Side side, int margin);
  StyleBox& set_margin_all(int margin);
  StyleBox& set_no_fill();  // the centre is not drawn

  friend bool operator==(const StyleBox&, const StyleBox&) = default;
};

}  // namespace skivra
