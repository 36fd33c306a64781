#pragma once
#include <cstdint>
#include <vector>

namespace skivra {

// The address of a node: child indices from the root (the root's xid is empty).
using XID = std::vector<std::int32_t>;

}  // namespace skivra
