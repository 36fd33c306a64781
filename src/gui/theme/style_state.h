#pragma once
#include <string_view>
#include <vector>

namespace skivra {

// The state of a drawn control, as the theme's slots tell it apart.
struct ControlState {
  bool enabled = true;
  bool pressed = false;  // held down, or checked for a toggle button
  bool hovered = false;
  bool focused = false;
};

// Which theme slots serve a state, in the order they are looked up.
class StyleState {
public:
  StyleState() = delete;

  // The button's box: disabled, hovered while pressed (else pressed), pressed, hovered, normal.
  static std::vector<std::string_view> box_slots(const ControlState& state);
  // The text colour: disabled, hovered while pressed, pressed, hovered, focused, at rest.
  static std::string_view font_color_slot(const ControlState& state);
  // The icon colour: hovered while pressed (else pressed), pressed, hovered, at rest.
  static std::vector<std::string_view> icon_color_slots(const ControlState& state);
};

}  // namespace skivra
