#include "model/element_polyline.h"

namespace skivra {

const std::string& ElementPolyline::name() const {
  static const std::string tag = "polyline";
  return tag;
}

const std::vector<std::string>& ElementPolyline::possible_conversions() const {
  static const std::vector<std::string> tags{"path", "line"};
  return tags;
}

std::string ElementPolyline::_get_own_default(std::string_view name) const {
  if (name == "opacity") return "1";
  return {};
}

}  // namespace skivra
