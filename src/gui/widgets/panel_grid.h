#pragma once
#include <QWidget>

#include <string>
#include <vector>

#include "gui/theme/theme_utils.h"

namespace skivra {

// Short texts drawn as a grid of outlined cells, row by row, in `columns` columns (clamped to
// 1 ... number of items). Its minimum height fits every row; it is worked out when the items,
// the column count or the font change, never while drawing. An emptied grid keeps the minimum
// height it had.
class PanelGrid : public QWidget {
public:
  static constexpr Color inner_color = hex_color("32324d");
  static constexpr Color border_color = hex_color("4d4d66");
  static constexpr int border_width = 1;
  static constexpr int side_spacing = 6;
  static constexpr int top_spacing = 2;
  static constexpr int bottom_spacing = 2;

  explicit PanelGrid(QWidget* parent = nullptr);

  int columns() const { return _columns; }
  void set_columns(int columns);
  const std::vector<std::string>& items() const { return _items; }
  void set_items(std::vector<std::string> items);
  bool dim_last_item() const { return _dim_last_item; }
  void set_dim_last_item(bool dim);

  // Columns used for the current items (0 when there are none).
  int used_columns() const;
  int row_count() const;
  // Height of one row in pixels at the current interface scale.
  double row_height() const;
  // A cell's rectangle (reading order) in the current width.
  QRectF cell_rect(int index) const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

private:
  QFont _font() const;
  void _update_minimum_height();

  int _columns = 0;
  std::vector<std::string> _items;
  bool _dim_last_item = false;
};

}  // namespace skivra
