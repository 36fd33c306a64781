/*
 * Loads, holds and saves the one settings record. start notes the default bindings, then
 * load_config either reads the file or falls back to reset_settings; both hand a record to
 * set_savedata, which wires it up, and finish with post_load. From then on the record's
 * changed_deferred signal leads to save. Failed writes are reported to _write_failures, which
 * calls back into retry_unwritten, and flush forces out what is still waiting.
 */
#include "editor/configs.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/action_map.h"
#include "base/log.h"
#include "base/platform.h"
#include "base/translator.h"
#include "editor/atomic_file.h"
#include "editor/document_link.h"
#include "editor/palette.h"
#include "editor/save_data.h"
#include "editor/shortcut_utils.h"
#include "editor/svg_highlighter.h"
#include "editor/tab_data.h"
#include "model/formatter.h"

namespace skivra {

namespace fs = std::filesystem;

Configs::Configs()
    : _write_failures([this] { return retry_unwritten(); },
                      [this](const std::string& message) {
                        // The hook is looked up at the time of the alert, because hooks is filled
                        // in after construction.
                        if (hooks.show_alert) hooks.show_alert(message);
                      }) {}

// The flush needs the record and so comes first. The validity query and the formatters refer to
// the record, which is destroyed after this body, so both are detached here.
Configs::~Configs() {
  flush();
  if (_savedata) {
    ShortcutUtils::set_validity_query(nullptr);
    Formatters::install_defaults();
  }
}

std::string Configs::get_settings_file_path() { return Platform::get_data_folder() + "/savedata.json"; }

void Configs::start() {
  // The bindings are noted before load_config, while no loaded settings can have overridden them.
  default_shortcuts.clear();
  const ActionMap& map = ActionMap::main();
  for (const auto& action : ShortcutUtils::get_all_actions())
    if (map.has_action(action)) default_shortcuts[action] = map.action_get_events(action);
  load_config();
  if (hooks.generate_theme) hooks.generate_theme();
}

void Configs::set_savedata(std::unique_ptr<SaveData> record) {
  if (!record || record.get() == _savedata.get()) return;
  _savedata = std::move(record);
  _savedata->validate();
  // The connection sits on the record's own signal and goes away with the record when another
  // replaces it.
  _savedata->changed_deferred.connect([this] { save(); });
  _savedata->editor_formatter().changed_deferred.connect([this] {
    // The link may be registered after the settings are loaded, so it is tested on each signal.
    if (_document_link) _document_link->sync_to_editor_formatter();
  });
  // The formatters are installed as pointers taken from this record, so each new record has to
  // install its own.
  Formatters::install(&_savedata->editor_formatter(), &_savedata->export_formatter());
  ShortcutUtils::set_validity_query([this](const KeyBinding& b) { return _savedata->is_shortcut_valid(b); });
}

bool Configs::save() {
  if (!_savedata) return false;
  // A blocked save is logged but not noted as a failed write, so it starts no retries.
  if (_writes_blocked) {
    Log::error("The settings are not written: the unreadable settings file could not be put aside.");
    return false;
  }
  std::error_code ec;
  fs::create_directories(fs::path(Platform::get_data_folder()), ec);
  const std::string path = get_settings_file_path();
  AtomicFile::Result result{true, {}};
  // When the copy cannot be made the settings are not written either; this counts as a failed
  // write and is tried again later. After a copy _newer_version is 0 and the step is skipped.
  if (_newer_version > 0 && !_keep_newer_version_file(path)) {
    result = {false, "A copy of the settings file of a newer version could not be kept."};
  } else {
    result = AtomicFile::write(path, _savedata->to_text());
  }
  if (!result) {
    Log::error("The settings could not be written: " + result.message);
    _settings_unwritten = true;
    note_write_failed(tr("The settings"), path, result.message);
    return false;
  }
  // Cleared before note_write_succeeded, which does nothing while the flag is set.
  _settings_unwritten = false;
  // Edited copies are deleted only once a settings file without their tabs is on disk.
  _savedata->delete_given_up_edited_copies();
  note_write_succeeded();
  return true;
}

// Before the first write over a settings file of a newer version, a copy of it is kept as
// "savedata.json.v<N>.bak", so that its fields unknown here are not lost.
bool Configs::_keep_newer_version_file(const std::string& path) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, _newer_version);
  const std::string backup = path + ".v" + std::string(buf, res.ptr) + ".bak";
  auto text = AtomicFile::read(path);
  if (!text) {
    std::error_code ec;
    // A file that exists but cannot be read must not be written over; one that has vanished leaves
    // nothing to copy.
    if (fs::exists(fs::path(path), ec)) return false;
    _newer_version = 0;  // nothing left to keep
    return true;
  }
  auto result = AtomicFile::write(backup, *text);
  if (!result) {
    Log::error("The settings file of a newer version could not be copied: " + result.message);
    return false;
  }
  Log::info("The settings file was written by a newer version (" + std::string(buf, res.ptr) +
            "); it was kept as " + backup + " before being written over.");
  _newer_version = 0;
  return true;
}

void Configs::note_write_failed(const std::string& what, const std::string& path, const std::string& reason) {
  _write_failures.failed(what, path, reason);
}

// Ends a spell of failures only when the settings and all tabs are written. If a tab's copy
// succeeds while the settings still fail, the spell goes on.
void Configs::note_write_succeeded() {
  if (!_write_failures.in_spell() || _settings_unwritten || !_savedata) return;
  for (const auto& tab : _savedata->get_tabs())
    if (tab->unwritten()) return;
  _write_failures.resolved();
}

bool Configs::retry_unwritten() {
  if (!_savedata) return true;
  bool done = true;
  // save() stands first in the expression so that it runs whatever done holds.
  if (_settings_unwritten) done = save() && done;
  // A copy of the list: writing raises notifications.
  SaveData::TabList tabs = _savedata->get_tabs();
  for (const auto& tab : tabs) {
    if (!tab->unwritten()) continue;
    // A failure does not end the loop: one copy that cannot be written must not hold back the
    // others.
    tab->write_edited_copy();
    done = done && !tab->unwritten();
  }
  return done;
}

// Moves a settings file that cannot be used as it is out of the way, to
// "savedata.json.unreadable" (or a numbered variant when that exists), so that fresh settings
// do not overwrite it. keep_original copies it instead.
bool Configs::_set_aside(const std::string& path, bool keep_original) {
  std::error_code ec;
  // The first name carries no number, the next is "savedata.json.unreadable-2", and so on up to
  // -999. Names already taken are passed over, so files put aside earlier are kept.
  for (int n = 1; n < 1000; ++n) {
    std::string target = path + ".unreadable";
    if (n > 1) {
      char buf[8];
      auto res = std::to_chars(buf, buf + sizeof buf, n);
      target += "-" + std::string(buf, res.ptr);
    }
    if (fs::exists(fs::path(target), ec)) continue;
    if (!keep_original) fs::rename(fs::path(path), fs::path(target), ec);
    // Also the way out when the rename fails. The copy sets ec anew, so the test below judges
    // whichever operation ran last.
    if (keep_original || ec) fs::copy_file(fs::path(path), fs::path(target), ec);
    if (!ec) {
      _set_aside_path = target;
      Log::info("The settings file was kept as " + target);
      return true;
    }
    // Only one free name is tried; another number would not cure a failed rename and copy.
    break;
  }
  Log::error("The settings file " + path + " could not be put aside.");
  return false;
}

// Start-up with a settings file read: edited copies that its tab list misses become tabs
// (the settings write that would have listed them may have failed). A file whose tab list is
// damaged is kept aside as well, since writing the record over it drops the broken entries.
void Configs::_take_over_edited_copies(SaveData& record, const std::string& path) {
  int adopted = record.take_over_edited_copies(path);
  if (adopted == 0) return;
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, adopted);
  Log::info(std::string(buf, res.ptr) + " edited copies that the settings file does not list were taken over as tabs.");
  // Copied, not moved: the file stays in use as the settings file until the next save.
  if (record.tab_list_damaged()) _set_aside(path, true);
}

void Configs::load_config() {
  std::string path = get_settings_file_path();
  std::error_code ec;
  if (!fs::exists(fs::path(path), ec)) {
    reset_settings();
    return;
  }
  auto text = AtomicFile::read(path);
  auto record = text ? SaveData::from_text(*text, *this) : nullptr;
  if (!record) {
    // Must come before reset_settings, which saves at once and would write over the unreadable
    // file. If putting it aside fails, the flag makes that save refuse.
    if (!_set_aside(path)) _writes_blocked = true;
    reset_settings();
    return;
  }
  if (int version = record->get_int(SaveData::VERSION); version > SaveData::CURRENT_VERSION) {
    // The file's version is remembered for save, which copies the file first, while the record
    // takes the current version because that is the format it will be written in.
    _newer_version = version;
    record->set(SaveData::VERSION, static_cast<std::int64_t>(SaveData::CURRENT_VERSION));
  }
  _take_over_edited_copies(*record, path);
  set_savedata(std::move(record));
  post_load();
}

void Configs::reset_settings() {
  auto record = std::make_unique<SaveData>(*this);
  // Edited copies left on disk become tabs again instead of being deleted by new tabs.
  record->adopt_edited_copies();
  set_savedata(std::move(record));
  _savedata->reset_to_default();
  _savedata->set_language("en");
  _savedata->set_shortcut_panel_slots({{0, "ui_undo"}, {1, "ui_redo"}});
  _savedata->set_palettes({std::make_shared<Palette>("Pure", Palette::PURE)});
  // Written at once instead of waiting for the deferred signal. A failure needs no handling here,
  // since save reports it for a retry.
  save();
  post_load();
}

// Brings the rest of the program in line with a record just installed: first the active tab, if
// there is one, then the background colour and the locale.
void Configs::post_load() {
  if (!_savedata) return;
  if (auto tab = _savedata->get_active_tab()) tab->activate();
  sync_background_color();
  sync_locale();
}

std::unique_ptr<SVGHighlighter> Configs::generate_highlighter() const {
  if (!_savedata) return std::make_unique<SVGHighlighter>();
  const SaveData& s = *_savedata;
  HighlighterColors colors{s.get_color(SaveData::HIGHLIGHTING_SYMBOL_COLOR),
                           s.get_color(SaveData::HIGHLIGHTING_ELEMENT_COLOR),
                           s.get_color(SaveData::HIGHLIGHTING_ATTRIBUTE_COLOR),
                           s.get_color(SaveData::HIGHLIGHTING_STRING_COLOR),
                           s.get_color(SaveData::HIGHLIGHTING_COMMENT_COLOR),
                           s.get_color(SaveData::HIGHLIGHTING_TEXT_COLOR),
                           s.get_color(SaveData::HIGHLIGHTING_CDATA_COLOR),
                           s.get_color(SaveData::HIGHLIGHTING_ERROR_COLOR)};
  return std::make_unique<SVGHighlighter>(colors);
}

void Configs::sync_background_color() {
  if (_savedata && hooks.set_default_clear_color)
    hooks.set_default_clear_color(_savedata->get_color(SaveData::BACKGROUND_COLOR));
}

void Configs::sync_locale() {
  if (!_savedata) return;
  const std::string& language = _savedata->language();
  auto locales = Translator::get_loaded_locales();
  if (std::find(locales.begin(), locales.end(), language) == locales.end()) {
    // A language with no loaded locale is replaced in the record itself, not just for display.
    _savedata->set_language("en");
  } else {
    Translator::set_locale(language);
  }
}

void Configs::flush() {
  if (!_savedata) return;
  _savedata->emit_changed_deferred();
  // After the emission, because the save it triggers may itself fail and open the spell that is
  // retried here.
  if (_write_failures.in_spell()) _write_failures.retry_now();
}

}  // namespace skivra
