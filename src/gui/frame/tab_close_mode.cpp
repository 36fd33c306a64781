/*
 * Selects tabs for a close command without closing them: one pass over the list tests each tab
 * against the mode and collects shared pointers, which outlast later changes to the list.
 */
#include "gui/frame/tab_close_mode.h"

#include "editor/save_data.h"
#include "editor/tab_data.h"

namespace skivra {

std::vector<std::shared_ptr<TabData>> tabs_to_close(const SaveData& data, int initial_idx, TabCloseMode mode) {
  std::vector<std::shared_ptr<TabData>> out;
  const int count = data.get_tab_count();
  // Applies to EMPTY and SAVED too, although their tests below do not use the index.
  if (initial_idx < 0 || initial_idx >= count) return out;
  for (int i = 0; i < count; ++i) {
    auto tab = data.get_tab(i);
    if (!tab) continue;
    bool take = false;
    switch (mode) {
      case TabCloseMode::SINGLE: take = i == initial_idx; break;
      case TabCloseMode::ALL_OTHERS: take = i != initial_idx; break;
      case TabCloseMode::TO_LEFT: take = i < initial_idx; break;
      case TabCloseMode::TO_RIGHT: take = i > initial_idx; break;
      case TabCloseMode::EMPTY: take = tab->empty_unsaved(); break;
      case TabCloseMode::SAVED: take = tab->is_saved() && !tab->marked_unsaved(); break;
    }
    if (take) out.push_back(std::move(tab));
  }
  return out;
}

bool tab_closes_without_prompt(const TabData& tab) {
  // A file-bound tab with unsaved changes fails the first test, whatever the second says.
  return !tab.marked_unsaved() && (tab.is_saved() || tab.empty_unsaved());
}

}  // namespace skivra
