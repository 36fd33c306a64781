#pragma once
#include <sigc++/signal.h>

#include "base/connection_set.h"
#include "base/math_types.h"
#include "canvas/canvas_grid.h"
#include "editor/life_token.h"
#include "model/color.h"

namespace skivra {

class Configs;
class State;

// The view position snapped to whole screen pixels, the canvas's drawing transform, and the
// axes and grid of the current view (drawn by the canvas widget from build_grid()).
class Camera {
public:
  Camera(State& state, Configs& configs);
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  // Wires the camera to the settings and document state and takes zoom, colours, visibility.
  void start();

  // Snaps unsnapped_position to whole screen pixels, announces view_changed of State when the
  // snapped position moved, and asks for a redraw.
  void update();
  void change_zoom();
  void update_show_grid();
  void setup_grid_color();

  // screen = (world - position) * zoom.
  Transform2D get_canvas_transform() const;
  Vec2 world_to_screen(Vec2 world) const;
  Vec2 screen_to_world(Vec2 screen) const;
  // The zoom used for mapping: `zoom`, or 1 while no zoom was set yet.
  double effective_zoom() const;

  // The grid, axes and labels of the view: viewport_size of State / zoom world units large, its
  // labels placed for the interface scale `ui_scale`.
  CanvasGrid::Lines build_grid(double ui_scale = 1.0) const;
  Vec2 view_size() const;

  Vec2 unsnapped_position;
  Vec2 position;
  float zoom = 0.0f;
  float limit_left = 0.0f, limit_right = 0.0f, limit_top = 0.0f, limit_bottom = 0.0f;
  Color axis_line_color, major_grid_color, minor_grid_color;
  // Whether the axes, grid and labels are drawn (show_grid of State).
  bool visible = true;

  // At most once a frame: the canvas should be drawn again.
  sigc::signal<void()> redraw_requested;
  void queue_redraw();

private:
  State& _state;
  Configs& _configs;
  bool _redraw_pending = false;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
