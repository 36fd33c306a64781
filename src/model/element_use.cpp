/*
 * Supplies the use element's tag, its "0" defaults for x and y, and a setup step that writes a
 * position.
 */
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

// Fewer than two numbers, or exactly (0, 0), write nothing; {5, 0} writes both attributes.
void ElementUse::user_setup(const std::vector<double>& what) {
  if (what.size() >= 2 && (what[0] != 0 || what[1] != 0)) {
    set_attribute("x", what[0]);
    set_attribute("y", what[1]);
  }
}

}  // namespace skivra
