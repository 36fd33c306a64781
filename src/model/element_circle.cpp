#include "model/element_circle.h"

namespace skivra {

const std::string& ElementCircle::name() const {
  static const std::string tag = "circle";
  return tag;
}

const std::vector<std::string>& ElementCircle::possible_conversions() const {
  static const std::vector<std::string> tags{"ellipse", "rect", "path"};
  return tags;
}

std::string ElementCircle::_get_own_default(std::string_view name) const {
  if (name == "cx") return "0";
  if (name == "cy") return "0";
  if (name == "r") return "0";
  if (name == "opacity") return "1";
  return {};
}

}  // namespace skivra
