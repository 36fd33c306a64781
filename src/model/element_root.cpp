/*
 * Finds nodes by xid, the list of child indices leading down from the root, and carries out the
 * structural edits of the document. An edit first validates its xids, then changes the child
 * lists, refreshes the caches of svg elements that came in, and emits its signals last, so
 * listeners see the finished tree. The batch edits pass their xids through filter_descendants
 * before touching anything. optimize() builds on delete_xnodes and replace_xnode, so its tree
 * changes are announced in the same way.
 */
#include "model/element_root.h"

#include <algorithm>
#include <numeric>

#include "base/log.h"
#include "model/attribute_pathdata.h"
#include "model/basic_xnode.h"
#include "model/conversion_check.h"
#include "model/element_rect.h"
#include "model/xid_utils.h"

namespace skivra {

std::shared_ptr<ElementRoot> ElementRoot::create() {
  // std::make_shared cannot reach the private constructor, and root can be set only once a
  // shared_ptr to the object exists.
  std::shared_ptr<ElementRoot> r(new ElementRoot());
  r->root = r;
  return r;
}

std::shared_ptr<Element> ElementRoot::_make_empty() const { return create(); }

std::string ElementRoot::_get_own_default(std::string_view name) const {
  if (name == "fill") return "black";
  if (name == "fill-opacity") return "1";
  if (name == "stroke") return "none";
  if (name == "stroke-opacity") return "1";
  if (name == "stroke-width") return "1";
  if (name == "stroke-linecap") return "butt";
  if (name == "stroke-linejoin") return "miter";
  if (name == "color") return "black";
  return {};
}

// Walks one child index per level, so [2, 0] is the first child of the root's third child and an
// empty xid is the root itself. Gives null when an index is out of range or the way leads through
// a node that is not an element.
std::shared_ptr<XNode> ElementRoot::get_xnode(const XID& xid) const {
  std::shared_ptr<const XNode> node = shared_from_this();
  for (std::int32_t idx : xid) {
    if (!node->is_element()) return nullptr;
    const auto& e = static_cast<const Element&>(*node);
    if (idx < 0 || idx >= e.get_child_count()) return nullptr;
    node = e.children()[idx];
  }
  return std::const_pointer_cast<XNode>(node);
}

std::shared_ptr<Element> ElementRoot::get_element(const XID& xid) const {
  auto n = get_xnode(xid);
  return n && n->is_element() ? std::static_pointer_cast<Element>(n) : nullptr;
}

std::shared_ptr<Element> ElementRoot::get_element_by_id(std::string_view id) const {
  // When several elements share an id, the first in this order wins.
  for (auto& e : get_all_valid_element_descendants()) {
    auto a = e->find_attribute("id");
    if (a && a->get_value() == id) return e;
  }
  return nullptr;
}

bool ElementRoot::_check_xids(const std::vector<XID>& xids, const char* operation) const {
  for (const auto& x : xids) {
    // An empty xid would name the root, which has no parent to edit, and one bad entry rejects the
    // whole batch before anything changes.
    if (x.empty() || !get_xnode(x)) {
      Log::error(std::string(operation) + ": the xid names no node of the document.");
      return false;
    }
  }
  return true;
}

// Must run after the insertion: update_cache() does nothing on a nested svg without an enclosing
// one.
void ElementRoot::_refresh_svg_caches(XNode& node) {
  if (!node.is_element()) return;
  auto& e = static_cast<Element&>(node);
  if (e.is_svg()) static_cast<ElementSVG&>(e).update_cache();
  for (auto& d : e.get_all_element_descendants())
    if (d->is_svg()) std::static_pointer_cast<ElementSVG>(d)->update_cache();
}

void ElementRoot::add_xnode(std::shared_ptr<XNode> node, const XID& xid) {
  if (!node || xid.empty()) {
    Log::error("add_xnode: invalid node or xid.");
    return;
  }
  auto parent = get_element(XIDUtils::get_parent_xid(xid));
  // An index equal to the child count is allowed and appends.
  if (!parent || xid.back() < 0 || xid.back() > parent->get_child_count()) {
    Log::error("add_xnode: the xid names no place in the document.");
    return;
  }
  parent->insert_child(xid.back(), node);
  _refresh_svg_caches(*node);
  xnodes_added.emit({xid});
  xnode_layout_changed.emit();
}

void ElementRoot::delete_xnodes(const std::vector<XID>& xids) {
  if (xids.empty() || !_check_xids(xids, "delete_xnodes")) return;
  auto batch = XIDUtils::filter_descendants(xids);
  // The xids were taken before any removal, so this relies on filter_descendants giving an order
  // in which no removal shifts a later entry.
  for (const auto& x : batch) get_element(XIDUtils::get_parent_xid(x))->remove_child(x.back());
  xnodes_deleted.emit(batch);
  xnode_layout_changed.emit();
}

void ElementRoot::move_xnodes_in_parent(const std::vector<XID>& xids, bool down) {
  if (xids.empty() || !_check_xids(xids, "move_xnodes_in_parent")) return;
  auto batch = XIDUtils::filter_descendants(xids);
  XID parent_xid = XIDUtils::get_parent_xid(batch.front());
  for (const auto& x : batch)
    if (XIDUtils::get_parent_xid(x) != parent_xid) return;
  auto parent = get_element(parent_xid);
  int n = parent->get_child_count();
  std::vector<bool> selected(n, false);
  for (const auto& x : batch) selected[x.back()] = true;
  // Maps each position after the move to the index before it, kept in step with every pop and
  // insert for the signal.
  std::vector<std::int32_t> old_indices(n);
  std::iota(old_indices.begin(), old_indices.end(), 0);

  auto move = [&](int from, int to) {
    auto node = parent->pop_child(from);
    parent->insert_child(to, node);
    auto idx = old_indices[from];
    old_indices.erase(old_indices.begin() + from);
    old_indices.insert(old_indices.begin() + to, idx);
  };
  if (down) {
    // Instead of moving the selected nodes, this moves the unselected one behind each run to the
    // run's front. With four children and 1 and 2 selected, move(3, 1) gives 0, 3, 1, 2. Going
    // from the end keeps the indices in `selected` right for what is still to be visited.
    for (int i = n - 1; i >= 1; --i) {
      if (selected[i] || !selected[i - 1]) continue;
      int start = i - 1;
      while (start > 0 && selected[start - 1]) --start;
      move(i, start);
      i = start;  // continue below the run
    }
  } else {
    // The mirror case: the node before a run goes behind it, so the same selection gives 1, 2, 0,
    // 3.
    for (int i = 0; i + 1 < n; ++i) {
      if (selected[i] || !selected[i + 1]) continue;
      int end = i + 1;
      while (end + 1 < n && selected[end + 1]) ++end;
      move(i, end);
      i = end;  // continue after the run
    }
  }
  bool moved = false;
  // A selection already at that end moves nothing and emits nothing.
  for (int i = 0; i < n; ++i) moved |= old_indices[i] != i;
  if (!moved) return;
  xnodes_moved_in_parent.emit(parent_xid, old_indices);
  xnode_layout_changed.emit();
}

void ElementRoot::move_xnodes_to(const std::vector<XID>& xids, XID location) {
  if (xids.empty() || !_check_xids(xids, "move_xnodes_to")) return;
  auto loc_parent_check = get_element(XIDUtils::get_parent_xid(location));
  if (location.empty() || !loc_parent_check || location.back() < 0 ||
      location.back() > loc_parent_check->get_child_count()) {
    Log::error("move_xnodes_to: the location names no place in the document.");
    return;
  }
  auto batch = XIDUtils::filter_descendants(xids);
  // A node cannot move into its own subtree.
  std::erase_if(batch, [&](const XID& m) { return XIDUtils::is_parent(m, location); });
  if (batch.empty()) return;
  std::vector<std::shared_ptr<XNode>> held;
  for (const auto& m : batch) {
    // Popping a node that stands before the location, or before one of its ancestors in the same
    // child list, shifts that index down. Taking [0] out turns the location [2, 1] into [1, 1].
    if (m.size() <= location.size() && std::equal(m.begin(), m.end() - 1, location.begin()) &&
        m.back() < location[m.size() - 1]) {
      --location[m.size() - 1];
    }
    held.push_back(get_element(XIDUtils::get_parent_xid(m))->pop_child(m.back()));
  }
  auto target = get_element(XIDUtils::get_parent_xid(location));
  for (auto& node : held) {
    // Every node goes in at the same index and pushes the earlier ones back, so the nodes end up
    // in the reverse of the batch order.
    target->insert_child(location.back(), node);
    _refresh_svg_caches(*node);
  }
  XID loc_parent = XIDUtils::get_parent_xid(location);
  int count = static_cast<int>(batch.size());
  // The location is already corrected for the removals here, so a run that lands where it was
  // matches: moving [1] to [2] corrects the location to [1].
  bool unchanged = std::all_of(batch.begin(), batch.end(), [&](const XID& m) {
    return m.size() == location.size() && XIDUtils::get_parent_xid(m) == loc_parent &&
           m.back() >= location.back() && m.back() <= location.back() + count - 1;
  });
  if (unchanged) return;
  xnodes_moved_to.emit(batch, location);
  xnode_layout_changed.emit();
}

void ElementRoot::duplicate_xnodes(const std::vector<XID>& xids) {
  if (xids.empty() || !_check_xids(xids, "duplicate_xnodes")) return;
  auto batch = XIDUtils::filter_descendants(xids);
  std::vector<std::shared_ptr<XNode>> copies;
  for (const auto& m : batch) {
    auto parent = get_element(XIDUtils::get_parent_xid(m));
    auto source = parent->get_child(m.back());
    std::shared_ptr<XNode> copy;
    if (source->is_element()) {
      copy = static_cast<Element&>(*source).duplicate();
    } else {
      copy = static_cast<BasicXNode&>(*source).duplicate();
    }
    parent->insert_child(m.back() + 1, copy);
    _refresh_svg_caches(*copy);
    copies.push_back(copy);
  }
  // Read only after all inserts, since a later copy can shift an earlier one in the same parent.
  std::vector<XID> added;
  for (const auto& c : copies) added.push_back(c->xid);
  xnodes_added.emit(added);
  xnode_layout_changed.emit();
}

void ElementRoot::replace_xnode(const XID& xid, std::shared_ptr<XNode> node) {
  if (!node || !_check_xids({xid}, "replace_xnode")) return;
  auto parent = get_element(XIDUtils::get_parent_xid(xid));
  parent->replace_child(xid.back(), node);
  _refresh_svg_caches(*node);
  // A replacement emits only the layout signal, not the added or deleted ones.
  xnode_layout_changed.emit();
}

bool ElementRoot::optimize(bool not_applied) {
  // Only changes that provably draw the same; the style blocks are read once, at the start.
  const ConversionCheck check(*this);
  // A path's d: arcs of equal radii lose their rotation; lines along an axis become H or V.
  auto optimize_path = [&](Element& path) {
    auto d = std::dynamic_pointer_cast<AttributePathdata>(path.find_attribute("d"));
    if (!d || !check.keeps_path_drawing(path)) return false;
    std::vector<int> indices;
    std::vector<char> letters;
    for (int i = 0; i < d->get_command_count(); ++i) {
      const PathCommand& c = d->get_command(i);
      const char letter = c.get_command_char();
      if ((letter == 'A' || letter == 'a') && c.rx == c.ry && c.rot != 0) {
        if (not_applied) return true;
        d->set_command_property(i, "rot", 0);
      } else if (letter == 'l' || letter == 'L') {
        const bool relative = letter == 'l';
        // Relative coordinates are compared with 0, absolute ones with the start of the command: L
        // from (3, 5) to (3, 9) becomes V.
        const double sx = relative ? 0 : c.start_x, sy = relative ? 0 : c.start_y;
        char target = 0;
        if (c.x == sx) {
          target = relative ? 'v' : 'V';
        } else if (c.y == sy) {
          target = relative ? 'h' : 'H';
        }
        if (!target) continue;
        if (not_applied) return true;
        indices.push_back(i);
        letters.push_back(target);
      }
    }
    if (!indices.empty()) d->convert_commands_optimized(indices, letters);
    // Applied changes also give false; true only reports a possible change under not_applied.
    return false;
  };

  for (auto& node : get_all_xnode_descendants()) {
    if (!node->is_element()) {
      auto& basic = static_cast<BasicXNode&>(*node);
      if (basic.get_type() != NodeType::COMMENT && basic.get_type() != NodeType::UNKNOWN) continue;
      if (not_applied) return true;
      // The xid is read at this point, as earlier steps of the loop may have shifted it.
      delete_xnodes({node->xid});
      continue;
    }
    auto element = std::static_pointer_cast<Element>(node);
    const std::string& tag = element->name();
    std::string target;
    // The first kind of the list that draws the same.
    auto take = [&](const char* to) {
      if (target.empty() && check.keeps_drawing(*element, to)) target = to;
    };
    if (tag == "ellipse") {
      take("circle");
    } else if (tag == "rect") {
      take("circle");
      take("ellipse");
      if (auto rect = std::dynamic_pointer_cast<ElementRect>(element); rect && rect->get_rx() == 0) take("path");
    } else if (tag == "polygon" || tag == "line" || tag == "polyline") {
      take("path");
    } else if (tag == "path") {
      if (optimize_path(*element)) return true;
    }
    if (target.empty()) continue;
    if (not_applied) return true;
    // The replacement takes the children; the xid is read first, while the node is in place.
    const XID xid = element->xid;
    if (auto replacement = element->get_replacement(target)) replace_xnode(xid, replacement);
  }
  return false;
}

}  // namespace skivra
