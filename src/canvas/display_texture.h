#pragma once
#include <QImage>
#include <sigc++/signal.h>

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/connection_set.h"
#include "base/math_types.h"
#include "canvas/drag_layers.h"
#include "canvas/render_cutout.h"
#include "raster/svg_rasterizer.h"
#include "editor/life_token.h"

namespace skivra {

class ElementRoot;
class State;

// The rendered document: the visible part of the frame rasterised at screen resolution, at
// most once a frame, placed on the canvas in world units.
//
// While an element is dragged, what lies below and above it is rendered once and each frame
// renders only the element (see DragLayers) and composites the three; a drag that layering
// could draw differently is rendered whole. The end of the drag renders the whole again. The
// layers stay after it while nothing else changes: a later change of the dragged element alone
// (an undo or a redo of the drag) is composited the same way, and the whole, rendered on a
// worker thread meanwhile, replaces it once done.
class DisplayTexture {
public:
  explicit DisplayTexture(State& state);
  ~DisplayTexture();
  DisplayTexture(const DisplayTexture&) = delete;
  DisplayTexture& operator=(const DisplayTexture&) = delete;

  // Wires to the document state and asks for the first rendering.
  void start();

  const Rect2& view_rect() const { return _view_rect; }
  // A different rectangle asks for a rendering.
  void set_view_rect(const Rect2& rect);

  // Views set while one is alive are steps towards the view that counts (a zoom reset sets a
  // zoom, then a place): none of them starts a rendering elsewhere; the view set when the last
  // one goes does.
  class ViewSteps {
  public:
    explicit ViewSteps(DisplayTexture& texture) : _texture(texture) { ++_texture._view_steps; }
    ~ViewSteps() {
      if (--_texture._view_steps == 0) _texture._start_early();
    }
    ViewSteps(const ViewSteps&) = delete;
    ViewSteps& operator=(const ViewSteps&) = delete;

  private:
    DisplayTexture& _texture;
  };

  // Device pixels per screen pixel; a change asks for a rendering. Values that are not
  // positive numbers count as 1.
  void set_pixel_ratio(double ratio);
  double pixel_ratio() const { return _pixel_ratio; }

  // Asks for a rendering at the end of the frame; any number of requests in one frame make
  // one rendering.
  void queue_update();

  // The last image rendered successfully and where it lies, in world units.
  const QImage& image() const {
    _take_claimed_job();
    return _image;
  }
  const Rect2& layer_rect() const { return _layer_rect; }
  bool has_image() const {
    _take_claimed_job();
    return !_image.isNull();
  }
  // Counts the images shown (a dropped image counts too).
  std::uint64_t image_serial() const { return _image_serial; }
  // Where the image shown differs from the one before it, in image pixels, when both have the
  // same size and place; unset otherwise.
  const std::optional<QRect>& changed_area() const { return _changed_area; }
  // The cut-out of the last rendering attempt.
  const RenderCutout& last_cutout() const { return _last_cutout; }

  // Why the latest rendering failed; empty while renderings succeed. The image shown, if any,
  // is then the last one that succeeded in the active tab.
  const std::string& failure() const {
    _take_claimed_job();
    return _failure;
  }

  // Renderings attempted (the rasteriser was called), for tests and benchmarks.
  std::uint64_t render_count() const { return _render_count; }
  // The first image of a tree shown anew (an opened or another tab) is rendered on a worker
  // thread from the moment its view is known, while this thread goes on with the frame (the
  // editor text, the panels, the paint of the rest of the window); the frame's rendering takes
  // that result and its pixels are waited for when first read. One that no longer fits the
  // tree or the view is dropped and the frame renders here. The whole that replaces a
  // composited change after a drag is rendered there too.
  bool rendering_elsewhere() const { return _job.has_value(); }
  // Whether the image shown is still drawn elsewhere: image() then waits for it.
  bool image_pending() const { return _job && _job->claimed; }

  // A drag of the element at `xid` begins: the layers are prepared for the view shown, and the
  // image stays as it is until something changes. The layers of an earlier drag are dropped.
  void begin_drag(const XID& xid);
  // The drag ends: an image composited from layers is replaced by a rendering of the whole.
  // The layers are kept for changes of the dragged element alone.
  void end_drag();
  // Whether the image shown was composited from layers.
  bool image_is_layered() const { return _shown_layered; }
  // The plan of the drag in progress or of the last one whose layers are kept, once prepared.
  const DragLayers* drag_layers() const { return _layers.built ? &_layers.plan : nullptr; }
  // Whether a rendering of the whole runs elsewhere to replace the composited image shown.
  bool rendering_whole_elsewhere() const { return _job && !_job->claimed && _watch.connected(); }

  // A new image is shown, or the image is dropped.
  sigc::signal<void()> texture_changed;
  // A rendering failed after one that succeeded, or the reverse.
  sigc::signal<void()> failure_changed;

  // The rendering step (normally run by the frame loop).
  void _update();

private:
  // What lies below and above the dragged element for one cut-out of the tree the drag began in.
  struct Layers {
    bool built = false;
    // The tree and element of the drag they were prepared for.
    std::weak_ptr<ElementRoot> root;
    XID dragged;
    // Out of a drag, the middle changed since the image shown.
    bool middle_changed = false;
    DragLayers plan;
    RenderCutout cut;
    Rect2 viewbox;
    QImage below, above;
    // The part of the upper image that holds anything.
    QRect above_rect;
  };

  void _schedule();
  void _render_deferred();
  // Whether the drag in progress can be drawn from layers for this tree and cut-out, rendering
  // them when they are missing.
  bool _prepare_layers(const std::shared_ptr<ElementRoot>& root, const RenderCutout& cut, const Rect2& viewbox);
  // Composites the layers with a fresh rendering of the middle; false when it cannot.
  bool _compose(const ElementRoot& root, const RenderCutout& cut, const Rect2& viewbox);
  // After a drag, a change of the middle alone: composited from the kept layers while the whole
  // is rendered elsewhere; false when the layers no longer serve.
  bool _compose_kept(const std::shared_ptr<ElementRoot>& root, const RenderCutout& cut, const Rect2& viewbox);
  void _drop_layers() { _layers = {}; }
  // A change at `xid`: the layers stay when it lies in what is rendered every frame.
  void _on_attribute_changed(const XID& xid);
  void _show(const RenderCutout& cut, const Rect2& viewbox, bool layered);
  void _set_failure(std::string reason);
  // The image belongs to the tab it was rendered in: another tab never shows it. A current
  // image is kept with the tree it shows, for when that tree is shown again.
  void _drop_image();
  // Shows the image kept for this tree and cut-out; false when there is none.
  bool _show_kept(const std::shared_ptr<ElementRoot>& root, const RenderCutout& cut, const Rect2& viewbox);
  struct KeptImage;
  std::vector<KeptImage>::iterator _find_kept(const std::shared_ptr<ElementRoot>& root, const RenderCutout& cut,
                                              const Rect2& viewbox);
  // Whether the rendering started early is of this tree, as it is, for this cut-out.
  bool _job_fits(const std::shared_ptr<ElementRoot>& root, const RenderCutout& cut, const Rect2& viewbox) const;
  // Nothing is shown yet: starts rendering the tree on a worker thread for the view set.
  void _start_early();
  // Starts rendering the tree on a worker thread for the cut-out.
  void _start_job(const std::shared_ptr<ElementRoot>& root, const RenderCutout& cut, const Rect2& viewbox);
  // Each frame while a rendering of the whole runs elsewhere: shows it once done, if it still fits.
  void _watch_job();
  void _stop_watching();
  void _take_finished_job();
  // The frame's rendering is the one started early.
  void _claim_job(const std::shared_ptr<ElementRoot>& root);
  // Waits for a claimed rendering and shows its image (or its failure).
  void _take_claimed_job() const;
  // The cut-out and viewBox of the view for the tree; false when nothing can be rendered.
  bool _view_cut(const ElementRoot& root, RenderCutout& cut, Rect2& viewbox, std::string& error) const;

  State& _state;
  Rect2 _view_rect;
  int _view_steps = 0;
  double _pixel_ratio = 1.0;
  bool _pending = false;
  // The image no longer shows the document or the view (a request other than a drag's start).
  bool _stale = false;
  bool _queued = false;
  // Frame of the last rendering; a request later in the same frame waits for the next one.
  std::uint64_t _rendered_frame = 0;
  bool _rendered_any = false;
  QImage _image;
  QImage _scratch;
  Rect2 _layer_rect;
  RenderCutout _last_cutout;
  // The cut-out and viewBox of the image shown.
  RenderCutout _shown_cut;
  Rect2 _shown_viewbox;
  // The tree the image shown was rendered from, and whether the tree has not changed since
  // (the image shows it as it is, in the cut-out it was rendered for).
  std::weak_ptr<ElementRoot> _shown_root;
  bool _shown_current = false;
  // Images of trees shown before (a tab left), for as long as their trees are kept elsewhere.
  struct KeptImage {
    std::weak_ptr<ElementRoot> root;
    RenderCutout cut;
    Rect2 viewbox;
    QImage image;
  };
  std::vector<KeptImage> _kept;
  // Changes of the tree shown, counted: a rendering elsewhere fits while the count stays.
  std::uint64_t _tree_version = 0;
  // Changes of the tree shown since it was shown anew.
  std::uint64_t _edits_since_shown = 0;
  struct Job {
    std::weak_ptr<ElementRoot> root;
    std::uint64_t tree_version = 0;
    RenderCutout cut;
    Rect2 viewbox;
    std::future<std::pair<RasterResult, QImage>> result;
    bool claimed = false;
  };
  std::optional<Job> _job;
  // Polls an unclaimed job each frame, the frame loop ticking meanwhile.
  sigc::connection _watch;
  std::uint64_t _render_count = 0;
  std::uint64_t _image_serial = 0;
  std::optional<QRect> _changed_area;
  std::optional<XID> _dragged;
  // The tree the drag began in: another one (a new text, an undo) is rendered whole.
  std::weak_ptr<ElementRoot> _drag_root;
  Layers _layers;
  bool _shown_layered = false;
  // The reason of the failure spell in progress ("" when the last rendering succeeded).
  std::string _failure;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
