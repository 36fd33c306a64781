#pragma once
#include <QRect>

class QImage;

namespace skivra {

// Where two images of the same size differ.
class ImageDiff {
public:
  // The smallest rectangle holding every pixel that differs between the two, in pixels; empty
  // when they are equal. Images of different sizes or formats, or of other than 32 bits a pixel,
  // differ everywhere (the larger one's rectangle).
  static QRect changed_rect(const QImage& before, const QImage& after);
};

}  // namespace skivra
