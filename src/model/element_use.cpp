#include "model/element_use.h"

namespace skivra {

const std::string& ElementUse::name() const {
  static const std::string tag = "use";
  return tag;
}

const std::vector<std::string>& ElementUse::possible_conversions() const {
  static const std::vector<std::string> tags{};
  return tags;
}

std::string ElementUse::_get_own_default(std::string_view name) const {
  if (name == "x") return "0";
  if (name == "y") return "0";
  return {};
}

}  // namespace skivra
