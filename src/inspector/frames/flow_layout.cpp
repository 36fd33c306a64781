/*
 * Places items in lines that wrap at the available width. heightForWidth and setGeometry share
 * _arrange, so the height reported to the parent matches the later placement; only setGeometry
 * moves items. The last height is kept for one width until invalidate.
 */
#include "inspector/frames/flow_layout.h"

#include <QWidget>

#include <algorithm>

#include "gui/frame/ui_scale.h"

namespace skivra {

FlowLayout::FlowLayout(QWidget* parent) : FlowLayout(parent, ui_round(GAP)) {}

FlowLayout::FlowLayout(QWidget* parent, int spacing) : QLayout(parent), _gap(spacing) {
  setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items. takeAt gives null once the list is empty, which ends the loop.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) {
  _items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
  return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
  if (width != _cached_width) {
    _cached_height = _arrange(QRect(0, 0, width, 0), false);
    _cached_width = width;
  }
  return _cached_height;
}

void FlowLayout::invalidate() {
  _cached_width = -1;
  QLayout::invalidate();
}

// Wide enough for the widest single item, since each can have a line to itself; the height for
// several lines comes from heightForWidth.
QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : _items) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const {
  return minimumSize();
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  _arrange(rect, true);
}

int FlowLayout::_arrange(const QRect& rect, bool apply) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
  int x = area.x(), y = area.y(), line_height = 0;
  for (QLayoutItem* item : _items) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint().expandedTo(item->minimumSize());
    // The first item of a line never wraps, so one that is too wide leaves no empty line. In 100
    // pixels with a gap of 4, items of 60 and 36 fit (64 + 36 = 100), while 60 and 37 wrap.
    if (x > area.x() && x + hint.width() > area.right() + 1) {
      x = area.x();
      y += line_height + _gap;
      line_height = 0;
    }
    if (apply) item->setGeometry(QRect(QPoint(x, y), QSize(std::min(hint.width(), std::max(area.width(), 1)), hint.height())));
    x += hint.width() + _gap;
    line_height = std::max(line_height, hint.height());
  }
  return y + line_height - rect.y() + m.bottom();
}

}  // namespace skivra
