/*
 * Magnifies a still image of the window around the pointer and reports the colour of the pressed
 * pixel. Showing the popup hides the cursor and queues capture() for the next frame; until that
 * image exists, nothing is painted or picked. Mouse moves store the pointer and repaint, and both
 * painting and pressing go through _capture_pixel and _read_color, so the read-out and the pick
 * follow the same mapping. Hiding or destroying the popup gives the cursor back.
 */
#include "inspector/color/eyedropper_popup.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

#include "base/frame_loop.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_utils.h"
#include "inspector/color/color_picker_model.h"

namespace skivra {

namespace {
// Cells shown on each side of the centre one. With ui(n) = n, cell 7 spans 45 to 52 and so reaches
// past the radius of 50, while cell 8 would start at 52, outside the circle.
constexpr int REACH = 7;

// The larger half-extent of the circle of radius r at the edges a and b that lie within it.
std::optional<double> half_extent(double a, double b, double r) {
  // Stays empty when both edges miss the circle. For r = 50, the edges 45 and 52 give sqrt(2500 -
  // 2025) = 21.8 from the first alone.
  std::optional<double> out;
  for (double e : {a, b}) {
    if (e < -r || e > r) continue;
    const double h = std::sqrt(r * r - e * e);
    out = out ? std::max(*out, h) : h;
  }
  return out;
}
}  // namespace

EyedropperPopup::EyedropperPopup(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

EyedropperPopup::~EyedropperPopup() {
  // Override cursors form an application-wide stack, so a popup destroyed while showing must still
  // pop its entry or the blank cursor would stay.
  if (_cursor_hidden) QApplication::restoreOverrideCursor();
}

std::optional<QRectF> EyedropperPopup::pixel_square(const QPointF& p, int dx, int dy) {
  const double r = ui(FRAME_RADIUS), size = ui(PIXEL_SIZE);
  const double l = (dx - 0.5) * size - 0.5, rt = l + size;
  const double t = (dy - 0.5) * size - 0.5, b = t + size;
  const auto h = half_extent(t, b, r);
  const auto v = half_extent(l, rt, r);
  // The cut cell remains a rectangle, so its corner may pass the circle: cell (5, 5) ends at (38,
  // 38), 53.7 from the centre, which the ring from 50 to 55 covers. Cell (7, 7) would run from x =
  // 45 to 21.8 and is dropped below.
  if (!h || !v) return std::nullopt;
  const double x0 = std::max(l, -*h), x1 = std::min(rt, *h);
  const double y0 = std::max(t, -*v), y1 = std::min(b, *v);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return QRectF(p.x() + x0, p.y() + y0, x1 - x0, y1 - y0);
}

QRectF EyedropperPopup::readout_rect(const QPointF& p, const QSizeF& window) {
  const double width = ui(100), height = ui(25);
  // The inner max keeps the upper bound from falling below 0 in a window narrower than the box, as
  // std::clamp needs ordered bounds.
  const double left = std::clamp(p.x() - width / 2, 0.0, std::max(0.0, window.width() - width));
  // The box goes below the pointer if it fits, otherwise above: in a window 600 high, y = 540
  // would end at 615, so the top becomes 465.
  const double top = p.y() + ui(75) <= window.height() ? p.y() + ui(50) : p.y() - ui(75);
  return {left, top, width, height};
}

void EyedropperPopup::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!_cursor_hidden) {
    QApplication::setOverrideCursor(Qt::BlankCursor);
    _cursor_hidden = true;
  }
  if (!_capture_queued && _capture.isNull()) {
    _capture_queued = true;
    QPointer<EyedropperPopup> self(this);
    frame_loop().next_frame([self] {
      // The popup may be gone by the next frame, and capture() may have been called directly by
      // then. A second grab would contain the magnifier, because paintEvent draws once an image
      // exists.
      if (self && self->_capture.isNull()) self->capture();
    });
  }
}

void EyedropperPopup::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (_cursor_hidden) {
    QApplication::restoreOverrideCursor();
    _cursor_hidden = false;
  }
}

void EyedropperPopup::capture() {
  QWidget* w = window();
  // Without a parent the popup is its own window, and there is nothing beneath it to grab.
  if (!w || w == this) return;
  // Nothing of this popup is drawn before the capture exists.
  _capture = w->grab().toImage();
  update();
}

void EyedropperPopup::paintEvent(QPaintEvent*) {
  if (_capture.isNull()) return;
  QPainter p(this);
  p.drawImage(rect(), _capture);
  if (!_pointer) return;
  const QPointF pt = *_pointer;
  if (!rect().contains(pt.toPoint())) return;
  const QPoint q = _capture_pixel(pt);
  for (int dy = -REACH; dy <= REACH; ++dy)
    for (int dx = -REACH; dx <= REACH; ++dx) {
      const QPoint src = q + QPoint(dx, dy);
      if (!_capture.rect().contains(src)) continue;
      if (auto square = pixel_square(pt, dx, dy)) p.fillRect(*square, _capture.pixelColor(src));
    }
  const double r = ui(FRAME_RADIUS), square = ui(PIXEL_SIZE), line = ui(1), frame = ui(FRAME_WIDTH);
  p.setPen(QPen(QColor::fromRgbF(GRID_COLOR.r, GRID_COLOR.g, GRID_COLOR.b, GRID_COLOR.a), line));
  for (int i = -REACH; i <= REACH; ++i) {
    const double c = (i - 0.5) * square - 0.5;
    // Skips lines outside the circle and keeps the root below real. The line at c = 45 has reach
    // sqrt(51 * 51 - 45 * 45) = 24.
    if (std::abs(c) > r + line) continue;
    const double reach = std::sqrt((r + line) * (r + line) - c * c);
    p.drawLine(QPointF(pt.x() + c, pt.y() - reach), QPointF(pt.x() + c, pt.y() + reach));
    p.drawLine(QPointF(pt.x() - reach, pt.y() + c), QPointF(pt.x() + reach, pt.y() + c));
  }
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor::fromRgbF(0.9, 0.9, 0.9), frame));
  p.setBrush(Qt::NoBrush);
  // The pen is centred on its path, so the extra half width puts the ring just outside the
  // magnified cells, from 50 to 55.
  p.drawEllipse(pt, r + frame / 2.0, r + frame / 2.0);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::white, line));
  // White traces the centre cell, -4 to 3, and black surrounds it, -5 to 4, so the mark shows on
  // light and dark pixels.
  p.drawRect(QRectF(pt - QPointF(ui(4), ui(4)), QSizeF(ui(7), ui(7))));
  p.setPen(QPen(Qt::black, line));
  p.drawRect(QRectF(pt - QPointF(ui(5), ui(5)), QSizeF(ui(9), ui(9))));

  _read_color(q);
  const QRectF box = readout_rect(pt, size());
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgbF(0.9, 0.9, 0.9));
  p.drawRoundedRect(box, ui(4), ui(4));
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPointF swatch = box.topLeft() + QPointF(ui(5), ui(5));
  p.fillRect(QRectF(swatch, QSizeF(ui(15), ui(15))), QColor::fromRgbF(_color.r, _color.g, _color.b));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(ColorPickerModel::luminance(_color) > 0.455 ? Qt::black : Qt::white, line));
  p.drawRect(QRectF(swatch, QSizeF(ui(16), ui(16))));
  p.setFont(ThemeUtils::font(ThemeFont::MONO, 16));
  p.setPen(Qt::black);
  p.drawText(box.topLeft() + QPointF(ui(26), ui(19)), QString::fromStdString("#" + ColorPickerModel::hex(_color, false)));
}

QPoint EyedropperPopup::_capture_pixel(const QPointF& p) const {
  // The grabbed image can have more pixels than the popup has units. With 1600 pixels over a width
  // of 800, x = 10.6 maps to 21. Flooring sends -0.3 to -1, outside the image, where a plain cast
  // would give pixel 0.
  const double scale = _capture.width() / std::max(1.0, static_cast<double>(width()));
  return {static_cast<int>(std::floor(p.x() * scale)), static_cast<int>(std::floor(p.y() * scale))};
}

void EyedropperPopup::_read_color(const QPoint& q) {
  if (!_capture.rect().contains(q)) return;
  const QColor c = _capture.pixelColor(q);
  // Alpha is fixed at 1, so a pick is opaque whatever the image holds.
  _color = Color{static_cast<float>(c.redF()), static_cast<float>(c.greenF()), static_cast<float>(c.blueF()), 1};
}

void EyedropperPopup::mouseMoveEvent(QMouseEvent* event) {
  _pointer = event->position();
  update();
}

void EyedropperPopup::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    // Nothing is shown before the capture exists, so there is nothing to pick yet.
    if (_capture.isNull()) return;
    // The pixel under the press, whether or not a view was drawn there.
    _pointer = event->position();
    _read_color(_capture_pixel(*_pointer));
    // The signal passes a reference, so a local copy keeps the value steady while receivers run.
    // The pick is sent before the popup closes.
    const Color picked = _color;
    Q_EMIT color_picked(picked);
    _close();
  } else if (event->button() == Qt::MiddleButton) {
    _close();
  }
}

void EyedropperPopup::_close() {
  if (MenuStack* stack = MenuStack::of(this)) {
    stack->remove_popup();
  } else {
    hide();
  }
}

}  // namespace skivra
