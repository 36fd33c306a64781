/*
 * Keeps a table of where start tags lie in a written text and keeps it right while tags change
 * length. During writing, nodes are opened, given their tag and closed in document order, then
 * finish accepts the table. Afterwards find turns an xid into a record index for the other calls.
 * Stored begins stay as written; resize adds length changes to the shift trees, and look-ups add
 * the sums back.
 */
#include "model/start_tag_ranges.h"

#include <limits>

namespace skivra {

std::size_t utf16_length(std::string_view utf8) {
  // Every byte but a continuation byte starts a character; four-byte ones take two units.
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    // The byte C3 of a two-byte character counts 1 and its continuation byte 0; a lead byte from
    // F0 up counts 2, for a surrogate pair.
    units += static_cast<std::size_t>((u & 0xC0) != 0x80) + static_cast<std::size_t>(u >= 0xF0);
  }
  return units;
}

void StartTagRanges::clear() {
  _records.clear();
  _utf16_begins.clear();
  _byte_shifts.clear();
  _utf16_shifts.clear();
  _text_size = 0;
}

std::size_t StartTagRanges::open_node(std::size_t begin) {
  const std::size_t index = _records.size();
  // The subtree end starts just past the node itself, which is already right for a leaf.
  _records.push_back({static_cast<std::uint32_t>(begin), 0, static_cast<std::uint32_t>(index + 1), 0});
  return index;
}

void StartTagRanges::set_start_tag(std::size_t index, std::size_t end, bool inside_kept_content,
                                   bool keeps_content) {
  Record& r = _records[index];
  r.length = static_cast<std::uint32_t>(end - r.begin);
  r.flags = static_cast<std::uint8_t>(START_TAG | (inside_kept_content ? INSIDE_KEPT_CONTENT : 0) |
                                      (keeps_content ? KEEPS_CONTENT : 0));
}

void StartTagRanges::close_node(std::size_t index) {
  // Descendants have been opened by now, so the table's size is the index past the last of them.
  _records[index].subtree_end = static_cast<std::uint32_t>(_records.size());
}

bool StartTagRanges::finish(std::size_t text_size) {
  // Offsets and indices were narrowed to 32 bits while writing; this check decides whether they
  // can be relied on.
  if (text_size > std::numeric_limits<std::uint32_t>::max() ||
      _records.size() > std::numeric_limits<std::uint32_t>::max()) {
    clear();
    return false;
  }
  _text_size = text_size;
  return true;
}

std::size_t StartTagRanges::find(const XID& xid) const {
  if (_records.empty()) return npos;
  std::size_t i = 0;
  for (const std::int32_t child : xid) {
    if (child < 0) return npos;
    const std::size_t end = _records[i].subtree_end;
    std::size_t j = i + 1;
    // Each step jumps over one sibling with its whole subtree. If child 0 is record 1 with
    // subtree_end 4, child 1 is record 4.
    for (std::int32_t skipped = 0; skipped < child && j < end; ++skipped) j = _records[j].subtree_end;
    if (j >= end) return npos;
    i = j;
  }
  // A record without a start tag, such as a text node, can be reached but is not an answer.
  return (_records[i].flags & START_TAG) ? i : npos;
}

std::int64_t StartTagRanges::_shift(const std::vector<std::int64_t>& tree, std::size_t index) const {
  std::int64_t sum = 0;
  if (tree.empty()) return sum;
  // Tree slots count from 1, and each step clears the lowest set bit of k: index 5 starts at k = 6
  // and sums slots 6 and 4.
  for (std::size_t k = index + 1; k > 0; k &= k - 1) sum += tree[k];
  return sum;
}

void StartTagRanges::_add_shift(std::vector<std::int64_t>& tree, std::size_t from, std::int64_t delta) {
  // The step adds the lowest set bit of k, so the slots covering later records get the delta too:
  // from 4 in an eight-record tree reaches slots 5, 6 and 8.
  for (std::size_t k = from + 1; k < tree.size(); k += k & (~k + 1)) tree[k] += delta;
}

StartTagRanges::Range StartTagRanges::range(std::size_t index) const {
  const Record& r = _records[index];
  return {static_cast<std::size_t>(r.begin + _shift(_byte_shifts, index)), r.length};
}

void StartTagRanges::_count_utf16(std::string_view text) {
  // Counted on the current text with the current ranges, so earlier byte shifts are in it.
  _utf16_begins.resize(_records.size());
  _utf16_shifts.assign(_records.size() + 1, 0);
  std::size_t at = 0;
  std::size_t units = 0;
  for (std::size_t i = 0; i < _records.size(); ++i) {
    const std::size_t begin = range(i).begin;
    // Only the stretch since the previous begin is counted, which relies on begins never
    // decreasing in document order.
    units += utf16_length(text.substr(at, begin - at));
    at = begin;
    _utf16_begins[i] = static_cast<std::uint32_t>(units);
  }
}

std::size_t StartTagRanges::utf16_begin(std::size_t index, std::string_view text) {
  // The first count must get the text as the ranges now describe it, before a pending edit is
  // applied.
  if (_utf16_begins.size() != _records.size()) _count_utf16(text);
  return static_cast<std::size_t>(_utf16_begins[index] + _shift(_utf16_shifts, index));
}

void StartTagRanges::resize(std::size_t index, std::size_t new_length, std::ptrdiff_t utf16_delta) {
  Record& r = _records[index];
  const std::int64_t delta = static_cast<std::int64_t>(new_length) - static_cast<std::int64_t>(r.length);
  r.length = static_cast<std::uint32_t>(new_length);
  _text_size = static_cast<std::size_t>(static_cast<std::int64_t>(_text_size) + delta);
  if (_byte_shifts.empty()) _byte_shifts.assign(_records.size() + 1, 0);
  // The tag's own begin stays put, so the shift starts at the next record; for the last record
  // nothing is added.
  _add_shift(_byte_shifts, index + 1, delta);
  // Before the first UTF-16 count there is nothing to shift: that count will read the changed
  // text.
  if (!_utf16_shifts.empty()) _add_shift(_utf16_shifts, index + 1, utf16_delta);
}

}  // namespace skivra
