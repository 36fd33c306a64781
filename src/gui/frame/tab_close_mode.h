#pragma once
#include <memory>
#include <vector>

namespace skivra {

class SaveData;
class TabData;

// Which tabs a close command closes, relative to the tab it starts from.
enum class TabCloseMode { SINGLE, ALL_OTHERS, TO_LEFT, TO_RIGHT, EMPTY, SAVED };

// The tabs the mode selects for the tab at initial_idx, in tab order; none for an index
// outside the list.
std::vector<std::shared_ptr<TabData>> tabs_to_close(const SaveData& data, int initial_idx, TabCloseMode mode);

// Whether closing the tab loses nothing without asking: it has no unsaved changes and is
// bound to a file or is an empty new document.
bool tab_closes_without_prompt(const TabData& tab);

}  // namespace skivra
