/*
 * Declares the circle kind, which plugs its tag, defaults, setup and conversions into the virtual
 * methods of Element.
 */
#pragma once
#include "model/element.h"

namespace skivra {

class ElementCircle : public Element {
public:
  ElementCircle() = default;
  const std::string& name() const override;
  const std::vector<std::string>& possible_conversions() const override;
  std::string _get_own_default(std::string_view name) const override;
  bool can_replace(std::string_view tag) const override;
  std::shared_ptr<Element> get_replacement(std::string_view tag) override;
  void user_setup(const std::vector<double>& what) override;

  // The square of side 2r around the centre; not virtual, so it needs the concrete type.
  Rect2 get_bounding_box() const;
};

}  // namespace skivra
