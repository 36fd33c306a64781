/*
 * Lays out short texts in equal cells and paints them straight from the item list, without child
 * widgets. Cell positions are computed from the current width and the theme's label font whenever
 * they are needed. Only the minimum height is kept, so whatever alters the row count or row height
 * has to go through _update_minimum_height.
 */
#include "gui/widgets/panel_grid.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"

namespace skivra {

PanelGrid::PanelGrid(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void PanelGrid::set_columns(int columns) {
  if (columns == _columns) return;
  _columns = columns;
  _update_minimum_height();
  update();
}

void PanelGrid::set_items(std::vector<std::string> items) {
  _items = std::move(items);
  _update_minimum_height();
  update();
}

void PanelGrid::set_dim_last_item(bool dim) {
  if (dim == _dim_last_item) return;
  _dim_last_item = dim;
  update();
}

int PanelGrid::used_columns() const {
  const int n = static_cast<int>(_items.size());
  // The initial 0 columns count as 1, and 8 columns with 3 items are cut to 3. With no items the
  // clamp would get an upper limit below its lower one, hence the separate case.
  return n == 0 ? 0 : std::clamp(_columns, 1, n);
}

int PanelGrid::row_count() const {
  const int n = static_cast<int>(_items.size());
  const int c = used_columns();
  // Division rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
  return c == 0 ? 0 : (n + c - 1) / c;
}

QFont PanelGrid::_font() const {
  const Theme& theme = Theme::program_default();
  return ThemeUtils::font(theme.get_font(ThemeTypes::LABEL, ThemeSlots::FONT),
                          theme.get_font_size(ThemeTypes::LABEL, ThemeSlots::FONT_SIZE));
}

double PanelGrid::row_height() const {
  return QFontMetricsF(_font()).height() + ui(top_spacing) + ui(bottom_spacing);
}

QRectF PanelGrid::cell_rect(int index) const {
  const int c = used_columns();
  if (c == 0 || index < 0 || index >= static_cast<int>(_items.size())) return {};
  // Kept fractional so that the columns together span the whole width: 100 pixels in 3 columns
  // give 33.33 each.
  const double w = width() / static_cast<double>(c);
  const double h = row_height();
  // With 3 columns, index 4 lands in column 1 of row 1, both counted from 0.
  return {w * (index % c), h * (index / c), w, h};
}

void PanelGrid::_update_minimum_height() {
  if (_items.empty()) return;  // keeps the height it had
  // The small subtraction keeps a rounding error from adding a pixel: 60.0000000001 gives 60, not
  // 61.
  const int height = static_cast<int>(std::ceil(row_height() * row_count() - 1e-9));
  if (minimumHeight() != height) setMinimumHeight(height);
}

QSize PanelGrid::sizeHint() const {
  // Asks for no width of its own; the height follows the minimum set above.
  return {0, minimumHeight()};
}

bool PanelGrid::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Polish:
    case QEvent::StyleChange:
    case QEvent::FontChange:
      // The scale or the theme's fonts may have changed.
      _update_minimum_height();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void PanelGrid::paintEvent(QPaintEvent*) {
  const int n = static_cast<int>(_items.size());
  if (n == 0) return;
  // At least 1 because n is not 0 here, so the division by c below is valid.
  const int c = used_columns();
  const QFont font = _font();
  const Theme& theme = Theme::program_default();
  const QColor text_color = StyleBoxPainter::to_qcolor(
      theme.get_color(ThemeTypes::LABEL, ThemeSlots::FONT_COLOR).value_or(ThemeUtils::common_text_color));
  const QColor dim_color = StyleBoxPainter::to_qcolor(ThemeUtils::common_dim_text_color);
  const QColor fill = StyleBoxPainter::to_qcolor(inner_color);
  const double h = row_height();
  const double line = ui(border_width);

  QPainter painter(this);
  painter.setFont(font);
  const int full_rows = n / c;
  // One rectangle covers all complete rows and the loop fills the rest cell by cell, leaving
  // unused places in the last row without a background. For 7 items in 3 columns that is 2 rows,
  // then the cell of index 6.
  if (full_rows > 0) painter.fillRect(QRectF(0, 0, width(), h * full_rows), fill);
  for (int i = full_rows * c; i < n; ++i) painter.fillRect(cell_rect(i), fill);

  QPen outline(StyleBoxPainter::to_qcolor(border_color));
  outline.setWidthF(line);
  for (int i = 0; i < n; ++i) {
    QRectF cell = cell_rect(i);
    // The pen is centred on the rectangle's edge, so at the widget's left border half the line
    // would be cut off. Only the outline moves; the text below starts from the unshifted
    // cell_rect.
    if (std::abs(cell.x()) < 0.5) cell.adjust(line, 0, 0, 0);
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell);
    // Outline and text share the painter's pen, which is why both colours are set again for each
    // cell.
    painter.setPen(_dim_last_item && i == n - 1 ? dim_color : text_color);
    // drawText with a point places the baseline, so the font's pixel size is added to reach it
    // from the top of the cell.
    painter.drawText(QPointF(cell_rect(i).x() + ui(side_spacing), cell.y() + ui(top_spacing) + font.pixelSize()),
                     QString::fromStdString(_items[static_cast<size_t>(i)]));
  }
}

}  // namespace skivra
