#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model/gradient_ramp.h"

namespace skivra {

class Element;

// Colour ramps and warnings of gradient elements.
class GradientUtils {
public:
  // The ramp of the gradient's stop children; none for an element that is not a gradient.
  static std::optional<ColorRamp> generate_gradient(const Element& element);
  // Translated warnings about a gradient that cannot show a colour change; empty for an
  // element that is not a gradient.
  static std::vector<std::string> get_gradient_warnings(const Element& element);
};

}  // namespace skivra
