#pragma once
#include <sigc++/signal.h>

#include <string>

#include "base/key_binding.h"
#include "base/math_types.h"

namespace skivra {

// The canvas zoom level: clamps it, announces its changes and answers the zoom shortcuts.
// Its three buttons (ZoomMenuWidget) only show and call this.
class ZoomMenu {
public:
  static constexpr float MIN_ZOOM = 0.125f;
  static constexpr float MAX_ZOOM = 512.0f;
  static constexpr Vec2 CENTER{0.5f, 0.5f};

  // 0 until the view first sets a level; within MIN_ZOOM..MAX_ZOOM from then on.
  float get_zoom() const { return _zoom; }

  // Clamps the value; a different level is held and announced. A value that is not a number
  // is ignored.
  void set_zoom(float new_value, Vec2 offset = CENTER);
  // By sqrt(2) for a factor of exactly 1, else by (factor + 1).
  void zoom_in(float factor = 1.0f, Vec2 offset = CENTER);
  void zoom_out(float factor = 1.0f, Vec2 offset = CENTER);
  // Asks for a fit (zoom_reset_pressed); nothing else.
  void zoom_reset();

  // The actions zoom_in, zoom_out and zoom_reset; true when the event was one of them.
  bool handle_input(const InputEvent& event);

  bool is_zoom_in_disabled() const;
  bool is_zoom_out_disabled() const;
  // "12.5%", "1131%", "128x".
  static std::string get_zoom_text(float level);

  // Level and the fixed point of the view as a fraction of the canvas size.
  sigc::signal<void(float, Vec2)> zoom_changed;
  sigc::signal<void()> zoom_reset_pressed;
  // The buttons' text and enabled states need refreshing.
  sigc::signal<void()> appearance_changed;

private:
  float _zoom = 0.0f;
};

}  // namespace skivra
