#pragma once
#include <sigc++/signal.h>
#include <sigc++/trackable.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/key_binding.h"
#include "editor/editor_hooks.h"
#include "editor/write_failures.h"

namespace skivra {

class DocumentLink;
class SaveData;
class SVGHighlighter;

// The settings store: owns the settings record, reads it at start-up or makes fresh settings,
// writes it at the end of every frame in which it changed, and is the hub of the program-wide
// change notifications.
class Configs : public sigc::trackable {
public:
  Configs();
  ~Configs();
  Configs(const Configs&) = delete;
  Configs& operator=(const Configs&) = delete;

  // The settings file, "savedata.json" in the per-user data folder.
  static std::string get_settings_file_path();

  // Start-up: records the default key bindings of the catalogue actions, loads the settings,
  // then generates the theme.
  void start();

  SaveData* savedata() const { return _savedata.get(); }
  // Stores the record (ignored when absent or the same), validates it and connects the saving.
  void set_savedata(std::unique_ptr<SaveData> record);
  // Writes the whole record to the settings file; false when that failed.
  bool save();
  void load_config();
  void reset_settings();
  void post_load();
  // A new syntax colourer of SVG text with the eight highlighting colours of the settings.
  std::unique_ptr<SVGHighlighter> generate_highlighter() const;
  void sync_background_color();
  void sync_locale();
  // Quitting: writes a change that is still waiting for the end of its frame, and tries once
  // more whatever could not be written.
  void flush();

  // Writes of the settings and of the tabs' edited copies report here. A failure is retried
  // with a growing delay and told to the user once per spell of failures.
  void note_write_failed(const std::string& what, const std::string& path, const std::string& reason);
  void note_write_succeeded();
  // Writes the settings and every edited copy that are still unwritten; true when none is left.
  bool retry_unwritten();
  bool settings_unwritten() const { return _settings_unwritten; }

  // The document state registers itself here; the tabs reach it through the store.
  DocumentLink* document_link() const { return _document_link; }
  void set_document_link(DocumentLink* link) { _document_link = link; }

  // Calls into the interface layers, filled in by src/app.
  EditorHooks hooks;

  // The key bindings each catalogue action had in the action map before any override.
  std::map<std::string, std::vector<KeyBinding>, std::less<>> default_shortcuts;

  // Where an unreadable settings file was put aside at start-up ("" when none was).
  const std::string& set_aside_path() const { return _set_aside_path; }

  sigc::signal<void()> highlighting_colors_changed;
  sigc::signal<void()> snap_changed;
  sigc::signal<void()> language_changed;
  sigc::signal<void()> ui_scale_changed;
  sigc::signal<void()> theme_changed;
  sigc::signal<void()> shortcuts_changed;
  sigc::signal<void()> basic_colors_changed;
  sigc::signal<void()> handle_visuals_changed;
  sigc::signal<void()> grid_color_changed;
  sigc::signal<void()> shortcut_panel_changed;
  sigc::signal<void()> active_tab_status_changed;
  sigc::signal<void()> active_tab_reference_changed;
  sigc::signal<void()> active_tab_changed;
  sigc::signal<void()> tabs_changed;
  sigc::signal<void()> layout_changed;

private:
  bool _set_aside(const std::string& path, bool keep_original = false);
  void _take_over_edited_copies(SaveData& record, const std::string& path);
  bool _keep_newer_version_file(const std::string& path);

  std::unique_ptr<SaveData> _savedata;
  DocumentLink* _document_link = nullptr;
  std::string _set_aside_path;
  // Set when an unreadable settings file could not be moved out of the way: it is then never
  // overwritten during this run.
  bool _writes_blocked = false;
  // The settings in memory differ from the file because a write failed.
  bool _settings_unwritten = false;
  // The version of a settings file from a newer program, copied aside before it is first
  // written over (0 when there is none to copy).
  int _newer_version = 0;
  WriteFailures _write_failures;
};

}  // namespace skivra
