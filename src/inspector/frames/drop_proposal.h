#pragma once
#include <optional>
#include <vector>

#include "model/xid.h"

namespace skivra {

// The widget-free part of dragging nodes in the inspector: where the pointer's height drops
// the nodes, where a frame marks that place, how fast the list scrolls at its edges and where
// the "New element" menu inserts.
class DropProposal {
public:
  DropProposal() = delete;

  // One frame of the list in content coordinates.
  struct Span {
    XID xid;
    double top = 0.0;
    double bottom = 0.0;
    bool is_element = true;
  };

  // The proposal for a pointer at content height y over the frames of every node (document
  // order, parents first) of a root with root_child_count children; nothing when the
  // previous proposal stays in force.
  static std::optional<XID> compute(double y, const std::vector<Span>& spans, int root_child_count);

  // Where a frame of the node marks the proposal.
  enum class Mark { NONE, TOP, BOTTOM, ALL };
  static Mark mark_for(const XID& node, const XID& proposal, bool is_element);

  // Whole pixels to scroll this frame: pointer and area in screen heights, delta in seconds.
  static int autoscroll_step(double pointer_y, double area_top, double area_height, double delta,
                             double frac, double speed);

  // The top-level index a new element goes to: the number of leading top-level frames whose
  // bottom edge lies above y.
  static int insert_index(double y, const std::vector<double>& top_level_bottoms);
};

}  // namespace skivra
