#include "model/element_line.h"

namespace skivra {

const std::string& ElementLine::name() const {
  static const std::string tag = "line";
  return tag;
}

const std::vector<std::string>& ElementLine::possible_conversions() const {
  static const std::vector<std::string> tags{"path", "polyline"};
  return tags;
}

std::string ElementLine::_get_own_default(std::string_view name) const {
  if (name == "x1") return "0";
  if (name == "y1") return "0";
  if (name == "x2") return "0";
  if (name == "y2") return "0";
  if (name == "opacity") return "1";
  return {};
}

}  // namespace skivra
