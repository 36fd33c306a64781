#pragma once
#include <cstdint>
#include <vector>

namespace skivra {

// The pixels of an area that drawing later in a paint covers with opaque pixels. Walking the
// items of a paint from the last to the first, an item whose every pixel in the area is
// already covered changes nothing in the finished picture and need not be drawn. Pixels
// outside the area are never covered. Qt-free.
class OcclusionMask {
public:
  // A picture's pixels as rows of bits, bit x of row y for pixel (x, y); at most 64 wide.
  struct Shape {
    static constexpr int MAX_WIDTH = 64;
    int width = 0;
    std::vector<std::uint64_t> rows;
    bool empty() const { return rows.empty(); }
  };

  // Nothing covered in [left, left + width) x [top, top + height).
  void reset(int left, int top, int width, int height);

  // Whether every pixel of the shape, its top-left placed at (x, y), is covered.
  bool covers(const Shape& shape, int x, int y) const;
  // Whether every pixel of [left, right) x [top, bottom) is covered.
  bool covers_rect(int left, int top, int right, int bottom) const;
  // Covers the pixels of the shape placed at (x, y).
  void add(const Shape& shape, int x, int y);

private:
  // 64 columns from area column x on (bit 0: column x); columns outside the area read as clear.
  std::uint64_t _window(int row, int x) const;

  int _left = 0, _top = 0, _width = 0, _height = 0;
  int _words = 0;
  // Words a row takes: one more than the area needs, always clear, so that a shape that ends in
  // the last word reads past it without a check.
  int _stride = 1;
  // Bits of the last word that lie in the area.
  std::uint64_t _tail = 0;
  std::vector<std::uint64_t> _bits;
};

}  // namespace skivra
