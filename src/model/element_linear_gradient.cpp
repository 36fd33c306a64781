/*
 * Implements the linear gradient kind: its default vector and units, which attributes are
 * coordinates, and how they become the two points of a texture.
 */
#include "model/element_linear_gradient.h"

namespace skivra {

const std::string& ElementLinearGradient::name() const {
  static const std::string tag = "linearGradient";
  return tag;
}

const std::vector<std::string>& ElementLinearGradient::possible_conversions() const {
  static const std::vector<std::string> tags{};
  return tags;
}

// Without any coordinates the gradient runs from left to right: x goes from 0% to 100% while y
// stays at 0%.
std::string ElementLinearGradient::_get_own_default(std::string_view name) const {
  if (name == "x1") return "0%";
  if (name == "y1") return "0%";
  if (name == "x2") return "100%";
  if (name == "y2") return "0%";
  if (name == "gradientUnits") return "objectBoundingBox";
  if (name == "spreadMethod") return "pad";
  return {};
}

bool ElementLinearGradient::_is_coordinate(std::string_view name) const {
  return name == "x1" || name == "y1" || name == "x2" || name == "y2";
}

// Stores the points as read, without scaling them by the viewport; ramp and repeat are left
// untouched.
void ElementLinearGradient::_texture_geometry(GradientTexture& texture) const {
  texture.fill = GradientTexture::Fill::LINEAR;
  texture.from = {get_attribute_num("x1"), get_attribute_num("y1")};
  texture.to = {get_attribute_num("x2"), get_attribute_num("y2")};
}

}  // namespace skivra
