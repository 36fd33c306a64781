#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/xid.h"

namespace skivra {

// One edit of a text: `removed` bytes at `start` replaced by `inserted`, and the same place in
// UTF-16 units, as Qt's text documents count.
struct TextSplice {
  std::size_t start = 0;
  std::size_t removed = 0;
  std::size_t utf16_start = 0;
  std::size_t utf16_removed = 0;
  std::string inserted;
};

// Where each element's start tag ("<tag attributes", without the closing ">" or "/>") lies in
// a written text, so that a change of one element's attributes can be spliced into the text
// instead of writing the whole document again.
//
// One small record per node in document order; a node is found from its xid by skipping
// whole subtrees. A splice that changes a tag's length shifts every later range: the shifts
// are summed in a Fenwick tree, so a look-up and a splice cost O(log n), never a pass over
// the table. UTF-16 positions are counted once, on the first look-up that needs them.
class StartTagRanges {
public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  struct Range {
    std::size_t begin = 0;
    std::size_t length = 0;
  };

  void clear();
  bool empty() const { return _records.empty(); }
  std::size_t size() const { return _records.size(); }
  // The size of the text the ranges describe.
  std::size_t text_size() const { return _text_size; }

  // Writing, in document order: a node starts at `begin` (its "<" for an element); a written
  // element's start tag ends at `end`, with how its content was laid out; the node's subtree
  // ends when it is closed.
  std::size_t open_node(std::size_t begin);
  void set_start_tag(std::size_t index, std::size_t end, bool inside_kept_content, bool keeps_content);
  void close_node(std::size_t index);
  // The text is complete. False (and the ranges cleared) when it is too large to index.
  bool finish(std::size_t text_size);

  // The record of the written element at xid; npos when the text holds no such element.
  std::size_t find(const XID& xid) const;
  Range range(std::size_t index) const;
  // Whether the element lies inside content written as is (no indentation or line breaks),
  // and whether its own content is kept so.
  bool inside_kept_content(std::size_t index) const { return _records[index].flags & INSIDE_KEPT_CONTENT; }
  bool keeps_content(std::size_t index) const { return _records[index].flags & KEEPS_CONTENT; }
  // The UTF-16 position of the record's start tag in `text`, the text the ranges describe.
  std::size_t utf16_begin(std::size_t index, std::string_view text);

  // The record's start tag now has `new_length` bytes, and `utf16_delta` units more than
  // before; the text grew by the byte difference there.
  void resize(std::size_t index, std::size_t new_length, std::ptrdiff_t utf16_delta);

private:
  enum Flags : std::uint8_t { START_TAG = 1, INSIDE_KEPT_CONTENT = 2, KEEPS_CONTENT = 4 };
  struct Record {
    std::uint32_t begin;        // as written, before later shifts
    std::uint32_t length;       // current
    std::uint32_t subtree_end;  // index past the node's last descendant
    std::uint8_t flags;
  };

  std::int64_t _shift(const std::vector<std::int64_t>& tree, std::size_t index) const;
  static void _add_shift(std::vector<std::int64_t>& tree, std::size_t from, std::int64_t delta);
  void _count_utf16(std::string_view text);

  std::vector<Record> _records;
  std::vector<std::uint32_t> _utf16_begins;
  // Fenwick trees over record indices of byte and UTF-16 shifts; empty until the first splice.
  std::vector<std::int64_t> _byte_shifts;
  std::vector<std::int64_t> _utf16_shifts;
  std::size_t _text_size = 0;
};

// The number of UTF-16 units of UTF-8 text.
std::size_t utf16_length(std::string_view utf8);

}  // namespace skivra
