#pragma once
#include <optional>
#include <string>

#include "editor/start_tag_edit.h"

namespace skivra {

// What the tabs and the settings store need of the document state. The document state
// implements it and registers itself with the settings store; tests use a fake.
class DocumentLink {
public:
  virtual ~DocumentLink() = default;
  // Sets the document state's editor text (no parse).
  virtual void set_svg_text(const std::string& text) = 0;
  // Parses the pending text into a new tree.
  virtual void sync_elements() = 0;
  // The tab's history moved to `text` over a step that changed the start tags `edits` (from
  // their form after the step to their form before it when undone). The document may apply
  // them to its tree; otherwise it reads the whole text.
  virtual void step_svg_text(const std::string& text, const StartTagEdits& edits, bool undone) {
    (void)edits;
    (void)undone;
    set_svg_text(text);
    sync_elements();
  }
  // The export text of `text` when it is the editor text the document's tree was written as,
  // without reading it; none otherwise.
  virtual std::optional<std::string> export_text_if_written(const std::string& text) {
    (void)text;
    return std::nullopt;
  }
  // The open document written as export text.
  virtual std::string get_export_text() = 0;
  // The text shown does not parse, so the tree is not the document's text and must not be saved.
  virtual bool has_unparsed_text() const = 0;
  // Re-reads the document under a changed editor formatter.
  virtual void sync_to_editor_formatter() = 0;
  // Hands a commit requested this frame to the active tab now. Called before the active tab
  // changes, so a commit always lands in the tab it was requested for.
  virtual void flush_pending_commit() = 0;
};

}  // namespace skivra
