#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/action_map.h"
#include "base/key_binding.h"

namespace skivra {

// The catalogue of the 68 named actions the user sees and may bind, the dispatcher's action
// groups, the default key bindings and the validity-aware key tests. No state of its own:
// bindings live in ActionMap::main(); the conflict table lives in the settings record, which
// installs a query for it (set_validity_query).
class ShortcutUtils {
public:
  // "file", "edit", "view", "tool", "help".
  static const std::vector<std::string>& get_categories();
  // The category's actions in catalogue order; empty for an unknown category.
  static const std::vector<std::string>& get_actions(std::string_view category);
  // All 68 actions, categories in order.
  static const std::vector<std::string>& get_all_actions();
  static bool is_catalogue_action(std::string_view action);
  // The category of a catalogue action, "" otherwise.
  static std::string_view get_action_category(std::string_view action);
  // True for the 46 rebindable actions; false for fixed ones and names outside the catalogue.
  static bool is_action_modifiable(std::string_view action);
  // The icon's name in the program's icon set ("Paste", "Undo", ...; "Placeholder" otherwise).
  static std::string_view get_action_icon(std::string_view action);

  // The path-command letter of one of the 20 path-command actions ('\0' for other names):
  // upper case for the absolute action, lower case for the relative one.
  static char get_path_command_letter(std::string_view action);

  // The dispatcher's groups, each in the order it walks them.
  static const std::vector<std::string>& UNIVERSAL_ACTIONS();
  static const std::vector<std::string>& EFFECT_ACTIONS();
  static const std::vector<std::string>& EDITOR_ACTIONS();
  static const std::vector<std::string>& PRISTINE_ACTIONS();  // holds "ui_cancel", no catalogue action
  // The 20 path-command actions in the order the dispatcher tests them.
  static const std::vector<std::string>& PATH_COMMAND_ACTIONS();

  // The cancel action of the platform: not in the catalogue, not rebindable, always valid.
  static constexpr std::string_view CANCEL_ACTION = "ui_cancel";

  // The project's default key bindings: every catalogue action and "ui_cancel".
  static const std::map<std::string, std::vector<KeyBinding>, std::less<>>& get_default_bindings();
  // Defines every action of the default table in the map with its default bindings, replacing
  // what the map held for those actions.
  static void install_default_bindings(ActionMap& map = ActionMap::main());

  // Text of the first valid binding ("Ctrl+Shift+Z"); "" when the action has none.
  static std::string get_action_showcase_text(std::string_view action);
  // Copies of the action's bindings in the action map that are valid for it, in order.
  static std::vector<KeyBinding> get_action_all_valid_shortcuts(std::string_view action);
  static std::optional<KeyBinding> get_action_first_valid_shortcut(std::string_view action);
  // True for an action that is not rebindable, or when the conflict table counts the
  // binding's combination as valid.
  static bool is_shortcut_valid(const KeyBinding& binding, std::string_view action);
  // Whether the event triggers the action (synthetic events, key repeats and validity included).
  static bool is_action_pressed(const InputEvent& event, std::string_view action);

  // Conflict table: key combination to validity. A combination bound to two or more different
  // actions of the map (catalogue actions, fixed or rebindable, and the platform's own actions
  // such as "ui_cancel") is invalid; one bound twice to the same action is not. Absent
  // combinations count as valid.
  using ConflictTable = std::map<KeyCombination, bool>;
  static ConflictTable compute_conflict_table(const ActionMap& map = ActionMap::main());
  static bool is_combination_valid(const ConflictTable& table, KeyCombination combination);
  // Empty when the combination is absent from the table or valid; otherwise every action with
  // a binding of that combination, each once: catalogue actions in catalogue order, then the
  // platform's own actions.
  static std::vector<std::string> get_actions_with_shortcut(const ConflictTable& table, const KeyBinding& binding,
                                                            const ActionMap& map = ActionMap::main());
  // Whether the same combination appears twice in a list of bindings (shown as a warning).
  static bool has_repeated_combination(const std::vector<KeyBinding>& bindings);

  // The settings record installs the query of its conflict table; without one every binding
  // counts as valid.
  using ValidityQuery = std::function<bool(const KeyBinding&)>;
  static void set_validity_query(ValidityQuery query);
};

}  // namespace skivra
