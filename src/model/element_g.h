#pragma once
#include "model/element.h"

namespace skivra {

class ElementG : public Element {
public:
  ElementG() = default;
  const std::string& name() const override;
  const std::vector<std::string>& possible_conversions() const override;
  std::string _get_own_default(std::string_view name) const override;
  // The base's warnings, then one about a group of no or one child node.
  std::vector<std::string> get_config_warnings() const override;

  Rect2 get_bounding_box() const { return {}; }
};

}  // namespace skivra
