/*
 * Turns a stored layout number into an arrangement, stored slots into buttons and grid cells, and
 * sizes into a panel position. Only the placement methods use the object's state, _relative, which
 * holds fractions and not coordinates. A caller takes free_area first and passes the result to the
 * methods that place the panel.
 */
#include "menus/shortcut_panel_logic.h"

#include <algorithm>

#include "base/translator.h"

namespace skivra {

namespace {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// The axis's position for a fraction; 0 where the panel has no room to move.
double place(double fraction, double free) { return free > 0 ? free * fraction : 0.0; }

}  // namespace

ShortcutPanelLogic::Layout ShortcutPanelLogic::layout_from_number(std::int64_t number) {
  // The range test has to come before the cast, because a stored number may name no arrangement.
  if (number < 0 || number >= SHORTCUT_PANEL_LAYOUT_COUNT) return Layout::HORIZONTAL_STRIP;
  return static_cast<Layout>(number);
}

const ShortcutPanelLogic::LayoutSpec& ShortcutPanelLogic::get_layout_spec(Layout layout) {
  static const LayoutSpec strip{true, 0, {16, 24}, 30};
  static const LayoutSpec two_rows{true, 3, {16, 56}, 30};
  static const LayoutSpec vertical{false, 1, {24, 16}, 30};
  switch (layout) {
    case Layout::HORIZONTAL_TWO_ROWS: return two_rows;
    case Layout::VERTICAL_STRIP: return vertical;
    case Layout::HORIZONTAL_STRIP: break;
  }
  return strip;
}

std::map<ShortcutPanelLogic::Layout, std::string> ShortcutPanelLogic::get_preset_value_text_map() {
  return {{Layout::HORIZONTAL_STRIP, tr("Horizontal strip")},
          {Layout::HORIZONTAL_TWO_ROWS, tr("Horizontal with two rows")},
          {Layout::VERTICAL_STRIP, tr("Vertical strip")}};
}

ShortcutPanelLogic::Point ShortcutPanelLogic::start_fractions(Layout layout) {
  return layout == Layout::VERTICAL_STRIP ? Point{0.95, 0.9} : Point{0.5, 0.9};
}

std::vector<std::string> ShortcutPanelLogic::button_actions(const std::map<int, std::string>& slots,
                                                            int max_slots) {
  std::vector<std::string> actions;
  // std::map iterates by key, which gives slot order: slots 0, 2 and 9 with max_slots 6 yield the
  // actions of 0 and 2.
  for (const auto& [slot, action] : slots)
    if (slot >= 0 && slot < max_slots && !action.empty()) actions.push_back(action);
  return actions;
}

ShortcutPanelLogic::Cell ShortcutPanelLogic::grid_cell(Layout layout, int index) {
  switch (layout) {
    case Layout::HORIZONTAL_STRIP: return {0, index};
    case Layout::VERTICAL_STRIP: return {index, 0};
    case Layout::HORIZONTAL_TWO_ROWS: break;
  }
  const int columns = get_layout_spec(layout).columns;
  // With three columns, index 4 lands in row 1, column 1. The horizontal strip has returned above;
  // its columns value of 0 would divide by zero here.
  return {index / columns, index % columns};
}

ShortcutPanelLogic::Size ShortcutPanelLogic::free_area(Size visible, Size panel) {
  return {visible.w - panel.w, visible.h - panel.h};
}

ShortcutPanelLogic::Point ShortcutPanelLogic::set_position_relative(Point fractions, Size free) {
  _relative = {clamp01(fractions.x), clamp01(fractions.y)};
  return position_for(free);
}

ShortcutPanelLogic::Point ShortcutPanelLogic::set_position_absolute(Point point, Size free) {
  Point pos{0, 0};
  // std::clamp needs an upper bound not below the lower one, and the division a width above zero.
  // With free.w 400, x = 300 stores 0.75; a later free width of 200 puts the panel at 150.
  if (free.w > 0) {
    pos.x = std::clamp(point.x, 0.0, free.w);
    _relative.x = pos.x / free.w;
  }
  if (free.h > 0) {
    pos.y = std::clamp(point.y, 0.0, free.h);
    _relative.y = pos.y / free.h;
  }
  return pos;
}

ShortcutPanelLogic::Point ShortcutPanelLogic::position_for(Size free) const {
  return {place(_relative.x, free.w), place(_relative.y, free.h)};
}

}  // namespace skivra
