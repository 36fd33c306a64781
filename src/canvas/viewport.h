#pragma once
#include <sigc++/signal.h>

#include <functional>

#include "base/connection_set.h"
#include "base/math_types.h"
#include "editor/life_token.h"

namespace skivra {

class Camera;
class Configs;
class DisplayTexture;
class State;
class ZoomMenu;

// One input event of the canvas, as the zoom and pan rules see it. The widget fills it in
// from the platform's events.
struct CanvasInput {
  enum class Kind { MOTION, BUTTON_PRESS, BUTTON_RELEASE, WHEEL, PAN_GESTURE, MAGNIFY_GESTURE, KEY, OTHER };
  enum class Button { NONE, LEFT, RIGHT, MIDDLE };
  enum class WheelDirection { UP, DOWN, LEFT, RIGHT };

  Kind kind = Kind::OTHER;
  // Pointer position in canvas pixels and, for motion, the motion since the last event.
  Vec2 position;
  Vec2 relative;
  // Buttons held (motion) or the button pressed or released.
  bool left_held = false, middle_held = false, right_held = false;
  Button button = Button::NONE;
  bool ctrl = false, shift = false;
  // WHEEL: one direction and its amount (notches; whole numbers count as one).
  WheelDirection wheel = WheelDirection::UP;
  float amount = 1.0f;
  // PAN_GESTURE: the delta; MAGNIFY_GESTURE: the factor.
  Vec2 delta;
  float factor = 1.0f;
  // KEY: a repeat of a held key.
  bool echo = false;
};

// The canvas view: keeps the view within limits around the document, fits it on request,
// turns wheel, drag and gesture input into zoom and pan, and moves the camera. Qt-free; the
// canvas widget forwards its size and input here.
class Viewport {
public:
  static constexpr float BUFFER_VIEW_SPACE = 0.8f;
  static constexpr float ZOOM_RESET_BUFFER = 0.875f;
  // The side of a root without a width (or height) attribute, for the limits.
  static constexpr float UNSET_SIDE = 16384.0f;
  static constexpr float PAN_STEP = 32.0f;

  Viewport(State& state, Configs& configs, ZoomMenu& zoom_menu, Camera& camera, DisplayTexture& texture);
  Viewport(const Viewport&) = delete;
  Viewport& operator=(const Viewport&) = delete;

  // Wiring, then a fit to the current size; another fit one frame later.
  void start();

  // The canvas's pixel size changed (passed on to set_viewport_size of State).
  void set_canvas_size(Vec2 size);
  Vec2 canvas_size() const { return _canvas_size; }

  void set_view(Vec2 new_position);
  void adjust_view(Vec2 offset = {0.5f, 0.5f});
  void center_frame();
  void resize();
  // Wraps the pointer around the canvas during a drag; the motion corrected for the jump.
  Vec2 wrap_mouse(Vec2 relative);

  // The zoom and pan rules; true when the event was used.
  bool handle_input(const CanvasInput& event);

  // Reaction to zoom_changed of the zoom menu.
  void _on_zoom_changed(float level, Vec2 offset);

  // The zoom in force, 1 until one was set.
  double zoom() const;

  Vec2 last_size_adjusted;
  Vec2 drag_zoom_anchor;
  // The checkerboard's pattern scale and the size of the frame's layers (checkerboard and
  // reference image), in world units.
  float checkerboard_uv_scale = 1.0f;
  Vec2 frame_size;
  // The layers that span the frame take frame_size.
  sigc::signal<void()> frame_resized;

  // Platform hooks, filled in by the widget: the pointer's position in canvas pixels, moving
  // the pointer there, and whether a drag and drop of the interface is in progress.
  std::function<Vec2()> get_pointer_position;
  std::function<void(Vec2)> warp_pointer;
  std::function<bool()> is_gui_dragging;

private:
  bool _handle_motion(const CanvasInput& event);
  bool _handle_wheel(const CanvasInput& event);
  Vec2 _offset_of(Vec2 position) const;
  bool _setting(int field) const;

  State& _state;
  Configs& _configs;
  ZoomMenu& _zoom_menu;
  Camera& _camera;
  DisplayTexture& _texture;
  Vec2 _canvas_size;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
