#pragma once
// Pointer selection over the rows of an inner editor (the commands of a path, the points of a
// polygon): what a press or a release on row `row` of the element `xid` selects.
#include <algorithm>

#include "editor/selection_state.h"
#include "model/xid.h"

namespace skivra::inner_row_selection {

// A left press: Ctrl toggles the row, Shift extends the selection to it, a plain press selects it
// alone.
inline void left_press(SelectionState& s, const XID& xid, int row, bool ctrl, bool shift) {
  if (ctrl) {
    s.ctrl_select(xid, row);
  } else if (shift) {
    s.shift_select(xid, row);
  } else {
    s.normal_select(xid, row);
  }
}

inline void select_range(SelectionState& s, const XID& xid, int first, int last) {
  s.normal_select(xid, first);
  s.shift_select(xid, last);
}

inline bool row_is_selected(const SelectionState& s, const XID& xid, int row) {
  return s.semi_selected_xid == xid &&
         std::find(s.inner_selections.begin(), s.inner_selections.end(), row) != s.inner_selections.end();
}

// A right press keeps a selection it lands in; elsewhere it selects its row alone.
inline void right_press(SelectionState& s, const XID& xid, int row) {
  if (!row_is_selected(s, xid, row)) s.normal_select(xid, row);
}

// A left release that ends neither a double click nor a Ctrl or Shift press narrows a multiple
// selection it lands in to its row.
inline void left_release(SelectionState& s, const XID& xid, int row, bool after_double_click, bool modified) {
  if (after_double_click || modified) return;
  if (s.inner_selections.size() > 1 && row_is_selected(s, xid, row)) s.normal_select(xid, row);
}

}  // namespace skivra::inner_row_selection
