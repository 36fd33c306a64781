/*
 * Implements the group kind, which has no geometry or conversions of its own and mainly adds a
 * warning when it holds too few child nodes to be useful.
 */
#include "model/element_g.h"

#include "base/translator.h"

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

std::vector<std::string> ElementG::get_config_warnings() const {
  auto warnings = Element::get_config_warnings();
  // Comments and text count as child nodes.
  const int count = get_child_count();
  // At most one of the two warnings is added; a group with two or more child nodes gets neither.
  if (count == 0) {
    warnings.push_back(tr("This group has no elements."));
  } else if (count == 1) {
    warnings.push_back(tr("This group has only one element."));
  }
  return warnings;
}

}  // namespace skivra
