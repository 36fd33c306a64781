/*
 * Works out which part of the frame to render and how large its image is. The scale is settled
 * first, because the margin, the snapping and the pixel size are all measured in its image pixels.
 * Input that is refused early leaves the image size at 0, which is_renderable reports as false.
 */
#include "canvas/render_cutout.h"

#include <algorithm>
#include <cmath>


namespace skivra {

namespace {
double snapped(double v, double step) { return std::floor(v / step + 0.5) * step; }
}  // namespace

RenderCutout RenderCutout::compute(const Rect2& view_rect, double zoom, bool rasterized, double frame_width,
                                   double frame_height, double pixel_ratio) {
  RenderCutout out;
  if (!(zoom > 0) || !std::isfinite(zoom)) return out;
  if (!std::isfinite(frame_width) || !std::isfinite(frame_height)) return out;
  if (!std::isfinite(view_rect.x) || !std::isfinite(view_rect.y) || !std::isfinite(view_rect.width) ||
      !std::isfinite(view_rect.height))
    return out;
  // The rasterized view stops at one image pixel per world unit: at zoom 8 the scale is 1 and p is
  // 1, otherwise 8 and 0.125.
  out.scale = rasterized && zoom > 1.0 ? 1.0 : zoom;
  const double p = 1.0 / out.scale;

  double x = view_rect.x - 2 * p, y = view_rect.y - 2 * p;
  double w = view_rect.width + 4 * p, h = view_rect.height + 4 * p;
  x = std::max(snapped(x, p), 0.0);
  y = std::max(snapped(y, p), 0.0);
  w = snapped(w, p);
  h = snapped(h, p);
  const double right = std::ceil(frame_width), bottom = std::ceil(frame_height);
  // For a view past the frame this goes negative, and the image size then stays 0.
  if (x + w > right) w = right - x;
  if (y + h > bottom) h = bottom - y;
  out.rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};

  if (!(pixel_ratio > 0) || !std::isfinite(pixel_ratio)) pixel_ratio = 1.0;
  const double iw = std::round(w * out.scale * pixel_ratio), ih = std::round(h * out.scale * pixel_ratio);
  // Below a pixel (or not a number) stays at 0: nothing to render. Sizes beyond the size
  // guard are kept, so that the rasteriser refuses them and says so.
  constexpr double LIMIT = 1e9;
  if (iw >= 1 && iw <= LIMIT && ih >= 1 && ih <= LIMIT) {
    out.image_width = static_cast<int>(iw);
    out.image_height = static_cast<int>(ih);
  }
  return out;
}

}  // namespace skivra
