// The list settings of the settings record: recent folders, key-binding overrides, palettes,
// the shortcut panel's slots and the panel layout.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/action_map.h"
#include "base/log.h"
#include "base/platform.h"
#include "editor/configs.h"
#include "editor/palette.h"
#include "editor/save_data.h"
#include "editor/shortcut_utils.h"
#include "editor/tab_data.h"

namespace skivra {

namespace fs = std::filesystem;

// --- recent folders ---

std::vector<std::string> SaveData::_validated_dirs(const std::vector<std::string>& dirs) const {
  std::vector<std::string> out;
  for (const auto& d : dirs) {
    // The first of several equal entries stays, so the order of the list is kept.
    if (std::find(out.begin(), out.end(), d) != out.end()) continue;
    // With an error code, is_directory gives false for a folder that cannot be examined instead of
    // throwing.
    std::error_code ec;
    if (d.empty() || !fs::is_directory(fs::path(d), ec)) continue;
    out.push_back(d);
    // Counted after validation, so bad entries take no place: of seven folders of which two are
    // gone, the other five stay. Stopping here also saves looking up the rest on disk.
    if (static_cast<int>(out.size()) == MAX_RECENT_DIRS) break;
  }
  return out;
}

// Reading can change the record: folders that have vanished since are removed for good and the
// change is announced. The list is stored before the signal, so a listener that calls back in
// finds it already pruned.
std::vector<std::string> SaveData::get_recent_dirs() {
  auto valid = _validated_dirs(_recent_dirs);
  if (valid != _recent_dirs) {
    _recent_dirs = std::move(valid);
    changed.emit();
  }
  return _recent_dirs;
}

void SaveData::set_recent_dirs(const std::vector<std::string>& dirs) {
  // The comparison uses the list as given, so passing the stored list again does not check its
  // folders anew.
  if (dirs == _recent_dirs) return;
  _recent_dirs = _validated_dirs(dirs);
  changed.emit();
}

// Puts the folder first and keeps at most four others, without a second copy of it. With A B C D E
// stored, adding C gives C A B D E, and adding F gives F A B C D.
void SaveData::add_recent_dir(const std::string& dir) {
  std::vector<std::string> rest;
  for (auto& d : _validated_dirs(_recent_dirs))
    if (d != dir && static_cast<int>(rest.size()) < MAX_RECENT_DIRS - 1) rest.push_back(d);
  rest.insert(rest.begin(), dir);
  set_recent_dirs(rest);
}

std::string SaveData::get_pictures_folder() {
  std::string home = Platform::get_env(Platform::is_windows() ? "USERPROFILE" : "HOME");
  // XDG_PICTURES_DIR goes before the Pictures folder in the home directory. When the chosen one is
  // no directory the result is the home directory itself, which is empty if its variable is not
  // set.
  std::string pictures = Platform::get_env("XDG_PICTURES_DIR");
  if (pictures.empty() && !home.empty()) pictures = home + "/Pictures";
  std::error_code ec;
  if (!pictures.empty() && fs::is_directory(fs::path(pictures), ec)) return pictures;
  return home;
}

std::string SaveData::get_last_dir() {
  // This call may prune the stored list and raise the change signal.
  auto dirs = get_recent_dirs();
  std::error_code ec;
  if (!dirs.empty() && fs::is_directory(fs::path(dirs.front()), ec)) return dirs.front();
  return get_pictures_folder();
}

std::string SaveData::get_active_tab_dir() {
  auto tab = get_active_tab();
  // With no active tab, or one that is not saved, there is no file whose folder could be used, so
  // the last used folder is taken.
  if (tab && tab->is_saved()) return fs::path(tab->svg_file_path()).parent_path().string();
  return get_last_dir();
}

// --- key-binding overrides ---

void SaveData::_apply_action_shortcuts(std::string_view action) {
  ActionMap& map = ActionMap::main();
  if (!map.has_action(action)) return;
  // The old events go first, as the loop only adds. The new ones come from action_get_shortcuts,
  // so _shortcuts must be up to date before this method is called.
  map.action_erase_events(action);
  for (const auto& b : action_get_shortcuts(action)) map.action_add_event(action, b);
}

void SaveData::set_shortcuts(const ShortcutMap& overrides) {
  if (overrides == _shortcuts) return;
  ShortcutMap old = std::move(_shortcuts);
  // A moved-from map may still hold anything, so it is cleared before it is filled again.
  _shortcuts.clear();
  // Only rebindable actions that the action map knows keep an override.
  for (const auto& [action, bindings] : overrides)
    if (ShortcutUtils::is_action_modifiable(action) && ActionMap::main().has_action(action))
      _shortcuts.emplace(action, bindings);
  for (const auto& [action, bindings] : _shortcuts) _apply_action_shortcuts(action);
  // Actions that lost their override get their defaults back.
  for (const auto& [action, bindings] : old)
    if (!_shortcuts.contains(action)) _apply_action_shortcuts(action);
  // Rebuilt once all bindings are applied and before the signals, so that listeners asking
  // is_shortcut_valid get answers from the new table.
  update_shortcut_validities();
  changed.emit();
  _configs.shortcuts_changed.emit();
}

bool SaveData::action_has_shortcuts(std::string_view action) const { return _shortcuts.find(action) != _shortcuts.end(); }

// An override wins even when it is empty, which is how an action is left without keys. Only an
// action without an override falls back to its defaults.
std::vector<KeyBinding> SaveData::action_get_shortcuts(std::string_view action) const {
  if (auto it = _shortcuts.find(action); it != _shortcuts.end()) return it->second;
  if (auto it = _configs.default_shortcuts.find(action); it != _configs.default_shortcuts.end()) return it->second;
  return {};
}

void SaveData::action_modify_shortcuts(std::string_view action, const std::vector<KeyBinding>& new_events) {
  std::vector<KeyBinding> defaults;
  if (auto it = _configs.default_shortcuts.find(action); it != _configs.default_shortcuts.end()) defaults = it->second;
  bool same = new_events.size() == defaults.size();
  // Compared position by position, so the same keys in another order count as an override.
  for (size_t i = 0; same && i < defaults.size(); ++i) same = new_events[i].matches(defaults[i]);
  if (same) {
    // Bindings equal to the defaults are not stored: the override is removed, and the action
    // follows the default table again.
    if (auto it = _shortcuts.find(action); it != _shortcuts.end()) _shortcuts.erase(it);
  } else {
    _shortcuts[std::string(action)] = new_events;
  }
  _apply_action_shortcuts(action);
  update_shortcut_validities();
  changed.emit();
  _configs.shortcuts_changed.emit();
}

// The table is a snapshot used by the two queries below, so this has to run after bindings change.
void SaveData::update_shortcut_validities() { _shortcut_validities = ShortcutUtils::compute_conflict_table(); }

bool SaveData::is_shortcut_valid(const KeyBinding& binding) const {
  return ShortcutUtils::is_combination_valid(_shortcut_validities, binding.get_combination());
}

std::vector<std::string> SaveData::get_actions_with_shortcut(const KeyBinding& binding) const {
  return ShortcutUtils::get_actions_with_shortcut(_shortcut_validities, binding);
}

// --- palettes ---

void SaveData::_recompute_palette_titles() {
  _palette_title_unique.clear();
  for (const auto& p : _palettes) {
    const std::string& title = p->get_title();
    if (title.empty()) continue;
    auto [it, inserted] = _palette_title_unique.emplace(title, true);
    // The second palette with a title finds it taken and marks it as shared: the titles A, B, A
    // give A false and B true. Empty titles are left out, as is_palette_valid rejects them by
    // itself.
    if (!inserted) it->second = false;
  }
}

void SaveData::_watch_palettes() {
  // All connections are dropped and made anew, so a palette that has left the list no longer
  // raises changes of this record.
  _palette_connections.disconnect_all();
  for (const auto& p : _palettes) _palette_connections += p->changed.connect([this] { changed.emit(); });
}

std::shared_ptr<Palette> SaveData::get_palette(int idx) const {
  if (idx < 0 || idx >= get_palette_count()) return nullptr;
  return _palettes[idx];
}

void SaveData::set_palettes(const PaletteList& new_palettes) {
  PaletteList list;
  for (const auto& p : new_palettes)
    if (p) list.push_back(p);
  // This compares pointers, not contents: a new palette object with equal colours counts as a
  // different one.
  if (list != _palettes) {
    _palettes = std::move(list);
    _recompute_palette_titles();
    changed.emit();
    _watch_palettes();
  }
  changed.emit();
}

void SaveData::add_palette(std::shared_ptr<Palette> new_palette) {
  if (!new_palette) return;
  _palettes.push_back(std::move(new_palette));
  _watch_palettes();
  _recompute_palette_titles();
  changed.emit();
}

void SaveData::delete_palette(int idx) {
  if (idx < 0 || idx >= get_palette_count()) return;
  _palettes.erase(_palettes.begin() + idx);
  _watch_palettes();
  _recompute_palette_titles();
  changed.emit();
}

void SaveData::rename_palette(int idx, const std::string& new_name) {
  if (idx < 0 || idx >= get_palette_count()) return;
  _palettes[idx]->set_title(new_name);
  // Needed here because the handler set by _watch_palettes only passes a palette's change on and
  // does not touch the title table.
  _recompute_palette_titles();
  changed.emit();
}

void SaveData::replace_palette(int idx, std::shared_ptr<Palette> new_palette) {
  if (idx < 0 || idx >= get_palette_count() || !new_palette) return;
  _palettes[idx] = std::move(new_palette);
  _watch_palettes();
  _recompute_palette_titles();
  changed.emit();
}

void SaveData::move_palette_up(int idx) {
  if (idx <= 0 || idx >= get_palette_count()) return;
  // Connections and title counts depend on which palettes are present, not on their order, so
  // neither is rebuilt after a swap.
  std::swap(_palettes[idx], _palettes[idx - 1]);
  changed.emit();
}

void SaveData::move_palette_down(int idx) {
  // The last palette has nothing below it. For an empty list the bound is -1, which turns every
  // index away.
  if (idx < 0 || idx >= get_palette_count() - 1) return;
  std::swap(_palettes[idx], _palettes[idx + 1]);
  changed.emit();
}

// Valid means a title that is not empty and not shared within the list. A title that no listed
// palette has is valid too, so this can be asked of a palette outside the list.
bool SaveData::is_palette_valid(const Palette& palette) const {
  const std::string& title = palette.get_title();
  if (title.empty()) return false;
  auto it = _palette_title_unique.find(title);
  return it == _palette_title_unique.end() || it->second;
}

// Stricter than is_palette_valid: a title held by exactly one palette is valid there but not
// unused here.
bool SaveData::is_palette_title_unused(std::string_view title) const {
  for (const auto& p : _palettes)
    if (p->get_title() == title) return false;
  return true;
}

// --- shortcut panel ---

std::string SaveData::get_shortcut_panel_slot(int idx) const {
  // Uses find because the subscript operator would add an empty slot, and cannot be called on a
  // const map.
  auto it = _shortcut_panel_slots.find(idx);
  return it == _shortcut_panel_slots.end() ? std::string() : it->second;
}

void SaveData::set_shortcut_panel_slot(int slot, const std::string& shortcut) {
  auto it = _shortcut_panel_slots.find(slot);
  // An absent slot differs from one holding empty text, so the first assignment is stored and
  // announced even when the text is empty.
  if (it != _shortcut_panel_slots.end() && it->second == shortcut) return;
  _shortcut_panel_slots[slot] = shortcut;
  changed.emit();
  _configs.shortcut_panel_changed.emit();
}

// Replaces the whole map. Keys are 64-bit and are checked before they are narrowed: 4294967296
// would otherwise become slot 0. Valid slots are 0 to 5.
void SaveData::assign_shortcut_panel_slots(const std::map<std::int64_t, std::string>& slots) {
  std::map<int, std::string> valid;
  for (const auto& [slot, action] : slots)
    if (slot >= 0 && slot < SHORTCUT_PANEL_MAX_SLOTS && ShortcutUtils::is_catalogue_action(action))
      valid.emplace(static_cast<int>(slot), action);
  if (valid == _shortcut_panel_slots) return;
  _shortcut_panel_slots = std::move(valid);
  changed.emit();
}

// The panel signal goes out even when the assignment found nothing new.
void SaveData::set_shortcut_panel_slots(const std::map<std::int64_t, std::string>& slots) {
  assign_shortcut_panel_slots(slots);
  changed.emit();
  _configs.shortcut_panel_changed.emit();
}

void SaveData::erase_shortcut_panel_slot(int slot) {
  auto it = _shortcut_panel_slots.find(slot);
  if (it == _shortcut_panel_slots.end()) return;
  _shortcut_panel_slots.erase(it);
  changed.emit();
  _configs.shortcut_panel_changed.emit();
}

// --- panel layout ---

SaveData::Layout SaveData::default_layout() {
  return {{LayoutLocation::TOP_LEFT, {LayoutPart::INSPECTOR, LayoutPart::CODE_EDITOR}}};
}

// Turns the enums into plain numbers for the settings file; set_layout takes the same form back.
SaveData::RawLayout SaveData::to_raw_layout(const Layout& layout) {
  RawLayout raw;
  for (const auto& [loc, parts] : layout) {
    auto& list = raw[static_cast<std::int64_t>(loc)];
    for (auto p : parts) list.push_back(static_cast<std::int64_t>(p));
  }
  return raw;
}

void SaveData::set_layout(const RawLayout& layout) {
  Layout result;
  // One flag for each part number, shared by all locations, so a part ends up in one place.
  // EXCLUDED is visited first and wins: with part 2 listed under both EXCLUDED and TOP_LEFT, it
  // stays excluded.
  bool met[4] = {};
  for (auto loc : {LayoutLocation::EXCLUDED, LayoutLocation::TOP_LEFT, LayoutLocation::BOTTOM_LEFT}) {
    auto it = layout.find(static_cast<std::int64_t>(loc));
    if (it == layout.end()) continue;
    std::vector<LayoutPart> kept;
    // From the last entry to the first: a part keeps its last place.
    for (auto e = it->second.rbegin(); e != it->second.rend(); ++e) {
      // The range test must come before the lookup in met. It also drops the -1 that from_text
      // puts in for entries that are not whole numbers.
      if (*e < 0 || *e > 3 || met[*e]) continue;
      met[*e] = true;
      kept.push_back(static_cast<LayoutPart>(*e));
    }
    if (kept.empty()) continue;
    // Undoes the backward walk: 1, 2, 1 is collected as 1, 2 and becomes 2, 1.
    std::reverse(kept.begin(), kept.end());
    result[loc] = std::move(kept);
  }
  // These two parts must have a place somewhere, so one that the given layout does not mention is
  // put under EXCLUDED.
  for (auto part : {LayoutPart::CODE_EDITOR, LayoutPart::INSPECTOR})
    if (!met[static_cast<int>(part)]) result[LayoutLocation::EXCLUDED].push_back(part);
  if (result == _layout) return;
  _layout = std::move(result);
  changed.emit();
}

// Replaces the parts of one location and leaves the others alone, so moving a part between
// locations takes two calls. Passing false for the first lets the caller raise layout_changed
// once, when both are done.
void SaveData::set_layout_parts(LayoutLocation location, const std::vector<LayoutPart>& parts,
                                bool notify_layout_changed) {
  if (location == LayoutLocation::NONE) {
    Log::error("SaveData: the layout location NONE holds no parts.");
    return;
  }
  auto it = _layout.find(location);
  // A location without parts has no entry in the map, so an absent entry and an empty list mean
  // the same and nothing changes.
  if (it == _layout.end() ? parts.empty() : it->second == parts) return;
  if (parts.empty()) {
    // The iterator is valid here: an absent location with no parts has already returned above.
    _layout.erase(it);
  } else {
    _layout[location] = parts;
  }
  changed.emit();
  if (notify_layout_changed) _configs.layout_changed.emit();
}

std::vector<SaveData::LayoutPart> SaveData::get_layout_parts(LayoutLocation location) const {
  auto it = _layout.find(location);
  return it == _layout.end() ? std::vector<LayoutPart>{} : it->second;
}

SaveData::LayoutLocation SaveData::get_layout_part_location(LayoutPart part) const {
  for (const auto& [loc, parts] : _layout)
    if (std::find(parts.begin(), parts.end(), part) != parts.end()) return loc;
  // NONE is never stored as a location by the setters here, so it can stand for a part that is
  // nowhere in the layout.
  return LayoutLocation::NONE;
}

// The index counts within the part's own location, not over the whole layout, and is -1 for a part
// that has no place.
int SaveData::get_layout_part_index(LayoutPart part) const {
  for (const auto& [loc, parts] : _layout) {
    auto it = std::find(parts.begin(), parts.end(), part);
    if (it != parts.end()) return static_cast<int>(it - parts.begin());
  }
  return -1;
}

}  // namespace skivra
