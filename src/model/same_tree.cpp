/*
 * Compares two trees pair by pair and stops at the first difference. An explicit stack holds the
 * pairs still to check; a pair's own data is compared before its children are pushed. The stack
 * holds plain pointers, so neither tree may change during the walk.
 */
#include "model/same_tree.h"

#include <utility>
#include <vector>

#include "model/basic_xnode.h"
#include "model/element.h"

namespace skivra {

namespace {
bool same_node(const XNode& a, const XNode& b) {
  if (a.is_element() != b.is_element()) return false;
  if (!a.is_element()) {
    const auto& x = static_cast<const BasicXNode&>(a);
    const auto& y = static_cast<const BasicXNode&>(b);
    return x.get_type() == y.get_type() && x.get_text() == y.get_text();
  }
  const auto& x = static_cast<const Element&>(a);
  const auto& y = static_cast<const Element&>(b);
  // Equal counts are what let the loop below, and the child loop in same_tree, index both sides by
  // one counter. Attributes are matched by position, so the same ones in another order make the
  // nodes differ.
  if (x.name() != y.name() || x.get_child_count() != y.get_child_count() || x.attributes().size() != y.attributes().size())
    return false;
  for (std::size_t i = 0; i < x.attributes().size(); ++i) {
    const Attribute& p = *x.attributes()[i];
    const Attribute& q = *y.attributes()[i];
    if (p.name != q.name || p.get_value() != q.get_value() || p.is_kept_as_written() != q.is_kept_as_written())
      return false;
  }
  return true;
}
}  // namespace

bool same_tree(const XNode& a, const XNode& b) {
  // Without recursion: trees read from outside may be deep.
  std::vector<std::pair<const XNode*, const XNode*>> stack{{&a, &b}};
  while (!stack.empty()) {
    // The pair is copied out, so it outlives the pop and the pushes below.
    const auto [x, y] = stack.back();
    stack.pop_back();
    if (!same_node(*x, *y)) return false;
    if (!x->is_element()) continue;
    const auto& ex = static_cast<const Element&>(*x);
    const auto& ey = static_cast<const Element&>(*y);
    for (int i = 0; i < ex.get_child_count(); ++i) stack.emplace_back(ex.get_child(i).get(), ey.get_child(i).get());
  }
  return true;
}

}  // namespace skivra
