#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/name_index.h"

namespace skivra {

// The general entities a document type declares in its internal subset
// (<!ENTITY name "value">). The document type before the root is not kept in the tree, so
// references to these entities are replaced by their text when a document is read; every
// other reference stays as written.
class XMLEntities {
public:
  // The total number of bytes that replacing may add, across all calls.
  explicit XMLEntities(std::size_t budget) : _budget(budget) {}
  XMLEntities(const XMLEntities&) = delete;
  XMLEntities& operator=(const XMLEntities&) = delete;

  // Collects the declarations of a complete "<!DOCTYPE ...>" markup. The first declaration of
  // a name counts; parameter entities, external entities and the predefined names are ignored.
  void add_declarations(std::string_view doctype);
  bool empty() const { return _entities.empty(); }

  // Whether a declared entity's text holds markup.
  bool has_markup() const;

  // The text with references to declared entities replaced. A reference stays as written when
  // its replacement would hold "<" (unless allow_markup), nests too deep, or exceeds the
  // budget. Gives `text` itself (no copy) when nothing is replaced; otherwise a view of
  // `storage`.
  std::string_view expand(std::string_view text, std::string& storage, bool allow_markup = false);

  // The length of the reference at s[i] ("&") when it is one of the five predefined entities
  // or a character reference to a character XML allows; 0 otherwise.
  static std::size_t known_reference_length(std::string_view s, std::size_t i);
  // The text with predefined-entity and character references replaced by their characters;
  // other references stay as written. Gives `text` itself when there is none; otherwise a
  // view of `storage`.
  static std::string_view decode_references(std::string_view text, std::string& storage);

private:
  static constexpr int MAX_NESTING = 8;
  const std::string* _find(std::string_view name) const;
  // Appends the replacement of one entity; false when it cannot be replaced.
  bool _append_replacement(std::string& out, const std::string& value, int nesting, bool allow_markup);

  // A deque, so that the names the index views never move.
  std::deque<std::pair<std::string, std::string>> _entities;
  NameIndex _index;
  std::size_t _budget;
};

}  // namespace skivra
