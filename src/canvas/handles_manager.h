#pragma once
#include <sigc++/signal.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/connection_set.h"
#include "base/math_types.h"
#include "canvas/handle.h"
#include "canvas/handle_list.h"
#include "canvas/handle_overlay.h"
#include "editor/life_token.h"
#include "model/xid.h"

namespace skivra {

class Camera;
class Configs;
class Element;
class State;

// One pointer event of the canvas as the handles see it.
struct HandleInput {
  enum class Kind { MOTION, PRESS, RELEASE };
  enum class Button { NONE, LEFT, RIGHT, MIDDLE };
  Kind kind = Kind::MOTION;
  Button button = Button::NONE;
  // Pointer position in canvas pixels.
  Vec2 position;
  bool left_held = false, middle_held = false, right_held = false;
  bool ctrl = false, shift = false;
  // The press (or its release) of a double click.
  bool double_click = false;
};

// The handles of the open document: keeps the list current with the document (a change of one
// element reads only its handles again, a change of the tree's structure rebuilds the list),
// turns pointer input into hover, selection and drags that write the elements' attributes
// (one history step per gesture), and keeps the overlay the layer draws, rebuilding only the
// parts of changed or hovered elements unless the selection, zoom or tree changed. Qt-free; the layer
// widget forwards input and fills in the hooks.
class HandlesManager {
public:
  static constexpr double DEFAULT_GRAB_DISTANCE_SQUARED = 81.0;

  HandlesManager(State& state, Configs& configs, Camera& camera);
  ~HandlesManager();
  HandlesManager(const HandlesManager&) = delete;
  HandlesManager& operator=(const HandlesManager&) = delete;

  // Entering the canvas: wiring, the first rebuild and redraw. Idempotent.
  void start();

  // The list.
  void queue_update_handles();
  void update_handles();
  // An element's attributes changed: its handles and those inside it follow.
  void sync_handles(const XID& xid);

  // Interaction. The nearest handle of the list within grabbing distance, or null.
  const Handle* find_nearest_handle(Vec2 world) const;
  DVec2 apply_snap(Vec2 world) const;
  DVec2 get_event_pos(const HandleInput& event) const;
  Vec2 pointer_to_world(Vec2 canvas_pixels) const;
  // The world position of a handle of the list.
  Vec2 handle_world_pos(const Handle& handle) const;
  // True when the event was consumed (a motion that moved the held handle).
  bool handle_input(const HandleInput& event);
  // Adds a new shape at a canvas position as the root's last child and commits.
  void add_shape_at_pos(const std::string& tag, DVec2 canvas_pos);
  // A typed path command was inserted: its new point follows the pointer.
  void _on_handle_added();

  // Drawing: any number of requests in a frame make one rebuild of the whole overlay.
  void queue_redraw();
  void _redraw();
  double zoom() const;

  HandleList handles;
  bool _handles_update_pending = false;
  std::optional<HeldHandle> hovered_handle;
  std::optional<HeldHandle> dragged_handle;
  bool was_handle_moved = false;
  bool should_deselect_all = false;
  // show_handles of State: hidden handles are neither drawn nor hit.
  bool visible = true;
  HandleOverlay overlay;

  // Hooks filled in by the layer widget; an empty one is skipped.
  // A synthetic pointer motion at the end of the frame, so hover is decided again.
  std::function<void()> request_pointer_motion;
  // The pointer's position in canvas pixels when it lies inside the canvas.
  std::function<std::optional<Vec2>()> pointer_in_canvas;
  // The selection menu at a canvas pixel position.
  std::function<void(Vec2)> open_selection_context;
  // The "New shape" menu at a canvas pixel position, for a canvas (viewBox) position.
  std::function<void(Vec2, DVec2)> open_new_shape_menu;

  // The overlay was rebuilt; the layer draws it.
  sigc::signal<void()> redraw_requested;

private:
  void _announce_hover();
  void _select_pressed(const HeldHandle& held, const HandleInput& event);
  bool _is_item_selected(const HeldHandle& held) const;
  void _queue_overlay_update();
  void _on_hover_changed();
  void _move_dragged(DVec2 world);
  void _pointer_motion();
  // The handle size setting at the current interface scale.
  double _handle_size() const;
  double _snap() const;

  State& _state;
  Configs& _configs;
  Camera& _camera;
  bool _started = false;
  bool _redraw_pending = false;
  // The next redraw rebuilds the whole overlay, else only the parts of `_changed_owners`.
  bool _overlay_whole = true;
  std::vector<std::uint32_t> _changed_owners;
  // The hovered and semi-hovered elements the overlay was last built with.
  std::array<XID, 2> _drawn_hover;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
