/*
 * Assembles the menu bar's contents as plain values and decides which entries carry a mark. Most
 * menus list fixed action names, while Edit and Tool take theirs from the shortcut groups, so an
 * action added to those groups shows up with no change here. Marks are worked out from an item and
 * a state snapshot alone, without widgets or settings.
 */
#include "shell/mac_menu_model.h"

#include <algorithm>
#include <cmath>

#include "base/translator.h"
#include "editor/shortcut_utils.h"
#include "editor/translation_utils.h"

namespace skivra {

namespace {

using Item = MacMenuModel::Item;
using Kind = MacMenuModel::Kind;
using Mark = MacMenuModel::Mark;

// The braces fill Item by position, here and in the helpers below, so reordering its fields would
// shift the values.
Item plain(const std::string& action) {
  return {Kind::PLAIN, TranslationUtils::get_action_description(action), action,
          ShortcutUtils::get_action_showcase_text(action), {}, 0, Mark::NONE};
}
Item icon(const std::string& action) {
  return {Kind::ICON, TranslationUtils::get_action_description(action), action, {},
          std::string(ShortcutUtils::get_action_icon(action)), 0, Mark::NONE};
}
// The accelerator stays empty, so the bar shows no binding beside a check item.
Item check(const std::string& action, Mark mark) {
  return {Kind::CHECK, TranslationUtils::get_action_description(action), action, {}, {}, 0, mark};
}
// A default Item already has the separator kind.
Item separator() { return {}; }

// The radios' texts, as written (not translated).
constexpr const char* STEP_TEXTS[6] = {"0.125", "0.25", "0.5", "1", "2", "4"};

// The tolerance is relative to b but never under 1e-5: 0.00001 for a step of 0.125 and 0.00004 for
// 4. This absorbs small rounding differences in the stored value.
bool approx_equal(double a, double b) {
  return std::abs(a - b) <= 1e-5 * std::max(1.0, std::abs(b));
}

}  // namespace

std::vector<MacMenuModel::Menu> MacMenuModel::build() {
  std::vector<Menu> menus;
  menus.push_back({Role::APPLICATION, "", {plain("open_settings")}});
  menus.push_back({Role::OWN,
                   tr("File"),
                   {plain("import"), plain("export"), plain("save"), plain("save_as"), separator(),
                    plain("copy_svg_text"), plain("optimize"), separator(), plain("reset_svg")}});
  Menu edit{Role::OWN, tr("Edit"), {}};
  // The order within the menu is the order of the shortcut group.
  for (const auto& action : ShortcutUtils::get_actions("edit")) edit.items.push_back(plain(action));
  menus.push_back(std::move(edit));
  Menu tool{Role::OWN, tr("Tool"), {}};
  for (const auto& action : ShortcutUtils::get_actions("tool")) tool.items.push_back(plain(action));
  menus.push_back(std::move(tool));
  menus.push_back({Role::OWN,
                   tr("View"),
                   {check("view_show_grid", Mark::SHOW_GRID), check("view_show_handles", Mark::SHOW_HANDLES),
                    check("view_rasterized_svg", Mark::VIEW_RASTERIZED), separator(), plain("load_reference"),
                    check("view_show_reference", Mark::SHOW_REFERENCE),
                    check("view_overlay_reference", Mark::OVERLAY_REFERENCE), check("debug", Mark::SHOW_DEBUG),
                    separator(), plain("zoom_in"), plain("zoom_out"), plain("zoom_reset")}});
  Menu snap{Role::OWN, tr("Snap"), {check("toggle_snap", Mark::SNAP_ON), separator()}};
  // Text and value are paired by index, for example "0.5" and 0.5 at i = 2, so both arrays must
  // change together.
  for (int i = 0; i < 6; ++i) snap.items.push_back({Kind::RADIO, STEP_TEXTS[i], {}, {}, {}, SNAP_STEPS[i], Mark::SNAP_STEP});
  menus.push_back(std::move(snap));
  menus.push_back({Role::HELP,
                   tr("Help"),
                   {icon("open_settings"), icon("about_repo"), icon("about_info"), icon("about_donate"),
                    icon("about_website"), icon("check_updates")}});
  return menus;
}

bool MacMenuModel::is_marked(const Item& item, const MarkState& state) {
  switch (item.mark) {
    case Mark::SHOW_GRID: return state.show_grid;
    case Mark::SHOW_HANDLES: return state.show_handles;
    case Mark::VIEW_RASTERIZED: return state.view_rasterized;
    case Mark::SHOW_REFERENCE: return state.show_reference;
    case Mark::OVERLAY_REFERENCE: return state.overlay_reference;
    case Mark::SHOW_DEBUG: return state.show_debug;
    case Mark::SNAP_ON: return state.snap > 0;
    // The sign is dropped so that the step stays visible while snapping is off: -0.5 marks the 0.5
    // radio and leaves the toggle unmarked.
    case Mark::SNAP_STEP: return approx_equal(std::abs(state.snap), item.value);
    case Mark::NONE: break;
  }
  return false;
}

}  // namespace skivra
