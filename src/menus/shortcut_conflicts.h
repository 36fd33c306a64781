#pragma once
#include <string>
#include <vector>

#include "base/key_binding.h"

namespace skivra {

class SaveData;

// The conflict marks of the key-binding rows.
class ShortcutConflicts {
public:
  static constexpr int MAX_LISTED = 8;
  // Whether one of the row's bindings is in conflict: bound to another action too, or twice
  // in the row itself.
  static bool is_conflicting(const SaveData& data, const std::vector<KeyBinding>& row, std::size_t idx);
  // "Also used by:" with the long descriptions of the other actions that use the binding, one
  // per line, in catalogue order, at most MAX_LISTED and then "...".
  static std::string tooltip(const SaveData& data, const KeyBinding& binding, const std::string& own_action);
};

}  // namespace skivra
