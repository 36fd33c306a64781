#include "model/element_rect.h"

namespace skivra {

const std::string& ElementRect::name() const {
  static const std::string tag = "rect";
  return tag;
}

const std::vector<std::string>& ElementRect::possible_conversions() const {
  static const std::vector<std::string> tags{"circle", "ellipse", "polygon", "path"};
  return tags;
}

std::string ElementRect::_get_own_default(std::string_view name) const {
  if (name == "x") return "0";
  if (name == "y") return "0";
  if (name == "width") return "0";
  if (name == "height") return "0";
  if (name == "rx") return "auto";
  if (name == "ry") return "auto";
  if (name == "opacity") return "1";
  return {};
}

}  // namespace skivra
