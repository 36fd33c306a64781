#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/math_types.h"

namespace skivra {

// Shared stateless helpers.
class Utils {
public:
  static constexpr int MAX_NUMERIC_PRECISION = 6;
  static constexpr int MAX_ANGLE_PRECISION = 4;

  // The panels the editor layout places; NONE is an empty slot. Stored by value in settings.
  enum class LayoutPart { NONE = 0, CODE_EDITOR = 1, INSPECTOR = 2, VIEWPORT = 3 };
  // How a handle or outline is drawn. Start from NONE and combine HOVERED and SELECTED with |.
  enum class InteractionType { NONE = 0, HOVERED = 1, SELECTED = 2, HOVERED_SELECTED = 3 };

  // Fixed-point text of a number rounded to `decimals`, trailing zeros dropped. A negative
  // number that rounds to zero gives "-0". Non-finite numbers give "".
  static std::string num_simple(double number, int decimals);
  // Room for num_simple's text of any number with up to MAX_BUFFERED_DECIMALS decimals: 309
  // integer digits, the sign, the point and the decimals.
  static constexpr int MAX_BUFFERED_DECIMALS = 9;
  using NumberBuffer = std::array<char, 320>;
  // num_simple written into `buffer` (decimals clamped to 0..MAX_BUFFERED_DECIMALS); the view
  // is of the buffer. No allocation.
  static std::string_view num_simple(NumberBuffer& buffer, double number, int decimals);

  // Case tests over ASCII letters; a text without letters is both upper and lower case.
  static bool is_string_upper(std::string_view text);
  static bool is_string_lower(std::string_view text);

  // Appends the UTF-8 bytes of a code point.
  static void append_utf8(std::string& out, char32_t c);

  // The last path component ("/" or "\" separated) without its last extension.
  static std::string get_file_name(std::string_view path);
  // A path inside the home folder as "~/rest"; anything else unchanged.
  static std::string simplify_file_path(std::string_view file_path);

  // Polyline of the cubic curve from cp1 to cp4 with control points cp1 + cp2 and cp4 + cp3.
  static std::vector<Vec2> get_cubic_bezier_points(Vec2 cp1, Vec2 cp2, Vec2 cp3, Vec2 cp4);
  // Polyline of the quadratic curve from cp1 to cp3 with the absolute control point cp2.
  static std::vector<Vec2> get_quadratic_bezier_points(Vec2 cp1, Vec2 cp2, Vec2 cp3);
  static double quadratic_bezier_point(double p0, double p1, double p2, double t);
  static double cubic_bezier_point(double p0, double p1, double p2, double p3, double t);
  // Point of an ellipse with centre c, radii r and rotation (cosine, sine) at the angle t.
  static Vec2 E(Vec2 c, Vec2 r, double cosine, double sine, double t);
  // Derivative of E with respect to t.
  static Vec2 Et(Vec2 r, double cosine, double sine, double t);
};

constexpr Utils::InteractionType operator|(Utils::InteractionType a, Utils::InteractionType b) {
  return static_cast<Utils::InteractionType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr Utils::InteractionType& operator|=(Utils::InteractionType& a, Utils::InteractionType b) {
  return a = a | b;
}

}  // namespace skivra
