#pragma once
#include <sigc++/signal.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/connection_set.h"
#include "base/field_value.h"
#include "editor/atomic_file.h"
#include "editor/life_token.h"
#include "editor/start_tag_edit.h"
#include "editor/text_fingerprint.h"
#include "model/config_resource.h"

namespace skivra {

class SaveData;
class TextHistory;
class UndoRedoRef;
class DocumentLink;
// The picture shown behind or over the canvas; defined by the interface layers.
class ReferenceImage;

// Why a document whose text does not parse is not saved.
inline constexpr std::string_view UNPARSED_TEXT_MESSAGE =
    "Its text has a syntax error. Fix it in the code editor, then save again.";

// The new empty document.
inline constexpr std::string_view DEFAULT_SVG =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"></svg>";

// One open document: the file it is bound to, its edited copy on disk, its history for the run
// and the status shown by the tab bar. Only the active tab holds its text in memory.
class TabData : public ConfigResource {
public:
  // Persisted fields, in order: "svg_file_path" (text, "") and "id" (integer, -1).
  enum class FieldKind { TEXT, INT };
  struct FieldSpec {
    const char* name;
    FieldKind kind;
  };
  static const std::array<FieldSpec, 2>& fields_table();
  FieldValue get_by_name(std::string_view name) const;
  // Assigns through the field's rule; false for an unknown name or a value of the wrong type
  // (an id outside the 32-bit range included).
  bool set_by_name(std::string_view name, const FieldValue& value);

  // The folder of the edited copies, "edited" in the per-user data folder.
  static std::string get_edited_files_dir();
  static std::string get_edited_file_path_for_id(int id);

  explicit TabData(int new_id = -1);
  ~TabData() override;

  sigc::signal<void()> status_changed;
  sigc::signal<void()> reference_changed;

  const std::string& svg_file_path() const { return _svg_file_path; }
  void set_svg_file_path(const std::string& path);
  int id() const { return _id; }
  void set_id(int new_id);

  const std::string& presented_name() const { return _presented_name; }
  bool marked_unsaved() const { return _marked_unsaved; }
  bool empty_unsaved() const { return _empty_unsaved; }
  bool active() const { return _active; }
  bool fully_loaded() const { return _fully_loaded; }
  void set_fully_loaded(bool value) { _fully_loaded = value; }
  // The history's steps; none before the first commit.
  UndoRedoRef* undo_redo() const;

  const std::shared_ptr<ReferenceImage>& reference_image() const { return _reference_image; }
  void set_reference_image(std::shared_ptr<ReferenceImage> image);

  // Commits a new text as one history step: nothing when it equals the tab's text or is only
  // that text written in the editor's form (a load shows the file's text in that form).
  // `edits` are the start tags the step changed, when only attributes changed: the document
  // read from the tab's text, with those tags written otherwise.
  void set_svg_text(const std::string& new_text, StartTagEdits edits = {});
  // Sets the text and the document state's text without a history step and writes the copy.
  void setup_svg_text(const std::string& new_text, bool fully_load = true);
  // The text in memory; "" while inactive.
  const std::string& get_svg_text() const;
  // The text in memory while active, else the edited copy ("" when it does not exist).
  std::string get_true_svg_text() const;
  // Writes the document state's export text to the bound file. Refused for a tab that is not
  // active, not bound, or whose document was never loaded.
  AtomicFile::Result save_to_bound_path();
  void activate();
  void deactivate();
  // The text held when the tab was last left, as a fingerprint: a document kept from then is
  // the tab's while the tab's text still matches it.
  const TextFingerprint& left_text() const { return _left_text; }
  // Hands a commit requested this frame to the history first, then steps the history and has
  // the document state re-read its text; nothing without a step.
  void undo();
  void redo();
  // The bytes the history holds: its steps and the text they build on. It is kept within
  // undo_history_memory_mb of the settings record by dropping the oldest steps.
  size_t get_history_memory() const;
  size_t get_history_memory_budget() const;

  // Typing in the code editor that did not parse when the tab stopped being shown: kept for
  // the run, shown again (with its error) when the tab comes back. A commit, undo or redo
  // drops it, as they replace what the editor shows.
  void keep_unparsed_text(std::string text) { _unparsed_text = std::move(text); }
  std::string take_unparsed_text() { return std::exchange(_unparsed_text, {}); }
  // The editor's form of texts changed (its formatter's options).
  void forget_text_form() { _text_in_editor_form = false; }

  std::string get_edited_file_path() const;
  std::string get_presented_svg_file_path() const;
  // Requests one status computation at the end of the frame.
  void queue_sync();
  bool is_saved() const { return !_svg_file_path.empty(); }
  bool is_empty() const { return _empty_unsaved; }

  // Writes the edited copy: the text itself while active; otherwise the copy on disk is
  // rewritten as export text. Then requests a status computation.
  void write_edited_copy();
  // Runs a pending status computation now.
  void sync_status();
  // The last write of the tab's text failed: it is kept in memory until a write succeeds.
  bool unwritten() const { return _unwritten; }

private:
  friend class SaveData;
  DocumentLink* _document() const;
  void _set_text_from_history(const std::string& text, const StartTagEdits& edits, bool undone);
  void _step_history(bool forward);
  void _compute_status();
  bool _same_document(const std::string& copy, const std::string& file);
  void _set_presented_name(const std::string& name);
  void _set_marked_unsaved(bool value);
  bool _write_own_text();

  std::string _svg_file_path;
  int _id = -1;
  std::string _presented_name;
  bool _marked_unsaved = false;
  bool _empty_unsaved = false;
  std::shared_ptr<ReferenceImage> _reference_image;
  bool _active = false;
  bool _fully_loaded = true;
  std::unique_ptr<TextHistory> _history;
  std::string _svg_text;
  // The text is known to be in the editor's form (it came from a commit).
  bool _text_in_editor_form = false;
  TextFingerprint _left_text;
  std::string _unparsed_text;
  // The last write of the text failed; the text stays in memory until a write succeeds.
  bool _unwritten = false;
  bool _sync_pending = false;
  // The history is moving by an undo or a redo (not doing a new step).
  bool _stepping = false;
  bool _step_edits_apply = false;
  // While active: the bound file's text as last compared, and its export text (none when it
  // does not parse).
  struct BoundExport {
    std::string file;
    std::optional<std::string> exported;
  };
  std::unique_ptr<BoundExport> _bound_export;

  SaveData* _owner = nullptr;
  ConnectionSet _owner_connections;
  LifeToken _life;
};

}  // namespace skivra
