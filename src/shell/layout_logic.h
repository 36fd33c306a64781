#pragma once
#include <map>
#include <optional>
#include <vector>

#include "base/utils.h"
#include "editor/save_data.h"

namespace skivra {

// The panel layout's rules without widgets: which arrangement the main window builds from a
// layout, the layout editor's miniature, its drop proposals and the stores a drop makes, and
// the mapping of a stored divider offset to a splitter's sizes.
class LayoutLogic {
public:
  using Part = Utils::LayoutPart;
  using Location = SaveData::LayoutLocation;
  using Layout = SaveData::Layout;

  // --- the main window's left column ---
  enum class FrameCase {
    EMPTY,       // nothing under the top bar
    SINGLE,      // parts[0] alone
    TOGGLE_ROW,  // parts switched by a row of toggle buttons
    SPLIT        // parts[0] above a divider, parts[1] below it
  };
  struct Frame {
    FrameCase kind = FrameCase::EMPTY;
    std::vector<Part> parts;
    friend bool operator==(const Frame&, const Frame&) = default;
  };
  static Frame frame_case(const Layout& layout);
  // The interface icon of a part.
  static const char* icon_name(Part part);

  // --- stored divider offsets ---
  // An offset is measured from the splitter's start (the first section's size) or from its
  // end (negative: the second section's size, with the handle, is -offset).
  enum class OffsetBase { START, END };
  // The first section's size for a stored offset, clamped so both sections keep their minimums
  // (the first one wins when they cannot).
  static int first_size_for_offset(int offset, OffsetBase base, int total, int handle, int min_first,
                                   int min_second);
  static int offset_for_first_size(int first_size, OffsetBase base, int total, int handle);

  // --- the layout editor's miniature (interface units) ---
  static constexpr double PART_UI_SIZE = 30.0;
  static constexpr double PANEL_MARGIN = 4.0;
  static constexpr double BUFFER_SIZE = 2.0;
  // Excluded parts: a 38-unit cell every 34 units, the square shrunk by 4 inside it.
  static constexpr double EXCLUDED_CELL_STEP = 34.0;
  static constexpr double EXCLUDED_SECTION_WIDTH = 160.0;
  static constexpr double EXCLUDED_SECTION_HEIGHT = 38.0;

  struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    Rect shrunk(double by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
    double center_x() const { return x + width / 2; }
    double center_y() const { return y + height / 2; }
    friend bool operator==(const Rect&, const Rect&) = default;
  };
  struct Areas {
    Rect included;
    Rect canvas;
    std::map<Location, Rect> sections;  // EXCLUDED always; the shown left sections
    std::map<Part, Rect> parts;         // every placed part
  };
  // The areas for a popup `width` units wide.
  static Areas compute_areas(const Layout& layout, double width);
  // The height the popup needs to hold the excluded row.
  static double popup_height(double width) { return 0.75 * width + EXCLUDED_SECTION_HEIGHT + PANEL_MARGIN; }
  // The part whose square, shrunk by BUFFER_SIZE, holds the point; NONE for none.
  static Part part_at(const Areas& areas, double x, double y);

  enum class DropDirection { NONE, BELOW, ABOVE, INSIDE };
  struct DragData {
    Part layout_part = Part::NONE;
    Location layout_location = Location::NONE;
    int idx = -1;
  };
  struct Proposal {
    Location pivot = Location::NONE;
    DropDirection direction = DropDirection::NONE;
    int index = -1;
    bool offered() const { return pivot != Location::NONE && direction != DropDirection::NONE; }
    friend bool operator==(const Proposal&, const Proposal&) = default;
  };
  // The drop offered at a point for the dragged part; a proposal that is not offered when the
  // point allows none.
  static Proposal propose_drop(const Layout& layout, const Areas& areas, const DragData& drag, double x, double y);
  // The insertion index over the excluded row: the boundary between two places is the middle
  // of the square the pointer is over.
  static int excluded_insert_index(double x, int count);

  // One store of a drop (set_layout_parts); only the drop's last store announces.
  struct Store {
    Location location = Location::NONE;
    std::vector<Part> parts;
    bool notify = false;
    friend bool operator==(const Store&, const Store&) = default;
  };
  static std::vector<Store> drop_stores(const Layout& layout, const DragData& drag, const Proposal& proposal);
  // The layout after the stores, with the settings record's rule that an emptied list goes.
  static Layout apply_stores(Layout layout, const std::vector<Store>& stores);

private:
  static std::vector<Part> parts_at(const Layout& layout, Location location);
};

}  // namespace skivra
