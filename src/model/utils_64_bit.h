#pragma once
#include "base/math_types.h"

namespace skivra {

// Arithmetic on precise transforms ([a, b, c, d, e, f], mapping (x, y) to
// (a·x + c·y + e, b·x + d·y + f)).
class Utils64Bit {
public:
  // The product a·b: b applied first, then a.
  static PreciseTransform transforms_mult(const PreciseTransform& a, const PreciseTransform& b);
  // The point v mapped by t.
  static DVec2 transform_vector_mult(const PreciseTransform& t, DVec2 v);
  static double get_transform_determinant(const PreciseTransform& t);
  // The inverse; six NaN values when the determinant is exactly 0.
  static PreciseTransform get_transform_affine_inverse(const PreciseTransform& t);
  // Single-precision copy, for drawing only.
  static Transform2D get_transform(const PreciseTransform& t) { return Transform2D::from_precise(t); }
};

}  // namespace skivra
