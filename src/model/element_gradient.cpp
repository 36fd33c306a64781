/*
 * Holds what the gradient kinds share: how their coordinates read percentages, their warnings, and
 * the building of a texture. The texture is filled in steps: the colour ramp, the points from the
 * kind's own _texture_geometry, a rescaling for user space units, and the repeat mode.
 */
#include "model/element_gradient.h"

#include "model/element_svg.h"
#include "model/gradient_utils.h"

namespace skivra {

bool ElementGradient::has_bounding_box_units() const {
  auto units = find_attribute("gradientUnits");
  // An absent attribute counts as objectBoundingBox, the SVG default.
  return !units || units->get_value() == "objectBoundingBox";
}

PercentageHandling ElementGradient::get_percentage_handling(std::string_view name) const {
  // With bounding box units 50% reads as 0.5 of the box, not as a share of the viewport.
  if (_is_coordinate(name) && has_bounding_box_units()) return PercentageHandling::FRACTION;
  return Element::get_percentage_handling(name);
}

std::vector<std::string> ElementGradient::get_config_warnings() const {
  auto warnings = Element::get_config_warnings();
  for (auto& w : GradientUtils::get_gradient_warnings(*this)) warnings.push_back(std::move(w));
  return warnings;
}

GradientTexture ElementGradient::generate_texture() const {
  GradientTexture texture;
  // When no ramp can be generated, a default ColorRamp takes its place.
  texture.ramp = GradientUtils::generate_gradient(*this).value_or(ColorRamp{});
  _texture_geometry(texture);
  if (get_attribute_value("gradientUnits") == "userSpaceOnUse") {
    // The gradient as it falls across the nearest svg's viewport.
    if (auto s = get_svg()) {
      // Turns user units into fractions of the viewport: x 50 in a width of 200 becomes 0.25. It
      // must come after _texture_geometry, which sets the points.
      texture.from = {texture.from.x / s->width, texture.from.y / s->height};
      texture.to = {texture.to.x / s->width, texture.to.y / s->height};
    }
  }
  const std::string spread = get_attribute_value("spreadMethod");
  if (spread == "repeat") {
    texture.repeat = GradientTexture::Repeat::REPEAT;
  } else if (spread == "reflect") {
    texture.repeat = GradientTexture::Repeat::MIRROR;
  } else {
    texture.repeat = GradientTexture::Repeat::NONE;
  }
  return texture;
}

}  // namespace skivra
