#include "canvas/display_texture.h"

#include <QPainter>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <future>
#include <utility>

#include "base/frame_loop.h"
#include "base/log.h"
#include "canvas/band_texts.h"
#include "canvas/image_diff.h"
#include "editor/configs.h"
#include "editor/state.h"
#include "model/element_root.h"
#include "model/svg_parser.h"
#include "raster/banded_render.h"
#include "raster/svg_rasterizer.h"

namespace skivra {

namespace {
// The image of the tab left last and of the one left before it, whose tree may come back.
constexpr std::size_t MAX_KEPT_IMAGES = 2;
}  // namespace

DisplayTexture::DisplayTexture(State& state) : _state(state) {}

DisplayTexture::~DisplayTexture() { _stop_watching(); }

void DisplayTexture::start() {
  _connections.disconnect_all();
  _connections += _state.svg_changed.connect([this] {
    _shown_current = false;
    queue_update();
  });
  _connections += _state.zoom_changed.connect(sigc::mem_fun(*this, &DisplayTexture::queue_update));
  _connections += _state.view_rasterized_changed.connect([this] {
    // At zoom 1 both modes give the same image.
    if (_state.zoom != 1.0) queue_update();
  });
  _connections += _state.configs().active_tab_changed.connect(sigc::mem_fun(*this, &DisplayTexture::_drop_image));
  // The layers hold the rest of the document: any other change renders them anew.
  _connections += _state.any_attribute_changed.connect(sigc::mem_fun(*this, &DisplayTexture::_on_attribute_changed));
  auto drop = [this] {
    ++_tree_version;
    ++_edits_since_shown;
    _drop_layers();
  };
  _connections += _state.xnodes_added.connect([drop](const std::vector<XID>&) { drop(); });
  _connections += _state.xnodes_deleted.connect([drop](const std::vector<XID>&) { drop(); });
  _connections += _state.xnodes_moved_in_parent.connect(
      [drop](const XID&, const std::vector<std::int32_t>&) { drop(); });
  _connections += _state.xnodes_moved_to.connect([drop](const std::vector<XID>&, const XID&) { drop(); });
  _connections += _state.xnode_layout_changed.connect(drop);
  _connections += _state.basic_xnode_text_changed.connect(drop);
  _connections += _state.basic_xnode_rendered_text_changed.connect(drop);
  // A tree shown anew (a kept image may show it as it is).
  _connections += _state.svg_unknown_change.connect([this] {
    ++_tree_version;
    _edits_since_shown = 0;
    _drop_layers();
  });
  _connections += _state.svg_resized.connect([this] {
    ++_tree_version;
    _drop_layers();
  });
  queue_update();
}

void DisplayTexture::begin_drag(const XID& xid) {
  _dragged = xid;
  _drag_root = _state.root_element;
  _drop_layers();
  // The layers are rendered at the end of the frame; the image shown is still current.
  _schedule();
}

void DisplayTexture::end_drag() {
  if (!_dragged) return;
  _dragged.reset();
  _drag_root.reset();
  if (!_layers.plan.ok()) _drop_layers();
  if (_shown_layered) queue_update();
}

void DisplayTexture::_on_attribute_changed(const XID& xid) {
  ++_tree_version;
  ++_edits_since_shown;
  if (!_layers.built) return;
  if (!_dragged) {
    // The element dragged last changes (an undo of the drag, say): the layers may still serve.
    if (DragLayers::lies_in(xid, _layers.plan.middle())) {
      _layers.middle_changed = true;
    } else {
      _drop_layers();
    }
    return;
  }
  // A plan refused for the dragged element stays refused while only that element changes.
  if (!DragLayers::lies_in(xid, _layers.plan.ok() ? _layers.plan.middle() : *_dragged)) _drop_layers();
}

void DisplayTexture::set_view_rect(const Rect2& rect) {
  if (rect == _view_rect) return;
  _view_rect = rect;
  queue_update();
  // A tree shown anew gets its view here, well before the end of the frame.
  _start_early();
}

void DisplayTexture::set_pixel_ratio(double ratio) {
  if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1.0;
  if (ratio == _pixel_ratio) return;
  _pixel_ratio = ratio;
  queue_update();
}

void DisplayTexture::queue_update() {
  _stale = true;
  _schedule();
}

void DisplayTexture::_schedule() {
  _pending = true;
  if (_queued) return;
  _queued = true;
  auto watch = _life.watch();
  // Two hops: the rendering runs after the end-of-frame work that was queued before it, such
  // as the regeneration of the document text, whose notification then asks for nothing new.
  frame_loop().call_deferred([this, watch] {
    if (watch.expired()) return;
    // Nothing shown yet: the rendering starts elsewhere now, and the rest of the frame's
    // work comes before its result is needed.
    if (_pending && _stale) _start_early();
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
  // The image of an earlier frame that nothing has shown yet.
  _take_claimed_job();
  const bool stale = std::exchange(_stale, false);
  _rendered_any = true;
  _rendered_frame = frame_loop().frame_count();

  const std::shared_ptr<ElementRoot>& root = _state.root_element;
  if (!root) return;
  RenderCutout cut;
  Rect2 viewbox;
  std::string error;
  const bool renderable = _view_cut(*root, cut, viewbox, error);
  _last_cutout = cut;
  // A view beyond the frame: the previous image stays where it was.
  if (!renderable && error.empty()) return;
  if (error.empty()) {
    const bool layered = _prepare_layers(root, cut, viewbox);
    // The start of a drag: the image shown is current.
    if (!stale) return;
    if (layered && _compose(*root, cut, viewbox)) return;
    if (!_dragged && _compose_kept(root, cut, viewbox)) return;
    if (!_dragged && _show_kept(root, cut, viewbox)) return;
    if (_job_fits(root, cut, viewbox)) {
      _claim_job(root);
      return;
    }
    // A rendering started for another tree or view is of no use.
    _job.reset();
    const std::string text = SVGParser::root_cutout_to_text(*root, cut.rect.width, cut.rect.height, viewbox);
    ++_render_count;
    RasterResult result = SvgRasterizer::render_into_scratch(_scratch, text, cut.image_width, cut.image_height);
    if (result.ok) {
      _shown_root = root;
      _shown_current = true;
      _show(cut, viewbox, false);
      return;
    }
    error = result.error.empty() ? std::string("unknown error.") : result.error;
  }
  _set_failure(std::move(error));
}

void DisplayTexture::_show(const RenderCutout& cut, const Rect2& viewbox, bool layered) {
  if (!_image.isNull() && _image.size() == _scratch.size() && _layer_rect == cut.rect)
    _changed_area = ImageDiff::changed_rect(_image, _scratch);
  else
    _changed_area.reset();
  ++_image_serial;
  std::swap(_image, _scratch);
  _layer_rect = cut.rect;
  _shown_cut = cut;
  _shown_viewbox = viewbox;
  _shown_layered = layered;
  _set_failure({});
  texture_changed.emit();
}

bool DisplayTexture::_prepare_layers(const std::shared_ptr<ElementRoot>& root, const RenderCutout& cut,
                                     const Rect2& viewbox) {
  if (!_dragged || root != _drag_root.lock()) return false;
  if (_layers.built && !(_layers.cut == cut && _layers.viewbox == viewbox)) _drop_layers();
  if (_layers.built) return _layers.plan.ok();
  // While the view moves the whole is cheaper: the layers wait for a frame that keeps the view.
  if (!(cut == _shown_cut && viewbox == _shown_viewbox)) return false;
  _layers.built = true;
  _layers.root = root;
  _layers.dragged = *_dragged;
  _layers.cut = cut;
  _layers.viewbox = viewbox;
  _layers.plan = DragLayers::plan(*root, *_dragged);
  if (!_layers.plan.ok()) return false;
  for (auto [layer, image] : {std::pair{DragLayers::Layer::BELOW, &_layers.below},
                              std::pair{DragLayers::Layer::ABOVE, &_layers.above}}) {
    const std::string text = _layers.plan.text(layer, *root, cut.rect.width, cut.rect.height, viewbox);
    ++_render_count;
    if (text.empty() || !SvgRasterizer::render_into(*image, text, cut.image_width, cut.image_height).ok) {
      // Rendered whole instead, for the rest of this drag of this view.
      _layers.plan = {};
      return false;
    }
  }
  // Only where the upper layer holds anything is it composited.
  const QImage& above = _layers.above;
  int left = above.width(), top = above.height(), right = -1, bottom = -1;
  for (int y = 0; y < above.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(above.constScanLine(y));
    for (int x = 0; x < above.width(); ++x) {
      if (qAlpha(line[x]) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = y;
    }
  }
  _layers.above_rect = right < 0 ? QRect() : QRect(left, top, right - left + 1, bottom - top + 1);
  return true;
}

bool DisplayTexture::_compose(const ElementRoot& root, const RenderCutout& cut, const Rect2& viewbox) {
  const std::string text =
      _layers.plan.text(DragLayers::Layer::MIDDLE, root, cut.rect.width, cut.rect.height, viewbox);
  if (text.empty()) return false;
  const QImage& below = _layers.below;
  if (_scratch.size() == below.size() && _scratch.format() == below.format() &&
      _scratch.bytesPerLine() == below.bytesPerLine()) {
    std::memcpy(_scratch.bits(), below.constBits(), static_cast<size_t>(below.sizeInBytes()));
  } else {
    _scratch = below.copy();
  }
  ++_render_count;
  if (!SvgRasterizer::render_over(_scratch, text).ok) return false;
  if (!_layers.above_rect.isEmpty()) {
    QPainter painter(&_scratch);
    painter.drawImage(_layers.above_rect.topLeft(), _layers.above, _layers.above_rect);
  }
  _show(cut, viewbox, true);
  return true;
}

bool DisplayTexture::_compose_kept(const std::shared_ptr<ElementRoot>& root, const RenderCutout& cut,
                                  const Rect2& viewbox) {
  if (!_layers.built || !std::exchange(_layers.middle_changed, false)) return false;
  if (root != _layers.root.lock() || !(_layers.cut == cut && _layers.viewbox == viewbox)) {
    _drop_layers();
    return false;
  }
  // The change may have made the middle draw otherwise than on its own (an effect, a
  // reference): only the same split keeps the layers as they were rendered.
  if (!(DragLayers::plan(*root, _layers.dragged) == _layers.plan)) {
    _drop_layers();
    return false;
  }
  if (!_compose(*root, cut, viewbox)) {
    _drop_layers();
    return false;
  }
  _start_job(root, cut, viewbox);
  _watch_job();
  return true;
}

void DisplayTexture::_set_failure(std::string reason) {
  if (reason == _failure) return;
  // Said once for a spell of failures, however its reason changes.
  if (_failure.empty()) Log::error("The canvas could not render the document: " + reason);
  _failure = std::move(reason);
  failure_changed.emit();
}

bool DisplayTexture::_view_cut(const ElementRoot& root, RenderCutout& cut, Rect2& viewbox, std::string& error) const {
  cut = RenderCutout::compute(_view_rect, _state.zoom, _state.view_rasterized, root.width, root.height, _pixel_ratio);
  if (!cut.is_renderable()) return false;
  const Transform2D& ct = root.canvas_transform();
  const Vec2 origin = root.world_to_canvas({cut.rect.x, cut.rect.y});
  viewbox = {origin.x, origin.y, cut.rect.width / ct.a, cut.rect.height / ct.d};
  if (!(std::isfinite(viewbox.x) && std::isfinite(viewbox.y) && std::isfinite(viewbox.width) &&
        std::isfinite(viewbox.height))) {
    error = "the document's viewBox cannot be mapped onto its frame.";
    return false;
  }
  return true;
}

void DisplayTexture::_claim_job(const std::shared_ptr<ElementRoot>& root) {
  // Shown from here on; its pixels are waited for when they are first needed, normally by the
  // paint, which the rest of the frame comes before.
  _job->claimed = true;
  _changed_area.reset();
  ++_image_serial;
  _layer_rect = _job->cut.rect;
  _shown_cut = _job->cut;
  _shown_viewbox = _job->viewbox;
  _shown_layered = false;
  _shown_root = root;
  _shown_current = true;
  texture_changed.emit();
}

void DisplayTexture::_take_claimed_job() const {
  if (!_job || !_job->claimed) return;
  // Completing what was shown: the object is the same before and after for its readers.
  auto* self = const_cast<DisplayTexture*>(this);
  auto [result, image] = std::exchange(self->_job, std::nullopt)->result.get();
  if (!result.ok) {
    self->_set_failure(result.error.empty() ? std::string("unknown error.") : result.error);
    return;
  }
  self->_image = std::move(image);
  self->_set_failure({});
}

bool DisplayTexture::_job_fits(const std::shared_ptr<ElementRoot>& root, const RenderCutout& cut,
                               const Rect2& viewbox) const {
  return _job && !_job->claimed && _job->root.lock() == root && _job->tree_version == _tree_version &&
         _job->cut == cut && _job->viewbox == viewbox;
}

void DisplayTexture::_start_early() {
  const std::shared_ptr<ElementRoot>& root = _state.root_element;
  if (!root || _view_steps > 0 || !_image.isNull() || _dragged || (_job && _job->claimed)) return;
  RenderCutout cut;
  Rect2 viewbox;
  std::string error;
  if (!_view_cut(*root, cut, viewbox, error) || _job_fits(root, cut, viewbox) ||
      _find_kept(root, cut, viewbox) != _kept.end())
    return;
  _start_job(root, cut, viewbox);
}

void DisplayTexture::_start_job(const std::shared_ptr<ElementRoot>& root, const RenderCutout& cut,
                                const Rect2& viewbox) {
  std::string text = SVGParser::root_cutout_to_text(*root, cut.rect.width, cut.rect.height, viewbox);
  ++_render_count;
  auto promise = std::make_shared<std::promise<std::pair<RasterResult, QImage>>>();
  _job = Job{root, _tree_version, cut, viewbox, promise->get_future()};
  // In bands on several workers where that gives the very pixels of one rendering; the image
  // not shown is drawn into again. The workers have their own text and image, nothing of this
  // object, which may be gone when they end (the result then goes with the job).
  const int width = cut.image_width, height = cut.image_height;
  const int bands = BandedRender::bands_for(text, width, height);
  QImage spare = _scratch.size() == QSize(width, height) ? std::move(_scratch) : QImage();
  // Each band reads only the paths that reach its rows, where that draws the same pixels.
  BandTexts parts = BandTexts::make(*root, text, cut.rect.width, cut.rect.height, viewbox, width, height,
                                    bands > 1 ? BandTexts::bands() : 1);
  auto render = parts.texts.empty()
                    ? std::make_shared<BandedRender>(std::move(text), width, height, bands, std::move(spare))
                    : std::make_shared<BandedRender>(std::move(parts.texts), std::move(parts.tops), width, height,
                                                     std::move(spare));
  for (int band = 0; band < render->band_count(); ++band) {
    QThreadPool::globalInstance()->start([promise, render, band] {
      if (render->draw_band(band)) promise->set_value(render->take());
    });
  }
}

void DisplayTexture::_watch_job() {
  if (_watch.connected()) return;
  FrameLoop& loop = frame_loop();
  loop.begin_animation();
  _watch = loop.process_frame.connect([this](double) { _take_finished_job(); });
}

void DisplayTexture::_stop_watching() {
  if (!_watch.connected()) return;
  _watch.disconnect();
  frame_loop().end_animation();
}

void DisplayTexture::_take_finished_job() {
  if (!_job || _job->claimed) {
    _stop_watching();
    return;
  }
  if (_job->result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  _stop_watching();
  Job job = std::move(*std::exchange(_job, std::nullopt));
  const std::shared_ptr<ElementRoot>& root = _state.root_element;
  RenderCutout cut;
  Rect2 viewbox;
  std::string error;
  auto [result, image] = job.result.get();
  const bool fits = root && job.root.lock() == root && job.tree_version == _tree_version &&
                    _view_cut(*root, cut, viewbox, error) && job.cut == cut && job.viewbox == viewbox;
  if (!fits || !result.ok || _dragged) {
    // Rendered here instead (a failure is told from here).
    if (_shown_layered && !_dragged) queue_update();
    return;
  }
  _scratch = std::move(image);
  _shown_root = root;
  _shown_current = true;
  _show(cut, viewbox, false);
}

std::vector<DisplayTexture::KeptImage>::iterator DisplayTexture::_find_kept(const std::shared_ptr<ElementRoot>& root,
                                                                            const RenderCutout& cut,
                                                                            const Rect2& viewbox) {
  std::erase_if(_kept, [](const KeptImage& kept) { return kept.root.expired(); });
  // Only a tree unchanged since it came back is as its image shows it.
  if (_edits_since_shown > 0) return _kept.end();
  return std::find_if(_kept.begin(), _kept.end(), [&](const KeptImage& kept) {
    return kept.root.lock() == root && kept.cut == cut && kept.viewbox == viewbox;
  });
}

bool DisplayTexture::_show_kept(const std::shared_ptr<ElementRoot>& root, const RenderCutout& cut,
                                const Rect2& viewbox) {
  auto it = _find_kept(root, cut, viewbox);
  if (it == _kept.end()) return false;
  _scratch = std::move(it->image);
  _kept.erase(it);
  _shown_root = root;
  _shown_current = true;
  _show(cut, viewbox, false);
  return true;
}

void DisplayTexture::_drop_image() {
  _take_claimed_job();
  // Only an image that shows its tree as it is now: rendered whole, nothing asked for a
  // rendering since, no failure.
  std::erase_if(_kept, [](const KeptImage& kept) { return kept.root.expired(); });
  if (!_image.isNull() && _shown_current && !_shown_layered && _failure.empty() && !_shown_root.expired()) {
    // The tab left before the last one is not kept by the document state either.
    if (_kept.size() >= MAX_KEPT_IMAGES) _kept.erase(_kept.begin());
    _kept.push_back({_shown_root, _shown_cut, _shown_viewbox, std::move(_image)});
  }
  _shown_root.reset();
  _shown_current = false;
  // A rendering on its way is of the tab left.
  _job.reset();
  _image = QImage();
  _changed_area.reset();
  ++_image_serial;
  _layer_rect = {};
  _shown_cut = {};
  _shown_layered = false;
  // A drag never carries over into another tab.
  _dragged.reset();
  _drag_root.reset();
  _drop_layers();
  // A new tab starts a new spell.
  if (!_failure.empty()) {
    _failure.clear();
    failure_changed.emit();
  }
  texture_changed.emit();
  queue_update();
}

}  // namespace skivra
