/*
 * Declares the `polyline` element with its tag, the tags it may convert to and its attribute
 * defaults.
 */
#pragma once
#include "model/element.h"

namespace skivra {

class ElementPolyline : public Element {
public:
  ElementPolyline() = default;
  const std::string& name() const override;
  const std::vector<std::string>& possible_conversions() const override;
  std::string _get_own_default(std::string_view name) const override;
};

}  // namespace skivra
