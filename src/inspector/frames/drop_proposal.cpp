/*
 * Turns pointer heights into tree positions, marks and scroll steps by arithmetic alone, without
 * widgets or stored state. An XID is a path of child indices, and a proposal is the path a dropped
 * node would take. A path made by compute is what mark_for later compares with a frame's own path.
 */
#include "inspector/frames/drop_proposal.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/xid_utils.h"

namespace skivra {

std::optional<XID> DropProposal::compute(double y, const std::vector<Span>& spans, int root_child_count) {
  constexpr double INF = std::numeric_limits<double>::infinity();
  XID prev{-1};
  double prev_height = -INF;
  XID next{root_child_count};
  double next_height = INF;
  bool in_top = false;
  bool in_bottom = false;
  for (const Span& span : spans) {
    const double t = span.top, b = span.bottom, h = b - t;
    // An element 30 high has edge zones of 10 and a middle that means "into it". Other nodes can't
    // take children, so their halves overlap by a pixel each way and leave no middle.
    const double buffer = span.is_element ? std::min(h / 3.0, 26.0) : h / 2.0 + 1.0;
    if (y < b && b < next_height) {
      next = span.xid;
      next_height = b;
      if (y > b - buffer) in_bottom = true;
    }
    if (y > t && t > prev_height) {
      prev = span.xid;
      prev_height = t;
      if (y < t + buffer) in_top = true;
    }
  }
  if (in_top) return prev;
  if (in_bottom) {
    // The place after a node is its parent's path plus the next index: below {1, 2} comes {1, 3}.
    XID result = XIDUtils::get_parent_xid(next);
    result.push_back(next.back() + 1);
    return result;
  }
  // No bottom edge lies below the pointer, so next is still its start value: the drop goes to the
  // end of the root.
  if (!next.empty() && next.front() >= root_child_count) return next;
  if (!prev.empty() && prev.front() >= 0 && XIDUtils::is_parent_or_self(prev, next)) {
    // Only zeros may follow prev in next, so the pointer is ahead of prev's first child. In the
    // middle of {1}, prev and next are both {1} and the result is {1, 0}.
    const bool first_line = std::all_of(next.begin() + static_cast<long>(prev.size()), next.end(),
                                        [](std::int32_t i) { return i == 0; });
    if (first_line) {
      XID result = prev;
      result.push_back(0);
      return result;
    }
  }
  return std::nullopt;
}

DropProposal::Mark DropProposal::mark_for(const XID& node, const XID& proposal, bool is_element) {
  if (node.empty() || proposal.empty()) return Mark::NONE;
  // For node {1, 2}, proposal {1, 2} marks the top, {1, 3} the bottom and, if it is an element,
  // {1, 2, 0} the whole frame.
  XID before = XIDUtils::get_parent_xid(node);
  before.push_back(node.back());
  if (proposal == before) return Mark::TOP;
  before.back() = node.back() + 1;
  if (proposal == before) return Mark::BOTTOM;
  if (is_element && proposal.size() == node.size() + 1 && proposal.back() == 0 &&
      std::equal(node.begin(), node.end(), proposal.begin()))
    return Mark::ALL;
  return Mark::NONE;
}

int DropProposal::autoscroll_step(double pointer_y, double area_top, double area_height, double delta,
                                  double frac, double speed) {
  if (area_height <= 0.0) return 0;
  const double centre = area_top + area_height / 2.0;
  const double factor = (pointer_y - centre) / (area_height / 2.0);
  // Strength is 0 until the pointer enters the outer part of each half given by frac, then grows,
  // past 1 outside the area. With frac 0.2 and factor 0.9 it is 0.5.
  const double strength = std::max((std::abs(factor) - 1.0 + frac) / frac, 0.0);
  const double sign = factor > 0 ? 1.0 : (factor < 0 ? -1.0 : 0.0);
  return static_cast<int>(std::trunc(delta * sign * strength * speed));
}

int DropProposal::insert_index(double y, const std::vector<double>& top_level_bottoms) {
  int index = 0;
  for (double bottom : top_level_bottoms) {
    // Bottoms must ascend, as counting stops at the first one not above y: 10, 20, 30 with y 25
    // give 2.
    if (!(bottom < y)) break;
    ++index;
  }
  return index;
}

}  // namespace skivra
