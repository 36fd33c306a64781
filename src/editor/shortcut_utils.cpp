/*
 * Keeps the action names, icons, groups and default keys in function-local static tables and
 * answers lookups by walking them. The key tests read bindings from ActionMap::main() and then
 * pass them through is_shortcut_valid, so a binding can be present in the map and still not fire.
 * install_default_bindings fills a map, compute_conflict_table takes a snapshot of it, and the
 * query given to set_validity_query supplies the verdicts from then on. A change to the bindings
 * does not touch a table computed earlier, so the table has to be computed again after one.
 */
#include "editor/shortcut_utils.h"

#include <algorithm>
#include <set>
#include <utility>

namespace skivra {

namespace {

using List = std::vector<std::string>;

struct Category {
  std::string name;
  List actions;
};

// Built on the first call and kept until exit, so it can be used during static initialisation
// elsewhere, and references and views into it stay valid. The order here is also the order of
// get_actions, get_all_actions and the catalogue part of a conflict list.
const std::vector<Category>& catalogue() {
  static const std::vector<Category> c{
      {"file",
       {"import", "export", "save", "save_as", "close_tab", "close_all_other_tabs", "close_tabs_to_left",
        "close_tabs_to_right", "close_empty_tabs", "close_saved_tabs", "new_tab", "select_next_tab",
        "select_previous_tab", "optimize", "copy_svg_text", "reset_svg", "open_externally", "open_in_folder"}},
      {"edit",
       {"ui_undo", "ui_redo", "ui_copy", "ui_paste", "ui_cut", "select_all", "duplicate", "move_up", "move_down",
        "delete", "find"}},
      {"view",
       {"zoom_in", "zoom_out", "zoom_reset", "toggle_fullscreen", "debug", "view_show_grid", "view_show_handles",
        "view_rasterized_svg", "load_reference", "view_show_reference", "view_overlay_reference"}},
      {"tool",
       {"toggle_snap", "move_relative", "move_absolute", "line_relative", "line_absolute",
        "horizontal_line_relative", "horizontal_line_absolute", "vertical_line_relative", "vertical_line_absolute",
        "close_path_relative", "close_path_absolute", "elliptical_arc_relative", "elliptical_arc_absolute",
        "quadratic_bezier_relative", "quadratic_bezier_absolute", "shorthand_quadratic_bezier_relative",
        "shorthand_quadratic_bezier_absolute", "cubic_bezier_relative", "cubic_bezier_absolute",
        "shorthand_cubic_bezier_relative", "shorthand_cubic_bezier_absolute"}},
      {"help", {"quit", "open_settings", "about_info", "about_donate", "about_repo", "about_website", "check_updates"}},
  };
  return c;
}

// The path-command actions with their letters, in the dispatcher's order of testing.
const std::vector<std::pair<std::string, char>>& path_commands() {
  // The names must match the catalogue's spelling exactly. An action spelled differently there
  // would find no letter, so is_fixed would let it be rebound and its default key would be
  // installed under the other name.
  static const std::vector<std::pair<std::string, char>> p{
      {"move_absolute", 'M'},
      {"move_relative", 'm'},
      {"line_absolute", 'L'},
      {"line_relative", 'l'},
      {"horizontal_line_absolute", 'H'},
      {"horizontal_line_relative", 'h'},
      {"vertical_line_absolute", 'V'},
      {"vertical_line_relative", 'v'},
      {"close_path_absolute", 'Z'},
      {"close_path_relative", 'z'},
      {"elliptical_arc_absolute", 'A'},
      {"elliptical_arc_relative", 'a'},
      {"cubic_bezier_absolute", 'C'},
      {"cubic_bezier_relative", 'c'},
      {"shorthand_cubic_bezier_absolute", 'S'},
      {"shorthand_cubic_bezier_relative", 's'},
      {"quadratic_bezier_absolute", 'Q'},
      {"quadratic_bezier_relative", 'q'},
      {"shorthand_quadratic_bezier_absolute", 'T'},
      {"shorthand_quadratic_bezier_relative", 't'},
  };
  return p;
}

// True for a path command because its letter is not the '\0' that marks "no such command". A name
// outside the catalogue gives false here, so false alone does not mean that the action can be
// rebound.
bool is_fixed(std::string_view action) {
  return action == "debug" || action == "quit" || ShortcutUtils::get_path_command_letter(action) != '\0';
}

// Every action whose bindings can clash: the catalogue in its order, then the platform's own
// actions of the map ("ui_cancel"), which always fire, in name order.
std::vector<std::string> actions_to_check(const ActionMap& map) {
  std::vector<std::string> out = ShortcutUtils::get_all_actions();
  // Skipping catalogue names keeps an action from being listed twice. compute_conflict_table would
  // take the second listing for another action and mark the action's own keys as clashing.
  for (auto& action : map.get_actions())
    if (!ShortcutUtils::is_catalogue_action(action)) out.push_back(std::move(action));
  return out;
}

// The single holder of the installed query, shared by set_validity_query and is_shortcut_valid. It
// starts as an empty function, which stands for "no table yet".
ShortcutUtils::ValidityQuery& validity_query() {
  static ShortcutUtils::ValidityQuery q;
  return q;
}

}  // namespace

const List& ShortcutUtils::get_categories() {
  static const List names = [] {
    List n;
    for (const auto& c : catalogue()) n.push_back(c.name);
    return n;
  }();
  return names;
}

// An unknown category gets a reference to a static empty list, so the caller holds a valid
// reference in either case.
const List& ShortcutUtils::get_actions(std::string_view category) {
  static const List none;
  for (const auto& c : catalogue())
    if (c.name == category) return c.actions;
  return none;
}

const List& ShortcutUtils::get_all_actions() {
  static const List all = [] {
    List a;
    for (const auto& c : catalogue()) a.insert(a.end(), c.actions.begin(), c.actions.end());
    return a;
  }();
  return all;
}

bool ShortcutUtils::is_catalogue_action(std::string_view action) { return !get_action_category(action).empty(); }

// The view points into the static catalogue and does not dangle. is_catalogue_action relies on the
// empty result meaning "not found", so a category must not have an empty name.
std::string_view ShortcutUtils::get_action_category(std::string_view action) {
  for (const auto& c : catalogue())
    if (std::find(c.actions.begin(), c.actions.end(), action) != c.actions.end()) return c.name;
  return {};
}

// Both tests are needed: "ui_cancel" is not fixed but fails the catalogue test, while "debug" is
// in the catalogue but fixed.
bool ShortcutUtils::is_action_modifiable(std::string_view action) {
  return is_catalogue_action(action) && !is_fixed(action);
}

// The views refer to string literals, so they outlive the call. An action without an entry, such
// as "select_all", gets "Placeholder".
std::string_view ShortcutUtils::get_action_icon(std::string_view action) {
  static const std::vector<std::pair<std::string_view, std::string_view>> icons{
      {"ui_paste", "Paste"},
      {"ui_cut", "Cut"},
      {"copy_svg_text", "Copy"},
      {"ui_copy", "Copy"},
      {"import", "Import"},
      {"export", "Export"},
      {"save", "Save"},
      {"save_as", "Save"},
      {"new_tab", "CreateTab"},
      {"optimize", "Compress"},
      {"reset_svg", "Reload"},
      {"zoom_reset", "Reload"},
      {"check_updates", "Reload"},
      {"open_externally", "OpenFile"},
      {"open_in_folder", "OpenFolder"},
      {"ui_undo", "Undo"},
      {"ui_redo", "Redo"},
      {"duplicate", "Duplicate"},
      {"move_up", "MoveUp"},
      {"move_down", "MoveDown"},
      {"delete", "Delete"},
      {"find", "Search"},
      {"zoom_in", "Plus"},
      {"zoom_out", "Minus"},
      {"debug", "Debug"},
      {"toggle_snap", "Snap"},
      {"quit", "Quit"},
      {"open_settings", "Gear"},
      {"about_donate", "Heart"},
      {"about_repo", "Link"},
      {"about_website", "Link"},
      {"toggle_fullscreen", "Expand"},
      {"load_reference", "Reference"},
  };
  for (const auto& [name, icon] : icons)
    if (name == action) return icon;
  return "Placeholder";
}

char ShortcutUtils::get_path_command_letter(std::string_view action) {
  for (const auto& [name, letter] : path_commands())
    if (name == action) return letter;
  return '\0';
}

// The groups cut across the categories: "open_externally" is listed under "file" but belongs here.
// They also leave some catalogue actions out, among them "ui_copy", "find" and "zoom_in", so
// walking all the groups is no substitute for get_all_actions.
const List& ShortcutUtils::UNIVERSAL_ACTIONS() {
  static const List g{"quit",         "toggle_fullscreen", "about_info",    "about_donate",    "check_updates",
                      "open_settings", "about_repo",       "about_website", "open_externally", "open_in_folder"};
  return g;
}

const List& ShortcutUtils::EFFECT_ACTIONS() {
  static const List g{"view_show_grid",      "view_show_handles",      "view_rasterized_svg", "view_show_reference",
                      "view_overlay_reference", "load_reference", "toggle_snap"};
  return g;
}

const List& ShortcutUtils::EDITOR_ACTIONS() {
  static const List g{"import",           "export",           "save",
                      "save_as",          "close_tab",        "close_all_other_tabs",
                      "close_tabs_to_left", "close_tabs_to_right", "close_empty_tabs",
                      "close_saved_tabs", "new_tab",          "select_next_tab",
                      "select_previous_tab", "copy_svg_text", "optimize",
                      "reset_svg",        "debug"};
  return g;
}

const List& ShortcutUtils::PRISTINE_ACTIONS() {
  static const List g{"ui_undo", "ui_redo", "ui_cancel", "delete", "move_up", "move_down", "duplicate", "select_all"};
  return g;
}

// Derived from the letter table so that names and order cannot drift apart. The order differs from
// the catalogue's, which puts the relative form first.
const List& ShortcutUtils::PATH_COMMAND_ACTIONS() {
  static const List g = [] {
    List out;
    for (const auto& [name, letter] : path_commands()) out.push_back(name);
    return out;
  }();
  return g;
}

// The transparent comparator allows a lookup by string_view without building a string. Iteration
// runs in name order, not in the order written here. Within one action the order of bindings
// matters: the first valid one is the one shown to the user.
const std::map<std::string, std::vector<KeyBinding>, std::less<>>& ShortcutUtils::get_default_bindings() {
  using B = KeyBinding;
  static const std::map<std::string, std::vector<KeyBinding>, std::less<>> defaults = [] {
    std::map<std::string, std::vector<KeyBinding>, std::less<>> d{
        // file
        {"import", {B::ctrl(Key::O)}},
        {"export", {B::ctrl(Key::E)}},
        {"save", {B::ctrl(Key::S)}},
        {"save_as", {B::ctrl_shift(Key::S)}},
        {"close_tab", {B::ctrl(Key::W)}},
        {"close_all_other_tabs", {B::ctrl_alt(Key::W)}},
        {"close_tabs_to_left", {B::ctrl_alt(Key::PageUp)}},
        {"close_tabs_to_right", {B::ctrl_alt(Key::PageDown)}},
        {"close_empty_tabs", {B::ctrl_alt(Key::E)}},
        {"close_saved_tabs", {B::ctrl_alt(Key::S)}},
        {"new_tab", {B::ctrl(Key::N), B::ctrl(Key::T)}},
        {"select_next_tab", {B::ctrl(Key::Tab), B::ctrl(Key::PageDown)}},
        {"select_previous_tab", {B::ctrl_shift(Key::Tab), B::ctrl(Key::PageUp)}},
        {"optimize", {B::ctrl_shift(Key::O)}},
        {"copy_svg_text", {B::ctrl_shift(Key::C)}},
        {"reset_svg", {B::ctrl(Key::R)}},
        {"open_externally", {B::ctrl_alt(Key::O)}},
        {"open_in_folder", {B::ctrl_alt(Key::R)}},
        // edit
        {"ui_undo", {B::ctrl(Key::Z)}},
        {"ui_redo", {B::ctrl_shift(Key::Z), B::ctrl(Key::Y)}},
        {"ui_copy", {B::ctrl(Key::C)}},
        {"ui_paste", {B::ctrl(Key::V)}},
        {"ui_cut", {B::ctrl(Key::X)}},
        {"select_all", {B::ctrl(Key::A)}},
        {"duplicate", {B::ctrl(Key::D)}},
        {"move_up", {B::ctrl(Key::Up)}},
        {"move_down", {B::ctrl(Key::Down)}},
        {"delete", {B::plain(Key::Delete), B::plain(Key::Backspace)}},
        {"find", {B::ctrl(Key::F)}},
        // view
        {"zoom_in", {B::ctrl(Key::Equal), B::ctrl(Key::Plus)}},
        {"zoom_out", {B::ctrl(Key::Minus)}},
        {"zoom_reset", {B::ctrl(Key::Digit0)}},
        {"toggle_fullscreen", {B::plain(Key::F11)}},
        {"debug", {B::plain(Key::F12)}},
        {"view_show_grid", {B::ctrl_shift(Key::G)}},
        {"view_show_handles", {B::ctrl_shift(Key::H)}},
        {"view_rasterized_svg", {B::ctrl_shift(Key::B)}},
        {"load_reference", {B::ctrl_shift(Key::I)}},
        {"view_show_reference", {B::ctrl_shift(Key::R)}},
        {"view_overlay_reference", {B::ctrl_shift(Key::L)}},
        // tool
        {"toggle_snap", {B::ctrl_shift(Key::M)}},
        // help
        {"quit", {B::ctrl(Key::Q)}},
        {"open_settings", {B::ctrl(Key::Comma)}},
        {"about_info", {B::plain(Key::F1)}},
        {"about_donate", {B::ctrl_shift(Key::F1)}},
        {"about_repo", {B::with_shift(Key::F1)}},
        {"about_website", {B::ctrl(Key::F1)}},
        {"check_updates", {B::ctrl_alt(Key::U)}},
        // the platform's cancel action
        {"ui_cancel", {B::plain(Key::Escape)}},
    };
    // Path commands: the plain letter types the relative (lower-case) command, Shift with the
    // letter the absolute (upper-case) one.
    for (const auto& [name, letter] : path_commands()) {
      bool upper = letter >= 'A' && letter <= 'Z';
      // Both forms land on the same key: 'M' is 77 and is used as it is, 'm' is 109 and 109 - 32
      // gives 77 again. The cast needs the letter values of Key to equal the upper-case ASCII
      // codes. The flag passed below tells the two bindings apart, and unicode keeps the letter in
      // its own case.
      auto key = static_cast<Key>(upper ? letter : letter - 32);
      KeyBinding b(key, upper);
      b.unicode = static_cast<char32_t>(letter);
      d[name] = {b};
    }
    return d;
  }();
  return defaults;
}

void ShortcutUtils::install_default_bindings(ActionMap& map) {
  for (const auto& [action, bindings] : get_default_bindings()) {
    map.add_action(action);
    // Without this, a second install would append the defaults to the bindings already there, and
    // the user's own keys would survive a reset. Actions outside the default table are left alone.
    map.action_erase_events(action);
    for (const auto& b : bindings) map.action_add_event(action, b);
  }
}

// Fixed actions and "ui_cancel" pass without a look at the query, so in a clash the rebindable
// action gives way. If "save" is also given Ctrl+Q, the table marks that combination invalid:
// "save" no longer answers to it, while "quit" still does.
bool ShortcutUtils::is_shortcut_valid(const KeyBinding& binding, std::string_view action) {
  if (!is_action_modifiable(action)) return true;
  const auto& q = validity_query();
  // Calling an empty std::function throws, so the missing query is tested first and counts as
  // valid.
  return !q || q(binding);
}

std::vector<KeyBinding> ShortcutUtils::get_action_all_valid_shortcuts(std::string_view action) {
  std::vector<KeyBinding> out;
  for (const auto& b : ActionMap::main().action_get_events(action))
    if (is_shortcut_valid(b, action)) out.push_back(b);
  return out;
}

// Later bindings step in when earlier ones clash: "new_tab" has Ctrl+N and Ctrl+T, and if another
// action also takes Ctrl+N, the result is Ctrl+T. The showcase text changes with it.
std::optional<KeyBinding> ShortcutUtils::get_action_first_valid_shortcut(std::string_view action) {
  for (const auto& b : ActionMap::main().action_get_events(action))
    if (is_shortcut_valid(b, action)) return b;
  return std::nullopt;
}

std::string ShortcutUtils::get_action_showcase_text(std::string_view action) {
  auto b = get_action_first_valid_shortcut(action);
  return b ? b->to_text() : std::string();
}

bool ShortcutUtils::is_action_pressed(const InputEvent& event, std::string_view action) {
  const ActionMap& map = ActionMap::main();
  if (event.is_action()) {
    // An action event without a binding index is matched by name alone, on press and not on
    // release, and skips the validity test.
    if (event.binding_index < 0) return event.pressed && event.action == action;
    // With a binding index the event is turned back into its key and tested like a key event, so a
    // clashing binding is refused here too. The asked action is matched against that key, not
    // against event.action.
    KeyBinding key = map.resolve_event(event);
    if (key.is_empty()) return false;
    InputEvent stand_in = InputEvent::key_press(key);
    // Carries the release state over, so that a released action event is not tested as a press.
    stand_in.pressed = event.pressed;
    return is_action_pressed(stand_in, action);
  }
  if (!map.is_action_pressed(event, action)) return false;
  return is_shortcut_valid(event.binding, action);
}

ShortcutUtils::ConflictTable ShortcutUtils::compute_conflict_table(const ActionMap& map) {
  ConflictTable table;
  for (const auto& action : actions_to_check(map)) {
    // Starts afresh for each action, so a combination listed twice by one action is counted once
    // and does not clash with itself.
    std::set<KeyCombination> seen;
    for (const auto& b : map.action_get_events(action)) {
      KeyCombination c = b.get_combination();
      if (!seen.insert(c).second) continue;
      // The first action to hold a combination enters it as true, and a second one finds the entry
      // and turns it false. With Ctrl+S on "save" alone the entry stays true; once "export" has it
      // as well it becomes false, and a third holder changes nothing more.
      auto [it, inserted] = table.try_emplace(c, true);
      if (!inserted) it->second = false;
    }
  }
  return table;
}

bool ShortcutUtils::is_combination_valid(const ConflictTable& table, KeyCombination combination) {
  auto it = table.find(combination);
  return it == table.end() || it->second;
}

// The table decides whether there is a clash and the map then names the holders, so both must
// describe the same bindings. With a table older than the map, a new clash still gives an empty
// list.
std::vector<std::string> ShortcutUtils::get_actions_with_shortcut(const ConflictTable& table,
                                                                  const KeyBinding& binding, const ActionMap& map) {
  std::vector<std::string> out;
  if (is_combination_valid(table, binding.get_combination())) return out;
  for (const auto& action : actions_to_check(map))
    if (map.action_has_event(action, binding)) out.push_back(action);
  return out;
}

// Concerns one list on its own. Such a repeat does not make the combination invalid in the
// conflict table.
bool ShortcutUtils::has_repeated_combination(const std::vector<KeyBinding>& bindings) {
  std::set<KeyCombination> seen;
  for (const auto& b : bindings)
    if (!seen.insert(b.get_combination()).second) return true;
  return false;
}

// Replaces the earlier query, and an empty function brings back "everything valid". The query is
// kept and called on later key tests, so whatever it captures by reference must live until it is
// replaced.
void ShortcutUtils::set_validity_query(ValidityQuery query) { validity_query() = std::move(query); }

}  // namespace skivra
