/*
 * Edits a flat list of numbers as coordinate pairs, row i using entries 2i and 2i + 1. _read_rows
 * copies the element's attribute into _list, which supplies the row count, the boxes and the
 * painting. Edits go straight to the element and queue a save, without touching _list.
 */
#include "inspector/path/points_field.h"

#include <QPainter>

#include "base/translator.h"
#include "editor/state.h"
#include "model/element.h"

namespace skivra {

namespace {

// Interface units.
constexpr int BOX_X[2] = {4, 52};
// The boxes span 4 to 48 and 52 to 96, leaving a gap of 4.
constexpr int BOX_W = 44;

}  // namespace

PointsField::PointsField(State& state, QWidget* parent)
    : InnerRowsField(state, attribute_name, Follow::AT_ONCE, parent) {}

std::string PointsField::_placeholder() const { return Translator::translate("No points"); }

void PointsField::_read_rows(const std::shared_ptr<Element>& element) {
  _list = element && element->has_attribute(attribute_name) ? element->get_attribute_list(attribute_name)
                                                             : std::vector<double>{};
}

std::unique_ptr<InnerRowsField::Strip> PointsField::_make_strip(int idx) {
  auto strip = std::make_unique<Strip>(idx);
  static const char* const TIPS[2] = {"x", "y"};
  for (int coord = 0; coord < 2; ++coord) {
    // The y of row 3 is entry 2 * 3 + 1 = 7.
    const size_t at = 2 * static_cast<size_t>(idx) + coord;
    MiniNumberField* box = _add_number_box(
        *strip, _box_rect(idx, BOX_X[coord], BOX_W), QString::fromUtf8(TIPS[coord]),
        at < _list.size() ? _list[at] : 0.0, MiniNumberField::Mode::DEFAULT,
        [this, idx, coord](double value) { _update_point_coordinate(idx, coord, value); });
    (coord == 0 ? strip->x_box : strip->y_box) = box;
  }
  return strip;
}

std::optional<std::pair<int, int>> PointsField::_double_click_range(const Element&, int) const {
  // The same range for every row: three points give 0 to 2.
  return std::pair{0, point_count() - 1};
}

void PointsField::_update_point_coordinate(int idx, int coord, double value) {
  auto el = element();
  if (!el) return;
  // Read afresh from the element, so the other coordinates keep their current values; the bounds
  // check below drops an edit whose point is gone.
  std::vector<double> list = el->get_attribute_list(attribute_name);
  const size_t at = 2 * static_cast<size_t>(idx) + coord;
  if (at >= list.size()) return;
  list[at] = value;
  el->set_attribute(attribute_name, list);
  _state.queue_svg_save();
}

void PointsField::_add_first_row() {
  auto el = element();
  if (!el) return;
  el->set_attribute(attribute_name, std::vector<double>{0.0, 0.0});
  _state.queue_svg_save();
}

void PointsField::_paint_strip(QPainter& painter, int idx, const StripLook& look) {
  for (int coord = 0; coord < 2; ++coord) {
    // Needs idx below row_count(), which guarantees both entries: five numbers make two rows and
    // the fifth is not painted.
    _paint_number_box(painter, look, QRectF(_box_rect(idx, BOX_X[coord], BOX_W)), _list[2 * idx + coord]);
  }
}

}  // namespace skivra
