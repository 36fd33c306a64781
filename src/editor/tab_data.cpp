#include "editor/tab_data.h"

#include <charconv>
#include <climits>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/frame_loop.h"
#include "base/log.h"
#include "base/platform.h"
#include "base/translator.h"
#include "base/utils.h"
#include "editor/configs.h"
#include "editor/document_link.h"
#include "editor/save_data.h"
#include "editor/text_history.h"
#include "model/element_root.h"
#include "model/svg_parser.h"

namespace skivra {

namespace fs = std::filesystem;

namespace {
std::string last_path_component(const std::string& path) {
  size_t sep = path.find_last_of("/\\");
  return sep == std::string::npos ? path : path.substr(sep + 1);
}
std::string bracketed(std::string_view english) { return "[ " + tr(english) + " ]"; }
}  // namespace

const std::array<TabData::FieldSpec, 2>& TabData::fields_table() {
  static const std::array<FieldSpec, 2> table{{{"svg_file_path", FieldKind::TEXT}, {"id", FieldKind::INT}}};
  return table;
}

FieldValue TabData::get_by_name(std::string_view name) const {
  if (name == "svg_file_path") return _svg_file_path;
  if (name == "id") return static_cast<std::int64_t>(_id);
  return {};
}

bool TabData::set_by_name(std::string_view name, const FieldValue& value) {
  if (name == "svg_file_path") {
    auto s = std::get_if<std::string>(&value);
    if (!s) return false;
    set_svg_file_path(*s);
    return true;
  }
  if (name == "id") {
    auto i = std::get_if<std::int64_t>(&value);
    if (!i || *i < INT_MIN || *i > INT_MAX) return false;
    set_id(static_cast<int>(*i));
    return true;
  }
  return false;
}

std::string TabData::get_edited_files_dir() { return Platform::get_data_folder() + "/edited"; }

std::string TabData::get_edited_file_path_for_id(int id) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, id);
  return get_edited_files_dir() + "/save" + std::string(buf, res.ptr) + ".svg";
}

TabData::TabData(int new_id) : _id(new_id) {
  queue_sync();
  _connect_deferred();
}

TabData::~TabData() = default;

DocumentLink* TabData::_document() const { return _owner ? _owner->document_link() : nullptr; }

void TabData::set_svg_file_path(const std::string& path) {
  if (path == _svg_file_path) return;
  _svg_file_path = path;
  changed.emit();
  queue_sync();
}

void TabData::set_id(int new_id) {
  if (new_id == _id) return;
  _id = new_id;
  changed.emit();
  queue_sync();
}

void TabData::set_reference_image(std::shared_ptr<ReferenceImage> image) {
  if (image == _reference_image) return;
  _reference_image = std::move(image);
  reference_changed.emit();
}

std::string TabData::get_edited_file_path() const { return get_edited_file_path_for_id(_id); }

std::string TabData::get_presented_svg_file_path() const { return Utils::simplify_file_path(_svg_file_path); }

const std::string& TabData::get_svg_text() const {
  static const std::string none;
  return _active ? _svg_text : none;
}

std::string TabData::get_true_svg_text() const {
  if (_active || _unwritten) return _svg_text;
  auto text = AtomicFile::read(get_edited_file_path());
  return text ? *text : std::string();
}

// --- text and history ---

namespace {
std::string editor_form(const std::string& text) {
  ParseResult parsed = SVGParser::text_to_root(text);
  return parsed.error == ParseError::OK && parsed.svg ? SVGParser::root_to_editor_text(parsed.svg) : std::string();
}
}  // namespace

UndoRedoRef* TabData::undo_redo() const { return _history ? &_history->undo_redo() : nullptr; }

void TabData::set_svg_text(const std::string& new_text, StartTagEdits edits) {
  _unparsed_text.clear();
  std::string old_text = get_true_svg_text();
  if (new_text == old_text) return;
  // Start tags that changed tell a new document without reading the old text.
  if (!_text_in_editor_form && edits.empty() && editor_form(old_text) == new_text) {
    // The same document, as the editor writes it: no step, and what could be redone stays.
    if (_active) _svg_text = new_text;
    _text_in_editor_form = true;
    return;
  }
  if (!_history)
    _history = std::make_unique<TextHistory>([this](const std::string& text, const StartTagEdits& step_edits,
                                                    bool undone) { _set_text_from_history(text, step_edits, undone); });
  _history->commit(old_text, new_text, get_history_memory_budget(), std::move(edits));
  _text_in_editor_form = true;
  // The text is now the user's: a tab whose file was never read may be saved from here on.
  _fully_loaded = true;
}

size_t TabData::get_history_memory() const { return _history ? _history->get_memory_usage() : 0; }

size_t TabData::get_history_memory_budget() const {
  const double mb =
      _owner ? _owner->get_real(SaveData::UNDO_HISTORY_MEMORY_MB) : SaveData::UNDO_HISTORY_MEMORY_MB_DEFAULT;
  return static_cast<size_t>(mb * 1024.0 * 1024.0);
}

// A step of the history. An inactive tab (a commit that was requested for it before another
// tab became active) writes the text to its copy and keeps it out of the document state.
// An undo or a redo moves the document state to the text.
void TabData::_set_text_from_history(const std::string& text, const StartTagEdits& edits, bool undone) {
  _unparsed_text.clear();
  _svg_text = text;
  if (_active) {
    if (auto doc = _document()) {
      if (_stepping) {
        static const StartTagEdits none;
        doc->step_svg_text(text, _step_edits_apply ? edits : none, undone);
      } else {
        doc->set_svg_text(text);
      }
    }
  } else {
    _unwritten = true;
  }
  write_edited_copy();
}

void TabData::setup_svg_text(const std::string& new_text, bool fully_load) {
  _svg_text = new_text;
  _text_in_editor_form = false;
  if (_active) {
    if (auto doc = _document()) doc->set_svg_text(new_text);
  }
  if (fully_load) _fully_loaded = true;
  // A bound tab whose file was never read keeps nothing on disk, so that at the next start it
  // still counts as not loaded and its file is not overwritten by this placeholder.
  if (is_saved() && !_fully_loaded) {
    if (!_active) _svg_text.clear();
    queue_sync();
    return;
  }
  if (!_active) {
    _unwritten = true;
    write_edited_copy();
    return;
  }
  // The text shown anew goes to disk at the end of the frame, after its reading and the start
  // of its first rendering; until then the tab's text is the one kept here.
  _unwritten = true;
  auto alive = _life.watch();
  frame_loop().call_deferred([this, alive] {
    if (!alive.expired() && _unwritten) write_edited_copy();
  });
}

void TabData::undo() { _step_history(false); }

void TabData::redo() { _step_history(true); }

void TabData::_step_history(bool forward) {
  // A commit requested earlier in this frame (a field left, a handle released) becomes a step
  // of its own before the history moves; otherwise it would land after the move and drop
  // what could be redone.
  if (_active)
    if (auto doc = _document()) doc->flush_pending_commit();
  if (!_history) return;
  // The steps' start tags tell how the history's texts differ; the document is the tab's text.
  _step_edits_apply = _history->text() == _svg_text;
  _stepping = true;
  const bool moved = forward ? _history->redo() : _history->undo();
  _stepping = false;
  if (!moved) return;
  // The history's texts may be in another form than the editor's (the opening file's text).
  _text_in_editor_form = false;
  if (!_active)
    if (auto doc = _document()) doc->sync_elements();
}

void TabData::activate() {
  _active = true;
  _text_in_editor_form = false;
  if (_unwritten) {
    write_edited_copy();
    return;
  }
  auto text = AtomicFile::read(get_edited_file_path());
  _svg_text = text ? *text : std::string();
}

void TabData::deactivate() {
  _active = false;
  _left_text = TextFingerprint::of(_svg_text);
  _bound_export.reset();
  if (_unwritten) {
    write_edited_copy();  // drops the text once it is on disk
  } else {
    _svg_text.clear();
  }
}

// --- files ---

bool TabData::_write_own_text() {
  const std::string path = get_edited_file_path();
  auto result = AtomicFile::write(path, _svg_text);
  Configs* configs = _owner ? &_owner->configs() : nullptr;
  if (!result) {
    Log::error("The edited copy of a tab could not be written: " + result.message);
    _unwritten = true;
    if (configs) {
      std::string name = is_saved() ? last_path_component(_svg_file_path) : bracketed("Unsaved");
      configs->note_write_failed(fill_placeholder(tr("The edits of the tab {tab_name}"), "tab_name", name), path,
                                 result.message);
    }
    return false;
  }
  _unwritten = false;
  if (!_active) _svg_text.clear();
  if (configs) configs->note_write_succeeded();
  return true;
}

void TabData::write_edited_copy() {
  std::string path = get_edited_file_path();
  std::error_code ec;
  if (!fs::exists(fs::path(path), ec)) fs::create_directories(fs::path(get_edited_files_dir()), ec);
  if (_active || _unwritten) {
    _write_own_text();
  } else if (auto text = AtomicFile::read(path)) {
    ParseResult parsed = SVGParser::text_to_root(*text);
    if (parsed.error == ParseError::OK && parsed.svg) {
      auto result = AtomicFile::write(path, SVGParser::root_to_export_text(*parsed.svg));
      if (!result) Log::error("The edited copy of a tab could not be rewritten: " + result.message);
    }
  }
  queue_sync();
}

AtomicFile::Result TabData::save_to_bound_path() {
  if (!_active) return {false, "Only the active tab can be saved."};
  if (!is_saved()) return {false, "The tab is bound to no file."};
  if (!_fully_loaded) return {false, "The file of this tab was never loaded."};
  auto doc = _document();
  if (!doc) return {false, "No document is open."};
  if (doc->has_unparsed_text()) return {false, tr(UNPARSED_TEXT_MESSAGE)};
  auto result = AtomicFile::write(_svg_file_path, doc->get_export_text());
  queue_sync();
  return result;
}

// --- status ---

void TabData::queue_sync() {
  if (_sync_pending) return;
  _sync_pending = true;
  auto alive = _life.watch();
  frame_loop().call_deferred([this, alive] {
    if (!alive.expired()) sync_status();
  });
}

void TabData::sync_status() {
  if (!_sync_pending) return;
  _sync_pending = false;
  _compute_status();
}

void TabData::_set_presented_name(const std::string& name) {
  if (name == _presented_name) return;
  _presented_name = name;
  status_changed.emit();
}

void TabData::_set_marked_unsaved(bool value) {
  if (value == _marked_unsaved) return;
  _marked_unsaved = value;
  status_changed.emit();
}

namespace {
std::optional<std::string> export_text_of(std::string_view text) {
  ParseResult parsed = SVGParser::text_to_root(text);
  if (parsed.error != ParseError::OK || !parsed.svg) return std::nullopt;
  return SVGParser::root_to_export_text(*parsed.svg);
}

}  // namespace

// The edited copy holds what the file holds: both written as export text are the same, so
// layout and notation the writer evens out don't count. A text that does not parse is the same
// only as itself. The open document writes its own export text when the copy is its text, and
// the file's export text is kept while the file stays as it is.
bool TabData::_same_document(const std::string& copy, const std::string& file) {
  if (copy == file) return true;
  auto doc = _active ? _document() : nullptr;
  std::optional<std::string> ours = doc ? doc->export_text_if_written(copy) : std::nullopt;
  if (!ours) ours = export_text_of(copy);
  if (!ours) return false;
  // A file saved from here is already in export form: no need to read it as a tree.
  if (*ours == file) return true;
  if (!_bound_export || file != _bound_export->file) {
    auto theirs = export_text_of(file);
    if (!_active) return theirs && *ours == *theirs;
    _bound_export = std::make_unique<BoundExport>(BoundExport{file, std::move(theirs)});
  }
  return _bound_export->exported && *ours == *_bound_export->exported;
}

void TabData::_compute_status() {
  if (is_saved()) {
    _empty_unsaved = false;
    _set_presented_name(last_path_component(_svg_file_path));
    if (!_fully_loaded) {
      _set_marked_unsaved(false);
      return;
    }
    auto copy = AtomicFile::read(get_edited_file_path());
    auto bound = AtomicFile::read(_svg_file_path);
    _set_marked_unsaved(!bound || !copy || !_same_document(*copy, *bound));
    return;
  }
  if ((!_unwritten && !AtomicFile::exists(get_edited_file_path())) || SVGParser::text_check_is_root_empty(get_true_svg_text())) {
    _empty_unsaved = true;
    _set_marked_unsaved(false);
    _set_presented_name(bracketed("Empty"));
  } else {
    _empty_unsaved = false;
    _set_marked_unsaved(false);
    _set_presented_name(bracketed("Unsaved"));
  }
}

}  // namespace skivra
