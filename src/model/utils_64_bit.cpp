/*
 * Multiplies, applies and inverts affine transforms stored as six doubles, column by column, with
 * the fixed bottom row 0 0 1 left implicit.
 */
#include "model/utils_64_bit.h"

#include <limits>

namespace skivra {

PreciseTransform Utils64Bit::transforms_mult(const PreciseTransform& a, const PreciseTransform& b) {
  // The last column also gets a's own offset, because b's offset is a point that a maps.
  return {a[0] * b[0] + a[2] * b[1],        a[1] * b[0] + a[3] * b[1],
          a[0] * b[2] + a[2] * b[3],        a[1] * b[2] + a[3] * b[3],
          a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5]};
}

DVec2 Utils64Bit::transform_vector_mult(const PreciseTransform& t, DVec2 v) {
  return {t[0] * v.x + t[2] * v.y + t[4], t[1] * v.x + t[3] * v.y + t[5]};
}

double Utils64Bit::get_transform_determinant(const PreciseTransform& t) { return t[0] * t[3] - t[1] * t[2]; }

PreciseTransform Utils64Bit::get_transform_affine_inverse(const PreciseTransform& t) {
  double det = get_transform_determinant(t);
  if (det == 0) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan, nan, nan, nan};
  }
  double k = 1.0 / det;
  double a = t[3] * k, b = -t[1] * k, c = -t[2] * k, d = t[0] * k;
  // The offset is the old one mapped through the inverted linear part and negated: scale 2 with
  // offset 10 inverts to scale 0.5 with offset -5.
  return {a, b, c, d, -(a * t[4] + c * t[5]), -(b * t[4] + d * t[5])};
}

}  // namespace skivra
