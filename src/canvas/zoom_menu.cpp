/*
 * Keeps one zoom level and funnels each change of it through set_zoom, which clamps, drops repeats
 * and then emits the signals. The steps and shortcuts only work out a level to pass on, while a
 * reset leaves the level alone and just emits its request.
 */
#include "canvas/zoom_menu.h"

#include <algorithm>
#include <cmath>

#include "base/utils.h"
#include "editor/shortcut_utils.h"

namespace skivra {

namespace {
constexpr float SQRT2 = 1.41421356237f;

bool is_equal_approx(float a, float b) {
  if (a == b) return true;
  float tolerance = std::max(1e-5f * std::abs(a), 1e-5f);
  return std::abs(a - b) < tolerance;
}
}  // namespace

void ZoomMenu::set_zoom(float new_value, Vec2 offset) {
  // std::clamp would let NaN through, and as NaN equals nothing it would then be held and
  // announced on each call.
  if (std::isnan(new_value)) return;
  new_value = std::clamp(new_value, MIN_ZOOM, MAX_ZOOM);
  if (new_value == _zoom) return;
  _zoom = new_value;
  zoom_changed.emit(_zoom, offset);
  appearance_changed.emit();
}

void ZoomMenu::zoom_in(float factor, Vec2 offset) {
  // Two default steps double the level; a factor of 0.1 multiplies it by 1.1.
  set_zoom(factor == 1.0f ? _zoom * SQRT2 : _zoom * (factor + 1.0f), offset);
}

void ZoomMenu::zoom_out(float factor, Vec2 offset) {
  set_zoom(factor == 1.0f ? _zoom / SQRT2 : _zoom / (factor + 1.0f), offset);
}

void ZoomMenu::zoom_reset() { zoom_reset_pressed.emit(); }

bool ZoomMenu::handle_input(const InputEvent& event) {
  if (ShortcutUtils::is_action_pressed(event, "zoom_in")) {
    zoom_in();
  } else if (ShortcutUtils::is_action_pressed(event, "zoom_out")) {
    zoom_out();
  } else if (ShortcutUtils::is_action_pressed(event, "zoom_reset")) {
    zoom_reset();
  } else {
    return false;
  }
  return true;
}

// Steps by SQRT2 round, so a level a hair below the limit counts as having reached it.
bool ZoomMenu::is_zoom_in_disabled() const { return _zoom >= MAX_ZOOM || is_equal_approx(_zoom, MAX_ZOOM); }

bool ZoomMenu::is_zoom_out_disabled() const { return _zoom <= MIN_ZOOM || is_equal_approx(_zoom, MIN_ZOOM); }

std::string ZoomMenu::get_zoom_text(float level) {
  if (level < 10.0f) return Utils::num_simple(level * 100.0, 1) + "%";
  if (level < 100.0f) return Utils::num_simple(level * 100.0, 0) + "%";
  return Utils::num_simple(level, 1) + "x";
}

}  // namespace skivra
