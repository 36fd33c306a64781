#pragma once
#include <QWidget>

#include "model/color.h"

class QPainter;

namespace skivra {

// A container of exactly two child widgets, a title and a panel, laid out one after the other
// along the stacking axis and drawn as one rounded box: title strip, panel area, one border
// around both and a separator line between them. With any other number of children it asks
// for no space, arranges nothing and draws nothing. Used through HTitledPanel (title at the
// left) and VTitledPanel (title on top).
//
// Sizes are interface units. Changing a setting requests nothing by itself: set them before the
// panel is shown, or call update() / updateGeometry() afterwards.
class TitledPanel : public QWidget {
public:
  int border_width = 0;
  int corner_radius_top_left = 0;
  int corner_radius_top_right = 0;
  int corner_radius_bottom_left = 0;
  int corner_radius_bottom_right = 0;
  Color color{0, 0, 0, 1};
  Color border_color{0, 0, 0, 1};
  Color title_color{0, 0, 0, 0};
  int title_margin = 0;
  int panel_margin = 0;

  bool is_vertical() const { return _vertical; }
  // The first and second child widgets; null unless there are exactly two.
  QWidget* title() const;
  QWidget* panel() const;

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;
  // A panel whose contents wrap (its height depends on its width) makes the box depend on it
  // too: the box then needs the height the panel needs at the width the box gives it.
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

protected:
  TitledPanel(bool vertical, QWidget* parent);

  QSize _get_minimum_size_common_logic(bool vertical) const;
  // Places the two children in the current size.
  void _arrange_children();
  // Draws the box; subclasses that draw content call this first (or TitledPanel::paintEvent).
  void _draw_box(QPainter& painter) const;

  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  bool _children(QWidget*& title, QWidget*& panel) const;
  // The panel's length across the stacking axis when the box is `width` wide.
  int _panel_width_at(int width, const QWidget* title) const;

  bool _vertical;
};

}  // namespace skivra
