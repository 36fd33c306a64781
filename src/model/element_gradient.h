#pragma once
#include <vector>

#include "model/element.h"
#include "model/gradient_ramp.h"

namespace skivra {

// Base of the linear and radial gradient kinds.
class ElementGradient : public Element {
public:
  // Coordinates read percentages as plain fractions while the units are the bounding box.
  PercentageHandling get_percentage_handling(std::string_view name) const override;
  // The base's warnings, then those of the gradient itself.
  std::vector<std::string> get_config_warnings() const override;
  GradientTexture generate_texture() const;

  // Whether gradientUnits is objectBoundingBox or absent.
  bool has_bounding_box_units() const;

protected:
  ElementGradient() = default;
  virtual bool _is_coordinate(std::string_view name) const = 0;
  // The fill kind and both points in the gradient's own units.
  virtual void _texture_geometry(GradientTexture& texture) const = 0;
};

}  // namespace skivra
