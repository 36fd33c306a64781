#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/connection_set.h"
#include "base/field_value.h"
#include "base/key_binding.h"
#include "base/utils.h"
#include "editor/life_token.h"
#include "editor/shortcut_utils.h"
#include "model/color.h"
#include "model/config_resource.h"

namespace skivra {

class Configs;
class DocumentLink;
class Formatter;
class Palette;
class TabData;

// The settings record: every user setting, the two formatters, palettes, key-binding
// overrides, the tab list and the panel layout. Owned by the settings store, persisted whole.
class SaveData : public ConfigResource {
public:
  enum class ScalingApproach {
    AUTO,
    CONSTANT_075,
    CONSTANT_100,
    CONSTANT_125,
    CONSTANT_150,
    CONSTANT_175,
    CONSTANT_200,
    CONSTANT_250,
    CONSTANT_300,
    CONSTANT_400,
    MAX
  };
  static constexpr int SCALING_APPROACH_COUNT = 11;
  enum class LayoutLocation { NONE = 0, EXCLUDED = 1, TOP_LEFT = 2, BOTTOM_LEFT = 3 };
  using LayoutPart = Utils::LayoutPart;
  using Layout = std::map<LayoutLocation, std::vector<LayoutPart>>;
  // A layout as read from outside, before validation.
  using RawLayout = std::map<std::int64_t, std::vector<std::int64_t>>;
  using ShortcutMap = std::map<std::string, std::vector<KeyBinding>, std::less<>>;
  using PaletteList = std::vector<std::shared_ptr<Palette>>;
  using TabList = std::vector<std::shared_ptr<TabData>>;

  static constexpr int CURRENT_VERSION = 1;
  static constexpr double HANDLE_SIZE_MIN = 0.5;
  static constexpr double HANDLE_SIZE_MAX = 4.0;
  static constexpr double MAX_SNAP = 16384;
  static constexpr int MAX_RECENT_DIRS = 5;
  static constexpr int SHORTCUT_PANEL_MAX_SLOTS = 6;
  static constexpr int MAX_TABS = 4096;
  // The memory each tab's undo history may hold, in megabytes (UNDO_HISTORY_MEMORY_MB).
  static constexpr double UNDO_HISTORY_MEMORY_MB_DEFAULT = 64.0;
  static constexpr double UNDO_HISTORY_MEMORY_MB_MIN = 1.0;
  static constexpr double UNDO_HISTORY_MEMORY_MB_MAX = 65536.0;

  // Every persisted field, in the order in which the settings file is read.
  enum Field {
    VERSION,
    LANGUAGE,
    HIGHLIGHTING_SYMBOL_COLOR,
    HIGHLIGHTING_ELEMENT_COLOR,
    HIGHLIGHTING_ATTRIBUTE_COLOR,
    HIGHLIGHTING_STRING_COLOR,
    HIGHLIGHTING_COMMENT_COLOR,
    HIGHLIGHTING_TEXT_COLOR,
    HIGHLIGHTING_CDATA_COLOR,
    HIGHLIGHTING_ERROR_COLOR,
    HANDLE_INNER_COLOR,
    HANDLE_COLOR,
    HANDLE_HOVERED_COLOR,
    HANDLE_SELECTED_COLOR,
    HANDLE_HOVERED_SELECTED_COLOR,
    BACKGROUND_COLOR,
    GRID_COLOR,
    BASIC_COLOR_VALID,
    BASIC_COLOR_ERROR,
    BASIC_COLOR_WARNING,
    TAB_MMB_CLOSE,
    INVERT_ZOOM,
    WRAPAROUND_PANNING,
    USE_CTRL_FOR_ZOOM,
    USE_NATIVE_FILE_DIALOG,
    USE_FILENAME_FOR_WINDOW_TITLE,
    HANDLE_SIZE,
    UI_SCALE,
    SNAP,
    COLOR_PICKER_SLIDER_MODE,
    PATH_COMMAND_RELATIVE,
    FILE_DIALOG_SHOW_HIDDEN,
    UPDATE_CHECK_URL,
    RECENT_DIRS,
    SHORTCUTS,
    PALETTES,
    EDITOR_FORMATTER,
    EXPORT_FORMATTER,
    SHORTCUT_PANEL_LAYOUT,
    SHORTCUT_PANEL_SLOTS,
    TABS,
    ACTIVE_TAB_INDEX,
    LAYOUT,
    HORIZONTAL_SPLITTER_OFFSET,
    LEFT_VERTICAL_SPLITTER_OFFSET,
    UNDO_HISTORY_MEMORY_MB,
    FIELD_COUNT
  };

  // Scalar kinds are stored and validated by the table; the others have their own rules.
  enum class FieldKind {
    INT,
    TEXT,
    COLOR,  // hexadecimal RRGGBB or RRGGBBAA text
    BOOL,
    REAL,
    ENUM,
    RECENT_DIRS,
    SHORTCUTS,
    PALETTES,
    FORMATTER,
    PANEL_SLOTS,
    TABS,
    ACTIVE_TAB_INDEX,
    LAYOUT
  };
  // What a change raises after the record's own change notification.
  enum class Notify {
    NONE,
    HIGHLIGHTING_COLORS,
    HANDLE_VISUALS,
    BASIC_COLORS,
    GRID_COLOR,
    SNAP,
    UI_SCALE,
    SHORTCUT_PANEL,
    LANGUAGE_AT_END_OF_FRAME,
    BACKGROUND_AT_END_OF_FRAME,
    WINDOW_TITLE_AT_END_OF_FRAME
  };
  struct FieldSpec {
    const char* name;
    FieldKind kind;
    FieldValue initial;
    FieldValue reset_default;  // none for a field that is not a resettable setting
    double min = 0, max = 0;   // REAL: clamp range
    int enum_size = 0;         // ENUM: values 0 .. enum_size - 1, others become 0
    Notify notify = Notify::NONE;
  };
  static const std::array<FieldSpec, FIELD_COUNT>& fields_table();
  static bool is_scalar(FieldKind kind);
  static int find_field(std::string_view name);  // -1 when unknown

  explicit SaveData(Configs& configs);
  ~SaveData() override;
  Configs& configs() const { return _configs; }
  DocumentLink* document_link() const;

  // Scalar fields. `set` validates, stores a changed value and notifies; false when the value
  // has the wrong type (or an integer outside the 32-bit range) and nothing was assigned.
  const FieldValue& get(Field field) const { return _values[field]; }
  bool set(Field field, const FieldValue& value);
  bool get_bool(Field field) const;
  int get_int(Field field) const;
  double get_real(Field field) const;
  const std::string& get_text(Field field) const;
  Color get_color(Field field) const;
  void set_color(Field field, const Color& color);

  const std::string& language() const { return get_text(LANGUAGE); }
  void set_language(const std::string& locale) { set(LANGUAGE, locale); }

  // By name: the scalar fields and "_active_tab_index".
  FieldValue get_by_name(std::string_view name) const;
  bool set_by_name(std::string_view name, const FieldValue& value);

  // The reset default of the 26 resettable settings; none for any other name.
  FieldValue get_setting_default(std::string_view setting) const;
  void reset_to_default();
  // The resettable settings' names, in order.
  static std::vector<std::string> _get_setting_names();
  void validate();
  Color get_validity_color(bool error_condition, bool warning_condition = false) const;

  // Colour text: hexadecimal with 3, 4, 6 or 8 digits, "#" allowed; normalised to lower-case
  // RRGGBB, or RRGGBBAA when not opaque. Nothing for other text.
  static std::optional<std::string> normalize_color_text(std::string_view text);
  static std::string color_to_text(const Color& color);
  static Color text_to_color(std::string_view normalized);

  // Formatters.
  Formatter& editor_formatter() const { return *_editor_formatter; }
  Formatter& export_formatter() const { return *_export_formatter; }
  bool has_editor_formatter() const { return _editor_formatter != nullptr; }
  bool has_export_formatter() const { return _export_formatter != nullptr; }
  void set_editor_formatter(std::unique_ptr<Formatter> formatter);  // an absent one is ignored
  void set_export_formatter(std::unique_ptr<Formatter> formatter);

  // Recent folders.
  std::vector<std::string> get_recent_dirs();
  const std::vector<std::string>& recent_dirs_unvalidated() const { return _recent_dirs; }
  void set_recent_dirs(const std::vector<std::string>& dirs);
  void add_recent_dir(const std::string& dir);
  std::string get_last_dir();
  std::string get_active_tab_dir();
  static std::string get_pictures_folder();

  // Key-binding overrides.
  const ShortcutMap& get_shortcuts() const { return _shortcuts; }
  void set_shortcuts(const ShortcutMap& overrides);
  bool action_has_shortcuts(std::string_view action) const;
  std::vector<KeyBinding> action_get_shortcuts(std::string_view action) const;
  void action_modify_shortcuts(std::string_view action, const std::vector<KeyBinding>& new_events);
  void update_shortcut_validities();
  bool is_shortcut_valid(const KeyBinding& binding) const;
  std::vector<std::string> get_actions_with_shortcut(const KeyBinding& binding) const;

  // Palettes.
  const PaletteList& get_palettes() const { return _palettes; }
  int get_palette_count() const { return static_cast<int>(_palettes.size()); }
  std::shared_ptr<Palette> get_palette(int idx) const;
  void set_palettes(const PaletteList& new_palettes);
  void add_palette(std::shared_ptr<Palette> new_palette);
  void delete_palette(int idx);
  void rename_palette(int idx, const std::string& new_name);
  void replace_palette(int idx, std::shared_ptr<Palette> new_palette);
  void move_palette_up(int idx);
  void move_palette_down(int idx);
  bool is_palette_valid(const Palette& palette) const;
  bool is_palette_title_unused(std::string_view title) const;

  // Shortcut panel.
  const std::map<int, std::string>& get_shortcut_panel_slots() const { return _shortcut_panel_slots; }
  std::string get_shortcut_panel_slot(int idx) const;
  void set_shortcut_panel_slot(int slot, const std::string& shortcut);
  void set_shortcut_panel_slots(const std::map<std::int64_t, std::string>& slots);
  void erase_shortcut_panel_slot(int slot);
  // Plain assignment of the field (validated, no notification of the store).
  void assign_shortcut_panel_slots(const std::map<std::int64_t, std::string>& slots);

  // Tabs.
  bool has_tabs() const { return !_tabs.empty(); }
  int get_tab_count() const { return static_cast<int>(_tabs.size()); }
  std::shared_ptr<TabData> get_tab(int idx) const;
  const TabList& get_tabs() const { return _tabs; }
  std::shared_ptr<TabData> get_active_tab() const;
  int get_active_tab_index() const { return _active_tab_index; }
  void set_active_tab_index(int new_index);
  void add_empty_tab();
  // False, with nothing changed, when the path has no tab and the list is full.
  bool add_tab_with_path(const std::string& new_file_path);
  void remove_tab(int idx);
  void remove_active_tab();
  void move_tab(int old_idx, int new_idx);
  // Assignment of the stored list (validated).
  void assign_tabs(const TabList& tabs);
  // Assignment of the stored active index (clamped; activates nothing).
  void assign_active_tab_index(std::int64_t value);
  // Appends a tab for every edited copy on disk that no tab has, so none of them is lost.
  // Gives the number of tabs made.
  int adopt_edited_copies();
  // Start-up, on a record read from the settings file at settings_path: an edited copy that
  // no tab has is deleted when the file was written after it and lists its tabs whole (the
  // copy was given up); every other one becomes a tab. Gives the number of tabs made.
  int take_over_edited_copies(const std::string& settings_path);
  // The settings file's tab list was missing, not a list, or held an entry without a usable id.
  bool tab_list_damaged() const { return _tab_list_damaged; }
  // Called once the settings are on disk: deletes this program's files in the edited-copies
  // folder that no tab has (copies and the temporary files of their writes), when a tab was
  // removed since the last time. Other files there are left alone.
  void delete_given_up_edited_copies();

  // Panel layout.
  const Layout& get_layout() const { return _layout; }
  void set_layout(const RawLayout& layout);
  void set_layout_parts(LayoutLocation location, const std::vector<LayoutPart>& parts,
                        bool notify_layout_changed = true);
  std::vector<LayoutPart> get_layout_parts(LayoutLocation location) const;
  LayoutLocation get_layout_part_location(LayoutPart part) const;
  int get_layout_part_index(LayoutPart part) const;
  static Layout default_layout();
  static RawLayout to_raw_layout(const Layout& layout);

  // The settings file's text, and the record read from it (nothing when it is no record).
  std::string to_text() const;
  static std::unique_ptr<SaveData> from_text(std::string_view text, Configs& configs);

private:
  void _notify(Notify notify);
  void _queue_at_end_of_frame(Notify notify);
  std::vector<std::string> _validated_dirs(const std::vector<std::string>& dirs) const;
  void _apply_action_shortcuts(std::string_view action);
  void _recompute_palette_titles();
  void _watch_palettes();
  std::shared_ptr<TabData> _make_tab();
  void _connect_tab(const std::shared_ptr<TabData>& tab);
  void _disconnect_tab(TabData& tab);
  void _on_tab_status_changed(int id);
  void _on_tab_reference_changed(int id);
  void _on_export_formatter_changed();
  void _flush_pending_commit();
  int _find_tab(const TabData* tab) const;

  Configs& _configs;
  std::array<FieldValue, FIELD_COUNT> _values;
  std::vector<std::string> _recent_dirs;
  ShortcutMap _shortcuts;
  ShortcutUtils::ConflictTable _shortcut_validities;
  PaletteList _palettes;
  std::map<std::string, bool> _palette_title_unique;
  ConnectionSet _palette_connections;
  std::unique_ptr<Formatter> _editor_formatter;
  std::unique_ptr<Formatter> _export_formatter;
  std::map<int, std::string> _shortcut_panel_slots;
  TabList _tabs;
  int _active_tab_index = 0;
  Layout _layout;
  bool _queued[16] = {};
  bool _rewrite_pending = false;
  bool _tab_list_damaged = false;
  // Removed tabs may have left copies (and leftovers of interrupted writes may lie there).
  bool _copies_given_up = true;
  LifeToken _life;
};

}  // namespace skivra
