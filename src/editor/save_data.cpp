/*
 * Holds the persisted settings and checks values on their way in. Scalar fields live in _values
 * and are described by the rows of fields_table(); set() checks or adjusts a value by its kind,
 * stores it if it differs, emits `changed` and then signals the part of the interface that depends
 * on it. Reactions for language, background and window title, and the rewriting of tabs after an
 * export formatter change, wait in the frame loop so that repeated changes cause one run.
 * Formatters are owned outside _values, and validate() supplies defaults for missing ones.
 */
#include "editor/save_data.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "base/frame_loop.h"
#include "base/log.h"
#include "base/platform.h"
#include "editor/configs.h"
#include "editor/editor_hooks.h"
#include "editor/palette.h"
#include "editor/tab_data.h"
#include "model/formatter.h"

namespace skivra {

namespace {
using K = SaveData::FieldKind;
using N = SaveData::Notify;

// These builders fix which variant alternative a table value takes. The getters look for the exact
// type: a REAL row started with I() would read as 0.0 from get_real().
FieldValue I(std::int64_t v) { return v; }
FieldValue S(const char* v) { return std::string(v); }
FieldValue B(bool v) { return v; }
FieldValue R(double v) { return v; }

SaveData::FieldSpec color(const char* name, const char* initial, const char* reset, N notify) {
  return {name, K::COLOR, S(initial), S(reset), 0, 0, 0, notify};
}
// An empty `reset` leaves the field out of reset_to_default() and _get_setting_names().
SaveData::FieldSpec flag(const char* name, bool initial, FieldValue reset, N notify = N::NONE) {
  return {name, K::BOOL, B(initial), std::move(reset), 0, 0, 0, notify};
}
// Rows for values kept outside _values. They have no initial or reset value, and set() refuses
// their kinds.
SaveData::FieldSpec complex(const char* name, K kind) { return {name, kind, {}, {}, 0, 0, 0, N::NONE}; }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

const std::array<SaveData::FieldSpec, SaveData::FIELD_COUNT>& SaveData::fields_table() {
  // Columns are name, kind, initial value, reset value, minimum, maximum, enum size and reaction.
  // The Field enum indexes these rows and _values alike, so a row's position must match its
  // enumerator.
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

// Has to list the same kinds that set() handles, since set_by_name() relies on this test before
// calling it.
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
  // Copied directly instead of through set(), so building the object emits no signals and triggers
  // no reactions.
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
  // Lengths are counted without the leading #: three or four short digits, or six or eight full
  // ones, where the fourth pair is alpha.
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  std::string digits;
  for (char c : text) {
    int d = hex_digit(c);
    if (d < 0) return std::nullopt;
    digits += "0123456789abcdef"[d];
  }
  if (n == 3 || n == 4) {
    std::string wide;
    // Each short digit is doubled, so f80 becomes ff8800.
    for (char c : digits) wide += {c, c};
    digits = wide;
  }
  // Full alpha is dropped to leave one spelling per colour: F80F, #ff8800 and ff8800ff all end as
  // ff8800. The equality test in set() depends on this.
  if (digits.size() == 8 && digits.ends_with("ff")) digits.resize(6);
  return digits;
}

// Channels are clamped to 0..1 and rounded to a byte, so 0.5 becomes 127.5, then 128, written 80.
// Full alpha is left out, matching the form of normalize_color_text().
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
  // Offsets count hex digits, two per channel. Six digits mean alpha 255, while cdcfd280 carries
  // 80, or 128.
  return Color::from_rgba8(byte(0), byte(2), byte(4), n->size() == 8 ? byte(6) : 255);
}

// False means the value was refused and nothing changed. True covers both a stored value and one
// equal to what was already there.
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
      // Stored as 64 bits but narrowed by get_int(), so numbers that don't fit an int are refused
      // here.
      if (!i || *i < INT_MIN || *i > INT_MAX) return false;
      v = value;
      break;
    }
    case K::ENUM: {
      auto i = std::get_if<std::int64_t>(&value);
      if (!i) return false;
      // An unknown choice falls back to the first entry instead of being refused: with an enum of
      // size 2, the value 5 is stored as 0.
      v = (*i < 0 || *i >= spec.enum_size) ? std::int64_t{0} : *i;
      break;
    }
    case K::REAL: {
      double d;
      if (auto p = std::get_if<double>(&value)) {
        d = *p;
      } else if (auto i = std::get_if<std::int64_t>(&value)) {
        // Whole numbers are accepted for real fields, but converted so that get_real() finds a
        // double.
        d = static_cast<double>(*i);
      } else {
        return false;
      }
      // NaN would pass through the clamp and, being unequal to itself, count as a change on every
      // call. It's replaced by the reset value, or by the initial one for fields without a reset,
      // such as snap. Infinities simply clamp to the nearer limit.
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
  // Compared after normalizing and clamping, so setting FFF over ffffff emits nothing. Below, the
  // value is stored before any signal goes out, so listeners read the new one.
  if (v == _values[field]) return true;
  _values[field] = std::move(v);
  changed.emit();
  _notify(spec.notify);
  return true;
}

// The typed getters don't fail on a field of another type; they return false, 0, 0.0 or "".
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
// The static string gives the mismatch case something lasting to refer to. Otherwise the reference
// points into _values, and a later set() of the field changes what it shows; copy the text to keep
// it.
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
  // Answered before the scalar test because the index lives in its own member and its kind isn't
  // scalar. Other non-scalar fields give an empty value, just like unknown names.
  if (i == ACTIVE_TAB_INDEX) return static_cast<std::int64_t>(_active_tab_index);
  if (!is_scalar(fields_table()[i].kind)) return {};
  return _values[i];
}

bool SaveData::set_by_name(std::string_view name, const FieldValue& value) {
  int i = find_field(name);
  if (i < 0) return false;
  // Goes through assign_active_tab_index() instead of set(). The result only says that the value
  // was an integer.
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

// Runs through set(), so each field that really changes emits and reacts. Fields without a reset
// value, such as the language, the snap and the tabs, are left as they are.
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

// An error outranks a warning when both hold.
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
  // One flag per reaction, so a language change and a title change in the same frame both run.
  bool& queued = _queued[static_cast<int>(notify)];
  if (queued) return;
  queued = true;
  // The queued call may run after this object is gone, so it carries a weak watch and tests it
  // before touching any member.
  auto alive = _life.watch();
  frame_loop().call_deferred([this, alive, notify] {
    if (alive.expired()) return;
    // Cleared before reacting, so a change made during the reaction queues another run instead of
    // being swallowed.
    _queued[static_cast<int>(notify)] = false;
    switch (notify) {
      case N::LANGUAGE_AT_END_OF_FRAME:
        // The locale is synced before the signal, so it comes first for whatever listens to
        // language_changed.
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
  // Only missing formatters are created; ones already set keep their options.
  if (!_editor_formatter) set_editor_formatter(std::make_unique<Formatter>(Formatter::PRETTY));
  if (!_export_formatter) set_export_formatter(std::make_unique<Formatter>(Formatter::COMPACT));
  // Without tabs every index is out of range, so the call is made then too.
  if (_active_tab_index < 0 || _active_tab_index >= get_tab_count()) assign_active_tab_index(_active_tab_index);
  // The default layout replaces the whole arrangement, but only when both left-hand places are
  // empty; parts in either one keep the current layout.
  if (get_layout_parts(LayoutLocation::TOP_LEFT).empty() && get_layout_parts(LayoutLocation::BOTTOM_LEFT).empty())
    set_layout(to_raw_layout(default_layout()));
}

// --- formatters ---

void SaveData::set_editor_formatter(std::unique_ptr<Formatter> formatter) {
  if (!formatter) return;
  // Formatters refers to the formatter in use without owning it. If that is the old one, the new
  // one has to be installed in its place, because the assignment below destroys the old. The test
  // must come first, while the old pointer can still be compared.
  bool installed = _editor_formatter && &Formatters::editor() == _editor_formatter.get();
  // Later option changes in the formatter are passed on as a change of the settings. Replacing the
  // formatter doesn't itself emit `changed`.
  formatter->changed.connect([this] { changed.emit(); });
  _editor_formatter = std::move(formatter);
  if (installed) Formatters::install(_editor_formatter.get(), &Formatters::export_formatter());
}

void SaveData::set_export_formatter(std::unique_ptr<Formatter> formatter) {
  if (!formatter) return;
  bool installed = _export_formatter && &Formatters::export_formatter() == _export_formatter.get();
  formatter->changed.connect([this] { changed.emit(); });
  // Unlike the editor formatter, option changes here also queue a rewrite of the tabs' edited
  // copies. Installing a new formatter alone queues none.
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
    // Reset before the loop, so an option changed while the tabs are being written leads to
    // another pass.
    _rewrite_pending = false;
    // Loops over a copy, so that a change to _tabs during the writing can't invalidate the
    // iteration.
    TabList tabs = _tabs;
    for (auto& tab : tabs) tab->write_edited_copy();
  });
}

}  // namespace skivra
