/*
 * Answers questions about one transform entry by switching on its kind: its name in text, its
 * field names, its matrix and whether it has an effect. The six numbers in _fields mean something
 * different for each kind, so the constructors, name tables, field counts, matrix formulas and
 * redundancy tests must agree on the field order. Property access turns a name into an index
 * through the name tables and then reads or writes _fields.
 */
#include "model/transform.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace skivra {

namespace {
// The position of a name here is the index into _fields, and each table must be as long as
// field_count says for its kind.
constexpr std::string_view MATRIX_FIELDS[] = {"x1", "x2", "y1", "y2", "o1", "o2"};
constexpr std::string_view TRANSLATE_FIELDS[] = {"x", "y"};
constexpr std::string_view ROTATE_FIELDS[] = {"deg", "x", "y"};
constexpr std::string_view SCALE_FIELDS[] = {"x", "y"};
constexpr std::string_view SKEW_X_FIELDS[] = {"x"};
constexpr std::string_view SKEW_Y_FIELDS[] = {"y"};

// The pointer carries no length, so callers must stay below field_count for the same kind.
const std::string_view* field_names(Transform::Kind kind) {
  switch (kind) {
    case Transform::Kind::MATRIX: return MATRIX_FIELDS;
    case Transform::Kind::TRANSLATE: return TRANSLATE_FIELDS;
    case Transform::Kind::ROTATE: return ROTATE_FIELDS;
    case Transform::Kind::SCALE: return SCALE_FIELDS;
    case Transform::Kind::SKEW_X: return SKEW_X_FIELDS;
    case Transform::Kind::SKEW_Y: return SKEW_Y_FIELDS;
  }
  return SKEW_Y_FIELDS;
}

double radians(double deg) { return deg * std::numbers::pi / 180.0; }
}  // namespace

std::string_view Transform::kind_name(Kind kind) {
  switch (kind) {
    case Kind::MATRIX: return "matrix";
    case Kind::TRANSLATE: return "translate";
    case Kind::ROTATE: return "rotate";
    case Kind::SCALE: return "scale";
    case Kind::SKEW_X: return "skewX";
    case Kind::SKEW_Y: return "skewY";
  }
  return {};
}

std::optional<Transform::Kind> Transform::kind_from_name(std::string_view name) {
  // A kind missing from this list would never be recognised, even if kind_name knows it.
  for (Kind k : {Kind::MATRIX, Kind::TRANSLATE, Kind::ROTATE, Kind::SCALE, Kind::SKEW_X, Kind::SKEW_Y})
    if (kind_name(k) == name) return k;
  return std::nullopt;
}

Transform Transform::neutral(Kind kind) {
  switch (kind) {
    case Kind::MATRIX: return TransformMatrix(1, 0, 0, 1, 0, 0);
    case Kind::TRANSLATE: return TransformTranslate(0, 0);
    case Kind::ROTATE: return TransformRotate(0, 0, 0);
    case Kind::SCALE: return TransformScale(1, 1);
    case Kind::SKEW_X: return TransformSkewX(0);
    case Kind::SKEW_Y: return TransformSkewY(0);
  }
  return TransformMatrix(1, 0, 0, 1, 0, 0);
}

int Transform::field_count(Kind kind) {
  switch (kind) {
    case Kind::MATRIX: return 6;
    case Kind::TRANSLATE: return 2;
    case Kind::ROTATE: return 3;
    case Kind::SCALE: return 2;
    case Kind::SKEW_X: return 1;
    case Kind::SKEW_Y: return 1;
  }
  return 0;
}

std::string_view Transform::get_field_name(int idx) const {
  // The tables differ in length, so this check is what keeps the read inside them: index 1 is
  // valid for a scale but not for a skew.
  if (idx < 0 || idx >= get_field_count()) return {};
  return field_names(_kind)[idx];
}

bool Transform::is_angle_field(int idx) const {
  switch (_kind) {
    case Kind::ROTATE: return idx == 0;
    case Kind::SKEW_X:
    case Kind::SKEW_Y: return idx == 0;
    default: return false;
  }
}

int Transform::_field_index(std::string_view property) const {
  const std::string_view* names = field_names(_kind);
  for (int i = 0; i < get_field_count(); ++i)
    if (names[i] == property) return i;
  return -1;
}

double Transform::get_property(std::string_view property) const {
  int i = _field_index(property);
  // NaN compares unequal to everything, itself included, so test the result with isnan or call
  // has_property first.
  return i < 0 ? std::numeric_limits<double>::quiet_NaN() : _fields[i];
}

bool Transform::set_property(std::string_view property, double value) {
  int i = _field_index(property);
  if (i < 0) return false;
  _fields[i] = value;
  return true;
}

PreciseTransform Transform::compute_precise_transform() const {
  const auto& v = _fields;
  switch (_kind) {
    case Kind::MATRIX: return {v[0], v[1], v[2], v[3], v[4], v[5]};
    case Kind::TRANSLATE: return {1, 0, 0, 1, v[0], v[1]};
    case Kind::ROTATE: {
      // The last two values move the centre back to its place after turning about the origin. For
      // rotate(90 10 0), c is 0 and s is 1 up to rounding, giving offsets 10 and -10, so (10, 0)
      // maps to itself.
      double t = radians(v[0]);
      double c = std::cos(t), s = std::sin(t);
      double x = v[1], y = v[2];
      return {c, s, -s, c, x - x * c + y * s, y - x * s - y * c};
    }
    case Kind::SCALE: return {v[0], 0, 0, v[1], 0, 0};
    // The tangent multiplies y and is added to x: skewX(45) takes (0, 10) to about (10, 10).
    case Kind::SKEW_X: return {1, 0, std::tan(radians(v[0])), 1, 0, 0};
    case Kind::SKEW_Y: return {1, std::tan(radians(v[0])), 0, 1, 0, 0};
  }
  return IDENTITY_PRECISE;
}

bool Transform::is_redundant() const {
  const auto& v = _fields;
  switch (_kind) {
    case Kind::MATRIX: return v[0] == 1 && v[1] == 0 && v[2] == 0 && v[3] == 1 && v[4] == 0 && v[5] == 0;
    case Kind::TRANSLATE: return v[0] == 0 && v[1] == 0;
    // Whole turns such as 720 or -360 count as no effect whatever the centre is. The matrix
    // computed for them may still differ from the identity by rounding in the sine.
    case Kind::ROTATE: return std::isfinite(v[0]) && std::fmod(v[0], 360.0) == 0;
    case Kind::SCALE: return v[0] == 1 && v[1] == 1;
    case Kind::SKEW_X:
    case Kind::SKEW_Y: return v[0] == 0;
  }
  return false;
}

bool Transform::is_finite() const {
  for (int i = 0; i < get_field_count(); ++i)
    if (!std::isfinite(_fields[i])) return false;
  return true;
}

bool operator==(const Transform& a, const Transform& b) {
  // Entries of different kinds are unequal even when their matrices match, as with translate(0 0)
  // and scale(1 1). A NaN field makes an entry unequal to itself.
  if (a._kind != b._kind) return false;
  for (int i = 0; i < a.get_field_count(); ++i)
    if (a._fields[i] != b._fields[i]) return false;
  return true;
}

}  // namespace skivra
