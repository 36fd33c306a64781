#pragma once
#include <vector>

#include "model/xid.h"

namespace skivra {

// Comparisons and ancestry tests of xids.
class XIDUtils {
public:
  // True when a sorts before b: the smaller index first; a descendant before its ancestor.
  static bool compare(const XID& a, const XID& b);
  static bool compare_reverse(const XID& a, const XID& b) { return compare(b, a); }
  // a is a proper ancestor of b; never true for an empty a.
  static bool is_parent(const XID& a, const XID& b);
  static bool is_parent_or_self(const XID& a, const XID& b);
  static XID get_parent_xid(const XID& xid);
  static bool are_siblings_or_same(const XID& a, const XID& b);
  // The topmost members of a batch, the last in document order first.
  static std::vector<XID> filter_descendants(const std::vector<XID>& xids);
  static bool are_xid_lists_same(const std::vector<XID>& l1, const std::vector<XID>& l2);
};

}  // namespace skivra
