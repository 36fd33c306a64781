#pragma once
#include <sigc++/signal.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/xid.h"

namespace skivra {

class ElementRoot;
class XNode;

// What the user has picked and points at in the open document: nodes by xid, and the inner
// items (path commands, polygon points) of one element by index. Part of the document state.
class SelectionState {
public:
  SelectionState() = default;
  SelectionState(const SelectionState&) = delete;
  SelectionState& operator=(const SelectionState&) = delete;
  virtual ~SelectionState() = default;

  std::vector<XID> selected_xids;
  XID selection_pivot_xid;
  XID semi_selected_xid;
  std::vector<int> inner_selections;
  int inner_selection_pivot = -1;
  XID hovered_xid;
  XID semi_hovered_xid;
  int inner_hovered = -1;
  bool is_xnode_selection_dragged = false;
  XID proposed_drop_xid;

  sigc::signal<void()> selection_changed;
  sigc::signal<void()> hover_changed;
  sigc::signal<void(const XID&, int)> requested_scroll_to_selection;
  sigc::signal<void()> xnode_dragging_state_changed;
  sigc::signal<void()> proposed_drop_changed;

  // Selecting: an inner index of -1 names the node itself.
  void normal_select(const XID& xid, int inner_idx = -1);
  void ctrl_select(const XID& xid, int inner_idx = -1);
  void shift_select(const XID& xid, int inner_idx = -1);
  void select_all();
  void clear_selection();
  void clear_inner_selection();
  void clear_all_selections();

  // Hovering.
  void set_hovered(const XID& xid, int inner_idx = -1);
  void remove_hovered(const XID& xid, int inner_idx = -1);
  void clear_hovered();
  void clear_inner_hovered();
  void clear_all_hovered();

  bool is_hovered(const XID& xid, int inner_idx = -1, bool propagate = false) const;
  bool is_selected(const XID& xid, int inner_idx = -1, bool propagate = false) const;

  // is_hovered and is_selected with propagation for one element and any of its inner
  // indices, what the element and its ancestors are asked once: for elements of thousands of
  // inner items. Valid while the state does not change.
  class ItemStates {
  public:
    ItemStates(const SelectionState& state, const XID& xid);
    bool hovered(int inner_idx) const;
    bool selected(int inner_idx) const;

  private:
    const SelectionState& _state;
    // Through an ancestor or the element itself, as a whole.
    bool _hovered_through = false, _selected_through = false;
    bool _hovered_itself = false, _selected_itself = false;
    // The element holds the inner hover or the inner selection.
    bool _semi_hovered = false, _semi_selected = false;
  };

  // Dragging nodes in the inspector.
  void set_selection_dragged(bool dragged);
  void set_proposed_drop_xid(const XID& xid);
  void clear_proposed_drop_xid();

  void view_in_inspector(const XID& xid, int inner_idx = -1);

  // Follow the tree's structure changes (connected before any view).
  void _on_xnodes_added(const std::vector<XID>& xids);
  void _on_xnodes_deleted(const std::vector<XID>& xids);
  void _on_xnodes_moved_in_parent(const XID& parent_xid, const std::vector<std::int32_t>& old_indices);
  void _on_xnodes_moved_to(const std::vector<XID>& xids, const XID& location);
  void _on_xnode_layout_changed();

  // The xid a node has after the topmost nodes `deleted` were removed; none when it was
  // removed with them.
  static bool map_xid_after_delete(XID& xid, const std::vector<XID>& deleted);

protected:
  // The open document, for select_all and for keeping the inner selection on its element.
  virtual std::shared_ptr<ElementRoot> _selection_root() const = 0;

private:
  void _clear_inner_silently();
  void _clear_nodes_silently();
  // Keeps the inner selection on the element it was made in: follows that element to its new
  // xid, or clears the inner selection when the element left the document.
  void _follow_semi_selected();
  void _set_semi_selected(const XID& xid);

  // The element whose inner items are selected, so that structure changes cannot move the
  // inner selection onto another element.
  std::weak_ptr<XNode> _semi_selected_node;
  bool _semi_tracked = false;
};

}  // namespace skivra
