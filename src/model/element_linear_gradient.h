/*
 * Declares the linear gradient kind on top of Element, with its own tag, conversion list and
 * defaults.
 */
#pragma once
#include "model/element.h"

namespace skivra {

class ElementLinearGradient : public Element {
public:
  ElementLinearGradient() = default;
  const std::string& name() const override;
  const std::vector<std::string>& possible_conversions() const override;
  std::string _get_own_default(std::string_view name) const override;
};

}  // namespace skivra
