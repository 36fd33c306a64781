/*
 * Supplies the radial kind's defaults and geometry to the shared gradient base. Attributes left
 * out give a circle of radius 50% around the centre of the object's bounding box.
 */
#include "model/element_radial_gradient.h"

namespace skivra {

const std::string& ElementRadialGradient::name() const {
  static const std::string tag = "radialGradient";
  return tag;
}

const std::vector<std::string>& ElementRadialGradient::possible_conversions() const {
  static const std::vector<std::string> tags{};
  return tags;
}

std::string ElementRadialGradient::_get_own_default(std::string_view name) const {
  if (name == "cx") return "50%";
  if (name == "cy") return "50%";
  if (name == "r") return "50%";
  if (name == "gradientUnits") return "objectBoundingBox";
  if (name == "spreadMethod") return "pad";
  return {};
}

bool ElementRadialGradient::_is_coordinate(std::string_view name) const {
  return name == "cx" || name == "cy" || name == "r";
}

void ElementRadialGradient::_texture_geometry(GradientTexture& texture) const {
  texture.fill = GradientTexture::Fill::RADIAL;
  const double cx = get_attribute_num("cx"), cy = get_attribute_num("cy");
  texture.from = {cx, cy};
  // The radius is expressed as a second point to the right of the centre: cx 0.5 and r 0.5 put it
  // at x 1, at the same height.
  texture.to = {cx + get_attribute_num("r"), cy};
}

}  // namespace skivra
