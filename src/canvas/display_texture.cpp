#include "canvas/display_texture.h"

#include <cmath>
#include <utility>

#include "base/frame_loop.h"
#include "base/log.h"
#include "editor/configs.h"
#include "editor/state.h"
#include "model/element_root.h"
#include "model/svg_parser.h"
#include "raster/svg_rasterizer.h"

namespace skivra {

DisplayTexture::DisplayTexture(State& state) : _state(state) {}

void DisplayTexture::start() {
  _connections.disconnect_all();
  _connections += _state.svg_changed.connect(sigc::mem_fun(*this, &DisplayTexture::queue_update));
  _connections += _state.zoom_changed.connect(sigc::mem_fun(*this, &DisplayTexture::queue_update));
  _connections += _state.view_rasterized_changed.connect([this] {
    // At zoom 1 both modes give the same image.
    if (_state.zoom != 1.0) queue_update();
  });
  _connections += _state.configs().active_tab_changed.connect(sigc::mem_fun(*this, &DisplayTexture::_drop_image));
  queue_update();
}

void DisplayTexture::set_view_rect(const Rect2& rect) {
  if (rect == _view_rect) return;
  _view_rect = rect;
  queue_update();
}

void DisplayTexture::set_pixel_ratio(double ratio) {
  if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1.0;
  if (ratio == _pixel_ratio) return;
  _pixel_ratio = ratio;
  queue_update();
}

void DisplayTexture::queue_update() {
  _pending = true;
  if (_queued) return;
  _queued = true;
  auto watch = _life.watch();
  // Two hops: the rendering runs after the end-of-frame work that was queued before it, such
  // as the regeneration of the document text, whose notification then asks for nothing new.
  frame_loop().call_deferred([this, watch] {
    if (watch.expired()) return;
    frame_loop().call_deferred([this, watch] {
      if (!watch.expired()) _render_deferred();
    });
  });
}

void DisplayTexture::_render_deferred() {
  _queued = false;
  if (!_pending) return;
  FrameLoop& loop = frame_loop();
  if (_rendered_any && _rendered_frame == loop.frame_count() && loop.in_frame()) {
    // Already rendered in this frame: the request waits for the next.
    _queued = true;
    auto watch = _life.watch();
    loop.next_frame([this, watch] {
      if (watch.expired()) return;
      _queued = false;
      queue_update();
    });
    return;
  }
  _update();
}

void DisplayTexture::_update() {
  if (!_pending) return;
  _pending = false;
  _rendered_any = true;
  _rendered_frame = frame_loop().frame_count();

  const std::shared_ptr<ElementRoot>& root = _state.root_element;
  if (!root) return;
  _last_cutout = RenderCutout::compute(_view_rect, _state.zoom, _state.view_rasterized, root->width, root->height,
                                       _pixel_ratio);
  const RenderCutout& cut = _last_cutout;
  // A view beyond the frame: the previous image stays where it was.
  if (!cut.is_renderable()) return;

  const Transform2D& ct = root->canvas_transform();
  const Vec2 origin = root->world_to_canvas({cut.rect.x, cut.rect.y});
  const Rect2 viewbox{origin.x, origin.y, cut.rect.width / ct.a, cut.rect.height / ct.d};
  std::string error;
  if (!(std::isfinite(viewbox.x) && std::isfinite(viewbox.y) && std::isfinite(viewbox.width) &&
        std::isfinite(viewbox.height))) {
    error = "the document's viewBox cannot be mapped onto its frame.";
  } else {
    const std::string text = SVGParser::root_cutout_to_text(*root, cut.rect.width, cut.rect.height, viewbox);
    ++_render_count;
    RasterResult result = SvgRasterizer::render_into_scratch(_scratch, text, cut.image_width, cut.image_height);
    if (result.ok) {
      std::swap(_image, _scratch);
      _layer_rect = cut.rect;
      _set_failure({});
      texture_changed.emit();
      return;
    }
    error = result.error.empty() ? std::string("unknown error.") : result.error;
  }
  _set_failure(std::move(error));
}

void DisplayTexture::_set_failure(std::string reason) {
  if (reason == _failure) return;
  // Said once for a spell of failures, however its reason changes.
  if (_failure.empty()) Log::error("The canvas could not render the document: " + reason);
  _failure = std::move(reason);
  failure_changed.emit();
}

void DisplayTexture::_drop_image() {
  _image = QImage();
  _layer_rect = {};
  // A new tab starts a new spell.
  if (!_failure.empty()) {
    _failure.clear();
    failure_changed.emit();
  }
  texture_changed.emit();
  queue_update();
}

}  // namespace skivra
