#pragma once
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

#include "gui/widgets/panel_widget.h"
#include "model/color.h"

namespace skivra {

// A popup over the whole window showing a magnified view of the window around the pointer;
// a left or right press hands back the colour of the pixel under it.
class EyedropperPopup : public QWidget {
  Q_OBJECT

public:
  static constexpr Color GRID_COLOR{0.5f, 0.5f, 0.5f, 0.35f};
  // Interface units.
  static constexpr int PIXEL_SIZE = 7;
  static constexpr int FRAME_RADIUS = 50;
  static constexpr int FRAME_WIDTH = 5;

  explicit EyedropperPopup(QWidget* parent = nullptr);
  ~EyedropperPopup() override;

  // The square of capture pixel Q + (dx, dy) around the pointer p, cut to the circle; none
  // when nothing of it remains.
  static std::optional<QRectF> pixel_square(const QPointF& p, int dx, int dy);
  // The read-out box for the pointer p in a window of the given size.
  static QRectF readout_rect(const QPointF& p, const QSizeF& window);

  const Color& color() const { return _color; }
  bool has_capture() const { return !_capture.isNull(); }
  // Takes the capture now (normally one frame after the popup is shown).
  void capture();

Q_SIGNALS:
  void color_picked(const Color& color);

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  void _close();
  // The capture's pixel under a point of the popup.
  QPoint _capture_pixel(const QPointF& p) const;
  // Takes the capture's pixel as `color`; nothing for a pixel outside the capture.
  void _read_color(const QPoint& q);

  QImage _capture;
  Color _color{0, 0, 0, 1};
  std::optional<QPointF> _pointer;
  bool _cursor_hidden = false;
  bool _capture_queued = false;
};

}  // namespace skivra
