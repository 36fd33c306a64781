#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/key_binding.h"

namespace skivra {

// The program's action map: every named action with its ordered list of key bindings.
// `main()` is the map the whole program reads; the action catalogue fills it with the
// default bindings at start-up, and the settings apply the user's overrides to it.
class ActionMap {
public:
  static ActionMap& main();

  bool has_action(std::string_view action) const;
  // Defines an action without bindings (nothing when it exists).
  void add_action(const std::string& action);
  void erase_action(std::string_view action);
  // Every action in name order.
  std::vector<std::string> get_actions() const;
  void clear() { _actions.clear(); }

  // The action's bindings in order; empty for an unknown action.
  const std::vector<KeyBinding>& action_get_events(std::string_view action) const;
  // Adds a binding to a defined action; nothing (and a developer-log error) otherwise.
  void action_add_event(std::string_view action, const KeyBinding& binding);
  void action_erase_events(std::string_view action);
  // Removes every binding of the action with the same combination.
  void action_erase_event(std::string_view action, const KeyBinding& binding);
  bool action_has_event(std::string_view action, const KeyBinding& binding) const;

  // The event's key as the action map sees it: for a key event its binding; for an action event
  // with a binding index, that binding of its action (empty when the index is out of range);
  // empty for an action event without an index.
  KeyBinding resolve_event(const InputEvent& event) const;

  // Whether the event is one of the action's bindings (exact: same modifiers; otherwise the
  // event may hold extra modifiers). An action event without a binding index matches its own
  // action by name. Press or release is not considered.
  bool event_is_action(const InputEvent& event, std::string_view action, bool exact_match = true) const;
  // A press of the action that is not a key repeat (unless allow_echo).
  bool is_action_pressed(const InputEvent& event, std::string_view action, bool allow_echo = false,
                         bool exact_match = true) const;

  const std::map<std::string, std::vector<KeyBinding>, std::less<>>& actions() const { return _actions; }

private:
  std::map<std::string, std::vector<KeyBinding>, std::less<>> _actions;
};

}  // namespace skivra
