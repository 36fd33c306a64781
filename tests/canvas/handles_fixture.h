#pragma once
// The handles manager over a real document state and settings, a camera at a chosen zoom and
// view position, and a manual frame loop.
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/camera.h"
#include "canvas/handles_manager.h"
#include "canvas_fixture.h"

namespace skivra::testing {

// One handle as text: kind, edited names, inner index, element-space position, size.
inline std::string describe(const Handle& h) {
  using K = Handle::Kind;
  std::ostringstream out;
  switch (h.kind) {
    case K::XY: out << "XY " << h.x_name << "," << h.y_name; break;
    case K::DELTA: out << "D " << h.d_name << (h.horizontal ? " h" : " v"); break;
    case K::PATH: out << "P" << h.inner_index << " " << PathCommand::field_name(h.x_field); break;
    case K::POLY: out << "Q" << h.inner_index; break;
  }
  out << " (" << Utils::num_simple(h.precise_pos.x, 4) << " " << Utils::num_simple(h.precise_pos.y, 4) << ")"
      << (h.display_mode == Handle::Display::BIG ? "" : " s");
  return out.str();
}

class HandlesEnv : public StateEnv {
protected:
  ~HandlesEnv() override {
    manager.reset();
    camera.reset();
  }

  // Loads the content into a 100 x 100 document (or the given document) and starts the
  // manager at zoom 1 with the view at the origin.
  void open_doc(const std::string& svg, double zoom = 1.0) {
    boot();
    load(svg);
    camera = std::make_unique<Camera>(*state, *configs);
    camera->start();
    state->set_zoom(zoom);
    manager = std::make_unique<HandlesManager>(*state, *configs, *camera);
    manager->request_pointer_motion = [this] { ++pointer_motions; };
    manager->pointer_in_canvas = [this] { return pointer; };
    manager->open_selection_context = [this](Vec2 p) { selection_menus.push_back(p); };
    manager->open_new_shape_menu = [this](Vec2 p, DVec2 c) { shape_menus.push_back(c); };
    manager->start();
    step();
  }
  void open(const std::string& content, double zoom = 1.0) { open_doc(canvas_doc(100, 100, content), zoom); }
  // Ends the session of one table case: the manager goes before the state it watches.
  void close() {
    manager.reset();
    camera.reset();
    stop();
  }

  // Screen pixels of a world point at the current zoom and view.
  Vec2 screen(Vec2 world) const { return camera->world_to_screen(world); }
  Vec2 screen_of(const Handle& h) const { return screen(manager->handle_world_pos(h)); }

  HandleInput event(HandleInput::Kind kind, Vec2 pos, HandleInput::Button button = HandleInput::Button::NONE) {
    HandleInput e;
    e.kind = kind;
    e.position = pos;
    e.button = button;
    return e;
  }
  bool move(Vec2 pos, bool left = false) {
    HandleInput e = event(HandleInput::Kind::MOTION, pos);
    e.left_held = left;
    return manager->handle_input(e);
  }
  void press(Vec2 pos, HandleInput::Button b = HandleInput::Button::LEFT, bool ctrl = false, bool shift = false,
             bool dbl = false) {
    HandleInput e = event(HandleInput::Kind::PRESS, pos, b);
    e.ctrl = ctrl;
    e.shift = shift;
    e.double_click = dbl;
    manager->handle_input(e);
  }
  void release(Vec2 pos, HandleInput::Button b = HandleInput::Button::LEFT) {
    manager->handle_input(event(HandleInput::Kind::RELEASE, pos, b));
  }
  // A left drag from one screen point to another in the given number of motions.
  void drag(Vec2 from, Vec2 to, int motions = 3) {
    move(from);
    press(from);
    for (int i = 1; i <= motions; ++i) move(from + (to - from) * (static_cast<float>(i) / motions), true);
    release(to);
  }

  size_t steps() { return history_steps(active_tab()); }
  std::string attr(const XID& xid, const char* name) { return element(xid)->get_attribute_value(name); }

  std::unique_ptr<Camera> camera;
  std::unique_ptr<HandlesManager> manager;
  std::optional<Vec2> pointer;
  int pointer_motions = 0;
  std::vector<Vec2> selection_menus;
  std::vector<DVec2> shape_menus;
};

}  // namespace skivra::testing
