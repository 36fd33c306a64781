#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "base/math_types.h"
#include "canvas/element_outline.h"
#include "canvas/handle.h"

namespace skivra {

class ElementRoot;
class HandleList;
class SelectionState;

// What the handles layer draws over the document, in world units: for every element of the
// handle list its outline, guide lines, handle sprites and, when it is selected as a whole, a
// box around it. Each item carries its interaction state (0 NONE, 1 HOVERED, 2 SELECTED,
// 3 HOVERED_SELECTED). Parts follow the list's entries one for one, so a change of one
// element rebuilds only that element's part; drawing maps world units to the screen.
class HandleOverlay {
public:
  // Corners of a selection box in world units, in order around it.
  using Box = std::array<Vec2, 4>;
  struct Sprite {
    Vec2 world;
    Handle::Display display = Handle::Display::BIG;
    std::uint8_t state = 0;
    friend bool operator==(const Sprite&, const Sprite&) = default;
  };
  // An open polyline: points [begin, end) of its part.
  struct Piece {
    std::uint8_t state = 0;
    std::uint32_t begin = 0, end = 0;
    friend bool operator==(const Piece&, const Piece&) = default;
  };
  struct Guide {
    std::uint8_t state = 0;
    Vec2 from, to;
    friend bool operator==(const Guide&, const Guide&) = default;
  };
  // One element's items.
  struct Part {
    std::vector<Vec2> points;
    std::vector<Piece> pieces;
    std::vector<Guide> guides;
    std::vector<Sprite> sprites;
    bool has_box = false;
    Box box{};
    std::span<const Vec2> outline(const Piece& piece) const {
      return {points.data() + piece.begin, piece.end - piece.begin};
    }
    void clear();
    friend bool operator==(const Part&, const Part&) = default;
  };
  // One state's items over all parts, in part order. The outlines are open polylines stored
  // back to back: outline i is outline_points [outline_ends[i - 1], outline_ends[i]).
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
  };

  // The smallest box around some points, in world units; empty around none.
  struct Extent {
    Vec2 min{INFINITY, INFINITY}, max{-INFINITY, -INFINITY};
    bool empty() const { return !(min.x <= max.x); }
    void add(Vec2 p) {
      min = {std::min(min.x, p.x), std::min(min.y, p.y)};
      max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    void add(std::span<const Vec2> points) {
      for (Vec2 p : points) add(p);
    }
  };
  // Where an update changed what is drawn: around the points of the outlines, guides and boxes
  // that differ, as they were and as they are, and around the places of the sprites that differ.
  struct Change {
    Extent lines, sprites;
    void clear() { *this = {}; }
  };

  // Interface units by which a selection box lies outside the selected shape's bounding box on
  // the screen.
  static constexpr double SELECTION_BOX_GROW = 4.0;

  // Every part anew.
  void build(const ElementRoot& root, const SelectionState& selection, const HandleList& handles, double zoom);
  // The parts of the given list entries anew (entries new to the list get their parts); the
  // others stay as they are.
  void update(std::span<const std::uint32_t> owners, const ElementRoot& root, const SelectionState& selection,
              const HandleList& handles, double zoom);
  void clear();

  const std::vector<Part>& parts() const { return _parts; }
  // The parts rebuilt one by one since the last whole build, ascending.
  const std::vector<std::uint32_t>& changed_parts() const { return _changed; }
  // What the latest update changed; null after a whole build or a clear.
  const Change* last_change() const { return _change_known ? &_change : nullptr; }
  Group group(int state) const;
  std::vector<Box> selection_boxes() const;
  bool has_selection_box() const;

  // Rebuilds (whole or of some parts), whole ones among them, and parts built.
  std::uint64_t build_count = 0;
  std::uint64_t whole_build_count = 0;
  std::uint64_t part_build_count = 0;

private:
  void _build_part(std::uint32_t owner, const ElementRoot& root, const SelectionState& selection,
                   const HandleList& handles, double zoom);

  // Adds to the change what differs between a part as it was and as it is.
  void _note_change(const Part& before, const Part& after);
  void _note_whole(const Part& part);

  std::vector<Part> _parts;
  std::vector<std::uint32_t> _changed;
  ElementOutline _scratch;
  // A part's previous items while it is built again.
  Part _previous;
  Change _change;
  bool _change_known = false;
};

}  // namespace skivra
