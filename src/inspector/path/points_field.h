#pragma once
#include <memory>
#include <string>
#include <vector>

#include "inspector/path/inner_rows_field.h"

namespace skivra {

// The points of a polygon or polyline: one strip per point (x, y and a menu button). A double
// click selects every point.
class PointsField : public InnerRowsField {
public:
  static constexpr const char* attribute_name = "points";

  // The real controls of one point.
  struct Strip : InnerRowsField::Strip {
    using InnerRowsField::Strip::Strip;
    MiniNumberField* x_box = nullptr;
    MiniNumberField* y_box = nullptr;
  };

  explicit PointsField(State& state, QWidget* parent = nullptr);

  int row_count() const override { return static_cast<int>(_list.size() / 2); }
  int point_count() const { return row_count(); }
  const Strip* hovered_strip() const { return static_cast<const Strip*>(_hovered_row_strip()); }
  const Strip* focused_strip() const { return static_cast<const Strip*>(_focused_row_strip()); }

private:
  void _read_rows(const std::shared_ptr<Element>& element) override;
  std::unique_ptr<InnerRowsField::Strip> _make_strip(int idx) override;
  void _paint_strip(QPainter& painter, int idx, const StripLook& look) override;
  void _add_first_row() override;
  std::string _placeholder() const override;
  std::optional<std::pair<int, int>> _double_click_range(const Element& element, int row) const override;
  void _update_point_coordinate(int idx, int coord, double value);

  std::vector<double> _list;
};

}  // namespace skivra
