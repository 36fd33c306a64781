/*
 * Finds key bindings that clash with other actions or inside their own row, and words the hint
 * that names the other users.
 */
#include "menus/shortcut_conflicts.h"

#include <algorithm>

#include "base/translator.h"
#include "editor/save_data.h"
#include "editor/translation_utils.h"

namespace skivra {

bool ShortcutConflicts::is_conflicting(const SaveData& data, const std::vector<KeyBinding>& row, std::size_t idx) {
  if (idx >= row.size()) return false;
  if (!data.is_shortcut_valid(row[idx])) return true;
  // The binding matches itself once, so only a second hit counts: in a row A, B, A both A entries
  // give 2.
  return std::count_if(row.begin(), row.end(), [&](const KeyBinding& b) { return b.matches(row[idx]); }) > 1;
}

std::string ShortcutConflicts::tooltip(const SaveData& data, const KeyBinding& binding, const std::string& own_action) {
  std::string text = tr("Also used by") + ":";
  int listed = 0;
  for (const std::string& action : data.get_actions_with_shortcut(binding)) {
    if (action == own_action) continue;
    // Tested before adding, so eight others are listed in full and a ninth turns into the dots.
    if (listed == MAX_LISTED) {
      text += "\n...";
      break;
    }
    text += "\n" + TranslationUtils::get_action_description(action);
    ++listed;
  }
  return text;
}

}  // namespace skivra
