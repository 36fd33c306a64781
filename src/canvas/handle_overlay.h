#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <memory>
#include <vector>

#include "base/math_types.h"
#include "canvas/element_outline.h"
#include "canvas/handle.h"

namespace skivra {

class ElementRoot;
class SelectionState;

// What the handles layer draws over the document, in world units, sorted by interaction
// state (index 0 NONE, 1 HOVERED, 2 SELECTED, 3 HOVERED_SELECTED): outlines, guide lines,
// handle sprites, and a box around every selected shape. Rebuilt from the document, the
// handle list and the selection; drawing it maps world units to the screen.
class HandleOverlay {
public:
  struct Sprite {
    Vec2 world;
    Handle::Display display = Handle::Display::BIG;
  };
  // One state's items. The outlines are open polylines stored back to back: outline i is
  // outline_points [outline_ends[i - 1], outline_ends[i]).
  struct Group {
    std::vector<Vec2> outline_points;
    std::vector<std::uint32_t> outline_ends;
    std::vector<Vec2> guides;  // segment ends, pairwise
    std::vector<Sprite> sprites;
    size_t outline_count() const { return outline_ends.size(); }
    std::span<const Vec2> outline(size_t i) const {
      const std::uint32_t begin = i == 0 ? 0 : outline_ends[i - 1];
      return {outline_points.data() + begin, outline_ends[i] - begin};
    }
    void clear() {
      outline_points.clear();
      outline_ends.clear();
      guides.clear();
      sprites.clear();
    }
  };
  // Corners of a selection box in world units, in order around it.
  using Box = std::array<Vec2, 4>;

  // Screen pixels by which a selection box lies outside the selected shape's bounding box.
  static constexpr double SELECTION_BOX_GROW = 4.0;

  void build(const ElementRoot& root, const SelectionState& selection,
             const std::vector<std::shared_ptr<Handle>>& handles, double zoom);
  void clear();

  std::array<Group, 4> groups;
  std::vector<Box> selection_boxes;
  std::uint64_t build_count = 0;

private:
  ElementOutline _scratch;
};

}  // namespace skivra
