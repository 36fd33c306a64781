/*
 * Converts between a stored offset and the sizes of two sections, in both directions. Showing and
 * resizing place the divider from the setting, and a drag by the user writes the setting.
 */
#include "shell/offset_splitter.h"

#include <QResizeEvent>

#include <cstdint>

namespace skivra {

OffsetSplitter::OffsetSplitter(Qt::Orientation orientation, SaveData& data, SaveData::Field field,
                               LayoutLogic::OffsetBase base, QWidget* parent)
    : QSplitter(orientation, parent), _data(data), _field(field), _base(base) {
  setChildrenCollapsible(false);
  connect(this, &QSplitter::splitterMoved, this, [this] { _on_moved(); });
}

int OffsetSplitter::stored_offset() const { return _data.get_int(_field); }

int OffsetSplitter::_length() const { return orientation() == Qt::Horizontal ? width() : height(); }

int OffsetSplitter::_min_length(int index) const {
  QWidget* w = widget(index);
  if (!w) return 0;
  // The larger of the hint and the explicit minimum counts, in each direction.
  const QSize min = w->minimumSizeHint().expandedTo(w->minimumSize());
  return orientation() == Qt::Horizontal ? min.width() : min.height();
}

void OffsetSplitter::apply_offset() {
  // Before the first layout there is no length to divide, so nothing is applied.
  if (count() != 2 || _length() <= 0) return;
  const int total = _length();
  const int handle = handleWidth();
  const int first =
      LayoutLogic::first_size_for_offset(stored_offset(), _base, total, handle, _min_length(0), _min_length(1));
  // While this is set _on_moved() ignores moves, so a position clamped in a small window cannot
  // overwrite the stored offset.
  _applying = true;
  setSizes({first, std::max(0, total - handle - first)});
  _applying = false;
}

void OffsetSplitter::resizeEvent(QResizeEvent* event) {
  QSplitter::resizeEvent(event);
  apply_offset();
}

void OffsetSplitter::showEvent(QShowEvent* event) {
  QSplitter::showEvent(event);
  apply_offset();
}

void OffsetSplitter::_on_moved() {
  if (_applying || count() != 2) return;
  const int offset = LayoutLogic::offset_for_first_size(sizes().value(0), _base, _length(), handleWidth());
  _data.set(_field, static_cast<std::int64_t>(offset));
}

}  // namespace skivra
