#pragma once
#include <functional>

class QImage;
class QPainter;

namespace skivra {

// Painting into an image with many small fills (hairlines, small shapes). Qt's raster engine
// splits each fill of more than a few dozen spans over the global thread pool and waits for
// it; for a drawing made of many such fills the hand-overs cost far more than the filling.
// Painted from a thread of that pool, the engine fills in place: the same pixels, without
// the hand-overs.
class ImagePaint {
public:
  // Paints `image` with `paint` on a thread of the global pool and returns when it is done;
  // paints here when the pool has no thread to give. `paint` may touch nothing that another
  // thread changes meanwhile (this one waits).
  static void paint(QImage& image, const std::function<void(QPainter&)>& paint);
};

}  // namespace skivra
