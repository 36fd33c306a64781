#pragma once
#include <sigc++/signal.h>

#include <functional>
#include <memory>
#include <string>
#include <deque>
#include <utility>
#include <vector>

#include "base/field_value.h"

namespace skivra {

// A history of steps. A step holds do and undo operations, each run in the order added; field
// assignments and calls are both operations. Never persisted. No length limit of its own: a
// caller that declares what its steps hold (add_step_size) can keep it within a memory budget
// by dropping the oldest steps.
class UndoRedoRef {
public:
  using Fn = std::function<void()>;

  UndoRedoRef() = default;
  UndoRedoRef(const UndoRedoRef&) = delete;
  UndoRedoRef& operator=(const UndoRedoRef&) = delete;

  void create_action(std::string name = "");
  void add_do_method(Fn fn);
  void add_undo_method(Fn fn);
  // The named field of obj (anything with set_by_name) is set when the step is done / undone.
  // The step holds obj weakly: a field of an object that is gone is skipped.
  template <class T>
  void add_do_property(const std::shared_ptr<T>& obj, std::string field, FieldValue value) {
    add_do_method(_property_setter(obj, std::move(field), std::move(value)));
  }
  template <class T>
  void add_undo_property(const std::shared_ptr<T>& obj, std::string field, FieldValue value) {
    add_undo_method(_property_setter(obj, std::move(field), std::move(value)));
  }
  // Keeps obj alive while the step can be redone / undone.
  void add_do_reference(std::shared_ptr<const void> obj);
  void add_undo_reference(std::shared_ptr<const void> obj);
  // Ends the step, runs its do part and drops every step that could have been redone.
  void commit_action();
  // Adds to the bytes the open step's operations hold.
  void add_step_size(size_t bytes);
  // The bytes the steps hold, as declared.
  size_t get_memory_usage() const { return _memory; }
  // Drops the oldest steps until the steps hold at most max_bytes. Steps that could be redone
  // build on the steps before them: once nothing is left to undo, they are dropped too.
  void drop_oldest_steps(size_t max_bytes);

  bool undo();
  bool redo();
  bool has_undo() const { return _position > 0; }
  bool has_redo() const { return _position < _steps.size(); }
  // Steps that can be undone; the position in the history.
  size_t get_position() const { return _position; }
  size_t get_step_count() const { return _steps.size(); }
  const std::string& get_current_action_name() const;

  sigc::signal<void()> version_changed;

private:
  struct Step {
    std::string name;
    std::vector<Fn> do_ops;
    std::vector<Fn> undo_ops;
    std::vector<std::shared_ptr<const void>> do_refs;
    std::vector<std::shared_ptr<const void>> undo_refs;
    size_t size = 0;
  };
  template <class T>
  static Fn _property_setter(const std::shared_ptr<T>& obj, std::string field, FieldValue value) {
    std::weak_ptr<T> weak = obj;
    return [weak, field = std::move(field), value = std::move(value)] {
      if (auto o = weak.lock()) o->set_by_name(field, value);
    };
  }
  bool _check_open(const char* what) const;

  std::deque<Step> _steps;
  size_t _position = 0;  // steps [0, _position) are done
  std::unique_ptr<Step> _open;
  size_t _memory = 0;
  bool _running = false;
};

}  // namespace skivra
