/*
 * Maps world coordinates to canvas pixels and back, and merges redraw requests into one deferred
 * signal. Signals wired in start() refresh the cached zoom, visibility and colours. update() turns
 * the position set from outside into a pixel-aligned one, which the mapping methods and the grid
 * then read.
 */
#include "canvas/camera.h"

#include <cmath>

#include "base/frame_loop.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"

namespace skivra {

Camera::Camera(State& state, Configs& configs) : _state(state), _configs(configs) {}

void Camera::start() {
  // Dropping the old connections first lets start() run again without its handlers firing twice.
  _connections.disconnect_all();
  _connections += _configs.grid_color_changed.connect(sigc::mem_fun(*this, &Camera::setup_grid_color));
  _connections += _state.show_grid_changed.connect(sigc::mem_fun(*this, &Camera::update_show_grid));
  _connections += _state.svg_resized.connect(sigc::mem_fun(*this, &Camera::queue_redraw));
  _connections += _state.zoom_changed.connect([this] {
    change_zoom();
    queue_redraw();
  });
  change_zoom();
  setup_grid_color();
  update_show_grid();
}

// Zero, negative, infinite and NaN zooms all map as 1, which keeps the divisions by zoom defined.
double Camera::effective_zoom() const { return zoom > 0 && std::isfinite(zoom) ? zoom : 1.0; }

void Camera::update() {
  const double z = effective_zoom();
  // Nearest multiple of 1 / zoom, halves rounded up.
  auto snap = [z](float v) { return static_cast<float>(std::floor(v * z + 0.5) / z); };
  // At zoom 4, x = 1.3 becomes floor(5.2 + 0.5) / 4 = 1.25, five whole pixels. If either
  // coordinate is not finite, both stay unsnapped.
  Vec2 snapped = unsnapped_position;
  if (std::isfinite(unsnapped_position.x) && std::isfinite(unsnapped_position.y))
    snapped = {snap(unsnapped_position.x), snap(unsnapped_position.y)};
  if (!(snapped == position)) {
    // Stored before the signal, so listeners that map points already see the new position.
    position = snapped;
    _state.view_changed.emit();
  }
  queue_redraw();
}

void Camera::change_zoom() { zoom = static_cast<float>(_state.zoom); }

void Camera::update_show_grid() {
  visible = _state.show_grid;
  queue_redraw();
}

void Camera::setup_grid_color() {
  Color c{0.5f, 0.5f, 0.5f, 1.0f};
  if (SaveData* data = _configs.savedata()) c = data->get_color(SaveData::GRID_COLOR);
  // The configured colour's own alpha is ignored; the line kinds differ only by these fixed
  // alphas.
  axis_line_color = {c.r, c.g, c.b, 0.75f};
  major_grid_color = {c.r, c.g, c.b, 0.35f};
  minor_grid_color = {c.r, c.g, c.b, 0.15f};
  queue_redraw();
}

Transform2D Camera::get_canvas_transform() const {
  const float z = static_cast<float>(effective_zoom());
  return {z, 0, 0, z, -position.x * z, -position.y * z};
}

Vec2 Camera::world_to_screen(Vec2 world) const { return get_canvas_transform().apply(world); }

// Inverse of the transform: with position 10 and zoom 2, world 15 lands on screen 10, and 10 / 2 +
// 10 gives 15.
Vec2 Camera::screen_to_world(Vec2 screen) const {
  const float z = static_cast<float>(effective_zoom());
  return {screen.x / z + position.x, screen.y / z + position.y};
}

Vec2 Camera::view_size() const {
  const float z = static_cast<float>(effective_zoom());
  return {static_cast<float>(_state.viewport_size.x) / z, static_cast<float>(_state.viewport_size.y) / z};
}

CanvasGrid::Lines Camera::build_grid(double ui_scale) const {
  return CanvasGrid::build(position, view_size(), effective_zoom(), ui_scale);
}

void Camera::queue_redraw() {
  if (_redraw_pending) return;
  _redraw_pending = true;
  auto watch = _life.watch();
  frame_loop().call_deferred([this, watch] {
    if (watch.expired()) return;
    // Cleared before emitting, so a redraw requested by a listener is queued anew instead of being
    // dropped.
    _redraw_pending = false;
    redraw_requested.emit();
  });
}

}  // namespace skivra
