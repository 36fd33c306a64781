#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "editor/text_fingerprint.h"
#include "model/start_tag_ranges.h"

namespace skivra {

class ElementRoot;

// The document of the tab left last, kept whole so that coming back to that tab shows it
// without reading and writing its text again: its tree, its editor text and where the start
// tags lie in that text. It stays the tab's only while the tab's text is the one it was left
// with; the tab's text itself is not kept (only its fingerprint).
class KeptDocument {
public:
  struct Document {
    std::shared_ptr<ElementRoot> root;
    std::string editor_text;
    StartTagRanges ranges;
    // The tree is what the tab's text reads as, and reads back from its own editor text.
    bool matches_tab_text = false;
    bool reads_back = false;
  };

  // Keeps the document of the tab `tab_id`, whose text was `tab_text`, in place of any other.
  void keep(int tab_id, TextFingerprint tab_text, Document document);
  // The document kept for the tab when the tab's text is still the one it was left with. The
  // slot is empty afterwards whenever it held that tab.
  std::optional<Document> take(int tab_id, std::string_view tab_text);
  void drop() { _document.reset(); }
  bool holds() const { return _document.has_value(); }
  int tab_id() const { return _document ? _tab_id : -1; }

private:
  int _tab_id = -1;
  TextFingerprint _tab_text;
  std::optional<Document> _document;
};

}  // namespace skivra
