#include "model/element_g.h"

namespace skivra {

const std::string& ElementG::name() const {
  static const std::string tag = "g";
  return tag;
}

const std::vector<std::string>& ElementG::possible_conversions() const {
  static const std::vector<std::string> tags{};
  return tags;
}

std::string ElementG::_get_own_default(std::string_view name) const {
  if (name == "opacity") return "1";
  return {};
}

}  // namespace skivra
