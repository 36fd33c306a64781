/*
 * Keeps one bit per pixel of a rectangular area, so that shapes and rectangles can be tested
 * against what was added, up to 64 columns at a time. reset() sets the area and clears it, add()
 * merges shapes in, and the two tests ask whether a region is wholly set. Callers pass absolute
 * coordinates, from which the area's origin is subtracted. The lowest bit of a word is its
 * leftmost pixel.
 */
#include "canvas/occlusion_mask.h"

#include <algorithm>

namespace skivra {

namespace {
constexpr std::uint64_t ALL = ~std::uint64_t{0};

// Floor division and remainder by 64, also for negative columns.
int word_of(int x) { return x >> 6; }
// Column -3 is bit 61 of word -1, since -64 + 61 = -3.
int bit_of(int x) { return x & 63; }
}  // namespace

void OcclusionMask::reset(int left, int top, int width, int height) {
  _left = left;
  _top = top;
  _width = std::max(width, 0);
  _height = std::max(height, 0);
  _words = (_width + 63) / 64;
  // The extra word per row stays clear, so the tests may read the word after the last one without
  // a bounds check.
  _stride = _words + 1;
  // Marks the valid bits of the last word: a width of 70 takes two words, and the second uses its
  // low 6 bits.
  _tail = _width % 64 == 0 ? ALL : (std::uint64_t{1} << (_width % 64)) - 1;
  _bits.assign(static_cast<size_t>(_stride) * static_cast<size_t>(_height), 0);
}

// The 64 pixels of a row from column x on, with columns outside the area read as clear. The row
// must lie within the area.
std::uint64_t OcclusionMask::_window(int row, int x) const {
  const std::uint64_t* line = _bits.data() + static_cast<size_t>(row) * static_cast<size_t>(_stride);
  auto word = [&](int w) { return w < 0 || w >= _words ? 0 : line[w]; };
  const int w = word_of(x), b = bit_of(x);
  // Shifting a 64-bit value by 64 is undefined, so an aligned column is answered from one word.
  if (b == 0) return word(w);
  return (word(w) >> b) | (word(w + 1) << (64 - b));
}

bool OcclusionMask::covers(const Shape& shape, int x, int y) const {
  const int column = x - _left, w = word_of(column), b = bit_of(column);
  const int first = y - _top, count = static_cast<int>(shape.rows.size());
  if (first >= 0 && first + count <= _height && w >= 0 && w < _words) {
    // From a word of the area on, over the next (perhaps the clear one): no edge to look out for.
    const std::uint64_t* line = _bits.data() + static_cast<size_t>(first) * static_cast<size_t>(_stride) + w;
    for (const std::uint64_t bits : shape.rows) {
      const std::uint64_t window = b == 0 ? line[0] : (line[0] >> b) | (line[1] << (64 - b));
      if (bits & ~window) return false;
      line += _stride;
    }
    return true;
  }
  // Shapes reaching over an edge are checked row by row. Set pixels outside the area count as
  // uncovered, while empty rows out there do no harm.
  for (size_t r = 0; r < shape.rows.size(); ++r) {
    const int row = y + static_cast<int>(r) - _top;
    if (row < 0 || row >= _height) {
      if (shape.rows[r] != 0) return false;
      continue;
    }
    if (shape.rows[r] & ~_window(row, x - _left)) return false;
  }
  return true;
}

// Right and bottom are exclusive. An empty rectangle counts as covered, and one reaching outside
// the area does not.
bool OcclusionMask::covers_rect(int left, int top, int right, int bottom) const {
  left -= _left, right -= _left, top -= _top, bottom -= _top;
  if (left >= right || top >= bottom) return true;
  if (left < 0 || top < 0 || right > _width || bottom > _height) return false;
  if (right - left <= 64) {
    const int w = word_of(left), b = bit_of(left), n = right - left;
    const std::uint64_t wanted = n == 64 ? ALL : (std::uint64_t{1} << n) - 1;
    const std::uint64_t* line = _bits.data() + static_cast<size_t>(top) * static_cast<size_t>(_stride) + w;
    for (int row = top; row < bottom; ++row, line += _stride) {
      const std::uint64_t window = b == 0 ? line[0] : (line[0] >> b) | (line[1] << (64 - b));
      if (wanted & ~window) return false;
    }
    return true;
  }
  for (int row = top; row < bottom; ++row) {
    // A rectangle 150 wide is tested in pieces of 64, 64 and 22 columns.
    for (int x = left; x < right; x += 64) {
      const int n = std::min(right - x, 64);
      const std::uint64_t wanted = n == 64 ? ALL : (std::uint64_t{1} << n) - 1;
      if (wanted & ~_window(row, x)) return false;
    }
  }
  return true;
}

void OcclusionMask::add(const Shape& shape, int x, int y) {
  const int column = x - _left, w = word_of(column), b = bit_of(column);
  for (size_t r = 0; r < shape.rows.size(); ++r) {
    const int row = y + static_cast<int>(r) - _top;
    if (row < 0 || row >= _height) continue;
    std::uint64_t* line = _bits.data() + static_cast<size_t>(row) * static_cast<size_t>(_stride);
    const std::uint64_t bits = shape.rows[r];
    // A shape may straddle two words, and either may lie outside the area. At column -3 the first
    // word is skipped, and the second takes the bits shifted right by 3.
    if (w >= 0 && w < _words) line[w] |= bits << b;
    if (b != 0 && w + 1 >= 0 && w + 1 < _words) line[w + 1] |= bits >> (64 - b);
    // Columns past the right edge stay clear.
    if (_words > 0) line[_words - 1] &= _tail;
  }
}

}  // namespace skivra
