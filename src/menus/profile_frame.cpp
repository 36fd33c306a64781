/*
 * Paints a text at the left of a row and keeps a drop-down at its right edge, bound to an outside
 * value through getter and setter. A choice in the drop-down goes to setter, is read back through
 * getter and is then announced with value_changed. setup_dropdown already reads getter for the
 * first value, so getter has to be set before it.
 */
#include "menus/profile_frame.h"

#include <QPainter>

#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/dropdown.h"

namespace skivra {

ProfileFrame::ProfileFrame(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(ui_round(28));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  _dropdown = new Dropdown(this);
  _dropdown->set_restricted(true);
  connect(_dropdown, &Dropdown::value_changed, this, [this](const FieldValue& v) {
    if (setter) setter(v);
    // Shows what getter now returns, so a choice that setter adjusted or did not take does not
    // stay on display.
    _dropdown->set_value(getter ? getter() : FieldValue{}, false);
    Q_EMIT value_changed();
  });
}

void ProfileFrame::set_text(const std::string& text) {
  _text = text;
  update();
}

void ProfileFrame::setup_dropdown(const std::vector<FieldValue>& values,
                                  const std::map<FieldValue, std::string>& value_text_map) {
  _dropdown->set_values(values);
  _dropdown->set_value_text_map(value_text_map);
  _dropdown->set_value(getter ? getter() : FieldValue{}, false);
}

void ProfileFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (_hovered) {
    if (auto box = Theme::program_default().get_stylebox("FlatButton", ThemeSlots::HOVER))
      StyleBoxPainter::draw(painter, *box, rect());
  }
  painter.setPen(QColor::fromRgbF(1, 1, 1, 0.9));
  painter.setFont(ThemeUtils::font(ThemeFont::REGULAR, 13));
  painter.drawText(QPointF(ui(4), ui(18)), QString::fromStdString(_text));
}

void ProfileFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // At scale 1 and a row width of 300 the drop-down spans 198 to 296, which leaves 4 units free at
  // the right.
  _dropdown->setGeometry(width() - ui_round(102), ui_round(3), ui_round(98), ui_round(22));
}

void ProfileFrame::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  _hovered = true;
  update();
}

void ProfileFrame::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  _hovered = false;
  update();
}

}  // namespace skivra
