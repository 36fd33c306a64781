#pragma once
#include <vector>

#include "model/element.h"

namespace skivra {

class ElementPath : public Element {
public:
  ElementPath() = default;
  const std::string& name() const override;
  const std::vector<std::string>& possible_conversions() const override;
  std::string _get_own_default(std::string_view name) const override;
  void user_setup(const std::vector<double>& what) override;

  // Exact: includes the turning points of curves and arcs. All zero without a d.
  Rect2 get_bounding_box() const;

  // Real roots of a·t² + b·t + c = 0; for a = 0 the single root -c/b, which may not be finite.
  static std::vector<double> _solve_quadratic(double a, double b, double c);
};

}  // namespace skivra
