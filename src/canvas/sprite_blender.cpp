/*
 * Checks once whether a painter's target can be written to directly, then blends sprites into its
 * memory row by row. The blender keeps a raw pointer into the image and a copy of the clip
 * rectangles, so it holds good just as long as the image keeps its storage and the painted area
 * stays the same. The vector and scalar paths round alike, so where a row switches between them
 * does not show.
 */
#include "canvas/sprite_blender.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace skivra {

namespace {
// Clip rectangles beyond which a sprite is cheaper drawn by the painter.
constexpr size_t MAX_CLIP_RECTS = 16;

// x * a / 255 for each channel, rounded as the raster engine rounds.
inline std::uint32_t byte_mul(std::uint32_t x, std::uint32_t a) {
  // Two channels are multiplied at once, each with 16 bits of room. Adding the product's own high
  // byte and 0x80 before the shift divides by 255: 200 * 128 = 25600, plus 100 and 128 is 25828,
  // and its high byte is 100.
  std::uint32_t t = (x & 0xff00ff) * a;
  t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
  return x | t;
}

// Source over for premultiplied pixels: d = s + d * (255 - alpha of s) / 255.
void blend_row(std::uint32_t* d, const std::uint32_t* s, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), full = _mm_set1_epi16(0xff);
  for (; i + 4 <= n; i += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i lo = _mm_unpacklo_epi8(dst, zero), hi = _mm_unpackhi_epi8(dst, zero);
    __m128i alo = _mm_unpacklo_epi8(src, zero), ahi = _mm_unpackhi_epi8(src, zero);
    // Each pixel's alpha in its four lanes, then 255 minus it.
    alo = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(alo, 0xff), 0xff));
    ahi = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(ahi, 0xff), 0xff));
    lo = _mm_mullo_epi16(lo, alo);
    hi = _mm_mullo_epi16(hi, ahi);
    lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_add_epi16(_mm_srli_epi16(lo, 8), half)), 8);
    hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_add_epi16(_mm_srli_epi16(hi, 8), half)), 8);
    // The byte sum cannot overflow for premultiplied pixels: a source channel is at most its
    // alpha, and the scaled target at most 255 minus it.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), src));
  }
#endif
  for (; i < n; ++i) d[i] = s[i] + byte_mul(d[i], 255 - (s[i] >> 24));
}
}  // namespace

std::optional<SpriteBlender> SpriteBlender::of(QPainter& painter, QPoint offset) {
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping()) return std::nullopt;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return std::nullopt;
  // The device type checked above is what permits this cast.
  auto* image = static_cast<QImage*>(device);
  // Drawn into in place: a picture shared with another image would be copied away from the painter.
  if (!image->isDetached() || image->devicePixelRatio() != 1.0 ||
      (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32))
    return std::nullopt;
  QRegion area(image->rect());
  // An empty system clip means that none is set, not that nothing may be drawn.
  if (const QRegion system = engine->systemClip(); !system.isEmpty()) area &= system;
  if (static_cast<size_t>(area.rectCount()) > MAX_CLIP_RECTS) return std::nullopt;
  SpriteBlender blender;
  blender._bits = image->bits();
  blender._bytes_per_line = image->bytesPerLine();
  blender._offset = offset;
  blender._clip.assign(area.begin(), area.end());
  return blender;
}

// The sprite's format is not checked: its rows are read as 32-bit pixels.
void SpriteBlender::blend(const QImage& sprite, int x, int y) const {
  const QRect place(x + _offset.x(), y + _offset.y(), sprite.width(), sprite.height());
  // Rectangles of a region do not overlap, so no pixel is blended twice.
  for (const QRect& clip : _clip) {
    const QRect r = place.intersected(clip);
    if (r.isEmpty()) continue;
    for (int row = r.top(); row <= r.bottom(); ++row) {
      // Skips what the clip cuts off: a sprite placed at -4 with the clip starting at 0 is read
      // from its fifth pixel.
      const auto* s = reinterpret_cast<const std::uint32_t*>(sprite.constScanLine(row - place.top())) +
                      (r.left() - place.left());
      auto* d = reinterpret_cast<std::uint32_t*>(_bits + row * _bytes_per_line) + r.left();
      blend_row(d, s, r.width());
    }
  }
}

}  // namespace skivra
