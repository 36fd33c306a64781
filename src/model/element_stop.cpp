/*
 * Answers the tag and the defaults of a gradient stop; without attributes of its own a stop is
 * opaque black at offset 0, and it converts to nothing.
 */
#include "model/element_stop.h"

namespace skivra {

const std::string& ElementStop::name() const {
  static const std::string tag = "stop";
  return tag;
}

const std::vector<std::string>& ElementStop::possible_conversions() const {
  static const std::vector<std::string> tags{};
  return tags;
}

std::string ElementStop::_get_own_default(std::string_view name) const {
  if (name == "offset") return "0";
  if (name == "stop-color") return "black";
  if (name == "stop-opacity") return "1";
  return {};
}

}  // namespace skivra
