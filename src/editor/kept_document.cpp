/*
 * Moves one tab's document into a single slot and out again, guarded by tab id and text
 * fingerprint.
 */
#include "editor/kept_document.h"

#include <utility>

#include "model/element_root.h"

namespace skivra {

void KeptDocument::keep(int tab_id, TextFingerprint tab_text, Document document) {
  _tab_id = tab_id;
  _tab_text = tab_text;
  _document = std::move(document);
}

std::optional<KeptDocument::Document> KeptDocument::take(int tab_id, std::string_view tab_text) {
  if (!_document || tab_id != _tab_id) return std::nullopt;
  // Emptied before the fingerprint test, so a stale document is freed too.
  std::optional<Document> taken = std::exchange(_document, std::nullopt);
  if (TextFingerprint::of(tab_text) != _tab_text) return std::nullopt;
  return taken;
}

}  // namespace skivra
