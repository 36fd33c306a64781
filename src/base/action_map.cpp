/*
 * Keeps key bindings per action name in one sorted map and decides whether an input event triggers
 * an action. A press passes is_action_pressed, which drops releases and repeats, then
 * event_is_action, which reduces the event to a key with resolve_event and compares it with the
 * list from action_get_events. An action has to be defined by add_action before a binding can be
 * stored for it; lookups of undefined names behave as if the list were empty.
 */
#include "base/action_map.h"

#include "base/log.h"

namespace skivra {

ActionMap& ActionMap::main() {
  static ActionMap map;
  return map;
}

bool ActionMap::has_action(std::string_view action) const { return _actions.find(action) != _actions.end(); }

// try_emplace leaves an existing entry alone, so defining an action twice keeps its bindings.
void ActionMap::add_action(const std::string& action) { _actions.try_emplace(action); }

void ActionMap::erase_action(std::string_view action) {
  auto it = _actions.find(action);
  if (it != _actions.end()) _actions.erase(it);
}

std::vector<std::string> ActionMap::get_actions() const {
  std::vector<std::string> out;
  out.reserve(_actions.size());
  for (const auto& [name, events] : _actions) out.push_back(name);
  return out;
}

// The reference points into the map: a later add to this action may move the elements, and erasing
// the action ends their life.
const std::vector<KeyBinding>& ActionMap::action_get_events(std::string_view action) const {
  static const std::vector<KeyBinding> none;
  auto it = _actions.find(action);
  return it == _actions.end() ? none : it->second;
}

void ActionMap::action_add_event(std::string_view action, const KeyBinding& binding) {
  auto it = _actions.find(action);
  if (it == _actions.end()) {
    Log::error("ActionMap: binding added to an undefined action " + std::string(action));
    return;
  }
  // Duplicates are not filtered here; action_erase_event removes them together.
  it->second.push_back(binding);
}

void ActionMap::action_erase_events(std::string_view action) {
  auto it = _actions.find(action);
  // The action stays defined with an empty list, so bindings can be added again.
  if (it != _actions.end()) it->second.clear();
}

void ActionMap::action_erase_event(std::string_view action, const KeyBinding& binding) {
  auto it = _actions.find(action);
  if (it == _actions.end()) return;
  // matches() ignores the unicode character, unlike operator==, so a binding stored with a
  // character is also removed by one without.
  std::erase_if(it->second, [&](const KeyBinding& b) { return b.matches(binding); });
}

bool ActionMap::action_has_event(std::string_view action, const KeyBinding& binding) const {
  for (const auto& b : action_get_events(action))
    if (b.matches(binding)) return true;
  return false;
}

KeyBinding ActionMap::resolve_event(const InputEvent& event) const {
  if (event.is_key()) return event.binding;
  if (event.binding_index < 0) return {};
  const auto& events = action_get_events(event.action);
  // Negative indexes have already returned, so the cast cannot wrap. With two bindings, index 2
  // gives an empty key.
  if (static_cast<std::size_t>(event.binding_index) >= events.size()) return {};
  return events[static_cast<std::size_t>(event.binding_index)];
}

bool ActionMap::event_is_action(const InputEvent& event, std::string_view action, bool exact_match) const {
  if (event.is_action() && event.binding_index < 0) return event.action == action;
  KeyBinding key = resolve_event(event);
  // Without this return, an empty key would match an empty binding in the list.
  if (key.is_empty()) return false;
  for (const auto& b : action_get_events(action)) {
    if (exact_match ? b.matches(key) : b.matches_inexact(key)) return true;
  }
  return false;
}

bool ActionMap::is_action_pressed(const InputEvent& event, std::string_view action, bool allow_echo,
                                  bool exact_match) const {
  if (!event.pressed) return false;
  if (event.echo && !allow_echo) return false;
  return event_is_action(event, action, exact_match);
}

}  // namespace skivra
