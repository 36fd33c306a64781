/*
 * Turns canvas input, zoom changes and resizes into a view position in world units. Zoom requests
 * go to the zoom menu, whose signal comes back through _on_zoom_changed; that stores the level,
 * and adjust_view then recomputes the camera limits and shifts the position. Every move ends in
 * set_view, which clamps against those limits and hands the visible part of the frame to the
 * texture, so the limits must be current before it runs. Positions are the view's top-left corner,
 * and a canvas length divided by the zoom is a world length.
 */
#include "canvas/viewport.h"

#include <algorithm>
#include <cmath>

#include "base/frame_loop.h"
#include "canvas/camera.h"
#include "canvas/display_texture.h"
#include "canvas/zoom_menu.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "model/element_root.h"

namespace skivra {

namespace {
// The smallest power of two not below x; 0 for x below 1.
double power_of_two_at_least(double x) {
  // The negated test also turns NaN into 0.
  if (!(x >= 1.0)) return 0.0;
  if (!std::isfinite(x)) return x;
  return std::exp2(std::ceil(std::log2(x)));
}

// Into [lo, hi], lo winning when the range is empty.
float clamp_low_first(float v, float lo, float hi) {
  if (v > hi) v = hi;
  if (v < lo) v = lo;
  return v;
}

float sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Non-negative remainder.
float positive_mod(float v, float m) {
  float r = std::fmod(v, m);
  return r < 0 ? r + m : r;
}
}  // namespace

Viewport::Viewport(State& state, Configs& configs, ZoomMenu& zoom_menu, Camera& camera, DisplayTexture& texture)
    : _state(state), _configs(configs), _zoom_menu(zoom_menu), _camera(camera), _texture(texture) {}

void Viewport::start() {
  // Lets start run again without handlers being called twice.
  _connections.disconnect_all();
  _connections += _zoom_menu.zoom_changed.connect([this](float level, Vec2 offset) {
    _on_zoom_changed(level, offset);
    _camera.update();
  });
  _connections += _zoom_menu.zoom_reset_pressed.connect(sigc::mem_fun(*this, &Viewport::center_frame));
  _connections += _state.svg_resized.connect(sigc::mem_fun(*this, &Viewport::resize));
  _connections += _configs.active_tab_changed.connect([this] { _zoom_menu.zoom_reset(); });
  _connections += _state.viewport_size_changed.connect([this] { adjust_view(); });
  resize();
  // The first fit runs before the layout settles; the next frame fits again.
  auto watch = _life.watch();
  frame_loop().next_frame([this, watch] {
    if (!watch.expired()) _zoom_menu.zoom_reset();
  });
}

// A zoom that is zero, negative or not finite reads as 1, so the divisions by it here stay
// defined.
double Viewport::zoom() const { return _state.zoom > 0 && std::isfinite(_state.zoom) ? _state.zoom : 1.0; }

// Without save data every setting reads as off.
bool Viewport::_setting(int field) const {
  SaveData* data = _configs.savedata();
  return data && data->get_bool(static_cast<SaveData::Field>(field));
}

void Viewport::set_canvas_size(Vec2 size) {
  if (!finite(size)) return;
  // Stored before the state is told, since the handler of its size signal reads this member
  // through adjust_view.
  _canvas_size = {std::max(size.x, 0.0f), std::max(size.y, 0.0f)};
  _state.set_viewport_size({static_cast<int>(std::lround(_canvas_size.x)), static_cast<int>(std::lround(_canvas_size.y))});
}

void Viewport::_on_zoom_changed(float level, Vec2 offset) {
  // Must come before adjust_view, which reads the new level through zoom().
  _state.set_zoom(level);
  adjust_view(offset);
  const double pattern = power_of_two_at_least(std::trunc(zoom() * 32.0));
  // The pattern's scale moves in powers of two, no lower than 1/32: zoom 1.5 gives 48, rounded up
  // to 64, so a scale of 2.
  checkerboard_uv_scale = static_cast<float>(std::max(pattern, 1.0) / 32.0);
  _camera.update();
}

// Refits the view after a change of zoom or canvas size. The offset is the point to hold still, as
// a fraction of the canvas.
void Viewport::adjust_view(Vec2 offset) {
  if (!finite(offset)) offset = ZoomMenu::CENTER;
  const float z = static_cast<float>(zoom());
  const Vec2 old_size = last_size_adjusted;
  const Vec2 new_size{_canvas_size.x / z, _canvas_size.y / z};
  last_size_adjusted = new_size;

  const ElementRoot* root = _state.root_element.get();
  auto side = [root](const char* name, double resolved) {
    // A side whose attribute is absent counts as unset here even if the root has a resolved size
    // for it.
    if (!root || !root->has_attribute(name) || !std::isfinite(resolved)) return UNSET_SIDE;
    return static_cast<float>(resolved);
  };
  const float w = side("width", root ? root->width : 0.0), h = side("height", root ? root->height : 0.0);
  const Vec2 margin = new_size * BUFFER_VIEW_SPACE;
  _camera.limit_left = -margin.x;
  _camera.limit_right = w + margin.x;
  _camera.limit_top = -margin.y;
  _camera.limit_bottom = h + margin.y;

  const Vec2 p = _camera.unsnapped_position;
  // Keeps the world point under the offset in place: going from zoom 1 to 2 on an 800 wide canvas
  // shrinks the view from 800 to 400, so at offset 0.5 the position moves by 200.
  set_view({p.x + (old_size.x - new_size.x) * offset.x, p.y + (old_size.y - new_size.y) * offset.y});
}

void Viewport::set_view(Vec2 new_position) {
  if (!finite(new_position)) return;
  const float z = static_cast<float>(zoom());
  const Vec2 s{_canvas_size.x / z, _canvas_size.y / z};
  // When the view is larger than the range between the limits, the low limit wins.
  const float x = clamp_low_first(new_position.x, _camera.limit_left, _camera.limit_right - s.x);
  const float y = clamp_low_first(new_position.y, _camera.limit_top, _camera.limit_bottom - s.y);
  _camera.unsnapped_position = {x, y};

  const ElementRoot* root = _state.root_element.get();
  const float width = root ? static_cast<float>(root->width) : 0.0f;
  const float height = root ? static_cast<float>(root->height) : 0.0f;
  // The view cut to the frame: at x 100 with a view 800 wide and a frame 500 wide, the part is 400
  // wide. Where the two do not meet, the size comes out negative.
  const float left = std::max(x, 0.0f), top = std::max(y, 0.0f);
  const float right = std::min(x + s.x, width), bottom = std::min(y + s.y, height);
  _texture.set_view_rect({left, top, right - left, bottom - top});
  _camera.update();
}

void Viewport::center_frame() {
  // The zoom first moves the view about; only the centred view is rendered.
  const DisplayTexture::ViewSteps steps(_texture);
  const ElementRoot* root = _state.root_element.get();
  const double width = root ? root->width : 0.0, height = root ? root->height : 0.0;
  const double rw = ZOOM_RESET_BUFFER * _canvas_size.x / width;
  const double rh = ZOOM_RESET_BUFFER * _canvas_size.y / height;
  if (std::isfinite(rw) && std::isfinite(rh)) {
    // Dividing by 64 after scaling by 32 lands on a power of two below the fitting ratio: 1.5
    // gives 48, then 64, then zoom 1; an exact 1 gives 0.5. A frame side of 0 makes the ratio
    // non-finite and takes the other branch.
    _zoom_menu.set_zoom(static_cast<float>(power_of_two_at_least(std::ceil(std::min(rw, rh) * 32.0)) / 64.0));
  } else {
    _zoom_menu.set_zoom(1.0f);
  }
  // Brings the limits up to date with the root's size before the centred position is clamped to
  // them.
  adjust_view();
  const float z = static_cast<float>(zoom());
  // Negative when the view is larger than the frame: a frame 100 wide in a view 200 wide starts at
  // -50.
  set_view({(static_cast<float>(width) - _canvas_size.x / z) / 2, (static_cast<float>(height) - _canvas_size.y / z) / 2});
}

void Viewport::resize() {
  const ElementRoot* root = _state.root_element.get();
  if (root) {
    const Vec2 size = root->get_size();
    if (finite(size)) {
      frame_size = size;
      frame_resized.emit();
    }
  }
  // Runs even without a root or with a size that is not finite; the old frame_size is then kept.
  _zoom_menu.zoom_reset();
}

Vec2 Viewport::wrap_mouse(Vec2 relative) {
  // R: the canvas shrunk by a pixel on every side. An axis where R is empty is left alone.
  const Vec2 r_size{_canvas_size.x - 2.0f, _canvas_size.y - 2.0f};
  const bool wrap_x = r_size.x > 0, wrap_y = r_size.y > 0;
  if (get_pointer_position && warp_pointer && (wrap_x || wrap_y)) {
    const Vec2 p = get_pointer_position();
    const bool inside = p.x >= 1.0f && p.x < 1.0f + r_size.x && p.y >= 1.0f && p.y < 1.0f + r_size.y;
    if (finite(p) && !inside)
      warp_pointer({wrap_x ? positive_mod(p.x, r_size.x) : p.x, wrap_y ? positive_mod(p.y, r_size.y) : p.y});
  }
  auto correct = [](float d, float size) {
    if (!(size > 0) || !std::isfinite(d)) return d;
    const float m = size / 2;
    // Takes the jump of a warp out of the movement by bringing it within half the size: with size
    // 800, a movement of 790 becomes 1190, then 390, then -10. Small movements come out unchanged.
    return std::fmod(d + sign(d) * m, size) - sign(d) * m;
  };
  return {correct(relative.x, r_size.x), correct(relative.y, r_size.y)};
}

// Gives the centre when the canvas is empty or the position is not finite.
Vec2 Viewport::_offset_of(Vec2 position) const {
  if (!(_canvas_size.x > 0 && _canvas_size.y > 0) || !finite(position)) return ZoomMenu::CENTER;
  return {position.x / _canvas_size.x, position.y / _canvas_size.y};
}

// Returns whether the event was used up. Events that are not part of a zoom drag clear its anchor,
// so that the next drag takes a new one.
bool Viewport::handle_input(const CanvasInput& event) {
  if (is_gui_dragging && is_gui_dragging()) return false;
  using Kind = CanvasInput::Kind;
  switch (event.kind) {
    case Kind::MOTION:
      if (event.left_held || event.middle_held) return _handle_motion(event);
      if (event.relative.x != 0 || event.relative.y != 0) drag_zoom_anchor = {};
      return false;
    case Kind::PAN_GESTURE: {
      const float z = static_cast<float>(zoom());
      if (event.ctrl) {
        _zoom_menu.set_zoom(z * (1.0f + event.delta.y / 2.0f));
      } else {
        const Vec2 p = _camera.unsnapped_position;
        // Divided by the zoom, so a gesture covers the same distance on screen at any level.
        set_view({p.x + event.delta.x * PAN_STEP / z, p.y + event.delta.y * PAN_STEP / z});
      }
      return true;
    }
    case Kind::MAGNIFY_GESTURE:
      _zoom_menu.set_zoom(static_cast<float>(zoom()) * event.factor);
      return true;
    case Kind::WHEEL:
      return _handle_wheel(event);
    case Kind::KEY:
      // Repeats from a key held down, such as Ctrl during a zoom drag, must not drop the anchor.
      if (!event.echo) drag_zoom_anchor = {};
      return false;
    default:
      drag_zoom_anchor = {};
      return false;
  }
}

bool Viewport::_handle_motion(const CanvasInput& event) {
  const bool wrap = _setting(SaveData::WRAPAROUND_PANNING);
  const float z = static_cast<float>(zoom());
  if (event.ctrl && event.middle_held && !event.left_held && !event.right_held) {
    // Taken at the first movement and then kept, so the zoom stays about the point where the drag
    // began while the pointer moves on. A zero anchor means none is set.
    if (drag_zoom_anchor == Vec2{}) drag_zoom_anchor = _offset_of(event.position);
    const float dy = wrap ? wrap_mouse(event.relative).y : event.relative.y;
    const float k = _setting(SaveData::INVERT_ZOOM) ? 1.0f : -1.0f;
    // Moving down by 32 multiplies the zoom by 0.75, or by 1.25 when inverted.
    _zoom_menu.set_zoom(z * (1.0f + k * dy / 128.0f), drag_zoom_anchor);
    return true;
  }
  const Vec2 motion = wrap ? wrap_mouse(event.relative) : event.relative;
  const Vec2 p = _camera.unsnapped_position;
  // The view moves against the pointer, so the picture follows it.
  set_view({p.x - motion.x / z, p.y - motion.y / z});
  return true;
}

bool Viewport::_handle_wheel(const CanvasInput& event) {
  using Dir = CanvasInput::WheelDirection;
  float a = std::abs(event.amount);
  // Whole amounts count as one step, so 3 becomes 1; fractions such as 0.25 are kept for finer
  // movement.
  if (!std::isfinite(a) || a == std::floor(a)) a = 1.0f;
  const bool ctrl_zooms = _setting(SaveData::USE_CTRL_FOR_ZOOM);
  enum class Mode { ZOOM, PAN, SIDEWAYS } mode;
  if (event.ctrl) {
    // The setting swaps what the plain wheel and Ctrl do; Shift pans sideways, except where Ctrl
    // zooms.
    mode = ctrl_zooms ? Mode::ZOOM : (event.shift ? Mode::SIDEWAYS : Mode::PAN);
  } else if (event.shift) {
    mode = Mode::SIDEWAYS;
  } else {
    mode = ctrl_zooms ? Mode::PAN : Mode::ZOOM;
  }

  if (mode == Mode::ZOOM) {
    // A sideways wheel has no meaning for zoom but is still used up.
    if (event.wheel != Dir::UP && event.wheel != Dir::DOWN) return true;
    // The inequality flips the direction when inversion is on.
    const bool in = (event.wheel == Dir::UP) != _setting(SaveData::INVERT_ZOOM);
    const Vec2 offset = _offset_of(event.position);
    if (in) {
      _zoom_menu.zoom_in(a, offset);
    } else {
      _zoom_menu.zoom_out(a, offset);
    }
    set_view(_camera.unsnapped_position);
    return true;
  }

  Vec2 dir;
  const bool sideways = mode == Mode::SIDEWAYS;
  switch (event.wheel) {
    // Sideways mode swaps the axes both ways: up pans left, and left pans up.
    case Dir::UP: dir = sideways ? Vec2{-1, 0} : Vec2{0, -1}; break;
    case Dir::DOWN: dir = sideways ? Vec2{1, 0} : Vec2{0, 1}; break;
    case Dir::LEFT: dir = sideways ? Vec2{0, -1} : Vec2{-1, 0}; break;
    case Dir::RIGHT: dir = sideways ? Vec2{0, 1} : Vec2{1, 0}; break;
  }
  const float step = a * PAN_STEP / static_cast<float>(zoom());
  const Vec2 p = _camera.unsnapped_position;
  set_view({p.x + dir.x * step, p.y + dir.y * step});
  return true;
}

}  // namespace skivra
