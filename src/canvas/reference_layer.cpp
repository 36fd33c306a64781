/*
 * Stretches the tab's reference image over the document's frame on each paint; the frame's size
 * comes from the viewport, its place and scale from the layer context, and construction puts the
 * layer below the others.
 */
#include "canvas/reference_layer.h"

#include <QPainter>

#include "canvas/reference_image.h"
#include "canvas/viewport.h"

namespace skivra {

ReferenceLayer::ReferenceLayer(const Viewport& viewport) : _viewport(viewport) { set_overlay(false); }

void ReferenceLayer::paint(QPainter& painter, const CanvasLayerContext& context) {
  if (!_image || _image->image().isNull()) return;
  const Vec2 size = _viewport.frame_size;
  // Written negated so that a NaN side is refused too.
  if (!(size.x > 0 && size.y > 0)) return;
  const Vec2 a = context.world_to_screen({0, 0});
  const QRectF target(a.x, a.y, static_cast<double>(size.x) * context.zoom, static_cast<double>(size.y) * context.zoom);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(target, _image->image());
}

}  // namespace skivra
