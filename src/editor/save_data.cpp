#include "editor/save_data.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "base/frame_loop.h"
#include "base/log.h"
#include "base/platform.h"
#include "editor/configs.h"
#include "editor/editor_hooks.h"
#include "editor/palette.h"
#include "editor/tab_data.h"
#include "model/formatter.h"

namespace skivra {

namespace fs = std::filesystem;

namespace {
using K = SaveData::FieldKind;
using N = SaveData::Notify;

FieldValue I(std::int64_t v) { return v; }
FieldValue S(const char* v) { return std::string(v); }
FieldValue B(bool v) { return v; }
FieldValue R(double v) { return v; }

SaveData::FieldSpec color(const char* name, const char* initial, const char* reset, N notify) {
  return {name, K::COLOR, S(initial), S(reset), 0, 0, 0, notify};
}
SaveData::FieldSpec flag(const char* name, bool initial, FieldValue reset, N notify = N::NONE) {
  return {name, K::BOOL, B(initial), std::move(reset), 0, 0, 0, notify};
}
SaveData::FieldSpec complex(const char* name, K kind) { return {name, kind, {}, {}, 0, 0, 0, N::NONE}; }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

const std::array<SaveData::FieldSpec, SaveData::FIELD_COUNT>& SaveData::fields_table() {
  static const std::array<FieldSpec, FIELD_COUNT> table{{
      {"version", K::INT, I(CURRENT_VERSION), {}, 0, 0, 0, N::NONE},
      {"language", K::TEXT, S(""), {}, 0, 0, 0, N::LANGUAGE_AT_END_OF_FRAME},
      color("highlighting_symbol_color", "abc9ff", "abc9ff", N::HIGHLIGHTING_COLORS),
      color("highlighting_element_color", "ff8ccc", "ff8ccc", N::HIGHLIGHTING_COLORS),
      color("highlighting_attribute_color", "bce0ff", "bce0ff", N::HIGHLIGHTING_COLORS),
      color("highlighting_string_color", "a1ffe0", "a1ffe0", N::HIGHLIGHTING_COLORS),
      color("highlighting_comment_color", "cdcfd280", "cdcfd280", N::HIGHLIGHTING_COLORS),
      color("highlighting_text_color", "cdcfeaac", "cdcfeaac", N::HIGHLIGHTING_COLORS),
      color("highlighting_cdata_color", "ffeda1ac", "ffeda1ac", N::HIGHLIGHTING_COLORS),
      color("highlighting_error_color", "ff866b", "ff5555", N::HIGHLIGHTING_COLORS),
      color("handle_inner_color", "ffffff", "ffffff", N::HANDLE_VISUALS),
      color("handle_color", "111111", "111111", N::HANDLE_VISUALS),
      color("handle_hovered_color", "aaaaaa", "aaaaaa", N::HANDLE_VISUALS),
      color("handle_selected_color", "4466ff", "4466ff", N::HANDLE_VISUALS),
      color("handle_hovered_selected_color", "ff4444", "ff4444", N::HANDLE_VISUALS),
      // red 0.12, green 0.132, blue 0.2
      color("background_color", "1f2233", "1f2233", N::BACKGROUND_AT_END_OF_FRAME),
      color("grid_color", "808080", "808080", N::GRID_COLOR),
      color("basic_color_valid", "99ff99", "99ff99", N::BASIC_COLORS),
      color("basic_color_error", "ff9999", "ff9999", N::BASIC_COLORS),
      color("basic_color_warning", "eeee55", "eeee55", N::BASIC_COLORS),
      flag("tab_mmb_close", true, B(true)),
      flag("invert_zoom", false, B(false)),
      flag("wraparound_panning", false, B(false)),
      flag("use_ctrl_for_zoom", true, B(true)),
      flag("use_native_file_dialog", true, B(true)),
      flag("use_filename_for_window_title", true, B(true), N::WINDOW_TITLE_AT_END_OF_FRAME),
      {"handle_size", K::REAL, R(1.0), R(Platform::is_android() ? 2.0 : 1.0), HANDLE_SIZE_MIN, HANDLE_SIZE_MAX, 0,
       N::HANDLE_VISUALS},
      {"ui_scale", K::ENUM, I(0), I(0), 0, 0, SCALING_APPROACH_COUNT, N::UI_SCALE},
      {"snap", K::REAL, R(-0.5), {}, -MAX_SNAP, MAX_SNAP, 0, N::SNAP},
      {"color_picker_slider_mode", K::ENUM, I(0), {}, 0, 0, SLIDER_MODE_COUNT, N::NONE},
      flag("path_command_relative", false, {}),
      flag("file_dialog_show_hidden", false, {}),
      {"update_check_url", K::TEXT, S("https://api.github.com/repos/tolvane/skivra/releases"), {}, 0, 0, 0, N::NONE},
      complex("_recent_dirs", K::RECENT_DIRS),
      complex("_shortcuts", K::SHORTCUTS),
      complex("_palettes", K::PALETTES),
      complex("editor_formatter", K::FORMATTER),
      complex("export_formatter", K::FORMATTER),
      {"shortcut_panel_layout", K::ENUM, I(0), {}, 0, 0, SHORTCUT_PANEL_LAYOUT_COUNT, N::SHORTCUT_PANEL},
      complex("_shortcut_panel_slots", K::PANEL_SLOTS),
      complex("_tabs", K::TABS),
      complex("_active_tab_index", K::ACTIVE_TAB_INDEX),
      complex("_layout", K::LAYOUT),
      {"horizontal_splitter_offset", K::INT, I(-180), {}, 0, 0, 0, N::NONE},
      {"left_vertical_splitter_offset", K::INT, I(-240), {}, 0, 0, 0, N::NONE},
      {"undo_history_memory_mb", K::REAL, R(UNDO_HISTORY_MEMORY_MB_DEFAULT), {}, UNDO_HISTORY_MEMORY_MB_MIN,
       UNDO_HISTORY_MEMORY_MB_MAX, 0, N::NONE},
  }};
  return table;
}

bool SaveData::is_scalar(FieldKind kind) {
  switch (kind) {
    case K::INT:
    case K::TEXT:
    case K::COLOR:
    case K::BOOL:
    case K::REAL:
    case K::ENUM: return true;
    default: return false;
  }
}

int SaveData::find_field(std::string_view name) {
  const auto& t = fields_table();
  for (int i = 0; i < FIELD_COUNT; ++i)
    if (name == t[i].name) return i;
  return -1;
}

SaveData::SaveData(Configs& configs) : _configs(configs) {
  const auto& t = fields_table();
  for (int i = 0; i < FIELD_COUNT; ++i) _values[i] = t[i].initial;
  _connect_deferred();
}

SaveData::~SaveData() {
  for (auto& tab : _tabs) _disconnect_tab(*tab);
}

DocumentLink* SaveData::document_link() const { return _configs.document_link(); }

// --- scalar fields ---

std::optional<std::string> SaveData::normalize_color_text(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  size_t n = text.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  std::string digits;
  for (char c : text) {
    int d = hex_digit(c);
    if (d < 0) return std::nullopt;
    digits += "0123456789abcdef"[d];
  }
  if (n == 3 || n == 4) {
    std::string wide;
    for (char c : digits) wide += {c, c};
    digits = wide;
  }
  if (digits.size() == 8 && digits.ends_with("ff")) digits.resize(6);
  return digits;
}

std::string SaveData::color_to_text(const Color& color) {
  auto channel = [](float v) {
    if (!(v >= 0.0f)) v = 0.0f;  // NaN too
    if (v > 1.0f) v = 1.0f;
    return static_cast<int>(std::lround(v * 255.0f));
  };
  const int c[4] = {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  std::string out;
  for (int i = 0; i < (c[3] == 255 ? 3 : 4); ++i) {
    out += "0123456789abcdef"[c[i] >> 4];
    out += "0123456789abcdef"[c[i] & 15];
  }
  return out;
}

Color SaveData::text_to_color(std::string_view normalized) {
  auto n = normalize_color_text(normalized);
  if (!n) return {};
  auto byte = [&](size_t i) { return hex_digit((*n)[i]) * 16 + hex_digit((*n)[i + 1]); };
  return Color::from_rgba8(byte(0), byte(2), byte(4), n->size() == 8 ? byte(6) : 255);
}

bool SaveData::set(Field field, const FieldValue& value) {
  if (field < 0 || field >= FIELD_COUNT) return false;
  const FieldSpec& spec = fields_table()[field];
  FieldValue v;
  switch (spec.kind) {
    case K::BOOL:
      if (!std::holds_alternative<bool>(value)) return false;
      v = value;
      break;
    case K::INT: {
      auto i = std::get_if<std::int64_t>(&value);
      if (!i || *i < INT_MIN || *i > INT_MAX) return false;
      v = value;
      break;
    }
    case K::ENUM: {
      auto i = std::get_if<std::int64_t>(&value);
      if (!i) return false;
      v = (*i < 0 || *i >= spec.enum_size) ? std::int64_t{0} : *i;
      break;
    }
    case K::REAL: {
      double d;
      if (auto p = std::get_if<double>(&value)) {
        d = *p;
      } else if (auto i = std::get_if<std::int64_t>(&value)) {
        d = static_cast<double>(*i);
      } else {
        return false;
      }
      if (std::isnan(d)) {
        v = field_is_none(spec.reset_default) ? spec.initial : spec.reset_default;
      } else {
        v = std::clamp(d, spec.min, spec.max);
      }
      break;
    }
    case K::TEXT:
      if (!std::holds_alternative<std::string>(value)) return false;
      v = value;
      break;
    case K::COLOR: {
      auto s = std::get_if<std::string>(&value);
      if (!s) return false;
      auto n = normalize_color_text(*s);
      if (!n) return false;
      v = *n;
      break;
    }
    default: return false;
  }
  if (v == _values[field]) return true;
  _values[field] = std::move(v);
  changed.emit();
  _notify(spec.notify);
  return true;
}

bool SaveData::get_bool(Field field) const {
  auto b = std::get_if<bool>(&_values[field]);
  return b && *b;
}
int SaveData::get_int(Field field) const {
  auto i = std::get_if<std::int64_t>(&_values[field]);
  return i ? static_cast<int>(*i) : 0;
}
double SaveData::get_real(Field field) const {
  auto d = std::get_if<double>(&_values[field]);
  return d ? *d : 0.0;
}
const std::string& SaveData::get_text(Field field) const {
  static const std::string none;
  auto s = std::get_if<std::string>(&_values[field]);
  return s ? *s : none;
}
Color SaveData::get_color(Field field) const { return text_to_color(get_text(field)); }
void SaveData::set_color(Field field, const Color& color) { set(field, color_to_text(color)); }

FieldValue SaveData::get_by_name(std::string_view name) const {
  int i = find_field(name);
  if (i < 0) return {};
  if (i == ACTIVE_TAB_INDEX) return static_cast<std::int64_t>(_active_tab_index);
  if (!is_scalar(fields_table()[i].kind)) return {};
  return _values[i];
}

bool SaveData::set_by_name(std::string_view name, const FieldValue& value) {
  int i = find_field(name);
  if (i < 0) return false;
  if (i == ACTIVE_TAB_INDEX) {
    auto v = std::get_if<std::int64_t>(&value);
    if (!v) return false;
    assign_active_tab_index(*v);
    return true;
  }
  if (!is_scalar(fields_table()[i].kind)) return false;
  return set(static_cast<Field>(i), value);
}

FieldValue SaveData::get_setting_default(std::string_view setting) const {
  int i = find_field(setting);
  if (i < 0) return {};
  return fields_table()[i].reset_default;
}

void SaveData::reset_to_default() {
  const auto& t = fields_table();
  for (int i = 0; i < FIELD_COUNT; ++i)
    if (!field_is_none(t[i].reset_default)) set(static_cast<Field>(i), t[i].reset_default);
}

std::vector<std::string> SaveData::_get_setting_names() {
  std::vector<std::string> names;
  for (const auto& spec : fields_table())
    if (!field_is_none(spec.reset_default)) names.emplace_back(spec.name);
  return names;
}

Color SaveData::get_validity_color(bool error_condition, bool warning_condition) const {
  if (error_condition) return get_color(BASIC_COLOR_ERROR);
  if (warning_condition) return get_color(BASIC_COLOR_WARNING);
  return get_color(BASIC_COLOR_VALID);
}

void SaveData::_notify(Notify notify) {
  switch (notify) {
    case N::NONE: break;
    case N::HIGHLIGHTING_COLORS: _configs.highlighting_colors_changed.emit(); break;
    case N::HANDLE_VISUALS: _configs.handle_visuals_changed.emit(); break;
    case N::BASIC_COLORS: _configs.basic_colors_changed.emit(); break;
    case N::GRID_COLOR: _configs.grid_color_changed.emit(); break;
    case N::SNAP: _configs.snap_changed.emit(); break;
    case N::UI_SCALE: _configs.ui_scale_changed.emit(); break;
    case N::SHORTCUT_PANEL: _configs.shortcut_panel_changed.emit(); break;
    case N::LANGUAGE_AT_END_OF_FRAME:
    case N::BACKGROUND_AT_END_OF_FRAME:
    case N::WINDOW_TITLE_AT_END_OF_FRAME: _queue_at_end_of_frame(notify); break;
  }
}

// Several changes in one frame run the end-of-frame reaction once.
void SaveData::_queue_at_end_of_frame(Notify notify) {
  bool& queued = _queued[static_cast<int>(notify)];
  if (queued) return;
  queued = true;
  auto alive = _life.watch();
  frame_loop().call_deferred([this, alive, notify] {
    if (alive.expired()) return;
    _queued[static_cast<int>(notify)] = false;
    switch (notify) {
      case N::LANGUAGE_AT_END_OF_FRAME:
        _configs.sync_locale();
        _configs.language_changed.emit();
        break;
      case N::BACKGROUND_AT_END_OF_FRAME: _configs.sync_background_color(); break;
      case N::WINDOW_TITLE_AT_END_OF_FRAME:
        if (_configs.hooks.update_window_title) _configs.hooks.update_window_title();
        break;
      default: break;
    }
  });
}

void SaveData::validate() {
  if (!_editor_formatter) set_editor_formatter(std::make_unique<Formatter>(Formatter::PRETTY));
  if (!_export_formatter) set_export_formatter(std::make_unique<Formatter>(Formatter::COMPACT));
  if (_active_tab_index < 0 || _active_tab_index >= get_tab_count()) assign_active_tab_index(_active_tab_index);
  if (get_layout_parts(LayoutLocation::TOP_LEFT).empty() && get_layout_parts(LayoutLocation::BOTTOM_LEFT).empty())
    set_layout(to_raw_layout(default_layout()));
}

// --- formatters ---

void SaveData::set_editor_formatter(std::unique_ptr<Formatter> formatter) {
  if (!formatter) return;
  bool installed = _editor_formatter && &Formatters::editor() == _editor_formatter.get();
  formatter->changed.connect([this] { changed.emit(); });
  _editor_formatter = std::move(formatter);
  if (installed) Formatters::install(_editor_formatter.get(), &Formatters::export_formatter());
}

void SaveData::set_export_formatter(std::unique_ptr<Formatter> formatter) {
  if (!formatter) return;
  bool installed = _export_formatter && &Formatters::export_formatter() == _export_formatter.get();
  formatter->changed.connect([this] { changed.emit(); });
  formatter->changed.connect([this] { _on_export_formatter_changed(); });
  _export_formatter = std::move(formatter);
  if (installed) Formatters::install(&Formatters::editor(), _export_formatter.get());
}

// Every tab rewrites its edited copy under the new options, once per frame however many
// options changed.
void SaveData::_on_export_formatter_changed() {
  if (_rewrite_pending) return;
  _rewrite_pending = true;
  auto alive = _life.watch();
  frame_loop().call_deferred([this, alive] {
    if (alive.expired()) return;
    _rewrite_pending = false;
    TabList tabs = _tabs;
    for (auto& tab : tabs) tab->write_edited_copy();
  });
}

// --- recent folders ---

std::vector<std::string> SaveData::_validated_dirs(const std::vector<std::string>& dirs) const {
  std::vector<std::string> out;
  for (const auto& d : dirs) {
    if (std::find(out.begin(), out.end(), d) != out.end()) continue;
    std::error_code ec;
    if (d.empty() || !fs::is_directory(fs::path(d), ec)) continue;
    out.push_back(d);
    if (static_cast<int>(out.size()) == MAX_RECENT_DIRS) break;
  }
  return out;
}

std::vector<std::string> SaveData::get_recent_dirs() {
  auto valid = _validated_dirs(_recent_dirs);
  if (valid != _recent_dirs) {
    _recent_dirs = std::move(valid);
    changed.emit();
  }
  return _recent_dirs;
}

void SaveData::set_recent_dirs(const std::vector<std::string>& dirs) {
  if (dirs == _recent_dirs) return;
  _recent_dirs = _validated_dirs(dirs);
  changed.emit();
}

void SaveData::add_recent_dir(const std::string& dir) {
  std::vector<std::string> rest;
  for (auto& d : _validated_dirs(_recent_dirs))
    if (d != dir && static_cast<int>(rest.size()) < MAX_RECENT_DIRS - 1) rest.push_back(d);
  rest.insert(rest.begin(), dir);
  set_recent_dirs(rest);
}

std::string SaveData::get_pictures_folder() {
  std::string home = Platform::get_env(Platform::is_windows() ? "USERPROFILE" : "HOME");
  std::string pictures = Platform::get_env("XDG_PICTURES_DIR");
  if (pictures.empty() && !home.empty()) pictures = home + "/Pictures";
  std::error_code ec;
  if (!pictures.empty() && fs::is_directory(fs::path(pictures), ec)) return pictures;
  return home;
}

std::string SaveData::get_last_dir() {
  auto dirs = get_recent_dirs();
  std::error_code ec;
  if (!dirs.empty() && fs::is_directory(fs::path(dirs.front()), ec)) return dirs.front();
  return get_pictures_folder();
}

std::string SaveData::get_active_tab_dir() {
  auto tab = get_active_tab();
  if (tab && tab->is_saved()) return fs::path(tab->svg_file_path()).parent_path().string();
  return get_last_dir();
}

// --- key-binding overrides ---

void SaveData::_apply_action_shortcuts(std::string_view action) {
  ActionMap& map = ActionMap::main();
  if (!map.has_action(action)) return;
  map.action_erase_events(action);
  for (const auto& b : action_get_shortcuts(action)) map.action_add_event(action, b);
}

void SaveData::set_shortcuts(const ShortcutMap& overrides) {
  if (overrides == _shortcuts) return;
  ShortcutMap old = std::move(_shortcuts);
  _shortcuts.clear();
  // Only rebindable actions that the action map knows keep an override.
  for (const auto& [action, bindings] : overrides)
    if (ShortcutUtils::is_action_modifiable(action) && ActionMap::main().has_action(action))
      _shortcuts.emplace(action, bindings);
  for (const auto& [action, bindings] : _shortcuts) _apply_action_shortcuts(action);
  // Actions that lost their override get their defaults back.
  for (const auto& [action, bindings] : old)
    if (!_shortcuts.contains(action)) _apply_action_shortcuts(action);
  update_shortcut_validities();
  changed.emit();
  _configs.shortcuts_changed.emit();
}

bool SaveData::action_has_shortcuts(std::string_view action) const { return _shortcuts.find(action) != _shortcuts.end(); }

std::vector<KeyBinding> SaveData::action_get_shortcuts(std::string_view action) const {
  if (auto it = _shortcuts.find(action); it != _shortcuts.end()) return it->second;
  if (auto it = _configs.default_shortcuts.find(action); it != _configs.default_shortcuts.end()) return it->second;
  return {};
}

void SaveData::action_modify_shortcuts(std::string_view action, const std::vector<KeyBinding>& new_events) {
  std::vector<KeyBinding> defaults;
  if (auto it = _configs.default_shortcuts.find(action); it != _configs.default_shortcuts.end()) defaults = it->second;
  bool same = new_events.size() == defaults.size();
  for (size_t i = 0; same && i < defaults.size(); ++i) same = new_events[i].matches(defaults[i]);
  if (same) {
    if (auto it = _shortcuts.find(action); it != _shortcuts.end()) _shortcuts.erase(it);
  } else {
    _shortcuts[std::string(action)] = new_events;
  }
  _apply_action_shortcuts(action);
  update_shortcut_validities();
  changed.emit();
  _configs.shortcuts_changed.emit();
}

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
    if (!inserted) it->second = false;
  }
}

void SaveData::_watch_palettes() {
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
  std::swap(_palettes[idx], _palettes[idx - 1]);
  changed.emit();
}

void SaveData::move_palette_down(int idx) {
  if (idx < 0 || idx >= get_palette_count() - 1) return;
  std::swap(_palettes[idx], _palettes[idx + 1]);
  changed.emit();
}

bool SaveData::is_palette_valid(const Palette& palette) const {
  const std::string& title = palette.get_title();
  if (title.empty()) return false;
  auto it = _palette_title_unique.find(title);
  return it == _palette_title_unique.end() || it->second;
}

bool SaveData::is_palette_title_unused(std::string_view title) const {
  for (const auto& p : _palettes)
    if (p->get_title() == title) return false;
  return true;
}

// --- shortcut panel ---

std::string SaveData::get_shortcut_panel_slot(int idx) const {
  auto it = _shortcut_panel_slots.find(idx);
  return it == _shortcut_panel_slots.end() ? std::string() : it->second;
}

void SaveData::set_shortcut_panel_slot(int slot, const std::string& shortcut) {
  auto it = _shortcut_panel_slots.find(slot);
  if (it != _shortcut_panel_slots.end() && it->second == shortcut) return;
  _shortcut_panel_slots[slot] = shortcut;
  changed.emit();
  _configs.shortcut_panel_changed.emit();
}

void SaveData::assign_shortcut_panel_slots(const std::map<std::int64_t, std::string>& slots) {
  std::map<int, std::string> valid;
  for (const auto& [slot, action] : slots)
    if (slot >= 0 && slot < SHORTCUT_PANEL_MAX_SLOTS && ShortcutUtils::is_catalogue_action(action))
      valid.emplace(static_cast<int>(slot), action);
  if (valid == _shortcut_panel_slots) return;
  _shortcut_panel_slots = std::move(valid);
  changed.emit();
}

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
  bool met[4] = {};
  for (auto loc : {LayoutLocation::EXCLUDED, LayoutLocation::TOP_LEFT, LayoutLocation::BOTTOM_LEFT}) {
    auto it = layout.find(static_cast<std::int64_t>(loc));
    if (it == layout.end()) continue;
    std::vector<LayoutPart> kept;
    // From the last entry to the first: a part keeps its last place.
    for (auto e = it->second.rbegin(); e != it->second.rend(); ++e) {
      if (*e < 0 || *e > 3 || met[*e]) continue;
      met[*e] = true;
      kept.push_back(static_cast<LayoutPart>(*e));
    }
    if (kept.empty()) continue;
    std::reverse(kept.begin(), kept.end());
    result[loc] = std::move(kept);
  }
  for (auto part : {LayoutPart::CODE_EDITOR, LayoutPart::INSPECTOR})
    if (!met[static_cast<int>(part)]) result[LayoutLocation::EXCLUDED].push_back(part);
  if (result == _layout) return;
  _layout = std::move(result);
  changed.emit();
}

void SaveData::set_layout_parts(LayoutLocation location, const std::vector<LayoutPart>& parts,
                                bool notify_layout_changed) {
  if (location == LayoutLocation::NONE) {
    Log::error("SaveData: the layout location NONE holds no parts.");
    return;
  }
  auto it = _layout.find(location);
  if (it == _layout.end() ? parts.empty() : it->second == parts) return;
  if (parts.empty()) {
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
  return LayoutLocation::NONE;
}

int SaveData::get_layout_part_index(LayoutPart part) const {
  for (const auto& [loc, parts] : _layout) {
    auto it = std::find(parts.begin(), parts.end(), part);
    if (it != parts.end()) return static_cast<int>(it - parts.begin());
  }
  return -1;
}

}  // namespace skivra
