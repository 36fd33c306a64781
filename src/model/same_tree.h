#pragma once
#include "model/xnode.h"

namespace skivra {

// Whether two trees hold the same nodes in the same order: elements with the same tag and the
// same attributes stored alike (text and whether it is kept as written), and the same texts.
bool same_tree(const XNode& a, const XNode& b);

}  // namespace skivra
