#include "model/element_polygon.h"

namespace skivra {

const std::string& ElementPolygon::name() const {
  static const std::string tag = "polygon";
  return tag;
}

const std::vector<std::string>& ElementPolygon::possible_conversions() const {
  static const std::vector<std::string> tags{"path", "rect"};
  return tags;
}

std::string ElementPolygon::_get_own_default(std::string_view name) const {
  if (name == "opacity") return "1";
  return {};
}

}  // namespace skivra
