#include "model/element_path.h"

namespace skivra {

const std::string& ElementPath::name() const {
  static const std::string tag = "path";
  return tag;
}

const std::vector<std::string>& ElementPath::possible_conversions() const {
  static const std::vector<std::string> tags{};
  return tags;
}

std::string ElementPath::_get_own_default(std::string_view name) const {
  if (name == "opacity") return "1";
  return {};
}

}  // namespace skivra
