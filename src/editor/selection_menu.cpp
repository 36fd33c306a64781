// The selection menu of the document state and its conversion and insertion pickers.
#include "editor/selection_menu.h"

#include <algorithm>
#include <cctype>

#include "base/translator.h"
#include "editor/shortcut_utils.h"
#include "editor/state.h"
#include "editor/translation_utils.h"
#include "model/attribute_list.h"
#include "model/attribute_pathdata.h"
#include "model/db.h"
#include "model/element_root.h"
#include "model/xid_utils.h"

namespace skivra {

namespace {

// The cast matters: std::toupper is undefined for negative values, which a plain char may hold.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

bool is_lower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

// Gives null if "d" is absent or of another type. The callers here use the result without a test,
// so they first check that the element is a "path".
std::shared_ptr<AttributePathdata> pathdata_of(Element& element) {
  return std::dynamic_pointer_cast<AttributePathdata>(element.get_attribute("d"));
}

bool is_convertible_basic(const XNode& node) {
  // Must come before the cast, which is valid only for nodes that are not elements.
  if (node.is_element()) return false;
  auto kind = static_cast<const BasicXNode&>(node).get_type();
  return kind == NodeType::COMMENT || kind == NodeType::TEXT || kind == NodeType::CDATA;
}

// Warned letters of the insertion picker by the kind of the command inserted after.
std::vector<char> insertion_warnings(char kind) {
  // Expects the uppercase kind; a lowercase letter would fall to the default and warn of nothing.
  // S mirrors the control point of a preceding C or S, and T that of a Q or T, so each is warned
  // after commands that leave it nothing to mirror: after C only T, after Q only S, after a line
  // both.
  switch (kind) {
    case 'M': return {'M', 'Z', 'S', 'T'};
    case 'L':
    case 'H':
    case 'V':
    case 'A': return {'S', 'T'};
    case 'C':
    case 'S': return {'T'};
    case 'Q':
    case 'T': return {'S'};
    default: return {};
  }
}

// Whether the topmost selected nodes, all siblings, can move up or down in their parent.
void movability(const ElementRoot& root, const std::vector<XID>& selected, bool& up, bool& down) {
  // Set before the early returns, so an empty selection, nodes of different parents or a parent
  // that is not found all report no movement.
  up = down = false;
  // A descendant moves along with its selected ancestor, so only the topmost nodes count.
  auto top = XIDUtils::filter_descendants(selected);
  if (top.empty()) return;
  for (const auto& x : top)
    if (!XIDUtils::are_siblings_or_same(x, top.front())) return;
  auto parent = root.get_element(XIDUtils::get_parent_xid(top.front()));
  if (!parent) return;
  const int c = static_cast<int>(top.size());
  const int n = parent->get_child_count();
  for (const auto& x : top) {
    // If c nodes already fill the first places, their indices are 0 to c - 1, so an index of c or
    // more means there is room above; the last places work the same way. With 5 children and 0 and
    // 2 selected, c is 2: 2 >= 2 allows up and 0 < 3 allows down. With 0 and 1 selected only down
    // is allowed.
    if (x.back() >= c) up = true;
    if (x.back() < n - c) down = true;
  }
}

}  // namespace

namespace {

MenuEntrySpec button(std::string action, std::string text, std::string icon, std::function<void()> callback) {
  MenuEntrySpec e;
  e.kind = MenuEntrySpec::Kind::BUTTON;
  e.action = std::move(action);
  e.text = std::move(text);
  e.icon = std::move(icon);
  e.callback = std::move(callback);
  return e;
}

}  // namespace

// Selected nodes take precedence over inner selections; with neither, the menu comes back empty.
// Callbacks run after this returns, so they capture by value.
ContextMenuSpec State::get_selection_context(const PopupShower& show, Utils::LayoutPart layout_part) {
  ContextMenuSpec menu;
  menu.align_left = true;
  // An entry may be chosen after the state is gone. Each callback tests this watch before it
  // touches the state.
  auto watch = _life.watch();
  auto alive = [watch] { return !watch.expired(); };
  auto action_entry = [&](const std::string& action) {
    MenuEntrySpec e;
    e.kind = MenuEntrySpec::Kind::ACTION;
    e.action = action;
    e.text = TranslationUtils::get_action_description(action, true);
    e.icon = std::string(ShortcutUtils::get_action_icon(action));
    e.callback = [this, alive, action] {
      if (!alive()) return;
      // An installed run_action receives every action entry. Otherwise the chain below covers the
      // four names this menu uses, so a new action_entry name needs a branch here too.
      if (run_action) {
        run_action(action);
      } else if (action == "duplicate") {
        duplicate_selected();
      } else if (action == "move_up") {
        move_up_selected();
      } else if (action == "move_down") {
        move_down_selected();
      } else if (action == "delete") {
        delete_selected();
      }
    };
    return e;
  };
  const bool on_canvas = layout_part == Utils::LayoutPart::VIEWPORT;

  if (!selected_xids.empty()) {
    if (on_canvas) {
      // Copied now, so the entry keeps its target even if the selection changes before it is
      // chosen.
      XID first = selected_xids.front();
      menu.entries.push_back(button("view_in_inspector", tr("View in Inspector"), "Inspector", [this, alive, first] {
        if (alive()) view_in_inspector(first);
      }));
    }
    menu.entries.push_back(action_entry("duplicate"));
    if (selected_xids.size() == 1) {
      auto node = root_element->get_xnode(selected_xids.front());
      bool convertible = node && (is_convertible_basic(*node) ||
                                  (node->is_element() && !static_cast<Element&>(*node).possible_conversions().empty()));
      if (convertible) {
        auto e = button("convert_to", tr("Convert To"), "Reload", [this, alive, show] {
          if (alive()) popup_convert_to_context(show);
        });
        // The submenu is a snapshot taken now, while the callback above builds the popup afresh
        // from the selection at the time it runs.
        e.submenu = _build_convert_to_popup();
        menu.entries.push_back(std::move(e));
      }
    }
    bool up = false, down = false;
    movability(*root_element, selected_xids, up, down);
    if (up) menu.entries.push_back(action_entry("move_up"));
    if (down) menu.entries.push_back(action_entry("move_down"));
    menu.entries.push_back(action_entry("delete"));
    return menu;
  }

  if (inner_selections.empty()) return menu;
  auto element = _semi_selected_element();
  if (!element) return menu;
  if (on_canvas) {
    XID xid = semi_selected_xid;
    // The list is known not to be empty here, so min_element can be dereferenced.
    int smallest = *std::min_element(inner_selections.begin(), inner_selections.end());
    menu.entries.push_back(button("view_in_inspector", tr("View in Inspector"), "Inspector", [this, alive, xid, smallest] {
      if (alive()) view_in_inspector(xid, smallest);
    }));
  }
  if (element->name() == "path" && inner_selections.size() == 1) {
    auto d = pathdata_of(*element);
    int idx = inner_selections.front();
    // An index past the last command gets no insert or convert entry, only those that do not read
    // the command.
    if (idx >= 0 && idx < d->get_command_count()) {
      auto insert = button("insert_after", tr("Insert After"), "Plus", [this, alive, show] {
        if (alive()) popup_insert_command_after_context(show);
      });
      insert.submenu = _build_insert_command_popup();
      menu.entries.push_back(std::move(insert));
      // The letter keeps its case, so a first command "m" still gets the entry and only an
      // absolute "M" at index 0 does not.
      if (idx != 0 || d->get_command(0).get_command_char() != 'M') {
        auto convert = button("convert_to", tr("Convert To"), "Reload", [this, alive, show] {
          if (alive()) popup_convert_to_context(show);
        });
        convert.submenu = _build_convert_to_popup();
        menu.entries.push_back(std::move(convert));
      }
    }
  } else if ((element->name() == "polygon" || element->name() == "polyline") && inner_selections.size() == 1) {
    // Needs no submenu, since a point has no command letter to pick.
    menu.entries.push_back(button("insert_after", tr("Insert After"), "Plus", [this, alive] {
      if (alive()) insert_point_after_selection();
    }));
  }
  menu.entries.push_back(action_entry("delete"));
  return menu;
}

// Returns null when there is nothing to convert, which callers must allow for. With nodes selected
// it offers conversions of the first one; otherwise it sets up a letter picker for a path command.
std::shared_ptr<const PopupSpec> State::_build_convert_to_popup() {
  auto watch = _life.watch();
  auto alive = [watch] { return !watch.expired(); };
  if (!selected_xids.empty()) {
    auto node = root_element->get_xnode(selected_xids.front());
    if (!node) return nullptr;
    ContextMenuSpec menu;
    menu.align_left = true;
    if (!node->is_element()) {
      for (NodeType kind : static_cast<BasicXNode&>(*node).get_possible_conversions()) {
        auto e = button("convert_to_xnode", BasicXNode::get_type_string(kind), DB::get_xnode_icon(kind), [this, alive, kind] {
          if (alive()) convert_selected_xnode_to(kind);
        });
        e.monospace = true;
        menu.entries.push_back(std::move(e));
      }
    } else {
      auto& element = static_cast<Element&>(*node);
      for (const std::string& tag : element.possible_conversions()) {
        auto e = button("convert_to_tag", tag, DB::get_element_icon(tag), [this, alive, tag] {
          if (alive()) convert_selected_element_to(tag);
        });
        e.monospace = true;
        // A conversion that can_replace refuses stays listed but cannot be chosen.
        e.disabled = !element.can_replace(tag);
        menu.entries.push_back(std::move(e));
      }
    }
    return std::make_shared<const PopupSpec>(PopupSpec{std::move(menu)});
  }
  if (inner_selections.empty()) return nullptr;
  auto element = _semi_selected_element();
  if (!element || element->name() != "path") return nullptr;
  auto d = pathdata_of(*element);
  auto indices = _valid_inner_indices(d->get_command_count());
  if (indices.empty()) return nullptr;
  // With several commands selected the one with the highest index decides what is offered.
  int i = *std::max_element(indices.begin(), indices.end());
  char letter = d->get_command(i).get_command_char();
  PathCommandPickerSpec picker;
  // The new command keeps the case of the old one: converting "l" offers relative letters.
  picker.forced_relativity = is_lower(letter);
  if (i == 0) {
    // Path data must begin with a moveto, so every letter but M is disabled for the first command.
    picker.disabled = {'L', 'H', 'V', 'A', 'Z', 'Q', 'T', 'C', 'S'};
  } else {
    picker.disabled = {upper(letter)};
    // Converting the command before a close into Z would put two closes in a row. For L in "M L Z"
    // both L and Z are disabled. The test for Z itself avoids listing that letter twice.
    if (upper(letter) != 'Z' && i + 1 < d->get_command_count() && d->get_command(i + 1).get_kind() == 'Z')
      picker.disabled.push_back('Z');
  }
  picker.picked = [this, alive](char picked) {
    if (alive()) convert_selected_command_to(picked);
  };
  return std::make_shared<const PopupSpec>(PopupSpec{std::move(picker)});
}

std::shared_ptr<const PopupSpec> State::_build_insert_command_popup() {
  auto watch = _life.watch();
  auto alive = [watch] { return !watch.expired(); };
  auto element = _semi_selected_element();
  if (!element || element->name() != "path") return nullptr;
  auto d = pathdata_of(*element);
  auto indices = _valid_inner_indices(d->get_command_count());
  if (indices.empty()) return nullptr;
  int i = *std::max_element(indices.begin(), indices.end());
  char kind = d->get_command(i).get_kind();
  PathCommandPickerSpec picker;
  picker.warned = insertion_warnings(kind);
  // The same rule as for conversion: Z cannot be inserted next to an existing Z, before or after.
  // Relativity is left unset here, so the picker keeps its toggle.
  if (kind == 'Z' || (i + 1 < d->get_command_count() && d->get_command(i + 1).get_kind() == 'Z'))
    picker.disabled = {'Z'};
  picker.picked = [this, alive](char picked) {
    if (alive()) insert_path_command_after_selection(picked);
  };
  return std::make_shared<const PopupSpec>(PopupSpec{std::move(picker)});
}

void State::popup_convert_to_context(const PopupShower& show) {
  auto popup = _build_convert_to_popup();
  // An empty show would throw when called. The popup is held only by this local pointer, so a
  // shower that needs it after returning must copy it.
  if (popup && show) show(*popup);
}

void State::popup_insert_command_after_context(const PopupShower& show) {
  auto popup = _build_insert_command_popup();
  if (popup && show) show(*popup);
}

}  // namespace skivra
