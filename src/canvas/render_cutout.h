#pragma once
#include "base/math_types.h"

namespace skivra {

// The part of the document's frame that the canvas renders for a view: the visible part grown
// by two image pixels, snapped to whole image pixels and kept inside the frame, with the scale
// and pixel size of its image.
struct RenderCutout {
  // Image pixels per world unit (before the pixel ratio).
  double scale = 1.0;
  // World units.
  Rect2 rect;
  int image_width = 0;
  int image_height = 0;

  // False when there is nothing to render: a view beyond the frame, or values that are not
  // finite numbers.
  bool is_renderable() const { return image_width >= 1 && image_height >= 1; }
  friend bool operator==(const RenderCutout&, const RenderCutout&) = default;

  // zoom: the canvas zoom; rasterized: the rasterized view mode; frame_width, frame_height:
  // the root's resolved size; pixel_ratio: device pixels per screen pixel (high-density
  // screens), which multiplies only the image's size.
  static RenderCutout compute(const Rect2& view_rect, double zoom, bool rasterized, double frame_width,
                              double frame_height, double pixel_ratio = 1.0);
};

}  // namespace skivra
