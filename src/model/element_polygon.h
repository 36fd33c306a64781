/*
 * Declares the closed variant of the point-list shapes: _is_closed() answers true, which makes the
 * inherited path commands end with Z once there are two points or more.
 */
#pragma once
#include "model/element_point_list.h"

namespace skivra {

class ElementPolygon : public ElementPointList {
public:
  ElementPolygon() = default;
  const std::string& name() const override;
  const std::vector<std::string>& possible_conversions() const override;
  std::string _get_own_default(std::string_view name) const override;
  bool can_replace(std::string_view tag) const override;
  std::shared_ptr<Element> get_replacement(std::string_view tag) override;
  void user_setup(const std::vector<double>& what) override;

protected:
  bool _is_closed() const override { return true; }
};

}  // namespace skivra
