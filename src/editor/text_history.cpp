#include "editor/text_history.h"

#include <memory>

#include "editor/text_change.h"

namespace skivra {

namespace {
// Bytes of bookkeeping per step besides its change (the step and its two operations).
constexpr size_t STEP_OVERHEAD = 256;

struct Step {
  TextChange change;
  StartTagEdits edits;
};
}  // namespace

TextHistory::TextHistory(Apply apply) : _apply(std::move(apply)) {}

void TextHistory::commit(const std::string& old_text, const std::string& new_text, size_t budget,
                         StartTagEdits edits) {
  if (_undo_redo.get_step_count() == 0) {
    _text = old_text;
  } else if (_text != old_text) {
    edits.clear();
  }
  const size_t size = STEP_OVERHEAD + edits.memory_size();
  auto step = std::make_shared<const Step>(Step{TextChange::between(_text, new_text), std::move(edits)});
  _undo_redo.create_action("");
  _undo_redo.add_do_method([this, step] {
    step->change.apply(_text);
    _apply(_text, step->edits, false);
  });
  _undo_redo.add_undo_method([this, step] {
    step->change.revert(_text);
    _apply(_text, step->edits, true);
  });
  _undo_redo.add_step_size(step->change.memory_size() + size);
  _undo_redo.commit_action();
  _undo_redo.drop_oldest_steps(budget > _text.size() ? budget - _text.size() : 0);
  // With no step left the text serves nothing until the next commit.
  if (_undo_redo.get_step_count() == 0) std::string().swap(_text);
}

}  // namespace skivra
