/*
 * Wraps lookups in the program's default theme so that style code need not handle missing entries
 * itself. Margins, colors and boxes are found by widget type and slot, then turned into Qt values
 * through StyleBoxPainter. An absent box gives zero margins and draws nothing, while an absent
 * color ends in the caller's fallback. ControlState is read from a QStyleOption and then selects
 * the font color slot.
 */
#pragma once
// Helpers shared by the parts of ProxyStyle.
#include <QMargins>
#include <QStyle>
#include <QStyleOption>

#include <optional>
#include <string>
#include <string_view>

#include "gui/theme/style_box_painter.h"
#include "gui/theme/style_state.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"

namespace skivra::style_internal {

inline const Theme& theme() {
  return Theme::program_default();
}

inline QColor theme_color(std::string_view type, std::string_view slot, const QColor& fallback) {
  const auto color = theme().get_color(type, slot);
  return color ? StyleBoxPainter::to_qcolor(*color) : fallback;
}

// Each side is rounded by itself, so the sums can differ from a rounded total: left and right of
// 2.5 become 3 and 3, together 6 and not 5.
inline QMargins rounded(const QMarginsF& m) {
  return QMargins(qRound(m.left()), qRound(m.top()), qRound(m.right()), qRound(m.bottom()));
}

inline QMargins box_margins(const Theme::BoxRef& box) {
  return box ? rounded(StyleBoxPainter::content_margins(*box)) : QMargins();
}

// The first box found among the slots.
inline Theme::BoxRef first_box(std::string_view type, const std::vector<std::string_view>& slots) {
  // The order of the slots is their priority; a slot without a box is passed over.
  for (std::string_view slot : slots) {
    if (Theme::BoxRef box = theme().get_stylebox(type, slot)) {
      return box;
    }
  }
  return nullptr;
}

inline void draw_box(QPainter* painter, const Theme::BoxRef& box, const QRectF& rect) {
  if (box && painter) {
    StyleBoxPainter::draw(*painter, *box, rect);
  }
}

// `pressed_by_check`: a checked toggle button counts as pressed.
inline ControlState control_state(const QStyleOption* option, bool pressed_by_check) {
  ControlState state;
  state.enabled = (option->state & QStyle::State_Enabled) != 0;
  state.pressed = (option->state & QStyle::State_Sunken) != 0 || (pressed_by_check && (option->state & QStyle::State_On));
  state.hovered = (option->state & QStyle::State_MouseOver) != 0;
  state.focused = (option->state & QStyle::State_HasFocus) != 0;
  return state;
}

// Tries the state's own slot, then the type's plain font color, then the fallback.
inline QColor font_color(std::string_view type, const ControlState& state, const QColor& fallback) {
  const auto color = theme().get_color(type, StyleState::font_color_slot(state));
  return color ? StyleBoxPainter::to_qcolor(*color) : theme_color(type, ThemeSlots::FONT_COLOR, fallback);
}

// The check box icon for the option's state; a disabled state without its own icon takes the
// enabled one.
inline std::optional<std::string> check_box_icon(std::string_view type, const QStyleOption* option) {
  const bool on = (option->state & QStyle::State_On) != 0;
  const bool enabled = (option->state & QStyle::State_Enabled) != 0;
  std::optional<std::string> icon;
  if (!enabled) {
    icon = theme().get_icon(type, on ? ThemeSlots::CHECKED_DISABLED : ThemeSlots::UNCHECKED_DISABLED);
  }
  return icon ? icon : theme().get_icon(type, on ? ThemeSlots::CHECKED : ThemeSlots::UNCHECKED);
}

}  // namespace skivra::style_internal
