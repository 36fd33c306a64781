/*
 * Turns pointer events into hover, selection and attribute writes, and keeps the handle list and
 * the overlay in step with the State. After start(), a change of the tree queues a rebuild of the
 * list, a change of one element's attributes reads that element again, and a change of selection
 * or zoom asks for a whole redraw. Rebuilds and redraws wait behind pending flags for a deferred
 * call, so repeated requests collapse into one. A drag runs from handle_input() through
 * get_event_pos() and _move_dragged() into the element's attributes, and the save is queued at the
 * release.
 */
#include "canvas/handles_manager.h"

#include <algorithm>
#include <cmath>

#include "base/frame_loop.h"
#include "canvas/camera.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "gui/frame/ui_scale.h"
#include "model/attribute_list.h"
#include "model/attribute_pathdata.h"
#include "model/db.h"
#include "model/element_root.h"
#include "model/utils_64_bit.h"

namespace skivra {

HandlesManager::HandlesManager(State& state, Configs& configs, Camera& camera)
    : _state(state), _configs(configs), _camera(camera) {}

HandlesManager::~HandlesManager() = default;

void HandlesManager::start() {
  // A second call would connect the slots twice and double the work of a signal.
  if (_started) return;
  _started = true;
  _connections += _state.any_attribute_changed.connect(sigc::mem_fun(*this, &HandlesManager::sync_handles));
  _connections += _state.xnode_layout_changed.connect(sigc::mem_fun(*this, &HandlesManager::queue_update_handles));
  _connections += _state.svg_unknown_change.connect(sigc::mem_fun(*this, &HandlesManager::queue_update_handles));
  _connections += _state.selection_changed.connect(sigc::mem_fun(*this, &HandlesManager::queue_redraw));
  _connections += _state.hover_changed.connect(sigc::mem_fun(*this, &HandlesManager::_on_hover_changed));
  _connections += _state.zoom_changed.connect(sigc::mem_fun(*this, &HandlesManager::queue_redraw));
  _connections += _state.handle_added.connect(sigc::mem_fun(*this, &HandlesManager::_on_handle_added));
  // Moving the view puts other handles under a pointer that stands still, so hover has to be
  // decided again without a real event.
  _connections += _state.view_changed.connect(sigc::mem_fun(*this, &HandlesManager::_pointer_motion));
  _connections += _state.show_handles_changed.connect([this] {
    visible = _state.show_handles;
    _pointer_motion();
    queue_redraw();
  });
  // The signal above reports later changes, so the current setting is copied here once.
  visible = _state.show_handles;
  queue_update_handles();
  queue_redraw();
}

// ---- the list ------------------------------------------------------------------------------

void HandlesManager::queue_update_handles() {
  // Set at once and not in the deferred call: from here until the rebuild, sync_handles() ignores
  // changes and _on_hover_changed() falls back to a whole redraw, because the list may no longer
  // match the tree.
  _handles_update_pending = true;
  // The deferred call holds a bare `this`; the watch tells it whether the manager still exists
  // when it runs.
  auto watch = _life.watch();
  frame_loop().call_deferred([this, watch] {
    if (!watch.expired()) update_handles();
  });
}

void HandlesManager::update_handles() {
  // Several queued calls may arrive in one frame. The first does the rebuild and clears the flag,
  // the others end here.
  if (!_handles_update_pending) return;
  _handles_update_pending = false;
  if (auto root = _state.root_element)
    handles.rebuild(*root);
  else
    handles.clear();
  _pointer_motion();
  // The overlay follows at once: the picture of it drawn elsewhere then starts before the rest
  // of the frame's work.
  _overlay_whole = true;
  // Called directly, this also clears _redraw_pending, so a redraw deferred earlier in the frame
  // finds nothing left to do.
  _redraw();
}

void HandlesManager::sync_handles(const XID& xid) {
  // A rebuild at the end of the frame follows a change of the tree; until then xids may be stale.
  if (_handles_update_pending) return;
  auto root = _state.root_element;
  auto element = root ? root->get_element(xid) : nullptr;
  if (!element) return;
  // The owners gathered here stay in _changed_owners until _redraw() uses them, so changes of
  // several elements add up to one partial update.
  if (handles.element_changed(element, _changed_owners)) _pointer_motion();
  _queue_overlay_update();
}

void HandlesManager::_on_hover_changed() {
  auto root = _state.root_element;
  if (_handles_update_pending || !root) {
    queue_redraw();
    return;
  }
  // Only the shapes hovered when the overlay was last built and those hovered now change colour.
  for (const XID* xid : {&_drawn_hover[0], &_drawn_hover[1], &_state.hovered_xid, &_state.semi_hovered_xid}) {
    // An empty xid stands for nothing hovered. The same element may appear more than once among
    // the four; _redraw() removes duplicate owners.
    if (xid->empty()) continue;
    if (auto element = root->get_element(*xid)) handles.owners_in(*element, _changed_owners);
  }
  _queue_overlay_update();
}

// ---- positions -----------------------------------------------------------------------------

double HandlesManager::zoom() const { return _camera.effective_zoom(); }

// Without save data the size setting counts as 1. The result scales the grabbing distance in
// find_nearest_handle().
double HandlesManager::_handle_size() const {
  SaveData* data = _configs.savedata();
  return (data ? data->get_real(SaveData::HANDLE_SIZE) : 1.0) * UiScale::get();
}

double HandlesManager::_snap() const {
  SaveData* data = _configs.savedata();
  return data ? data->get_real(SaveData::SNAP) : -0.5;
}

// Undoes the zoom first and then adds the camera position: at zoom 2 with the camera at x = 10,
// pixel 100 is world x = 60.
Vec2 HandlesManager::pointer_to_world(Vec2 p) const {
  const float z = static_cast<float>(zoom());
  return {p.x / z + _camera.position.x, p.y / z + _camera.position.y};
}

Vec2 HandlesManager::handle_world_pos(const Handle& handle) const {
  const Vec2 canvas = handles.canvas_pos(handle);
  auto root = _state.root_element;
  return root ? root->canvas_to_world(canvas) : canvas;
}

// Compares squared distances in world units, so the limit is divided by the squared zoom and the
// reach stays the same on screen. With size 1 at zoom 3, the 9 pixels become 3 world units, a
// limit of 9. The limit shrinks to the best distance so far; the strict comparison lets the
// earlier of two equally near handles win.
const Handle* HandlesManager::find_nearest_handle(Vec2 world) const {
  const double z = zoom();
  const double size = _handle_size();
  double limit = DEFAULT_GRAB_DISTANCE_SQUARED * size * size / (z * z);
  const Handle* found = nullptr;
  for (const Handle& h : handles) {
    const Vec2 p = handle_world_pos(h);
    const float dx = p.x - world.x, dy = p.y - world.y;
    const double d = static_cast<double>(dx * dx + dy * dy);
    if (d < limit) {
      limit = d;
      found = &h;
    }
  }
  return found;
}

DVec2 HandlesManager::apply_snap(Vec2 world) const {
  // The step suited to the zoom: 1 up to zoom 1, then a tenth for each further power of ten begun.
  // At zoom 50 the logarithm is about 1.7, rounded up to 2, which gives 0.01.
  const double precision = std::pow(0.1, std::max(std::ceil(-std::log(1.0 / zoom()) / std::log(10.0)), 0.0));
  const double snap = _snap();
  const double configured = std::abs(snap);
  double step = configured;
  // A negative setting means snapping is off and positions are just rounded to the zoom's step. A
  // positive one is replaced by the zoom's step when that is coarser and a multiple of it: 0.5
  // becomes 1 at zoom 1, while 0.3 stays. For a setting of 0 the remainder is not a number, the
  // test fails and the step stays 0.
  if (snap < 0 || (precision > configured && std::abs(std::fmod(precision, configured)) < 1e-5)) step = precision;
  DVec2 out{world.x, world.y};
  // A zero step would divide by zero below, so the position goes back unrounded.
  if (step == 0 || !std::isfinite(step)) return out;
  // Rounds to the nearest multiple, halves upwards: 2.26 with step 0.5 gives 4.52, then 5, then
  // 2.5.
  out.x = std::floor(out.x / step + 0.5) * step;
  out.y = std::floor(out.y / step + 0.5) * step;
  return out;
}

DVec2 HandlesManager::get_event_pos(const HandleInput& event) const {
  return apply_snap(pointer_to_world(event.position));
}

// Takes a world position through the root's canvas space into the element's own space, where the
// handle's attribute values live, and writes it there.
void HandlesManager::_move_dragged(DVec2 world) {
  auto root = _state.root_element;
  if (!dragged_handle || !root) return;
  // The copy keeps the element for the write, whatever its listeners do to the held handle.
  HeldHandle held = *dragged_handle;
  const DVec2 canvas = root->world_to_canvas_64_bit(world);
  const PreciseTransform inverse = Utils64Bit::get_transform_affine_inverse(held.element->get_precise_transform());
  // A transform that cannot be inverted gives no position, and nothing is written.
  held.handle.write(*held.element, Utils64Bit::transform_vector_mult(inverse, canvas));
  // The write may have ended the drag or started another one. The updated copy is kept only if the
  // same element is still being dragged.
  if (dragged_handle && dragged_handle->element == held.element) dragged_handle->handle = held.handle;
}

// ---- input ---------------------------------------------------------------------------------

void HandlesManager::_pointer_motion() {
  if (request_pointer_motion) request_pointer_motion();
}

void HandlesManager::_announce_hover() {
  if (!hovered_handle) {
    _state.clear_all_hovered();
    return;
  }
  _state.set_hovered(hovered_handle->element->xid, hovered_handle->handle.inner_index);
}

// A handle with an inner index counts as selected only through the inner selection of its own
// element; selecting the whole element is not enough. A negative index asks about the element
// itself.
bool HandlesManager::_is_item_selected(const HeldHandle& held) const {
  const int idx = held.handle.inner_index;
  const XID& xid = held.element->xid;
  if (idx >= 0)
    return _state.semi_selected_xid == xid &&
           std::find(_state.inner_selections.begin(), _state.inner_selections.end(), idx) !=
               _state.inner_selections.end();
  return std::find(_state.selected_xids.begin(), _state.selected_xids.end(), xid) != _state.selected_xids.end();
}

// A double click on a point selects its whole subpath, or the whole point list, by selecting the
// first index and extending to the last. When the attribute is absent or the index is out of
// range, it falls through to the ordinary click below, where ctrl wins over shift.
void HandlesManager::_select_pressed(const HeldHandle& held, const HandleInput& event) {
  const XID xid = held.element->xid;
  const int idx = held.handle.inner_index;
  if (event.double_click && idx >= 0) {
    if (held.handle.kind == Handle::Kind::PATH) {
      auto data = std::dynamic_pointer_cast<AttributePathdata>(held.element->find_attribute(Handle::pathdata_name));
      if (data && idx < data->get_command_count()) {
        const auto [first, last] = data->get_subpath(idx);
        _state.normal_select(xid, first);
        _state.shift_select(xid, last);
        return;
      }
    } else {
      auto points = std::dynamic_pointer_cast<AttributeList>(held.element->find_attribute(Handle::points_name));
      // Two numbers make a point, so ten numbers give 4 as the last index; an empty or absent list
      // gives -1 and is skipped.
      const int last = points ? static_cast<int>(points->get_list_size() / 2) - 1 : -1;
      if (last >= 0) {
        _state.normal_select(xid, 0);
        _state.shift_select(xid, last);
        return;
      }
    }
  }
  if (event.ctrl)
    _state.ctrl_select(xid, idx);
  else if (event.shift)
    _state.shift_select(xid, idx);
  else
    _state.normal_select(xid, idx);
}

// Works in a fixed order: hover is decided first, since the button branches below act on
// hovered_handle as found at this event's own position. Motion is then handled and returns, and
// presses and releases follow.
bool HandlesManager::handle_input(const HandleInput& event) {
  using K = HandleInput::Kind;
  using B = HandleInput::Button;
  const bool free_motion = event.kind == K::MOTION && !event.left_held && !event.middle_held && !event.right_held;
  const bool lr_button = event.kind != K::MOTION && (event.button == B::LEFT || event.button == B::RIGHT);

  if (!visible) {
    dragged_handle.reset();
    hovered_handle.reset();
    if (free_motion || lr_button) _state.clear_all_hovered();
  } else if ((free_motion && !dragged_handle) || lr_button) {
    // Free motion during a drag does not get here, so the held handle stays hovered even when
    // another one is nearer.
    const Handle* nearest = find_nearest_handle(pointer_to_world(event.position));
    hovered_handle.reset();
    if (nearest) hovered_handle = handles.hold(*nearest);
    _announce_hover();
  }

  if (event.kind == K::MOTION) {
    // Motion with the middle button held leaves both the drag and a pending deselection untouched.
    if (event.middle_held) return false;
    // A press on empty canvas followed by movement is no longer a click, so its release keeps the
    // selection.
    should_deselect_all = false;
    if (visible && dragged_handle) {
      _move_dragged(get_event_pos(event));
      was_handle_moved = true;
      return true;
    }
    return false;
  }

  if (event.button == B::LEFT) {
    if (event.kind == K::PRESS) {
      if (visible && hovered_handle) {
        dragged_handle = hovered_handle;
        _select_pressed(*dragged_handle, event);
      } else {
        // The deselection waits for the release, because motion in between can still cancel it.
        should_deselect_all = true;
      }
    } else if (visible && dragged_handle) {
      // A plain click on a handle moved nothing and so queues no save. After a move, the release
      // position is written before the save so that the saved document includes it.
      if (was_handle_moved) {
        _move_dragged(get_event_pos(event));
        _state.queue_svg_save();
        was_handle_moved = false;
      }
      dragged_handle.reset();
    } else if (should_deselect_all && !hovered_handle) {
      _state.clear_all_selections();
    }
    return false;
  }

  if (event.button == B::RIGHT && event.kind == K::PRESS) {
    if (!visible || !hovered_handle) {
      _state.clear_all_selections();
      if (open_new_shape_menu) {
        // The shape's position is snapped and converted to the root's canvas space, while the menu
        // opens at the raw pixel position.
        DVec2 canvas = get_event_pos(event);
        if (auto root = _state.root_element) canvas = root->world_to_canvas_64_bit(canvas);
        open_new_shape_menu(event.position, canvas);
      }
    } else {
      // An unselected handle is selected first so the menu applies to it; a handle already
      // selected keeps the rest of the selection.
      if (!_is_item_selected(*hovered_handle))
        _state.normal_select(hovered_handle->element->xid, hovered_handle->handle.inner_index);
      if (open_selection_context) open_selection_context(event.position);
    }
  }
  return false;
}

void HandlesManager::add_shape_at_pos(const std::string& tag, DVec2 canvas_pos) {
  auto root = _state.root_element;
  if (!root) return;
  auto element = DB::element_with_setup(tag, {canvas_pos.x, canvas_pos.y});
  if (!element) return;
  // The child count is the index just past the present last child, so with three children the new
  // one gets index 3.
  root->add_xnode(element, XID{root->get_child_count()});
  _state.queue_svg_save();
}

void HandlesManager::_on_handle_added() {
  const std::optional<Vec2> pointer = pointer_in_canvas ? pointer_in_canvas() : std::nullopt;
  auto root = _state.root_element;
  auto element = root && !_state.semi_selected_xid.empty() ? root->get_element(_state.semi_selected_xid) : nullptr;
  // With no pointer in the canvas there is nothing to follow, so the new command is saved as it
  // stands.
  if (!pointer) {
    if (element)
      if (auto data = std::dynamic_pointer_cast<AttributePathdata>(element->find_attribute(Handle::pathdata_name)))
        data->sync_after_commands_change();
    _state.queue_svg_save();
    return;
  }
  // The new handle must be in the list before the search below, so a pending rebuild is done now
  // and not at the end of the frame.
  update_handles();
  if (!element || _state.inner_selections.empty()) return;
  const int idx = _state.inner_selections.front();
  auto data = std::dynamic_pointer_cast<AttributePathdata>(element->find_attribute(Handle::pathdata_name));
  // A close command has no point of its own to drag, so the insertion is saved at once.
  if (data && idx >= 0 && idx < data->get_command_count() && data->get_command(idx).get_kind() == 'Z') {
    dragged_handle.reset();
    _state.queue_svg_save();
    return;
  }
  for (const Handle& h : handles) {
    if (h.kind != Handle::Kind::PATH || &handles.element_of(h) != element.get() || h.inner_index != idx) continue;
    _state.set_hovered(element->xid, idx);
    dragged_handle = handles.hold(h);
    _move_dragged(apply_snap(pointer_to_world(*pointer)));
    // Counts the insertion as a move, so the next left release commits it even if the pointer does
    // not move again.
    was_handle_moved = true;
    return;
  }
}

// ---- drawing -------------------------------------------------------------------------------

void HandlesManager::queue_redraw() {
  _overlay_whole = true;
  _queue_overlay_update();
}

void HandlesManager::_queue_overlay_update() {
  if (_redraw_pending) return;
  _redraw_pending = true;
  auto watch = _life.watch();
  frame_loop().call_deferred([this, watch] {
    // The flag is tested again because update_handles() may have redrawn since this call was
    // queued.
    if (!watch.expired() && _redraw_pending) _redraw();
  });
}

void HandlesManager::_redraw() {
  _redraw_pending = false;
  auto root = _state.root_element;
  if (!visible || !root) {
    overlay.clear();
    // The cleared overlay has no parts to update, so the next visible redraw must build it whole.
    _overlay_whole = true;
  } else if (_overlay_whole) {
    overlay.build(*root, _state, handles, zoom());
    _overlay_whole = false;
  } else {
    // Sorting brings duplicates together for unique(): owners 5, 2, 5 become 2, 5, and a part is
    // updated once.
    std::sort(_changed_owners.begin(), _changed_owners.end());
    _changed_owners.erase(std::unique(_changed_owners.begin(), _changed_owners.end()), _changed_owners.end());
    overlay.update(_changed_owners, *root, _state, handles, zoom());
  }
  _changed_owners.clear();
  // Remembered so that _on_hover_changed() can also recolour the shapes that lose the hover.
  _drawn_hover = {_state.hovered_xid, _state.semi_hovered_xid};
  redraw_requested.emit();
}

}  // namespace skivra
