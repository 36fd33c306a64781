/*
 * Turns the stops of a gradient element into a colour ramp, and warns when the gradient would show
 * no colour change. Both entry points check the element's type first and read the stops through
 * one helper, in child order.
 */
#include "model/gradient_utils.h"

#include <algorithm>
#include <cmath>

#include "base/translator.h"
#include "model/color_parser.h"
#include "model/element_gradient.h"
#include "model/element_stop.h"

namespace skivra {

namespace {
// Direct children only; the pointers are borrowed from the gradient.
std::vector<const ElementStop*> stops_of(const Element& gradient) {
  std::vector<const ElementStop*> stops;
  for (const auto& c : gradient.children())
    if (auto s = dynamic_cast<const ElementStop*>(c.get())) stops.push_back(s);
  return stops;
}

// std::clamp would let NaN through, so it becomes the low bound.
double clamped(double value, double low, double high) {
  if (std::isnan(value)) return low;
  return std::clamp(value, low, high);
}
}  // namespace

std::optional<ColorRamp> GradientUtils::generate_gradient(const Element& element) {
  if (!dynamic_cast<const ElementGradient*>(&element)) return std::nullopt;
  ColorRamp ramp;
  double running = 0;
  for (const ElementStop* stop : stops_of(element)) {
    // The previous offset is the lower bound, so 0.5, 0.2, 0.8 become 0.5, 0.5, 0.8.
    running = clamped(stop->get_attribute_num("offset"), running, 1);
    Color color = ColorParser::text_to_color(stop->get_attribute_true_color("stop-color"));
    color.a = static_cast<float>(stop->get_attribute_num("stop-opacity"));
    ramp.points.push_back({running, color});
  }
  // Without stops the ramp gets one transparent black point, so it is never empty.
  if (ramp.points.empty()) ramp.points.push_back({0, Color{0, 0, 0, 0}});
  return ramp;
}

std::vector<std::string> GradientUtils::get_gradient_warnings(const Element& element) {
  std::vector<std::string> warnings;
  if (!dynamic_cast<const ElementGradient*>(&element)) return warnings;
  if (!element.has_attribute("id")) warnings.push_back(tr("No \"id\" attribute defined."));
  const auto stops = stops_of(element);
  if (stops.empty()) {
    warnings.push_back(tr("No <stop> elements under this gradient."));
    return warnings;
  }
  auto offset_of = [](const ElementStop* s) { return clamped(s->get_attribute_num("offset"), 0, 1); };
  auto opacity_of = [](const ElementStop* s) { return clamped(s->get_attribute_num("stop-opacity"), 0, 1); };
  const std::string reference_color = stops[0]->get_attribute_true_color("stop-color");
  const double reference_opacity = opacity_of(stops[0]);
  double previous_offset = offset_of(stops[0]);
  bool transition = false;
  for (size_t i = 1; i < stops.size(); ++i) {
    const double offset = offset_of(stops[i]);
    const double opacity = opacity_of(stops[i]);
    const bool differs = !ColorParser::are_colors_same(stops[i]->get_attribute_true_color("stop-color"),
                                                       reference_color) ||
                         opacity != reference_opacity;
    // Compared with the first stop, and a colour change between two fully transparent stops does
    // not count. If no differing stop lies past its predecessor's offset, the last stop decides:
    // red and blue both at 0.5 give no warning.
    transition = differs && (reference_opacity != 0 || opacity > 0);
    if (transition && offset > previous_offset) break;
    previous_offset = offset;
  }
  if (!transition) warnings.push_back(tr("This gradient is a solid color."));
  return warnings;
}

}  // namespace skivra
