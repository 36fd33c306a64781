#pragma once
#include <array>
#include <cmath>

namespace skivra {

// 2D vector of 32-bit reals (drawing).
struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

// 2D vector of 64-bit reals (precise editing).
struct DVec2 {
  double x = 0, y = 0;
  friend DVec2 operator+(DVec2 a, DVec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend DVec2 operator-(DVec2 a, DVec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend DVec2 operator*(DVec2 a, double s) { return {a.x * s, a.y * s}; }
  friend bool operator==(DVec2 a, DVec2 b) { return a.x == b.x && a.y == b.y; }
};

// Axis-aligned rectangle of 32-bit reals: position and size.
struct Rect2 {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rect2& a, const Rect2& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
};

// Affine transform as six 64-bit reals in the order of an SVG matrix(a b c d e f).
using PreciseTransform = std::array<double, 6>;
inline constexpr PreciseTransform IDENTITY_PRECISE{1, 0, 0, 1, 0, 0};

// Single-precision copy of a transform, for drawing.
struct Transform2D {
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  static Transform2D from_precise(const PreciseTransform& t) {
    return {static_cast<float>(t[0]), static_cast<float>(t[1]), static_cast<float>(t[2]),
            static_cast<float>(t[3]), static_cast<float>(t[4]), static_cast<float>(t[5])};
  }
  bool is_finite() const {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d) && std::isfinite(e) &&
           std::isfinite(f);
  }
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
  Transform2D inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * e + ic * f), -(ib * e + id * f)};
  }
  friend bool operator==(const Transform2D& x, const Transform2D& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.e == y.e && x.f == y.f;
  }
};

}  // namespace skivra
