#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor/editor_hooks.h"

namespace skivra {

// What the floating shortcut panel shows and where it sits, without widgets: its three
// arrangements, the buttons from the stored slots, and placement by fractions of its free area
// (the window's visible size less the panel's own size, per axis).
class ShortcutPanelLogic {
public:
  using Layout = ShortcutPanelLayout;

  struct Size {
    double w = 0, h = 0;
    friend bool operator==(const Size&, const Size&) = default;
  };
  struct Point {
    double x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
  };

  // How one arrangement is built, in interface units.
  struct LayoutSpec {
    bool horizontal;  // the main box's direction
    int columns;      // buttons per row of the button area; 0 = all in one row
    Size dots;        // the drag handle's dot texture, at least
    double handle;    // the handle area's width (horizontal) or height (vertical), at least
  };

  // A stored number outside the enum reads as the horizontal strip.
  static Layout layout_from_number(std::int64_t number);
  static const LayoutSpec& get_layout_spec(Layout layout);
  // Each arrangement's translated text.
  static std::map<Layout, std::string> get_preset_value_text_map();
  // Where a new panel sits, as fractions of its free area.
  static Point start_fractions(Layout layout);

  // The actions of the set slots, in slot order; free slots and slots outside 0 .. max - 1
  // leave no gap.
  static std::vector<std::string> button_actions(const std::map<int, std::string>& slots, int max_slots);
  // Row and column of the index-th button in the button area.
  struct Cell {
    int row = 0, column = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  static Cell grid_cell(Layout layout, int index);

  // The free area: what is left of the visible size beside the panel (may be 0 or less).
  static Size free_area(Size visible, Size panel);

  // Placement. The stored fractions survive window and panel size changes.
  const Point& position_window_relative() const { return _relative; }
  // Clamps the fractions into [0, 1], stores them and gives the position they place the panel at.
  Point set_position_relative(Point fractions, Size free);
  // Clamps the point into [0, free area] per axis and gives it back; the fractions follow it. On
  // an axis without room (a free area of 0 or less) the panel sits at 0 and keeps its fraction.
  Point set_position_absolute(Point point, Size free);
  // The position the stored fractions give for the free area.
  Point position_for(Size free) const;

private:
  Point _relative{0.5, 0.9};
};

}  // namespace skivra
