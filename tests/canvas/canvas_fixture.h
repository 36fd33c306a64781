#pragma once
// The canvas's view logic over a real document state and settings, driven by a manual frame
// loop: zoom menu, camera, rendering layer and view, wired as the canvas wires them.
#include <memory>
#include <string>

#include "../editor/state_fixture.h"
#include "canvas/camera.h"
#include "canvas/display_texture.h"
#include "canvas/viewport.h"
#include "canvas/zoom_menu.h"

namespace skivra::testing {

// A document of the given size with the given content.
inline std::string canvas_doc(double width, double height, const std::string& content = "") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Utils::num_simple(width, 6) + "\" height=\"" +
         Utils::num_simple(height, 6) + "\">" + content + "</svg>";
}

class CanvasEnv : public StateEnv {
protected:
  struct Parts {
    Parts(State& state, Configs& configs)
        : camera(state, configs), texture(state), viewport(state, configs, zoom_menu, camera, texture) {}
    ZoomMenu zoom_menu;
    Camera camera;
    DisplayTexture texture;
    Viewport viewport;
  };

  ~CanvasEnv() override { parts.reset(); }

  // Loads the document, then builds and starts the canvas at the given pixel size and lets
  // the start-up frames run (the second fit included).
  void open(const std::string& svg, Vec2 canvas_size = {1000, 800}) {
    boot();
    load(svg);
    parts = std::make_unique<Parts>(*state, *configs);
    parts->camera.start();
    parts->texture.start();
    parts->viewport.set_canvas_size(canvas_size);
    parts->viewport.start();
    step(2);
  }

  ZoomMenu& zoom_menu() { return parts->zoom_menu; }
  Camera& camera() { return parts->camera; }
  DisplayTexture& texture() { return parts->texture; }
  Viewport& view() { return parts->viewport; }
  float zoom() { return parts->zoom_menu.get_zoom(); }
  Vec2 position() { return parts->camera.unsnapped_position; }

  static std::string doc(double width, double height, const std::string& content = "") {
    return canvas_doc(width, height, content);
  }

  std::unique_ptr<Parts> parts;
};

}  // namespace skivra::testing
