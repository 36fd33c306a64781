/*
 * Keeps track of which nodes of a document are selected, hovered or dragged, and carries the
 * selection through changes to the tree. An xid is the list of child indices from the root down to
 * a node. Selection comes in two kinds, whole nodes in selected_xids or numbered parts of one
 * semi-selected node in inner_selections, and selecting one kind drops the other; an inner index
 * of -1 stands for the node itself. Fields are changed before a signal is emitted. After structure
 * changes selected xids are recomputed from indices, while the semi-selected node is followed
 * through a weak pointer.
 */
#include "editor/selection_state.h"

#include <algorithm>

#include "model/element_root.h"
#include "model/xid_utils.h"

namespace skivra {

namespace {

bool contains(const std::vector<XID>& list, const XID& xid) {
  return std::find(list.begin(), list.end(), xid) != list.end();
}

bool contains(const std::vector<int>& list, int idx) { return std::find(list.begin(), list.end(), idx) != list.end(); }

// The node at depth `depth` of an xid's ancestry, under `parent`, and the index it has there.
bool is_under_parent(const XID& xid, const XID& parent) {
  // True for descendants at any depth but not for the parent itself. The size test must come
  // first: it keeps std::equal within xid and lets the caller read the index just below the
  // parent. With parent [1], [1,0,2] passes and [1] does not.
  return xid.size() > parent.size() && std::equal(parent.begin(), parent.end(), xid.begin());
}

}  // namespace

// ---- selecting ---------------------------------------------------------------------------

void SelectionState::_clear_inner_silently() {
  // Resets all the inner fields together and emits nothing; the caller signals once its own change
  // is complete.
  inner_selections.clear();
  semi_selected_xid.clear();
  inner_selection_pivot = -1;
  _semi_selected_node.reset();
  _semi_tracked = false;
}

void SelectionState::_clear_nodes_silently() {
  selected_xids.clear();
  selection_pivot_xid.clear();
}

void SelectionState::_set_semi_selected(const XID& xid) {
  semi_selected_xid = xid;
  _semi_selected_node.reset();
  // An empty weak pointer cannot tell a node that has died from one that was never found. This
  // flag keeps the two apart for _follow_semi_selected.
  _semi_tracked = false;
  if (auto root = _selection_root()) {
    auto node = root->get_xnode(xid);
    _semi_selected_node = node;
    _semi_tracked = node != nullptr;
  }
}

void SelectionState::normal_select(const XID& xid, int inner_idx) {
  // An empty xid is how the fields say "none", so it cannot be selected, here or with ctrl and
  // shift.
  if (xid.empty()) return;
  if (inner_idx == -1) {
    _clear_inner_silently();
    if (selected_xids.size() == 1 && selected_xids.front() == xid) return;
    selection_pivot_xid = xid;
    selected_xids = {xid};
  } else {
    _clear_nodes_silently();
    // Selecting the sole selected index again emits nothing.
    if (semi_selected_xid == xid && inner_selections.size() == 1 && inner_selections.front() == inner_idx) return;
    _set_semi_selected(xid);
    inner_selection_pivot = inner_idx;
    inner_selections = {inner_idx};
  }
  selection_changed.emit();
}

// Toggles one item and keeps the rest. Inner indices can only be gathered within one element, so
// an index of another element starts over through normal_select.
void SelectionState::ctrl_select(const XID& xid, int inner_idx) {
  if (xid.empty()) return;
  if (inner_idx == -1) {
    _clear_inner_silently();
    auto it = std::find(selected_xids.begin(), selected_xids.end(), xid);
    if (it == selected_xids.end()) {
      selection_pivot_xid = xid;
      selected_xids.push_back(xid);
    } else {
      selected_xids.erase(it);
      // The pivot stays where it is while other nodes remain, even if its own node was just
      // deselected, so a later shift range still starts there.
      if (selected_xids.empty()) selection_pivot_xid.clear();
    }
    selection_changed.emit();
    return;
  }
  if (semi_selected_xid != xid) {
    normal_select(xid, inner_idx);
    return;
  }
  _clear_nodes_silently();
  auto it = std::find(inner_selections.begin(), inner_selections.end(), inner_idx);
  if (it == inner_selections.end()) {
    inner_selection_pivot = inner_idx;
    inner_selections.push_back(inner_idx);
  } else {
    inner_selections.erase(it);
    // The element stays semi-selected with no index left. With the pivot at -1 the next
    // shift_select acts as a plain select.
    if (inner_selections.empty()) inner_selection_pivot = -1;
  }
  selection_changed.emit();
}

// Only ever adds to the selection. The pivot stays put, so repeated calls extend ranges from the
// same starting point.
void SelectionState::shift_select(const XID& xid, int inner_idx) {
  if (xid.empty()) return;
  if (inner_idx == -1) {
    if (xid == selection_pivot_xid) return;
    if (selection_pivot_xid.empty()) {
      normal_select(xid);
      return;
    }
    // No range exists between nodes of different parents, so just the given node is added.
    if (!XIDUtils::are_siblings_or_same(xid, selection_pivot_xid)) {
      if (contains(selected_xids, xid)) return;
      selected_xids.push_back(xid);
      selection_changed.emit();
      return;
    }
    // A range among siblings. The pivot may name a place whose node has gone since; the range
    // only covers children that exist.
    int first = std::min(xid.back(), selection_pivot_xid.back());
    int last = std::max(xid.back(), selection_pivot_xid.back());
    XID parent_xid = XIDUtils::get_parent_xid(xid);
    if (auto root = _selection_root()) {
      auto parent = root->get_element(parent_xid);
      int count = parent ? parent->get_child_count() : 0;
      // With pivot [0,1], a target of [0,4] and 3 children, last becomes 2 and the range is [0,1]
      // to [0,2]. If the parent is not found, count is 0 and last is -1, so nothing is added.
      last = std::min(last, count - 1);
    }
    bool grew = false;
    for (int i = std::max(first, 0); i <= last; ++i) {
      XID sibling = parent_xid;
      sibling.push_back(i);
      if (contains(selected_xids, sibling)) continue;
      selected_xids.push_back(std::move(sibling));
      grew = true;
    }
    if (grew) selection_changed.emit();
    return;
  }
  if (inner_selection_pivot == -1 || semi_selected_xid != xid) {
    normal_select(xid, inner_idx);
    return;
  }
  // The range works in both directions: pivot 5 and index 2 add 2, 3, 4 and 5, skipping those
  // already selected.
  int first = std::min(inner_selection_pivot, inner_idx);
  int last = std::max(inner_selection_pivot, inner_idx);
  bool grew = false;
  for (int i = first; i <= last; ++i) {
    if (contains(inner_selections, i)) continue;
    inner_selections.push_back(i);
    grew = true;
  }
  if (grew) selection_changed.emit();
}

void SelectionState::select_all() {
  _clear_inner_silently();
  auto root = _selection_root();
  if (!root) return;
  std::vector<XID> all;
  for (const auto& node : root->get_all_xnode_descendants()) all.push_back(node->xid);
  if (XIDUtils::are_xid_lists_same(selected_xids, all)) return;
  // Nodes already selected keep their places and the missing ones are appended. The pivot is left
  // alone.
  for (auto& xid : all)
    if (!contains(selected_xids, xid)) selected_xids.push_back(std::move(xid));
  selection_changed.emit();
}

void SelectionState::clear_selection() {
  if (selected_xids.empty()) return;
  _clear_nodes_silently();
  selection_changed.emit();
}

void SelectionState::clear_inner_selection() {
  if (inner_selections.empty() && semi_selected_xid.empty()) return;
  _clear_inner_silently();
  selection_changed.emit();
}

void SelectionState::clear_all_selections() {
  // An element left semi-selected with no index counts as a selection too, so that it cannot
  // outlive the document it was made in.
  if (selected_xids.empty() && inner_selections.empty() && semi_selected_xid.empty()) return;
  _clear_nodes_silently();
  _clear_inner_silently();
  selection_changed.emit();
}

// ---- hovering ----------------------------------------------------------------------------

void SelectionState::set_hovered(const XID& xid, int inner_idx) {
  if (inner_idx == -1) {
    if (xid == hovered_xid) return;
    hovered_xid = xid;
    // An empty xid only ends the hover on the node and leaves an inner hover in place. A real one
    // replaces it, so the two kinds do not overlap.
    if (!xid.empty()) {
      inner_hovered = -1;
      semi_hovered_xid.clear();
    }
    hover_changed.emit();
    return;
  }
  if (xid != semi_hovered_xid) {
    semi_hovered_xid = xid;
    inner_hovered = inner_idx;
  } else if (inner_idx != inner_hovered) {
    inner_hovered = inner_idx;
  } else {
    return;
  }
  if (!xid.empty()) hovered_xid.clear();
  hover_changed.emit();
}

// Clears only if the given item is still the hovered one, so a late leave from one item does not
// wipe the hover another has since taken.
void SelectionState::remove_hovered(const XID& xid, int inner_idx) {
  if (inner_idx == -1) {
    if (hovered_xid != xid) return;
    hovered_xid.clear();
  } else {
    if (semi_hovered_xid != xid || inner_hovered != inner_idx) return;
    semi_hovered_xid.clear();
    inner_hovered = -1;
  }
  hover_changed.emit();
}

void SelectionState::clear_hovered() {
  if (hovered_xid.empty()) return;
  hovered_xid.clear();
  hover_changed.emit();
}

void SelectionState::clear_inner_hovered() {
  if (inner_hovered == -1) return;
  inner_hovered = -1;
  semi_hovered_xid.clear();
  hover_changed.emit();
}

void SelectionState::clear_all_hovered() {
  if (hovered_xid.empty() && inner_hovered == -1) return;
  hovered_xid.clear();
  semi_hovered_xid.clear();
  inner_hovered = -1;
  hover_changed.emit();
}

bool SelectionState::is_hovered(const XID& xid, int inner_idx, bool propagate) const {
  // With propagate, a part or node also counts as hovered when the node itself or an ancestor is.
  if (propagate) return ItemStates(*this, xid).hovered(inner_idx);
  return inner_idx == -1 ? hovered_xid == xid : semi_hovered_xid == xid && inner_hovered == inner_idx;
}

bool SelectionState::is_selected(const XID& xid, int inner_idx, bool propagate) const {
  if (propagate) return ItemStates(*this, xid).selected(inner_idx);
  return inner_idx == -1 ? contains(selected_xids, xid)
                         : semi_selected_xid == xid && contains(inner_selections, inner_idx);
}

// Works out the ancestor tests once, so that many inner indices of one node can be asked about
// cheaply. These results are fixed here: after hovered_xid, selected_xids or a semi xid changes, a
// new object is needed.
SelectionState::ItemStates::ItemStates(const SelectionState& state, const XID& xid)
    : _state(state),
      _hovered_through(XIDUtils::is_parent_or_self(state.hovered_xid, xid)),
      _selected_through(std::any_of(state.selected_xids.begin(), state.selected_xids.end(),
                                    [&](const XID& s) { return XIDUtils::is_parent_or_self(s, xid); })),
      _hovered_itself(state.hovered_xid == xid),
      _selected_itself(contains(state.selected_xids, xid)),
      _semi_hovered(state.semi_hovered_xid == xid),
      _semi_selected(state.semi_selected_xid == xid) {}

bool SelectionState::ItemStates::hovered(int inner_idx) const {
  // The node's own state applies for -1; for a part, both the node and the index must match.
  const bool own = inner_idx == -1 ? _hovered_itself : _semi_hovered && _state.inner_hovered == inner_idx;
  return own || _hovered_through;
}

bool SelectionState::ItemStates::selected(int inner_idx) const {
  const bool own = inner_idx == -1 ? _selected_itself : _semi_selected && contains(_state.inner_selections, inner_idx);
  return own || _selected_through;
}

// ---- dragging ----------------------------------------------------------------------------

void SelectionState::set_selection_dragged(bool dragged) {
  if (is_xnode_selection_dragged == dragged) return;
  is_xnode_selection_dragged = dragged;
  xnode_dragging_state_changed.emit();
}

void SelectionState::set_proposed_drop_xid(const XID& xid) {
  if (proposed_drop_xid == xid) return;
  proposed_drop_xid = xid;
  proposed_drop_changed.emit();
}

void SelectionState::clear_proposed_drop_xid() {
  if (proposed_drop_xid.empty()) return;
  proposed_drop_xid.clear();
  proposed_drop_changed.emit();
}

void SelectionState::view_in_inspector(const XID& xid, int inner_idx) {
  // Only passes the request on; the selection is not changed.
  if (xid.empty()) return;
  requested_scroll_to_selection.emit(xid, inner_idx);
}

// ---- structure updates -------------------------------------------------------------------

bool SelectionState::map_xid_after_delete(XID& xid, const std::vector<XID>& deleted) {
  // The deleted xids all name places before the deletion, so comparisons use the untouched xid and
  // only the copy is lowered. For [0,3] with [0,1] and [0,2] deleted the result is [0,1]. A
  // repeated entry would lower it twice. When xid or an ancestor was deleted, the result is false
  // and xid is unchanged.
  XID mapped = xid;
  for (const auto& d : deleted) {
    if (XIDUtils::is_parent_or_self(d, xid)) return false;
    // A deleted node under the same parent as xid's ancestor at its depth, and before it.
    size_t depth = d.size() - 1;
    // A deletion deeper than xid cannot shift it: [0,1,2] has depth 2, which is not below the size
    // of [0,1].
    if (depth >= xid.size()) continue;
    if (!std::equal(d.begin(), d.end() - 1, xid.begin())) continue;
    if (d.back() < xid[depth]) --mapped[depth];
  }
  xid = std::move(mapped);
  return true;
}

void SelectionState::_follow_semi_selected() {
  if (semi_selected_xid.empty()) return;
  // Made without a node to follow (the xid named nothing): nothing to check against.
  if (!_semi_tracked) return;
  auto node = _semi_selected_node.lock();
  auto root = _selection_root();
  // Looking the node up by its own xid shows whether it is still in this tree; one kept alive
  // elsewhere after removal fails the test. In that case the inner selection is cleared.
  if (!node || !root || root->get_xnode(node->xid) != node) {
    clear_inner_selection();
    return;
  }
  semi_selected_xid = node->xid;
}

void SelectionState::_on_xnodes_added(const std::vector<XID>& xids) {
  // The added nodes become the selection; views rebuild on the layout change that follows.
  _clear_inner_silently();
  selected_xids = xids;
  selection_pivot_xid = xids.empty() ? XID{} : xids.back();
}

void SelectionState::_on_xnodes_deleted(const std::vector<XID>& xids) {
  std::vector<XID> kept;
  // Taken by value, since the mapping rewrites it and the old list is still needed for the
  // comparison below.
  for (XID s : selected_xids)
    if (map_xid_after_delete(s, xids)) kept.push_back(std::move(s));
  bool changed = !XIDUtils::are_xid_lists_same(kept, selected_xids);
  selected_xids = std::move(kept);
  if (changed) selection_changed.emit();
  _follow_semi_selected();
}

// old_indices[p] is the former index of the child now at p. With parent [3] and {2,0,1}, child 2
// is now at 0, so a selected [3,2] becomes [3,0] and its descendant [3,2,5] becomes [3,0,5].
void SelectionState::_on_xnodes_moved_in_parent(const XID& parent_xid, const std::vector<std::int32_t>& old_indices) {
  const size_t depth = parent_xid.size();
  std::vector<XID> stayed;
  std::vector<XID> moved;
  std::vector<std::pair<int, XID>> remapped;  // (new index, xid), re-added in order of the index
  for (const auto& s : selected_xids) {
    if (!is_under_parent(s, parent_xid)) {
      stayed.push_back(s);
      continue;
    }
    int new_idx = -1;
    for (size_t p = 0; p < old_indices.size(); ++p)
      if (old_indices[p] == s[depth]) new_idx = static_cast<int>(p);
    // An index that is not listed, or did not change, leaves the xid as it is.
    if (new_idx == -1 || new_idx == s[depth]) {
      stayed.push_back(s);
      continue;
    }
    XID r = s;
    r[depth] = new_idx;
    remapped.emplace_back(new_idx, std::move(r));
  }
  // Remapped xids go after the unmoved ones in their new order. The stable sort keeps descendants
  // of the same child in the order they were selected.
  std::stable_sort(remapped.begin(), remapped.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<XID> result = std::move(stayed);
  for (auto& [idx, xid] : remapped) result.push_back(std::move(xid));
  bool changed = !XIDUtils::are_xid_lists_same(result, selected_xids);
  selected_xids = std::move(result);
  if (changed) selection_changed.emit();
  _follow_semi_selected();
}

// location is the new place of the first moved node, and the others follow it in sorted order. If
// [0,4] is first and location is [1,0], a selected [0,4,2] becomes [1,0,2], and the second moved
// node lands at [1,1]. Selected xids that are not at or below a moved node drop out.
void SelectionState::_on_xnodes_moved_to(const std::vector<XID>& xids, const XID& location) {
  if (location.empty()) return;
  std::vector<XID> ordered = xids;
  std::sort(ordered.begin(), ordered.end(), [](const XID& a, const XID& b) {
    return XIDUtils::compare(a, b);
  });
  XID base = XIDUtils::get_parent_xid(location);
  std::vector<XID> result;
  for (const auto& s : selected_xids) {
    for (size_t k = 0; k < ordered.size(); ++k) {
      const XID& m = ordered[k];
      if (!XIDUtils::is_parent_or_self(m, s)) continue;
      XID r = base;
      r.push_back(location.back() + static_cast<std::int32_t>(k));
      // Appends the part of the old xid below the moved node, which the move does not alter.
      r.insert(r.end(), s.begin() + static_cast<std::ptrdiff_t>(m.size()), s.end());
      result.push_back(std::move(r));
      break;
    }
  }
  bool changed = !XIDUtils::are_xid_lists_same(result, selected_xids);
  selected_xids = std::move(result);
  if (changed) selection_changed.emit();
  _follow_semi_selected();
}

void SelectionState::_on_xnode_layout_changed() { _follow_semi_selected(); }

}  // namespace skivra
