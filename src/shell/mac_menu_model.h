#pragma once
#include <string>
#include <vector>

namespace skivra {

// The global menu bar's menus as data: texts, actions, accelerators shown and marks. Built
// anew on a language or binding change; the marks are read from a snapshot of the state.
class MacMenuModel {
public:
  enum class Kind { PLAIN, ICON, CHECK, RADIO, SEPARATOR };
  // What a check or radio item's mark follows.
  enum class Mark { NONE, SHOW_GRID, SHOW_HANDLES, VIEW_RASTERIZED, SHOW_REFERENCE, OVERLAY_REFERENCE, SHOW_DEBUG,
                    SNAP_ON, SNAP_STEP };
  struct Item {
    Kind kind = Kind::SEPARATOR;
    std::string text;
    std::string action;       // none for radios and separators
    std::string accelerator;  // plain items: the action's first valid binding as text, "" for none
    std::string icon;         // icon items: the action's icon name
    double value = 0;         // radios: the snap step they set
    Mark mark = Mark::NONE;
  };
  enum class Role { APPLICATION, OWN, HELP };
  struct Menu {
    Role role = Role::OWN;
    std::string title;  // "" for the system's application menu
    std::vector<Item> items;
  };
  // The values the marks follow.
  struct MarkState {
    bool show_grid = false, show_handles = false, view_rasterized = false;
    bool show_reference = false, overlay_reference = false, show_debug = false;
    double snap = 0;  // the step, negative while snapping is off
  };

  static constexpr double SNAP_STEPS[6] = {0.125, 0.25, 0.5, 1, 2, 4};

  // The application menu, File, Edit, Tool, View, Snap and Help, in bar order, with the texts of
  // the current language and the current bindings.
  static std::vector<Menu> build();
  // Whether a check or radio item is marked; false for other items.
  static bool is_marked(const Item& item, const MarkState& state);
};

}  // namespace skivra
