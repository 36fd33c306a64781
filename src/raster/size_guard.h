#pragma once
#include <cstdint>

namespace skivra {

// The one limit on images made from outside content.
class SizeGuard {
public:
  static constexpr int MAX_SIDE = 16384;
  static constexpr std::int64_t MAX_PIXELS = 64LL * 1024 * 1024;
  static bool allows(double width, double height) {
    if (!(width >= 1 && height >= 1)) return false;
    if (width > MAX_SIDE || height > MAX_SIDE) return false;
    return width * height <= static_cast<double>(MAX_PIXELS);
  }
};

}  // namespace skivra
