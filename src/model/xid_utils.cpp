/*
 * Orders node addresses and tests ancestry by comparing index prefixes; the batch filter relies on
 * the order that compare defines.
 */
#include "model/xid_utils.h"

#include <algorithm>

namespace skivra {

bool XIDUtils::compare(const XID& a, const XID& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  // With a common prefix the longer address sorts first, so {0, 1} comes before {0}.
  return a.size() > b.size();
}

bool XIDUtils::is_parent(const XID& a, const XID& b) {
  if (a.empty() || a.size() >= b.size()) return false;
  return std::equal(a.begin(), a.end(), b.begin());
}

bool XIDUtils::is_parent_or_self(const XID& a, const XID& b) {
  if (a.empty() || a.size() > b.size()) return false;
  return std::equal(a.begin(), a.end(), b.begin());
}

XID XIDUtils::get_parent_xid(const XID& xid) {
  XID p = xid;
  if (!p.empty()) p.pop_back();
  return p;
}

bool XIDUtils::are_siblings_or_same(const XID& a, const XID& b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  // Only the last index may differ; the prefix before it is the shared parent.
  return std::equal(a.begin(), a.end() - 1, b.begin());
}

std::vector<XID> XIDUtils::filter_descendants(const std::vector<XID>& xids) {
  std::vector<XID> sorted = xids;
  std::sort(sorted.begin(), sorted.end(), compare_reverse);
  std::vector<XID> out;
  for (auto& x : sorted) {
    // The reversed order puts an ancestor directly before its descendants, so checking the last
    // kept entry is enough. {0}, {0, 1}, {2} gives {2}, {0}; repeated non-empty addresses are
    // dropped too.
    if (!out.empty() && is_parent_or_self(out.back(), x)) continue;
    out.push_back(std::move(x));
  }
  return out;
}

bool XIDUtils::are_xid_lists_same(const std::vector<XID>& l1, const std::vector<XID>& l2) {
  if (l1.size() != l2.size()) return false;
  for (const auto& x : l1)
    if (std::find(l2.begin(), l2.end(), x) == l2.end()) return false;
  return true;
}

}  // namespace skivra
