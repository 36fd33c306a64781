/*
 * Finds the bounding rectangle of the changed pixels by trimming equal rows from top and bottom
 * and then narrowing the columns within the remaining band.
 */
#include "canvas/image_diff.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace skivra {

QRect ImageDiff::changed_rect(const QImage& before, const QImage& after) {
  // The scan reads a pixel as one 32-bit value, so other depths are not compared. Sizes 10x4 and
  // 6x8 give 10x8.
  if (before.size() != after.size() || before.format() != after.format() || after.depth() != 32)
    return QRect(QPoint(0, 0), before.size().expandedTo(after.size()));
  const int width = after.width(), height = after.height();
  const size_t row_bytes = static_cast<size_t>(width) * 4;
  auto row_a = [&](int y) { return reinterpret_cast<const std::uint32_t*>(before.constScanLine(y)); };
  auto row_b = [&](int y) { return reinterpret_cast<const std::uint32_t*>(after.constScanLine(y)); };
  auto rows_differ = [&](int y) { return std::memcmp(row_a(y), row_b(y), row_bytes) != 0; };

  int top = 0;
  while (top < height && !rows_differ(top)) ++top;
  if (top == height) return {};
  // Row `top` is known to differ, so this search ends there at the latest.
  int bottom = height - 1;
  while (bottom > top && !rows_differ(bottom)) --bottom;

  // Each row of the band narrows the columns still to look at from either end.
  int left = width, right = -1;
  // If the first row differs at columns 3 and 7, later rows look only at columns left of 3 and
  // right of 7.
  for (int y = top; y <= bottom; ++y) {
    const std::uint32_t *a = row_a(y), *b = row_b(y);
    for (int x = 0; x < left; ++x) {
      if (a[x] != b[x]) {
        left = x;
        break;
      }
    }
    for (int x = width - 1; x > right; --x) {
      if (a[x] != b[x]) {
        right = x;
        break;
      }
    }
  }
  // Both corners are inclusive: columns 3 to 7 make a width of 5.
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace skivra
