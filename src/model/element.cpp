/*
 * Keeps the children, attributes and change notices of an element consistent while the tree is
 * edited. Child edits rewrite the parent, root, svg and xid links of the nodes they move.
 * Attribute writes set a value on an attribute object, and the change comes back to
 * _on_attribute_value_changed, which stores the attribute, or removes it when its value is empty,
 * and then relays the change down, up and to the root. Reads fall back from stored values to
 * defaults, which for propagated names come from the ancestors. An element must be held by a
 * shared pointer before it takes children or its attributes change, as both paths call
 * shared_from_this.
 */
#include "model/element.h"

#include <algorithm>
#include <cmath>

#include <sigc++/adaptors/bind.h>

#include "base/log.h"
#include "base/translator.h"
#include "model/attribute_list.h"
#include "model/attribute_numeric.h"
#include "model/attribute_transform_list.h"
#include "model/basic_xnode.h"
#include "model/element_root.h"
#include "model/utils_64_bit.h"

namespace skivra {

namespace {
constexpr const char* WRONG_TYPE = "Attribute not the correct type.";
}

Element::Element() = default;

const std::vector<std::string>& Element::possible_conversions() const {
  static const std::vector<std::string> none;
  return none;
}

// --- Children ---------------------------------------------------------------------------

std::shared_ptr<XNode> Element::get_child(int idx) const {
  // A negative index is out of range here; it does not count from the end as it does in
  // insert_child.
  if (idx < 0 || idx >= get_child_count()) return nullptr;
  return _children[idx];
}

namespace {
// Depth-first walk in document order without recursion.
template <typename Visit>
void walk_descendants(const Element& start, Visit&& visit) {
  // One level of the walk: the element and the index of its next unvisited child, so the walk can
  // resume there once a deeper level is done.
  struct Frame {
    const Element* element;
    size_t next;
  };
  std::vector<Frame> stack{{&start, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    const auto& children = f.element->children();
    if (f.next >= children.size()) {
      stack.pop_back();
      continue;
    }
    // The index advances before the push below, because push_back may move the frames and leave f
    // dangling. node refers into the element's own child list, so visit must not alter that list.
    const std::shared_ptr<XNode>& node = children[f.next++];
    // visit returns whether to descend into an element.
    if (visit(node) && node->is_element()) stack.push_back({static_cast<const Element*>(node.get()), 0});
  }
}
}  // namespace

std::vector<std::shared_ptr<Element>> Element::get_all_element_descendants() const {
  std::vector<std::shared_ptr<Element>> out;
  walk_descendants(*this, [&](const std::shared_ptr<XNode>& n) {
    if (!n->is_element()) return false;
    out.push_back(std::static_pointer_cast<Element>(n));
    return true;
  });
  return out;
}

// A misplaced element is skipped with its whole subtree: for circle > g > path, a walk from above
// the circle drops both g and path, though path in g is valid. The starting element's own
// placement is not tested.
std::vector<std::shared_ptr<Element>> Element::get_all_valid_element_descendants() const {
  std::vector<std::shared_ptr<Element>> out;
  walk_descendants(*this, [&](const std::shared_ptr<XNode>& n) {
    if (!n->is_element()) return false;
    auto e = std::static_pointer_cast<Element>(n);
    auto p = e->get_parent();
    if (p && !DB::is_child_element_valid(p->name(), e->name())) return false;
    out.push_back(std::move(e));
    return true;
  });
  return out;
}

// Leaves out the element itself and lists each parent before its descendants, an order
// insert_child depends on.
std::vector<std::shared_ptr<XNode>> Element::get_all_xnode_descendants() const {
  std::vector<std::shared_ptr<XNode>> out;
  walk_descendants(*this, [&](const std::shared_ptr<XNode>& n) {
    out.push_back(n);
    return true;
  });
  return out;
}

// An xid is the path of child indices from the root. With this element at [0, 2], its children
// become [0, 2, 0], [0, 2, 1] and so on. The element's own xid must be right beforehand, as
// everything below is derived from it.
void Element::propagate_xid_correction() {
  // Iterative, so deep trees cannot overflow the stack.
  std::vector<Element*> stack{this};
  while (!stack.empty()) {
    Element* e = stack.back();
    stack.pop_back();
    for (size_t i = 0; i < e->_children.size(); ++i) {
      XNode& c = *e->_children[i];
      c.xid = e->xid;
      c.xid.push_back(static_cast<std::int32_t>(i));
      if (c.is_element()) stack.push_back(static_cast<Element*>(&c));
    }
  }
}

namespace {
// Moves a node by one sibling position: the last index of its xid changes, then its descendants
// take over the new prefix. The xid must not be empty.
void shift_xid(XNode& node, int by) {
  node.xid.back() += by;
  node.propagate_xid_correction();
}

// The svg link of a node names its nearest svg ancestor, never itself. Children of an svg
// therefore link to that svg, while children of other elements share their parent's link.
std::shared_ptr<ElementSVG> svg_link_for_child_of(Element& parent) {
  if (parent.is_svg()) return std::static_pointer_cast<ElementSVG>(parent.shared_from_this());
  return parent.get_svg();
}
}  // namespace

// Links the node and its subtree into this tree, then makes room among the siblings. A null node
// is ignored and a bad index is logged, in both cases with nothing changed. The node is not taken
// out of an earlier parent's list, so pop it there first.
void Element::insert_child(int idx, std::shared_ptr<XNode> node) {
  if (!node) return;
  int count = get_child_count();
  // Negative indices count from the end, with -1 meaning append: with 3 children, -1 becomes 3 and
  // -4 becomes 0.
  if (idx < 0) idx += count + 1;
  if (idx < 0 || idx > count) {
    Log::error("Child index out of range.");
    return;
  }
  node->parent = std::static_pointer_cast<Element>(shared_from_this());
  node->root = root;
  node->svg = svg_link_for_child_of(*this);
  if (node->is_element()) {
    auto& element = static_cast<Element&>(*node);
    // Parents come before their children in this list, so the svg link read from p has already
    // been renewed when its children need it.
    for (auto& d : element.get_all_xnode_descendants()) {
      d->root = root;
      auto p = d->get_parent();
      d->svg = p ? svg_link_for_child_of(*p) : std::weak_ptr<ElementSVG>();
    }
  }
  node->xid = xid;
  node->xid.push_back(idx);
  node->propagate_xid_correction();
  // Runs before the insertion, while the old positions still hold. Inserting at 1 among 3 children
  // turns the old positions 1 and 2 into 2 and 3.
  for (int i = idx; i < count; ++i) shift_xid(*_children[i], 1);
  _children.insert(_children.begin() + idx, std::move(node));
}

void Element::remove_child(int idx) { pop_child(idx); }

// Later siblings move down by one. The returned node keeps its old parent, root, svg and xid
// values until insert_child rewrites them, so they do not show whether it is still in the tree.
std::shared_ptr<XNode> Element::pop_child(int idx) {
  if (idx < 0 || idx >= get_child_count()) {
    Log::error("Child index out of range.");
    return nullptr;
  }
  for (int i = idx + 1; i < get_child_count(); ++i) shift_xid(*_children[i], -1);
  auto node = std::move(_children[idx]);
  _children.erase(_children.begin() + idx);
  return node;
}

// Puts the node in the old one's place without shifting siblings. Links are renewed for the node
// and its direct children only; deeper nodes, and the xid and root of the children, stay as they
// are. This fits a replacement that took over the old node's children, as apply_to arranges.
void Element::replace_child(int idx, std::shared_ptr<XNode> node) {
  if (!node || idx < 0 || idx >= get_child_count()) {
    Log::error("Child index out of range.");
    return;
  }
  // Holds the old node alive until its links have been copied and the slot reassigned.
  auto old = _children[idx];
  if (node->is_element()) {
    auto& element = static_cast<Element&>(*node);
    auto self = std::static_pointer_cast<Element>(node);
    for (auto& c : element._children) {
      c->parent = self;
      if (element.is_svg()) c->svg = std::static_pointer_cast<ElementSVG>(self);
    }
  }
  node->xid = old->xid;
  node->parent = old->parent;
  node->svg = old->svg;
  node->root = old->root;
  _children[idx] = std::move(node);
}

// --- Attributes -------------------------------------------------------------------------

int Element::_find_index(std::string_view name) const {
  // An empty index means the list is short enough to scan. Once filled, the index must cover the
  // whole list, because its answer is final, including "not found".
  if (!_attribute_index.empty()) return _attribute_index.find(name);
  for (size_t i = 0; i < _attributes.size(); ++i) {
    if (_attributes[i]->name == name) {
      NameIndex::count(i + 1);
      return static_cast<int>(i);
    }
  }
  NameIndex::count(_attributes.size());
  return -1;
}

// Rebuilds from scratch, since an erased attribute shifts the positions of those after it. At or
// below LINEAR_LIMIT entries the index stays empty and _find_index scans.
void Element::_reindex_attributes() {
  _attribute_index.clear();
  if (_attributes.size() <= NameIndex::LINEAR_LIMIT) return;
  for (size_t i = 0; i < _attributes.size(); ++i) _attribute_index.add(_attributes[i]->name, i);
}

bool Element::has_attribute(std::string_view name) const { return _find_index(name) >= 0; }

std::shared_ptr<Attribute> Element::find_attribute(std::string_view name) const {
  int i = _find_index(name);
  return i < 0 ? nullptr : _attributes[i];
}

// Does not return null for a missing name but a bound attribute outside the list. It joins the
// list when it is given a non-empty value, so merely asking for it leaves the element unchanged.
std::shared_ptr<Attribute> Element::get_attribute(std::string_view name) {
  if (auto a = find_attribute(name)) return a;
  return new_attribute(name);
}

std::string Element::get_attribute_value(std::string_view name) const {
  int i = _find_index(name);
  return i < 0 ? std::string() : _attributes[i]->get_value();
}

std::string Element::get_implied_attribute_value(std::string_view name) const {
  int i = _find_index(name);
  return i < 0 ? get_default(name) : _attributes[i]->get_value();
}

// For a circle in a g without fill, inside an svg with fill "red", the walk passes the g and
// returns "red".
std::string Element::get_default(std::string_view name) const {
  if (!DB::is_propagated(name)) return _get_own_default(name);
  // Inherited: the implied value of a g parent, else of the nearest svg element.
  std::shared_ptr<const Element> hold;
  const Element* e = this;
  while (true) {
    auto p = e->get_parent();
    std::shared_ptr<const Element> next;
    if (p && p->name() == "g") {
      next = p;
    } else {
      next = e->get_svg();
    }
    // The chain has ended, so the default comes from the outermost element reached, not from the
    // one first asked.
    if (!next) return e->_get_own_default(name);
    if (auto a = next->find_attribute(name)) return a->get_value();
    // e is a raw pointer, so hold must own the element before e is set to it and keep it alive
    // through the next round.
    hold = std::move(next);
    e = hold.get();
  }
}

// A wrong type is logged, but the lookup goes on. currentColor is replaced by the inherited
// "color" value.
std::string Element::get_attribute_true_color(std::string_view name) const {
  if (DB::get_attribute_type(name) != AttributeType::COLOR) Log::error(WRONG_TYPE);
  std::string v = get_implied_attribute_value(name);
  if (v == "currentColor") return get_default("color");
  return v;
}

// Percentages are held as fractions and scaled by the basis: cx of 50% is 0.5, and in an svg 200
// wide gives 100. A name that is not numeric gives NaN, which spreads through later arithmetic.
double Element::get_attribute_num(std::string_view name) const {
  if (DB::get_attribute_type(name) != AttributeType::NUMERIC) {
    Log::error(WRONG_TYPE);
    return std::nan("");
  }
  double number;
  bool percentage;
  auto stored = find_attribute(name);
  if (stored) {
    // The cast relies on the type test above, since DB::attribute chooses the class by the same
    // type.
    auto numeric = std::static_pointer_cast<AttributeNumeric>(stored);
    number = numeric->get_num();
    percentage = numeric->is_percentage();
  } else {
    std::string d = get_default(name);
    number = AttributeNumeric::text_to_num(d);
    percentage = AttributeNumeric::text_check_percentage(d);
  }
  if (!percentage) return number;
  PercentageHandling basis = get_percentage_handling(name);
  if (basis == PercentageHandling::FRACTION) return number;
  auto s = get_svg();
  // An element without an enclosing svg uses the same 1024 basis, whichever axis the attribute
  // belongs to.
  if (is_root() || !s) return number * 1024.0;  // the root's own percentages refer to 1024 by 1024
  switch (basis) {
    case PercentageHandling::HORIZONTAL: return s->width * number;
    case PercentageHandling::VERTICAL: return s->height * number;
    case PercentageHandling::NORMALIZED: return s->normalized_diagonal * number;
    default: return number;
  }
}

bool Element::is_attribute_percentage(std::string_view name) const {
  if (DB::get_attribute_type(name) != AttributeType::NUMERIC) {
    Log::error(WRONG_TYPE);
    return false;
  }
  auto stored = find_attribute(name);
  return AttributeNumeric::text_check_percentage(stored ? stored->get_value() : get_default(name));
}

std::vector<double> Element::get_attribute_list(std::string_view name) const {
  if (DB::get_attribute_type(name) != AttributeType::LIST) {
    Log::error(WRONG_TYPE);
    return {};
  }
  if (auto stored = find_attribute(name)) return std::static_pointer_cast<AttributeList>(stored)->get_list();
  return AttributeList::text_to_list(get_default(name));
}

PreciseTransform Element::get_attribute_final_precise_transform(std::string_view name) const {
  if (DB::get_attribute_type(name) != AttributeType::TRANSFORM_LIST) {
    Log::error(WRONG_TYPE);
    return IDENTITY_PRECISE;
  }
  if (auto stored = find_attribute(name))
    return std::static_pointer_cast<AttributeTransformList>(stored)->get_final_precise_transform();
  std::string d = get_default(name);
  if (d.empty()) return IDENTITY_PRECISE;
  // A temporary attribute parses the default text; it is neither bound nor stored, so this getter
  // leaves the element unchanged.
  auto fresh = std::static_pointer_cast<AttributeTransformList>(_create_attribute(name, d));
  return fresh->get_final_precise_transform();
}

// An empty value removes a stored attribute, through _on_attribute_value_changed. For a missing
// one there is nothing to remove, so no object is made.
void Element::set_attribute(std::string_view name, std::string_view value) {
  int i = _find_index(name);
  if (i < 0 && value.empty()) return;
  auto a = i >= 0 ? _attributes[i] : new_attribute(name);
  a->set_value(value);
}

// Whether a missing attribute is worth creating depends on the written text here, not on the
// value.
void Element::set_attribute_as_written(std::string_view name, std::string_view value, std::string_view written) {
  int i = _find_index(name);
  if (i < 0 && written.empty()) return;
  auto a = i >= 0 ? _attributes[i] : new_attribute(name);
  a->set_value_as_written(value, written);
}

void Element::keep_attribute_as_written(std::string_view name, std::string_view text) {
  int i = _find_index(name);
  if (i < 0 && text.empty()) return;
  auto a = i >= 0 ? _attributes[i] : new_attribute(name);
  a->keep_as_written(text);
}

// Unlike the text overload, this one refuses a name of another type, because the cast below would
// be invalid. A missing attribute enters the list through the change that set_num causes.
void Element::set_attribute(std::string_view name, double value) {
  if (DB::get_attribute_type(name) != AttributeType::NUMERIC) {
    Log::error("Invalid value set to attribute.");
    return;
  }
  auto a = std::static_pointer_cast<AttributeNumeric>(get_attribute(name));
  a->set_num(value);
}

void Element::set_attribute(std::string_view name, const std::vector<double>& value) {
  if (DB::get_attribute_type(name) != AttributeType::LIST) {
    Log::error("Invalid value set to attribute.");
    return;
  }
  auto a = std::static_pointer_cast<AttributeList>(get_attribute(name));
  a->set_list(value);
}

std::shared_ptr<Attribute> Element::_create_attribute(std::string_view name, std::string_view value) {
  return DB::attribute(name, value);
}

void Element::_bind(Attribute& attribute) {
  // An element held by a shared pointer, as every element in a tree is, owns the attribute
  // weakly: no connection and no object per attribute. Any other element listens.
  if (auto self = weak_from_this().lock()) {
    attribute.set_owner(std::static_pointer_cast<Element>(self));
    return;
  }
  // Reached when no shared pointer holds the element yet, as during its constructor. The bound
  // pointer tells the shared handler which attribute changed.
  attribute.value_changed.connect(
      sigc::bind(sigc::mem_fun(*this, &Element::_on_attribute_value_changed), &attribute));
}

// The value is given before binding, so it raises no change here: the attribute stays out of the
// list until its value changes later.
std::shared_ptr<Attribute> Element::new_attribute(std::string_view name, std::string_view value) {
  auto a = _create_attribute(name, value);
  _bind(*a);
  return a;
}

// Not bound to the element, so editing the result does not affect it.
std::shared_ptr<Attribute> Element::new_default_attribute(std::string_view name) const {
  return _create_attribute(name, get_default(name));
}

// Compares the changed attribute with the stored one of that name. The stored one leaves the list
// when emptied; an unlisted one joins when it has a value and no other holds its name. Both cases,
// and a plain change of a stored value, go on to the notices below.
void Element::_on_attribute_value_changed(Attribute* attribute) {
  int i = _find_index(attribute->name);
  if (i >= 0 && _attributes[i].get() == attribute) {
    if (attribute->get_value().empty()) {
      // The name is still read after this erase, so whoever changes the value must hold the
      // attribute; set_attribute does so with its own shared pointer.
      _attributes.erase(_attributes.begin() + i);
      if (!_attribute_index.empty()) _reindex_attributes();
    }
  } else if (i < 0) {
    // Still empty and never stored, so nothing changed for the element and no notice is sent.
    if (attribute->get_value().empty()) return;
    _attributes.push_back(attribute->shared_from_this());
    if (!_attribute_index.empty()) {
      _attribute_index.add(attribute->name, _attributes.size() - 1);
    } else if (_attributes.size() > NameIndex::LINEAR_LIMIT) {
      // The list has just outgrown the scan limit, so the index is built for all entries at once.
      _reindex_attributes();
    }
  } else {
    return;  // a stale attribute of a name stored anew
  }
  // Keep the element alive while listeners run.
  auto self = shared_from_this();
  _relay_attribute_changed(attribute->name);
  attribute_changed.emit(attribute->name);
}

// Writes the resolved number in place of the percentage: width 50% in an svg 200 wide becomes 100.
// A percentage that came from the default is also written, and so becomes a stored attribute.
void Element::make_attribute_absolute(std::string_view name) {
  if (!is_attribute_percentage(name)) return;
  set_attribute(name, get_attribute_num(name));
}

// --- Relays -----------------------------------------------------------------------------
// Each change is relayed before the element's own signal is emitted, so that the relay runs
// before every listener; no element connects to its own signals.

void Element::_relay_attribute_changed(const std::string& name) {
  // The order is the element's own hook, then its descendants, then its ancestors, and last the
  // root's tree-wide signal, which identifies the element by xid.
  _on_own_attribute_changed_early(name);
  for (const auto& c : get_children())
    if (c->is_element()) static_cast<Element&>(*c)._ancestor_attribute_changed(name);
  if (auto p = get_parent()) p->_descendant_attribute_changed(name);
  if (auto r = get_root()) r->any_attribute_changed.emit(xid);
}

// The hook runs on the way down and the signal on the way back, so an element can refresh itself
// before its children react, while the deepest listeners are called first.
void Element::_ancestor_attribute_changed(const std::string& name) {
  _on_ancestor_attribute_changed_early(name);
  for (const auto& c : get_children())
    if (c->is_element()) static_cast<Element&>(*c)._ancestor_attribute_changed(name);
  ancestor_attribute_changed.emit(name);
}

// Climbs before emitting, so the outermost ancestor's listeners run first and the direct parent's
// last.
void Element::_descendant_attribute_changed(const std::string& name) {
  if (auto p = get_parent()) p->_descendant_attribute_changed(name);
  descendant_attribute_changed.emit(name);
}

// --- Whole element ----------------------------------------------------------------------

std::shared_ptr<Element> Element::_make_empty() const { return DB::element(name()); }

// The copy has no parent. Attributes kept as written are copied through the matching call, as
// set_attribute would treat their text as an ordinary value.
std::shared_ptr<Element> Element::duplicate(bool include_children) const {
  auto copy = _make_empty();
  for (const auto& a : _attributes) {
    if (a->is_kept_as_written()) {
      copy->keep_attribute_as_written(a->name, a->get_value());
    } else {
      copy->set_attribute(a->name, a->get_value());
    }
  }
  if (!include_children) return copy;
  // Copy the subtree without recursion.
  std::vector<std::pair<const Element*, Element*>> stack{{this, copy.get()}};
  while (!stack.empty()) {
    auto [src, dst] = stack.back();
    stack.pop_back();
    for (const auto& c : src->_children) {
      if (c->is_element()) {
        const auto& ce = static_cast<const Element&>(*c);
        auto cc = ce.duplicate(false);
        // Inserting first gives the copy an owner in the new tree, so the raw pointer pushed next
        // stays valid. Appending with -1 keeps the sibling order.
        dst->insert_child(-1, cc);
        stack.push_back({&ce, cc.get()});
      } else {
        dst->insert_child(-1, static_cast<const BasicXNode&>(*c).duplicate());
      }
    }
  }
  return copy;
}

// Moves the children into target, replacing those it had, and copies the attributes not named as
// dropped. This element keeps its attributes but ends without children. Only the parent links are
// renewed; replace_child handles the rest when target takes this element's place.
void Element::apply_to(Element& target, const std::vector<std::string>& dropped_attributes) {
  target._children = std::move(_children);
  // A moved-from vector has an unspecified content, so it is emptied explicitly.
  _children.clear();
  auto self = std::static_pointer_cast<Element>(target.shared_from_this());
  for (auto& c : target._children) c->parent = self;
  for (const auto& a : _attributes) {
    if (std::find(dropped_attributes.begin(), dropped_attributes.end(), a->name) != dropped_attributes.end())
      continue;
    if (a->is_kept_as_written()) {
      target.keep_attribute_as_written(a->name, a->get_value());
    } else {
      target.set_attribute(a->name, a->get_value());
    }
  }
}

bool Element::is_parent_g() const {
  auto p = get_parent();
  return p && p->name() == "g";
}

PreciseTransform Element::get_precise_transform() const {
  // The element's own transform first, then those of its g ancestors outward; a nested svg
  // ancestor adds its viewport mapping beneath its own transform.
  PreciseTransform result = IDENTITY_PRECISE;
  std::vector<PreciseTransform> chain;
  if (has_attribute("transform")) chain.push_back(get_attribute_final_precise_transform("transform"));
  // The climb stops before the root, whose transform is not included, and at the first ancestor
  // that is neither g nor svg.
  for (auto p = get_parent(); p && !p->is_root() && (p->name() == "g" || p->is_svg()); p = p->get_parent()) {
    if (p->is_svg()) chain.push_back(static_cast<const ElementSVG&>(*p).get_viewport_precise_transform());
    if (p->has_attribute("transform")) chain.push_back(p->get_attribute_final_precise_transform("transform"));
  }
  // The chain runs from inner to outer, so it is multiplied backwards: own, g1, g2 gives g2 * g1 *
  // own, which applies the element's own transform first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) result = Utils64Bit::transforms_mult(result, *it);
  return result;
}

PercentageHandling Element::get_percentage_handling(std::string_view name) const {
  return DB::get_attribute_default_percentage_handling(name);
}

// An element without a parent gets no placement warning. A stop inside a g yields "stop must be
// inside [linearGradient, radialGradient] to have any effect." in the untranslated text.
std::vector<std::string> Element::get_config_warnings() const {
  std::vector<std::string> warnings;
  auto p = get_parent();
  if (p && !DB::is_child_element_valid(p->name(), name())) {
    std::string allowed = "[";
    auto parents = DB::get_valid_parents(name());
    for (size_t i = 0; i < parents.size(); ++i) {
      if (i) allowed += ", ";
      allowed += parents[i];
    }
    allowed += "]";
    // The sentence is translated with its placeholders still in it, so the lookup text is the same
    // for all elements; the names are filled in afterwards.
    std::string text = tr("{element} must be inside {allowed} to have any effect.");
    text = fill_placeholder(std::move(text), "element", name());
    warnings.push_back(fill_placeholder(std::move(text), "allowed", allowed));
  }
  return warnings;
}

}  // namespace skivra
