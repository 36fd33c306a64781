#pragma once
#include <memory>

#include "canvas/canvas_layer.h"
#include "base/math_types.h"

namespace skivra {

class ReferenceImage;
class Viewport;

// The reference image layer: the active tab's reference image stretched over the document's
// frame, beneath every other layer or, as an overlay, above all of them.
class ReferenceLayer : public CanvasLayer {
public:
  explicit ReferenceLayer(const Viewport& viewport);

  void set_image(std::shared_ptr<const ReferenceImage> image) { _image = std::move(image); }
  const std::shared_ptr<const ReferenceImage>& image() const { return _image; }
  bool has_image() const { return _image != nullptr; }
  // Above all layers, else below all of them (the checkerboard included).
  void set_overlay(bool overlay) { z = overlay ? Z_ABOVE_ALL : Z_BELOW_ALL; }
  bool is_overlay() const { return z == Z_ABOVE_ALL; }

  void paint(QPainter& painter, const CanvasLayerContext& context) override;

private:
  const Viewport& _viewport;
  std::shared_ptr<const ReferenceImage> _image;
};

}  // namespace skivra
