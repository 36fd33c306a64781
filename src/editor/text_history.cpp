#include "editor/text_history.h"

#include <memory>

#include "editor/text_change.h"

namespace skivra {

namespace {
// Bytes of bookkeeping per step besides its change (the step and its two operations).
constexpr size_t STEP_OVERHEAD = 256;
}  // namespace

TextHistory::TextHistory(Apply apply) : _apply(std::move(apply)) {}

void TextHistory::commit(const std::string& old_text, const std::string& new_text, size_t budget) {
  if (_undo_redo.get_step_count() == 0) _text = old_text;
  auto change = std::make_shared<const TextChange>(TextChange::between(_text, new_text));
  _undo_redo.create_action("");
  _undo_redo.add_do_method([this, change] {
    change->apply(_text);
    _apply(_text);
  });
  _undo_redo.add_undo_method([this, change] {
    change->revert(_text);
    _apply(_text);
  });
  _undo_redo.add_step_size(change->memory_size() + STEP_OVERHEAD);
  _undo_redo.commit_action();
  _undo_redo.drop_oldest_steps(budget > _text.size() ? budget - _text.size() : 0);
  // With no step left the text serves nothing until the next commit.
  if (_undo_redo.get_step_count() == 0) std::string().swap(_text);
}

}  // namespace skivra
