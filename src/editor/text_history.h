#pragma once
#include <functional>
#include <string>

#include "editor/start_tag_edit.h"
#include "editor/undo_redo_ref.h"

namespace skivra {

// The history of one document text: each step stores only the change between its two texts,
// and the history keeps the one text its position stands at, which the changes build on.
// Kept within a memory budget by dropping the oldest steps. A step may also hold the start tags
// it changed, so that moving over it can change those elements alone.
class TextHistory {
public:
  // `apply` receives the history's text whenever a step is done, undone or redone, with the
  // start tags the step changed (empty when unknown) and whether it was undone.
  using Apply = std::function<void(const std::string& text, const StartTagEdits& edits, bool undone)>;
  explicit TextHistory(Apply apply);
  TextHistory(const TextHistory&) = delete;
  TextHistory& operator=(const TextHistory&) = delete;

  // Records and performs the step from old_text to new_text, then drops the oldest steps
  // until the history holds at most `budget` bytes. A history with steps builds on its own
  // text rather than old_text: a text put in place without a step since is the same
  // document in another form (a file as read, a copy rewritten as export text). `edits`
  // describe the step from old_text; they are kept only when the history builds on old_text.
  void commit(const std::string& old_text, const std::string& new_text, size_t budget, StartTagEdits edits = {});
  bool undo() { return _undo_redo.undo(); }
  bool redo() { return _undo_redo.redo(); }
  bool has_undo() const { return _undo_redo.has_undo(); }
  bool has_redo() const { return _undo_redo.has_redo(); }
  // The text the history's position stands at.
  const std::string& text() const { return _text; }
  // The bytes the history holds: its steps and its text.
  size_t get_memory_usage() const { return _undo_redo.get_memory_usage() + _text.size(); }

  UndoRedoRef& undo_redo() { return _undo_redo; }

private:
  UndoRedoRef _undo_redo;
  std::string _text;
  Apply _apply;
};

}  // namespace skivra
