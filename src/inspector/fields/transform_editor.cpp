/*
 * Shows one transform as a kind button with number boxes beside it, and dims the parts that add
 * nothing at their current values. setup must come first, since it takes over the boxes; resync
 * then shows new values in those same boxes. An event filter lifts the dimming from a box that
 * gains focus, and the dimming is worked out again when focus leaves.
 */
#include "inspector/fields/transform_editor.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

#include <algorithm>
#include <cmath>

#include "gui/frame/ui_scale.h"
#include "gui/widgets/mini_number_field.h"

namespace skivra {

TransformEditor::TransformEditor(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _kind_button = new QPushButton(this);
  _kind_button->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(_kind_button);
  _grid = new QGridLayout;
  _grid->setContentsMargins(0, 0, 0, 0);
  _grid->setSpacing(ui_round(2));
  layout->addLayout(_grid, 1);
}

// The order decides which box holds which property: _show_values pairs names and boxes by index,
// and setup_field_defaults_and_colors relies on it too, taking _fields[1] as the y of a scale.
std::vector<std::string> TransformEditor::property_names(Transform::Kind kind) {
  switch (kind) {
    case Transform::Kind::MATRIX: return {"x1", "x2", "y1", "y2", "o1", "o2"};
    case Transform::Kind::TRANSLATE: return {"x", "y"};
    case Transform::Kind::ROTATE: return {"deg", "x", "y"};
    case Transform::Kind::SCALE: return {"x", "y"};
    case Transform::Kind::SKEW_X: return {"x"};
    case Transform::Kind::SKEW_Y: return {"y"};
  }
  return {};
}

std::string TransformEditor::icon_name(Transform::Kind kind) {
  switch (kind) {
    case Transform::Kind::MATRIX: return "Matrix";
    case Transform::Kind::TRANSLATE: return "Translate";
    case Transform::Kind::ROTATE: return "Rotate";
    case Transform::Kind::SCALE: return "Scale";
    case Transform::Kind::SKEW_X: return "SkewX";
    case Transform::Kind::SKEW_Y: return "SkewY";
  }
  return {};
}

bool TransformEditor::is_identity(const Transform& t) {
  // 360 and -720 leave no remainder and count as identity whatever the centre is, while 450 leaves
  // 90 and does not.
  if (t.get_kind() == Transform::Kind::ROTATE) return std::fmod(t.get_property("deg"), 360.0) == 0.0;
  return t.is_redundant();
}

void TransformEditor::setup(const Transform& new_transform, std::vector<MiniNumberField*> new_fields) {
  _transform = new_transform;
  _type = std::string(_transform.get_name());
  _kind_button->setText(QString::fromStdString(_type));
  _fields = std::move(new_fields);
  const bool matrix = kind() == Transform::Kind::MATRIX;
  const int count = static_cast<int>(_fields.size());
  // The matrix in two rows: x1, y1, o1 above x2, y2, o2.
  for (int i = 0; i < count; ++i) {
    MiniNumberField* box = _fields[i];
    // As children of the editor, the boxes are deleted together with it.
    box->setParent(this);
    box->installEventFilter(this);
    if (matrix) {
      // The index runs down each column first: x2 has index 1 and lands in row 1, column 0; o1 has
      // index 4 and lands in row 0, column 2.
      _grid->addWidget(box, i % 2, i / 2);
    } else {
      _grid->addWidget(box, 0, i);
    }
  }
  _show_values();
  setup_field_defaults_and_colors();
}

// The boxes, the type name and the button text stay as they are, so the new transform must be of
// the same kind. TransformPopup::rebuild checks this before it calls.
void TransformEditor::resync(const Transform& new_transform) {
  _transform = new_transform;
  _show_values();
  setup_field_defaults_and_colors();
}

void TransformEditor::_show_values() {
  const auto names = property_names(kind());
  for (size_t i = 0; i < _fields.size() && i < names.size(); ++i)
    _fields[i]->set_value(_transform.get_property(names[i]), true);
}

// Boxes are indexed without a check, so setup must have taken them before this runs.
void TransformEditor::setup_field_defaults_and_colors() {
  _set_dimmed(_kind_button, is_identity(_transform));
  const double nan = std::nan("");
  switch (kind()) {
    case Transform::Kind::TRANSLATE: {
      const double y = _transform.get_property("y");
      // In SVG translate(5) means translate(5 0), so a y of 0 is the same as leaving it out.
      _fields[1]->set_default_value(0.0);
      _set_dimmed(_fields[1], y == 0.0);
      break;
    }
    case Transform::Kind::ROTATE: {
      // SVG takes the centre of a rotation as a pair, so x and y dim together, and only when both
      // are 0.
      const bool at_origin = _transform.get_property("x") == 0.0 && _transform.get_property("y") == 0.0;
      _set_dimmed(_fields[1], at_origin);
      _set_dimmed(_fields[2], at_origin);
      break;
    }
    case Transform::Kind::SCALE: {
      const double x = _transform.get_property("x");
      // scale(2) means scale(2 2), so the default of y follows x: with x 2 a y of 2 is dimmed, a y
      // of 1 is not.
      _fields[1]->set_default_value(x);
      _set_dimmed(_fields[1], _transform.get_property("y") == x);
      break;
    }
    default:
      for (MiniNumberField* box : _fields) box->set_default_value(nan);
      break;
  }
}

bool TransformEditor::is_dimmed(const QWidget* widget) const {
  if (!widget) widget = _kind_button;
  return std::find(_dimmed.begin(), _dimmed.end(), widget) != _dimmed.end();
}

void TransformEditor::_set_dimmed(QWidget* widget, bool dimmed) {
  // A box being typed into is never dimmed.
  if (widget != _kind_button && widget->hasFocus()) dimmed = false;
  auto it = std::find(_dimmed.begin(), _dimmed.end(), widget);
  // Without this a widget could enter _dimmed twice, and a single erase would leave it listed as
  // dimmed.
  if (dimmed == (it != _dimmed.end())) return;
  if (dimmed) {
    _dimmed.push_back(widget);
    QPalette palette = widget->palette();
    for (auto role : {QPalette::Text, QPalette::ButtonText}) {
      QColor color = palette.color(role);
      color.setAlphaF(2.0f / 3.0f);
      palette.setColor(role, color);
    }
    widget->setPalette(palette);
  } else {
    _dimmed.erase(it);
    // A default palette sets no colours of its own, so the widget inherits its colours again.
    widget->setPalette(QPalette());
  }
}

bool TransformEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* box = qobject_cast<QWidget*>(watched)) _set_dimmed(box, false);
  } else if (event->type() == QEvent::FocusOut) {
    // The whole editor is judged again, since one box's value can decide another's dimming, as x
    // does for y in a scale.
    setup_field_defaults_and_colors();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace skivra
