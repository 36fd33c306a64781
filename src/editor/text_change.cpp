/*
 * Reduces two texts to the one span where they differ, then swaps that span either way in place.
 */
#include "editor/text_change.h"

#include <algorithm>

#include "base/common_ends.h"

namespace skivra {

TextChange TextChange::between(std::string_view old_text, std::string_view new_text) {
  const std::size_t shorter = std::min(old_text.size(), new_text.size());
  const std::size_t prefix = common_ends::prefix(old_text.data(), new_text.data(), shorter);
  // The limit keeps the suffix from overlapping the prefix: from "aa" to "aaa" the prefix is 2 and
  // the suffix 0, so "a" is inserted at 2.
  const std::size_t suffix =
      common_ends::suffix(old_text.data() + old_text.size(), new_text.data() + new_text.size(), shorter - prefix);
  return {prefix, std::string(old_text.substr(prefix, old_text.size() - prefix - suffix)),
          std::string(new_text.substr(prefix, new_text.size() - prefix - suffix))};
}

void TextChange::apply(std::string& text) const { text.replace(start, removed.size(), inserted); }

void TextChange::revert(std::string& text) const { text.replace(start, inserted.size(), removed); }

}  // namespace skivra
