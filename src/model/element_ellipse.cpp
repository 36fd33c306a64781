#include "model/element_ellipse.h"

namespace skivra {

const std::string& ElementEllipse::name() const {
  static const std::string tag = "ellipse";
  return tag;
}

const std::vector<std::string>& ElementEllipse::possible_conversions() const {
  static const std::vector<std::string> tags{"circle", "rect", "path"};
  return tags;
}

std::string ElementEllipse::_get_own_default(std::string_view name) const {
  if (name == "cx") return "0";
  if (name == "cy") return "0";
  if (name == "rx") return "auto";
  if (name == "ry") return "auto";
  if (name == "opacity") return "1";
  return {};
}

}  // namespace skivra
