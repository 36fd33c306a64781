// The edit commands of the document state: they act on the selection and commit.
#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/log.h"
#include "editor/state.h"
#include "model/attribute_list.h"
#include "model/attribute_pathdata.h"
#include "model/element_root.h"

namespace skivra {

namespace {

// Both cases of each SVG path command; other keys are ignored by respond_to_key_input.
constexpr std::string_view KEY_COMMAND_LETTERS = "MmLlHhVvZzAaCcSsQqTt";

bool is_close(char letter) { return letter == 'Z' || letter == 'z'; }

// Null when the element has no "d" attribute or it is of another type.
std::shared_ptr<AttributePathdata> pathdata_of(Element& element) {
  return std::dynamic_pointer_cast<AttributePathdata>(element.get_attribute("d"));
}

std::shared_ptr<AttributeList> points_of(Element& element) {
  return std::dynamic_pointer_cast<AttributeList>(element.get_attribute("points"));
}

bool is_point_element(const Element& element) { return element.name() == "polygon" || element.name() == "polyline"; }

// Number of inner items of an element: commands of a path, points of a polygon or polyline.
int inner_item_count(Element& element) {
  if (element.name() == "path") {
    auto d = pathdata_of(element);
    return d ? d->get_command_count() : 0;
  }
  if (is_point_element(element)) {
    auto p = points_of(element);
    // The list is flat, x and y in turn, and an unpaired last number is not counted: 7 numbers
    // give 3 points.
    return p ? static_cast<int>(p->get_list_size() / 2) : 0;
  }
  // With a count of 0 no inner index is valid for other elements.
  return 0;
}

}  // namespace

std::shared_ptr<Element> State::_semi_selected_element() const {
  if (semi_selected_xid.empty() || !root_element) return nullptr;
  return root_element->get_element(semi_selected_xid);
}

// The selected inner indices that name an item of an element with `count` items, in order.
std::vector<int> State::_valid_inner_indices(int count) const {
  // The order is that of the selection, not ascending, which is why callers that need the last
  // item take the maximum.
  std::vector<int> out;
  for (int i : inner_selections)
    if (i >= 0 && i < count) out.push_back(i);
  return out;
}

// Selected nodes take precedence; inner items are deleted only when no whole node is selected.
void State::delete_selected() {
  if (!selected_xids.empty()) {
    root_element->delete_xnodes(selected_xids);
    queue_svg_save();
    return;
  }
  if (inner_selections.empty()) return;
  auto element = _semi_selected_element();
  if (!element) return;
  auto indices = _valid_inner_indices(inner_item_count(*element));
  if (element->name() == "path") {
    // A valid index implies a count above 0, and that implies the attribute exists, so the
    // emptiness test also guards the dereference. The same holds for the points below.
    if (!indices.empty()) pathdata_of(*element)->delete_commands(indices);
  } else if (is_point_element(*element)) {
    std::vector<int> numbers;
    // Point k occupies numbers 2k and 2k + 1, so points 1 and 3 become 2, 3, 6 and 7.
    for (int k : indices) {
      numbers.push_back(2 * k);
      numbers.push_back(2 * k + 1);
    }
    if (!numbers.empty()) points_of(*element)->delete_elements(numbers);
  }
  // After the deletion the old indices would name other items or none.
  clear_inner_selection();
  clear_inner_hovered();
  queue_svg_save();
}

void State::move_up_selected() {
  if (selected_xids.empty()) return;
  // The flag gives the direction: false here for up, true in move_down_selected.
  root_element->move_xnodes_in_parent(selected_xids, false);
  queue_svg_save();
}

void State::move_down_selected() {
  if (selected_xids.empty()) return;
  root_element->move_xnodes_in_parent(selected_xids, true);
  queue_svg_save();
}

void State::duplicate_selected() {
  if (selected_xids.empty()) return;
  root_element->duplicate_xnodes(selected_xids);
  queue_svg_save();
}

// Works in two ways. With no inner selection and exactly one path selected, the command is
// appended to that path; with inner commands selected, it goes in after the highest of them.
// Either way the new command becomes the selection, so that typing letters in a row builds the
// path onwards.
void State::respond_to_key_input(char letter) {
  if (KEY_COMMAND_LETTERS.find(letter) == std::string_view::npos) return;
  if (inner_selections.empty()) {
    if (!semi_selected_xid.empty() || selected_xids.size() != 1) return;
    auto element = root_element->get_element(selected_xids.front());
    if (!element || element->name() != "path") return;
    XID xid = element->xid;
    auto d = pathdata_of(*element);
    int n = d->get_command_count();
    // A path has to begin with a move, so an empty one accepts only M or m.
    if (n == 0 && letter != 'M' && letter != 'm') return;
    if (is_close(letter) && n > 0 && d->get_command(n - 1).get_kind() == 'Z') return;
    d->insert_command(n, letter, {});
    // The old commands were 0 to n - 1, so the appended one has index n.
    normal_select(xid, n);
    handle_added.emit();
    return;
  }
  auto element = _semi_selected_element();
  if (!element || element->name() != "path") return;
  XID xid = element->xid;
  auto d = pathdata_of(*element);
  auto indices = _valid_inner_indices(d->get_command_count());
  if (indices.empty()) return;
  // With commands 1, 4 and 2 selected, i is 4 and the new command gets index 5.
  int i = *std::max_element(indices.begin(), indices.end());
  // A close is refused beside another close, before or after the insertion point. The bounds test
  // comes first because the selected command may be the last.
  if (is_close(letter)) {
    if (d->get_command(i).get_kind() == 'Z') return;
    if (i + 1 < d->get_command_count() && d->get_command(i + 1).get_kind() == 'Z') return;
  }
  d->insert_command(i + 1, letter, {});
  normal_select(xid, i + 1);
  handle_added.emit();
}

void State::convert_selected_element_to(const std::string& tag) {
  if (selected_xids.empty()) return;
  // Only the first selected element is converted; the others stay as they are.
  XID xid = selected_xids.front();
  auto element = root_element->get_element(xid);
  if (!element) return;
  auto replacement = element->get_replacement(tag);
  // The tree is untouched when the element has no form under the new tag.
  if (!replacement) {
    Log::error("convert_selected_element_to: " + element->name() + " cannot become " + tag + ".");
    return;
  }
  root_element->replace_xnode(xid, replacement);
  queue_svg_save();
}

void State::convert_selected_xnode_to(NodeType kind) {
  if (selected_xids.empty()) return;
  XID xid = selected_xids.front();
  // A node that is not a BasicXNode gives null from the cast and is left alone.
  auto node = std::dynamic_pointer_cast<BasicXNode>(root_element->get_xnode(xid));
  if (!node) return;
  // A text that would turn into markup in the other kind has no replacement.
  auto replacement = node->get_replacement(kind);
  if (!replacement) return;
  root_element->replace_xnode(xid, replacement);
  queue_svg_save();
}

void State::convert_selected_command_to(char letter) {
  if (inner_selections.empty()) return;
  auto element = _semi_selected_element();
  if (!element || element->name() != "path") return;
  auto d = pathdata_of(*element);
  int idx = inner_selections.front();
  // The index is taken straight from the selection, without _valid_inner_indices, so its range is
  // checked here. Only the first selected command is converted.
  if (idx < 0 || idx >= d->get_command_count()) return;
  d->convert_command(idx, letter);
  queue_svg_save();
}

void State::insert_path_command_after_selection(char letter) {
  auto element = _semi_selected_element();
  if (!element || element->name() != "path") return;
  XID xid = element->xid;
  auto d = pathdata_of(*element);
  auto indices = _valid_inner_indices(d->get_command_count());
  if (indices.empty()) return;
  int i = *std::max_element(indices.begin(), indices.end());
  // Adding a close directly after a close is refused; other letters may follow one.
  if (d->get_command(i).get_kind() == 'Z' && is_close(letter)) return;
  d->insert_command(i + 1, letter, {});
  normal_select(xid, i + 1);
  queue_svg_save();
}

void State::insert_point_after_selection() {
  auto element = _semi_selected_element();
  if (!element || !is_point_element(*element)) return;
  XID xid = element->xid;
  auto points = points_of(*element);
  auto indices = _valid_inner_indices(static_cast<int>(points->get_list_size() / 2));
  if (indices.empty()) return;
  int next = *std::max_element(indices.begin(), indices.end()) + 1;
  auto list = points->get_list();
  // With point 1 selected, next is 2 and the new pair goes in at numbers 4 and 5. A valid index
  // lies below half the list size, so the position is at most the end of the list. The new point
  // starts at the origin.
  list.insert(list.begin() + 2 * next, {0.0, 0.0});
  points->set_list(list);
  // The selection moves to the new point before the save is queued.
  normal_select(xid, next);
  queue_svg_save();
}

}  // namespace skivra
