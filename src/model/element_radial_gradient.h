/*
 * Declares the radial gradient as an ElementGradient that overrides which attributes are
 * coordinates and how centre and radius reach the texture.
 */
#pragma once
#include "model/element_gradient.h"

namespace skivra {

class ElementRadialGradient : public ElementGradient {
public:
  ElementRadialGradient() = default;
  const std::string& name() const override;
  const std::vector<std::string>& possible_conversions() const override;
  std::string _get_own_default(std::string_view name) const override;

protected:
  bool _is_coordinate(std::string_view name) const override;
  void _texture_geometry(GradientTexture& texture) const override;
};

}  // namespace skivra
