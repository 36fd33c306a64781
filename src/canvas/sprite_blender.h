#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>
#include <vector>

class QPainter;

namespace skivra {

// Blends premultiplied sprites straight into the image a painter draws on, as the raster
// engine blends an image drawn at a whole-pixel position (source over, rounded the same way),
// without the engine's work for each image: for thousands of small sprites a frame.
class SpriteBlender {
public:
  // A blender for a painter that draws at whole device pixels `offset` from its own
  // coordinates, or none when its picture is no 32-bit image it can reach, or a clip of its
  // own could round otherwise.
  static std::optional<SpriteBlender> of(QPainter& painter, QPoint offset);

  // Blends the sprite (premultiplied, one pixel per device pixel) with its top-left at
  // (x, y) of the painter's coordinates, within the picture and the area being painted.
  void blend(const QImage& sprite, int x, int y) const;

private:
  SpriteBlender() = default;

  uchar* _bits = nullptr;
  qsizetype _bytes_per_line = 0;
  QPoint _offset;
  // Where the painter may draw, in device pixels.
  std::vector<QRect> _clip;
};

}  // namespace skivra
