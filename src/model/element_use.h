/*
 * Declares the use element as an Element with its own tag, defaults and setup step.
 */
#pragma once
#include "model/element.h"

namespace skivra {

class ElementUse : public Element {
public:
  ElementUse() = default;
  const std::string& name() const override;
  const std::vector<std::string>& possible_conversions() const override;
  std::string _get_own_default(std::string_view name) const override;
  void user_setup(const std::vector<double>& what) override;

  // A default Rect2, whatever the attributes hold.
  Rect2 get_bounding_box() const { return {}; }
};

}  // namespace skivra
