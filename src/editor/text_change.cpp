#include "editor/text_change.h"

#include <algorithm>
#include <cstring>

namespace skivra {

namespace {

// Whole blocks are compared with memcmp, which is far quicker than byte by byte.
constexpr std::size_t BLOCK = 256;

std::size_t common_prefix(const char* a, const char* b, std::size_t n) {
  std::size_t i = 0;
  while (i + BLOCK <= n && std::memcmp(a + i, b + i, BLOCK) == 0) i += BLOCK;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The common length at the ends of a and b, which both hold n more bytes before their ends.
std::size_t common_suffix(const char* a_end, const char* b_end, std::size_t n) {
  std::size_t i = 0;
  while (i + BLOCK <= n && std::memcmp(a_end - i - BLOCK, b_end - i - BLOCK, BLOCK) == 0) i += BLOCK;
  while (i < n && *(a_end - 1 - i) == *(b_end - 1 - i)) ++i;
  return i;
}

}  // namespace

TextChange TextChange::between(std::string_view old_text, std::string_view new_text) {
  const std::size_t shorter = std::min(old_text.size(), new_text.size());
  const std::size_t prefix = common_prefix(old_text.data(), new_text.data(), shorter);
  const std::size_t suffix =
      common_suffix(old_text.data() + old_text.size(), new_text.data() + new_text.size(), shorter - prefix);
  return {prefix, std::string(old_text.substr(prefix, old_text.size() - prefix - suffix)),
          std::string(new_text.substr(prefix, new_text.size() - prefix - suffix))};
}

void TextChange::apply(std::string& text) const { text.replace(start, removed.size(), inserted); }

void TextChange::revert(std::string& text) const { text.replace(start, inserted.size(), removed); }

}  // namespace skivra
