/*
 * Holds the options of written text, checks each write and reports changes. One table drives it: a
 * Setting value indexes both its row and its stored value, so names, defaults and validation come
 * from the same place. Writes by name are converted to an int and end in set(), which corrects the
 * value and emits `changed` only if the stored one differs. Formatters hands out the installed
 * pair, or a built-in PRETTY and COMPACT pair.
 */
#include "model/formatter.h"

#include "base/translator.h"

namespace skivra {

namespace {
using K = Formatter::FieldKind;
constexpr int T = 1, F = 0;
}  // namespace

// Row order must follow the Setting enum, since a row's index is also its storage slot. An enum
// value added without a row would leave a zeroed last row, whose null name find_setting() cannot
// compare.
const std::array<Formatter::FieldSpec, Formatter::SETTING_COUNT>& Formatter::settings_table() {
  static const std::array<FieldSpec, SETTING_COUNT> table{{
      {"xml_keep_comments", K::BOOL, F, T, 0, "Keep comments"},
      {"xml_keep_unrecognized", K::BOOL, F, F, 0, "Keep unrecognized XML structures"},
      {"xml_add_trailing_newline", K::BOOL, F, F, 0, "Add trailing newline"},
      {"xml_shorthand_tags", K::ENUM, 0, 1, 3, "Use shorthand tag syntax"},
      {"xml_shorthand_tags_space_out_slash", K::BOOL, F, T, 0, "Space out the slash of shorthand tags"},
      {"xml_pretty_formatting", K::BOOL, F, T, 0, "Use pretty formatting"},
      {"xml_indentation_use_spaces", K::BOOL, F, F, 0, "Use spaces instead of tabs"},
      {"xml_indentation_spaces", K::INT, 2, 2, 0, "Number of indentation spaces"},
      {"number_remove_leading_zero", K::BOOL, T, F, 0, "Remove leading zero"},
      {"number_use_exponent_if_shorter", K::BOOL, T, F, 0, "Use exponential when shorter"},
      {"color_use_named_colors", K::ENUM, 2, 0, 4, "Use named colors"},
      {"color_primary_syntax", K::ENUM, 0, 0, 3, "Primary syntax"},
      {"color_capital_hex", K::BOOL, F, F, 0, "Capitalize hexadecimal letters"},
      {"pathdata_compress_numbers", K::BOOL, T, T, 0, "Compress numbers"},
      {"pathdata_minimize_spacing", K::BOOL, T, T, 0, "Minimize spacing"},
      {"pathdata_remove_spacing_after_flags", K::BOOL, T, F, 0, "Remove spacing after flags"},
      {"pathdata_remove_consecutive_commands", K::BOOL, T, T, 0, "Remove consecutive commands"},
      {"transform_list_compress_numbers", K::BOOL, T, F, 0, "Compress numbers"},
      {"transform_list_minimize_spacing", K::BOOL, T, F, 0, "Minimize spacing"},
      {"transform_list_remove_unnecessary_params", K::BOOL, T, F, 0, "Remove unnecessary parameters"},
  }};
  return table;
}

const std::vector<std::string>& Formatter::container_elements() {
  static const std::vector<std::string> tags{"svg", "g", "linearGradient", "radialGradient"};
  return tags;
}

Formatter::Formatter(Preset preset) {
  // Every field starts at its COMPACT default, as does the preset.
  for (int i = 0; i < SETTING_COUNT; ++i) _values[i] = settings_table()[i].compact_default;
  // Returns early for COMPACT, which is why the values are filled beforehand. For PRETTY it
  // switches only the preset, and it must come before the reset, because get_default() picks its
  // column by _preset.
  set_preset(preset);
  reset_to_default();
  _connect_deferred();
}

// Stored values stay as they are; only the defaults move with the preset. Call reset_to_default()
// afterwards to adopt them.
void Formatter::set_preset(int value) {
  if (value < 0 || value > 1) value = _preset;  // an out-of-range preset keeps the current one
  if (value == _preset) return;
  _preset = static_cast<Preset>(value);
  changed.emit();
}

int Formatter::get_default(Setting s) const {
  const auto& spec = settings_table()[s];
  return _preset == PRETTY ? spec.pretty_default : spec.compact_default;
}

// A bad enum value falls back to the current preset's default, not to the stored value: 7 for
// color_use_named_colors becomes 2 under COMPACT and 0 under PRETTY. An int is clamped instead, so
// 40 indentation spaces become 16.
void Formatter::set(Setting s, int value) {
  const auto& spec = settings_table()[s];
  switch (spec.kind) {
    case K::BOOL: value = value != 0; break;
    case K::ENUM:
      if (value < 0 || value >= spec.enum_size) value = get_default(s);
      break;
    case K::INT:
      if (value < INDENTS_MIN) value = INDENTS_MIN;
      if (value > INDENTS_MAX) value = INDENTS_MAX;
      break;
  }
  // Compared after the correction, so a bad value that lands on the stored one raises no signal.
  if (_values[s] == value) return;
  _values[s] = value;
  changed.emit();
}

int Formatter::find_setting(std::string_view name) {
  const auto& t = settings_table();
  for (int i = 0; i < SETTING_COUNT; ++i)
    if (name == t[i].name) return i;
  return -1;
}

// The preset has no table row, so it is answered first. BOOL settings read as bool and the rest as
// int64, the types set_by_name() takes back.
FieldValue Formatter::get_by_name(std::string_view name) const {
  if (name == "preset") return static_cast<std::int64_t>(_preset);
  int i = find_setting(name);
  if (i < 0) return {};
  if (settings_table()[i].kind == K::BOOL) return _values[i] != 0;
  return static_cast<std::int64_t>(_values[i]);
}

namespace {
// Reads an integer or boolean field value; out-of-range integers become -1, which every
// validation refuses or clamps.
bool field_to_int(const FieldValue& v, bool want_bool, int& out) {
  // A BOOL setting takes nothing but a bool, and a numeric one refuses a bool.
  if (want_bool) {
    if (auto b = std::get_if<bool>(&v)) {
      out = *b;
      return true;
    }
    return false;
  }
  if (auto i = std::get_if<std::int64_t>(&v)) {
    // Bounded before the narrowing to int: lower values become -1 and higher ones 1000000, which
    // set() then clamps or replaces by the default.
    if (*i < -1000000 || *i > 1000000) {
      out = *i < 0 ? -1 : 1000000;
    } else {
      out = static_cast<int>(*i);
    }
    return true;
  }
  if (auto d = std::get_if<double>(&v)) {
    // The self-comparison fails for NaN alone; casting NaN or a huge double to int would be
    // undefined. Within the range the fraction is cut off, so 2.9 becomes 2.
    if (!(*d == *d) || *d < -1000000 || *d > 1000000) return false;
    out = static_cast<int>(*d);
    return true;
  }
  return false;
}
}  // namespace

// True means that the name and type were accepted, not that the value was stored as given: 99 for
// xml_indentation_spaces returns true and stores 16.
bool Formatter::set_by_name(std::string_view name, const FieldValue& value) {
  int v = 0;
  if (name == "preset") {
    if (!field_to_int(value, false, v)) return false;
    set_preset(v);
    return true;
  }
  int i = find_setting(name);
  if (i < 0) return false;
  if (!field_to_int(value, settings_table()[i].kind == K::BOOL, v)) return false;
  set(static_cast<Setting>(i), v);
  return true;
}

FieldValue Formatter::get_setting_default(std::string_view name) const {
  int i = find_setting(name);
  if (i < 0) return {};
  int d = get_default(static_cast<Setting>(i));
  if (settings_table()[i].kind == K::BOOL) return d != 0;
  return static_cast<std::int64_t>(d);
}

// Goes through set(), so `changed` is emitted once for each value that differs from its default.
void Formatter::reset_to_default() {
  for (int i = 0; i < SETTING_COUNT; ++i) set(static_cast<Setting>(i), get_default(static_cast<Setting>(i)));
}

// Measured against the current preset, so switching the preset can change the answer while the
// values stay the same.
bool Formatter::is_everything_default() const {
  for (int i = 0; i < SETTING_COUNT; ++i)
    if (_values[i] != get_default(static_cast<Setting>(i))) return false;
  return true;
}

std::vector<std::string> Formatter::_get_setting_names() {
  std::vector<std::string> names;
  for (const auto& s : settings_table()) names.emplace_back(s.name);
  return names;
}

Formatter::ValueTextMap Formatter::get_preset_value_text_map() {
  return {{COMPACT, tr("Compact")}, {PRETTY, tr("Pretty")}};
}
// In these maps the numbers are the stored values: they must match the header's enums and stay
// below the row's enum_size, or set() would replace the choice.
Formatter::ValueTextMap Formatter::get_shorthand_tags_value_text_map() {
  return {{0, tr("Always")}, {1, tr("All except containers")}, {2, tr("Never")}};
}
Formatter::ValueTextMap Formatter::get_named_color_use_value_text_map() {
  return {{0, tr("Always")}, {1, tr("When shorter or equal")}, {2, tr("When shorter")}, {3, tr("Never")}};
}
Formatter::ValueTextMap Formatter::get_primary_color_syntax_value_text_map() {
  return {{0, tr("3-digit or 6-digit hex")}, {1, tr("6-digit hex")}, {2, "RGB"}};
}
Formatter::ValueTextMap Formatter::get_enum_value_text_map(std::string_view name) {
  if (name == "preset") return get_preset_value_text_map();
  if (name == "xml_shorthand_tags") return get_shorthand_tags_value_text_map();
  if (name == "color_use_named_colors") return get_named_color_use_value_text_map();
  if (name == "color_primary_syntax") return get_primary_color_syntax_value_text_map();
  return {};
}

namespace {
// Borrowed pointers: an installed formatter must stay alive until it is replaced or cleared. A
// null one falls back to the built-in default for its side alone.
struct Installed {
  const Formatter* editor = nullptr;
  const Formatter* exported = nullptr;
};
Installed& installed() {
  static Installed i;
  return i;
}
const Formatter& default_editor() {
  static const Formatter f(Formatter::PRETTY);
  return f;
}
const Formatter& default_export() {
  static const Formatter f(Formatter::COMPACT);
  return f;
}
}  // namespace

const Formatter& Formatters::editor() { return installed().editor ? *installed().editor : default_editor(); }
const Formatter& Formatters::export_formatter() {
  return installed().exported ? *installed().exported : default_export();
}
void Formatters::install(const Formatter* editor, const Formatter* export_formatter) {
  installed() = {editor, export_formatter};
}
// Clears both sides; a pair installed earlier does not come back.
void Formatters::install_defaults() { installed() = {}; }

}  // namespace skivra
