#pragma once
#include <QImage>
#include <sigc++/signal.h>

#include <cstdint>
#include <string>

#include "base/connection_set.h"
#include "base/math_types.h"
#include "canvas/render_cutout.h"
#include "editor/life_token.h"

namespace skivra {

class State;

// The rendered document: the visible part of the frame rasterised at screen resolution, at
// most once a frame, placed on the canvas in world units.
class DisplayTexture {
public:
  explicit DisplayTexture(State& state);
  DisplayTexture(const DisplayTexture&) = delete;
  DisplayTexture& operator=(const DisplayTexture&) = delete;

  // Wires to the document state and asks for the first rendering.
  void start();

  const Rect2& view_rect() const { return _view_rect; }
  // A different rectangle asks for a rendering.
  void set_view_rect(const Rect2& rect);

  // Device pixels per screen pixel; a change asks for a rendering. Values that are not
  // positive numbers count as 1.
  void set_pixel_ratio(double ratio);
  double pixel_ratio() const { return _pixel_ratio; }

  // Asks for a rendering at the end of the frame; any number of requests in one frame make
  // one rendering.
  void queue_update();

  // The last image rendered successfully and where it lies, in world units.
  const QImage& image() const { return _image; }
  const Rect2& layer_rect() const { return _layer_rect; }
  bool has_image() const { return !_image.isNull(); }
  // The cut-out of the last rendering attempt.
  const RenderCutout& last_cutout() const { return _last_cutout; }

  // Why the latest rendering failed; empty while renderings succeed. The image shown, if any,
  // is then the last one that succeeded in the active tab.
  const std::string& failure() const { return _failure; }

  // Renderings attempted (the rasteriser was called), for tests and benchmarks.
  std::uint64_t render_count() const { return _render_count; }

  // A new image is shown, or the image is dropped.
  sigc::signal<void()> texture_changed;
  // A rendering failed after one that succeeded, or the reverse.
  sigc::signal<void()> failure_changed;

  // The rendering step (normally run by the frame loop).
  void _update();

private:
  void _render_deferred();
  void _set_failure(std::string reason);
  // The image belongs to the tab it was rendered in: another tab never shows it.
  void _drop_image();

  State& _state;
  Rect2 _view_rect;
  double _pixel_ratio = 1.0;
  bool _pending = false;
  bool _queued = false;
  // Frame of the last rendering; a request later in the same frame waits for the next one.
  std::uint64_t _rendered_frame = 0;
  bool _rendered_any = false;
  QImage _image;
  QImage _scratch;
  Rect2 _layer_rect;
  RenderCutout _last_cutout;
  std::uint64_t _render_count = 0;
  // The reason of the failure spell in progress ("" when the last rendering succeeded).
  std::string _failure;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
