/*
 * Tests a control's state flags in a fixed priority and turns the first match into theme slot
 * names. Only the hovered-while-pressed case of boxes and icons yields two slots, the second being
 * the fallback; a font colour is one slot with no fallback.
 */
#include "gui/theme/style_state.h"

#include "gui/theme/theme_names.h"

namespace skivra {

using S = ThemeSlots;

std::vector<std::string_view> StyleState::box_slots(const ControlState& state) {
  if (!state.enabled) {
    return {S::DISABLED};
  }
  if (state.pressed) {
    if (state.hovered) {
      return {S::HOVER_PRESSED, S::PRESSED};
    }
    return {S::PRESSED};
  }
  return {state.hovered ? S::HOVER : S::NORMAL};
}

std::string_view StyleState::font_color_slot(const ControlState& state) {
  if (!state.enabled) {
    return S::FONT_DISABLED_COLOR;
  }
  if (state.pressed) {
    return state.hovered ? S::FONT_HOVER_PRESSED_COLOR : S::FONT_PRESSED_COLOR;
  }
  if (state.hovered) {
    return S::FONT_HOVER_COLOR;
  }
  return state.focused ? S::FONT_FOCUS_COLOR : S::FONT_COLOR;
}

// `enabled` is not read here, so a disabled control gets its icon slot from the other flags.
std::vector<std::string_view> StyleState::icon_color_slots(const ControlState& state) {
  if (state.pressed) {
    if (state.hovered) {
      return {S::ICON_HOVER_PRESSED_COLOR, S::ICON_PRESSED_COLOR};
    }
    return {S::ICON_PRESSED_COLOR};
  }
  return {state.hovered ? S::ICON_HOVER_COLOR : S::ICON_NORMAL_COLOR};
}

}  // namespace skivra
