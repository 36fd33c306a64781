/*
 * Collects a step in _open between create_action and commit_action, which stores it and runs its
 * do operations. _position splits _steps into done steps and redoable ones, and undo and redo move
 * it by one. While operations run, _running turns away creating, committing, dropping and
 * stepping; version_changed is emitted after the flag is cleared, so its handlers may do these
 * again.
 */
#include "editor/undo_redo_ref.h"

#include "base/log.h"

namespace skivra {

namespace {
// Runs a step's operations; an operation may not change the history it belongs to.
struct RunGuard {
  bool& flag;
  explicit RunGuard(bool& f) : flag(f) { flag = true; }
  // Runs when an operation throws as well, so the history does not stay blocked.
  ~RunGuard() { flag = false; }
};
}  // namespace

void UndoRedoRef::create_action(std::string name) {
  if (_running) {
    Log::error("UndoRedoRef: create_action while a step runs is ignored.");
    return;
  }
  if (_open) Log::error("UndoRedoRef: create_action before the previous step was committed; it is dropped.");
  _open = std::make_unique<Step>();
  _open->name = std::move(name);
}

bool UndoRedoRef::_check_open(const char* what) const {
  if (_open) return true;
  Log::error(std::string("UndoRedoRef: ") + what + " without create_action is ignored.");
  return false;
}

void UndoRedoRef::add_do_method(Fn fn) {
  if (_check_open("add_do_method")) _open->do_ops.push_back(std::move(fn));
}
void UndoRedoRef::add_undo_method(Fn fn) {
  if (_check_open("add_undo_method")) _open->undo_ops.push_back(std::move(fn));
}
void UndoRedoRef::add_do_reference(std::shared_ptr<const void> obj) {
  if (_check_open("add_do_reference")) _open->do_refs.push_back(std::move(obj));
}
void UndoRedoRef::add_undo_reference(std::shared_ptr<const void> obj) {
  if (_check_open("add_undo_reference")) _open->undo_refs.push_back(std::move(obj));
}

void UndoRedoRef::add_step_size(size_t bytes) {
  if (_check_open("add_step_size")) _open->size += bytes;
}

void UndoRedoRef::commit_action() {
  if (_running) {
    Log::error("UndoRedoRef: commit_action while a step runs is ignored.");
    return;
  }
  if (!_check_open("commit_action")) return;
  // The sizes must be subtracted before the resize discards the steps: with 5 steps and position
  // 3, those at 3 and 4 go.
  for (size_t i = _position; i < _steps.size(); ++i) _memory -= _steps[i].size;
  _steps.resize(_position);
  _memory += _open->size;
  _steps.push_back(std::move(*_open));
  _open.reset();
  _position = _steps.size();
  {
    RunGuard guard(_running);
    for (auto& op : _steps.back().do_ops) op();
  }
  version_changed.emit();
}

void UndoRedoRef::drop_oldest_steps(size_t max_bytes) {
  if (_running || _memory <= max_bytes) return;
  while (!_steps.empty() && _memory > max_bytes) {
    if (_position == 0) {
      _steps.clear();
      _memory = 0;
      break;
    }
    _memory -= _steps.front().size;
    _steps.pop_front();
    // Removing the front shifts each index down by one, so the position follows.
    --_position;
  }
  version_changed.emit();
}

bool UndoRedoRef::undo() {
  if (_running || !has_undo()) return false;
  // The last done step sits just below the position, so undo moves first; redo runs the step at
  // the position, then moves.
  --_position;
  {
    RunGuard guard(_running);
    for (auto& op : _steps[_position].undo_ops) op();
  }
  version_changed.emit();
  return true;
}

bool UndoRedoRef::redo() {
  if (_running || !has_redo()) return false;
  {
    RunGuard guard(_running);
    for (auto& op : _steps[_position].do_ops) op();
  }
  ++_position;
  version_changed.emit();
  return true;
}

const std::string& UndoRedoRef::get_current_action_name() const {
  // Static, so the returned reference stays valid when nothing can be undone.
  static const std::string none;
  return _position > 0 ? _steps[_position - 1].name : none;
}

}  // namespace skivra
