/*
 * Matches an input event against the action groups in a fixed order and runs the commands found.
 * Open menus, open popups and a running drag each cut the sequence short at a different point, so
 * the order of the tests decides what still works in each state.
 */
#include "gui/frame/command_dispatcher.h"

#include "editor/shortcut_utils.h"

namespace skivra {

void CommandDispatcher::set_command(std::string action, Command command) {
  _commands.insert_or_assign(std::move(action), std::move(command));
}

bool CommandDispatcher::has_command(std::string_view action) const { return _commands.contains(action); }

void CommandDispatcher::_run(const std::string& action) {
  auto it = _commands.find(action);
  if (it != _commands.end() && it->second) it->second();
}

// A match ends the search even if the action has no command, so later groups do not see the event.
bool CommandDispatcher::_run_first(const std::vector<std::string>& group, const InputEvent& event) {
  for (const auto& action : group) {
    if (ShortcutUtils::is_action_pressed(event, action)) {
      _run(action);
      return true;
    }
  }
  return false;
}

bool CommandDispatcher::dispatch(const InputEvent& event) {
  // Popups close before menus, one per event; with neither open, the event goes on to the groups
  // below.
  if (ShortcutUtils::is_action_pressed(event, ShortcutUtils::CANCEL_ACTION)) {
    if (_test(_context.has_popups)) {
      if (_context.close_top_popup) _context.close_top_popup();
      return true;
    }
    if (_test(_context.has_menus)) {
      if (_context.close_top_menu) _context.close_top_menu();
      return true;
    }
  }
  if (_run_first(ShortcutUtils::UNIVERSAL_ACTIONS(), event)) return false;
  if (_test(_context.has_menus)) return false;

  // Every matching effect runs.
  for (const auto& action : ShortcutUtils::EFFECT_ACTIONS())
    if (ShortcutUtils::is_action_pressed(event, action)) _run(action);
  // Asked after the effects have run, so an effect that opens a popup also holds back the groups
  // below.
  if (_test(_context.has_popups)) return false;

  if (_run_first(ShortcutUtils::EDITOR_ACTIONS(), event)) return false;
  if (_test(_context.is_dragging)) return false;
  if (_run_first(ShortcutUtils::PRISTINE_ACTIONS(), event)) return false;

  for (const auto& action : ShortcutUtils::PATH_COMMAND_ACTIONS()) {
    if (ShortcutUtils::is_action_pressed(event, action)) {
      if (_path_command) _path_command(ShortcutUtils::get_path_command_letter(action));
      break;
    }
  }
  return false;
}

}  // namespace skivra
