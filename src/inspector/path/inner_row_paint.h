#pragma once
// Drawing shared by the strips of the inner editors (path commands, points).
class QPainter;
class QRectF;

namespace skivra::inner_row_paint {

// The fill that shows a strip hovered, selected or both; nothing for neither.
void background(QPainter& painter, const QRectF& strip, bool hovered, bool selected);
// The menu icon at the right end of a strip that has no real controls.
void menu_icon(QPainter& painter, int width, double top, double device_pixel_ratio);

}  // namespace skivra::inner_row_paint
