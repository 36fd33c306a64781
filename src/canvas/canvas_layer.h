#pragma once
#include "base/math_types.h"

class QEvent;
class QPainter;

namespace skivra {

// Where a layer draws and how world units map to the canvas's pixels.
struct CanvasLayerContext {
  // The camera's snapped position (world units) and the zoom: screen = (world - position) * zoom.
  Vec2 position;
  float zoom = 1.0f;
  // The canvas's size in pixels.
  Vec2 canvas_size;
  Vec2 world_to_screen(Vec2 w) const { return {(w.x - position.x) * zoom, (w.y - position.y) * zoom}; }
  Vec2 screen_to_world(Vec2 s) const { return {s.x / zoom + position.x, s.y / zoom + position.y}; }
  bool operator==(const CanvasLayerContext&) const = default;
};

// A layer drawn on the canvas by another part of the program (handles, reference image). The
// canvas draws the layers by `z` around its own: below the checkerboard for z below 0, between
// the document and the grid for z from 0 up to Z_GRID, above the grid otherwise; equal z in
// the order added. Input reaches the layers, topmost first, before the zoom and pan rules.
class CanvasLayer {
public:
  static constexpr int Z_BELOW_ALL = -100;
  static constexpr int Z_GRID = 10;
  static constexpr int Z_HANDLES = 20;
  static constexpr int Z_ABOVE_ALL = 100;

  virtual ~CanvasLayer() = default;
  virtual void paint(QPainter& painter, const CanvasLayerContext& context) = 0;
  // Before a paint, work of it that does not depend on what lies below the layer (pictures
  // drawn on their own), done while the canvas may still wait for the document's image.
  virtual void prepare(const CanvasLayerContext& context, double pixel_ratio) {}
  // A pointer, wheel or key event of the canvas; true consumes it.
  virtual bool input(QEvent* event, const CanvasLayerContext& context) { return false; }

  int z = 0;
  bool visible = true;
  // Whether the layer draws the same pixels in a part of the canvas, clipped to it, as in the
  // whole; while one above the checkerboard does not, the canvas is repainted whole.
  bool paints_parts_exactly = false;
};

}  // namespace skivra
