#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "base/key_binding.h"

namespace skivra {

// The program's command table: decides, for an input event that no widget consumed, which
// action runs, by the action groups in order and the state of the menu and popup stacks and
// of a drag. Holds no widgets; the GUI frame service fills in the commands and the context.
class CommandDispatcher {
public:
  struct Context {
    std::function<bool()> has_popups;
    std::function<bool()> has_menus;
    std::function<bool()> is_dragging;
    std::function<void()> close_top_popup;
    std::function<void()> close_top_menu;
  };
  using Command = std::function<void()>;

  void set_context(Context context) { _context = std::move(context); }
  // The command of a group action; an action without one matches and does nothing.
  void set_command(std::string action, Command command);
  bool has_command(std::string_view action) const;
  // What a path-command letter does (it is typed into the document).
  void set_path_command_handler(std::function<void(char)> handler) { _path_command = std::move(handler); }

  // Runs at most the commands the event asks for. True when the event was consumed (only the
  // cancel step consumes it).
  bool dispatch(const InputEvent& event);

private:
  bool _run_first(const std::vector<std::string>& group, const InputEvent& event);
  void _run(const std::string& action);
  bool _test(const std::function<bool()>& query) const { return query && query(); }

  Context _context;
  std::map<std::string, Command, std::less<>> _commands;
  std::function<void(char)> _path_command;
};

}  // namespace skivra
