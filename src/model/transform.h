#pragma once
#include <array>
#include <optional>
#include <string_view>

#include "base/math_types.h"

namespace skivra {

// One entry of a transform list. A value: the six kinds differ only in their kind tag and in
// how many of the fields they use. The derived kinds below are constructors only; slicing one
// into a Transform loses nothing.
class Transform {
public:
  enum class Kind { MATRIX, TRANSLATE, ROTATE, SCALE, SKEW_X, SKEW_Y };

  Kind get_kind() const { return _kind; }
  // The name in text: "matrix", "translate", "rotate", "scale", "skewX" or "skewY".
  std::string_view get_name() const { return kind_name(_kind); }
  static std::string_view kind_name(Kind kind);
  // The kind written with this name (case matters).
  static std::optional<Kind> kind_from_name(std::string_view name);
  // The entry that has no effect: matrix(1 0 0 1 0 0), translate(0 0), rotate(0 0 0), scale(1 1),
  // skewX(0), skewY(0).
  static Transform neutral(Kind kind);

  // Fields in constructor order.
  int get_field_count() const { return field_count(_kind); }
  static int field_count(Kind kind);
  double get_field(int idx) const { return _fields[idx]; }
  std::string_view get_field_name(int idx) const;
  // Whether field idx is an angle in degrees (the rotate angle and the skew angles).
  bool is_angle_field(int idx) const;

  // Fields by name (x1, x2, y1, y2, o1, o2 / x, y / deg, x, y / x, y / x / y).
  bool has_property(std::string_view property) const { return _field_index(property) >= 0; }
  // NaN when the kind has no such field.
  double get_property(std::string_view property) const;
  // False (and nothing changes) when the kind has no such field.
  bool set_property(std::string_view property, double value);

  PreciseTransform compute_precise_transform() const;
  // True when the entry has no effect; tested exactly, without tolerance.
  bool is_redundant() const;
  // Whether every field in use is a finite number.
  bool is_finite() const;

  friend bool operator==(const Transform& a, const Transform& b);

protected:
  Transform(Kind kind, std::array<double, 6> fields) : _kind(kind), _fields(fields) {}

private:
  int _field_index(std::string_view property) const;

  Kind _kind;
  std::array<double, 6> _fields;  // unused fields stay 0
};

struct TransformMatrix : Transform {
  TransformMatrix(double x1, double x2, double y1, double y2, double o1, double o2)
      : Transform(Kind::MATRIX, {x1, x2, y1, y2, o1, o2}) {}
};
struct TransformTranslate : Transform {
  TransformTranslate(double x, double y) : Transform(Kind::TRANSLATE, {x, y, 0, 0, 0, 0}) {}
};
struct TransformRotate : Transform {
  TransformRotate(double deg, double x, double y) : Transform(Kind::ROTATE, {deg, x, y, 0, 0, 0}) {}
};
struct TransformScale : Transform {
  TransformScale(double x, double y) : Transform(Kind::SCALE, {x, y, 0, 0, 0, 0}) {}
};
struct TransformSkewX : Transform {
  explicit TransformSkewX(double x) : Transform(Kind::SKEW_X, {x, 0, 0, 0, 0, 0}) {}
};
struct TransformSkewY : Transform {
  explicit TransformSkewY(double y) : Transform(Kind::SKEW_Y, {y, 0, 0, 0, 0, 0}) {}
};

}  // namespace skivra
