/*
 * Shows the root's resolved size and writes the user's edits back to its attributes. Boxes and
 * toggles lead to handlers that check the change against the current root, write it, queue a save
 * and then refresh through update_editable, so a refused entry gives way to the root's own value.
 * The root is fetched from the state on each call and may be null. Changes to root attributes
 * refresh the boxes and toggles, while an unknown change also rebuilds the row of other
 * attributes.
 */
#include "inspector/frames/root_element_editor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <limits>

#include "editor/state.h"
#include "gui/frame/ui_scale.h"
#include "gui/widgets/better_button.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/number_edit.h"
#include "inspector/fields/attribute_field.h"
#include "inspector/fields/attribute_field_builder.h"
#include "inspector/frames/flow_layout.h"
#include "model/attribute_list.h"
#include "model/element_root.h"
#include "model/list_parser.h"

namespace skivra {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// The viewBox numbers of the root, empty without the attribute.
std::vector<double> viewbox_list(const ElementRoot& root) {
  return root.has_attribute("viewBox") ? root.get_attribute_list("viewBox") : std::vector<double>{};
}

// A box with a hard lower limit and an open upper end. The limit itself can still be entered: a
// size box takes 0, and it is the change handlers that refuse it.
NumberEdit* make_box(QWidget* parent, double min_value, const char* tooltip) {
  auto* box = new NumberEdit(parent);
  box->set_min_value(min_value);
  box->set_max_value(INF);
  box->set_allow_lower(false);
  box->set_allow_higher(true);
  box->set_initial_value(0.0);
  box->setToolTip(QString::fromUtf8(tooltip));
  return box;
}

BetterButton* make_toggle(QWidget* parent, const char* text) {
  auto* button = new BetterButton(QString::fromUtf8(text), parent);
  button->setCheckable(true);
  // Without focus of its own, a clicked toggle leaves the keyboard where it was.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

RootElementEditor::RootElementEditor(State& state, QWidget* parent) : QWidget(parent), _state(state) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(ui_round(4));

  auto* size_row = new QHBoxLayout();
  size_row->setSpacing(ui_round(4));
  _width_button = make_toggle(this, "width");
  _width_edit = make_box(this, 0.0, "width");
  _height_button = make_toggle(this, "height");
  _height_edit = make_box(this, 0.0, "height");
  size_row->addWidget(_width_button);
  size_row->addWidget(_width_edit, 1);
  size_row->addWidget(_height_button);
  size_row->addWidget(_height_edit, 1);
  column->addLayout(size_row);

  auto* viewbox_row = new QHBoxLayout();
  viewbox_row->setSpacing(ui_round(4));
  _viewbox_button = make_toggle(this, "viewBox");
  viewbox_row->addWidget(_viewbox_button);
  static const char* const VIEWBOX_TIPS[4] = {"x", "y", "width", "height"};
  for (int i = 0; i < 4; ++i) {
    // x and y may be negative, as an origin can lie anywhere; width and height start at 0.
    _viewbox_edits[i] = make_box(this, i < 2 ? -INF : 0.0, VIEWBOX_TIPS[i]);
    viewbox_row->addWidget(_viewbox_edits[i], 1);
  }
  column->addLayout(viewbox_row);

  for (NumberEdit* box : {_width_edit, _height_edit, _viewbox_edits[0], _viewbox_edits[1], _viewbox_edits[2],
                          _viewbox_edits[3]}) {
    box->installEventFilter(this);
  }
  connect(_width_edit, &NumberEdit::value_changed, this, [this](double v) { _on_width_changed(v); });
  connect(_height_edit, &NumberEdit::value_changed, this, [this](double v) { _on_height_changed(v); });
  for (int i = 0; i < 4; ++i) {
    connect(_viewbox_edits[i], &NumberEdit::value_changed, this, [this, i](double v) { _on_viewbox_changed(i, v); });
  }
  for (BetterButton* button : {_width_button, _height_button, _viewbox_button}) {
    // A button emits pressed before toggled, so the selections are cleared before the attribute
    // changes.
    connect(button, &QPushButton::pressed, this, [this] { _state.clear_all_selections(); });
  }
  connect(_width_button, &QPushButton::toggled, this, [this](bool on) { _on_width_toggled(on); });
  connect(_height_button, &QPushButton::toggled, this, [this](bool on) { _on_height_toggled(on); });
  connect(_viewbox_button, &QPushButton::toggled, this, [this](bool on) { _on_viewbox_toggled(on); });

  _connections += _state.any_attribute_changed.connect([this](const XID& xid) {
    // The empty xid is the root's own; changes to other nodes do not concern these boxes.
    if (xid.empty()) update_editable();
  });
  _connections += _state.svg_unknown_change.connect([this] { update_attributes(); });
  update_attributes();
}

RootElementEditor::~RootElementEditor() {
  _field_connections.disconnect_all();
  _connections.disconnect_all();
}

void RootElementEditor::update_attributes() {
  // Cut before the fields are hidden: Qt can pass the focus from a hidden widget to the next one,
  // and an old field must not clear the selections on its way out.
  _field_connections.disconnect_all();
  for (QWidget* field : _fields) field->hide();
  _fields.clear();
  if (_attribute_row) {
    _attribute_row->hide();
    // Deletion waits for the event loop, because the call may come from a signal of a field in
    // this very row. The fields are the row's children and go with it; _fields only points to
    // them.
    _attribute_row->deleteLater();
    _attribute_row = nullptr;
  }
  auto root = _state.root_element;
  if (root) {
    for (const auto& attribute : root->get_all_attributes()) {
      const std::string& name = attribute->name;
      if (name == "width" || name == "height" || name == "viewBox" || name == "xmlns") continue;
      // The row is made at the first attribute that gets this far, so a root with only the skipped
      // ones leaves it null.
      if (!_attribute_row) {
        _attribute_row = new QWidget(this);
        auto* flow = new FlowLayout(_attribute_row);
        flow->setContentsMargins(ui_round(4), 0, ui_round(4), 0);
        // The cast holds because the constructor gave this widget a QVBoxLayout. Index 0 puts the
        // row above the size boxes.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, _attribute_row);
      }
      QWidget* field = AttributeFieldBuilder::create(name, *root, _state, _attribute_row);
      if (!field) continue;
      _attribute_row->layout()->addWidget(field);
      if (AttributeField* protocol = AttributeField::of(field)) {
        _field_connections += protocol->field_focused.connect([this] { _state.clear_all_selections(); });
      }
      _fields.push_back(field);
    }
    if (_attribute_row) _attribute_row->show();
  }
  update_editable();
}

void RootElementEditor::update_editable() {
  auto root = _state.root_element;
  if (!root) return;
  // These are the resolved numbers, not the attributes, so a box has something to show even when
  // its attribute is absent and it cannot be edited.
  _width_edit->set_value(root->width, false);
  _height_edit->set_value(root->height, false);
  const Rect2& vb = root->viewbox;
  const double numbers[4] = {vb.x, vb.y, vb.width, vb.height};
  for (int i = 0; i < 4; ++i) _viewbox_edits[i]->set_value(numbers[i], false);

  const bool has_width = root->has_attribute("width");
  const bool has_height = root->has_attribute("height");
  const bool has_viewbox = viewbox_list(*root).size() >= 4;
  // The toggles are set quietly. Were toggled to fire here, a root that had just lost its width
  // would run _on_width_toggled(false) in the middle of the refresh.
  _set_pressed(_width_button, has_width);
  _set_pressed(_height_button, has_height);
  _set_pressed(_viewbox_button, has_viewbox);
  _width_edit->set_editable(has_width);
  _height_edit->set_editable(has_height);
  for (NumberEdit* box : _viewbox_edits) box->set_editable(has_viewbox);
}

bool RootElementEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) _state.clear_all_selections();
  // The base filter returns false, so the box still receives its focus event.
  return QWidget::eventFilter(watched, event);
}

void RootElementEditor::_on_width_changed(double value) {
  auto root = _state.root_element;
  if (!root || !root->has_attribute("width") || value <= 0) return update_editable();
  // An unchanged number is not written, so confirming 24 over 24 queues no save.
  if (value != root->get_attribute_num("width")) {
    root->set_attribute("width", value);
    _state.queue_svg_save();
  }
  update_editable();
}

void RootElementEditor::_on_height_changed(double value) {
  auto root = _state.root_element;
  if (!root || !root->has_attribute("height") || value <= 0) return update_editable();
  if (value != root->get_attribute_num("height")) {
    root->set_attribute("height", value);
    _state.queue_svg_save();
  }
  update_editable();
}

void RootElementEditor::_on_viewbox_changed(int index, double value) {
  auto root = _state.root_element;
  // A document of no size draws nothing: sizes of 0 or below are refused.
  if (!root || !root->has_attribute("viewBox") || (index >= 2 && value <= 0)) return update_editable();
  auto list = std::dynamic_pointer_cast<AttributeList>(root->get_attribute("viewBox"));
  // The list is edited in place, which leaves the other numbers alone. A viewBox of another type
  // or one too short for the index is not written to: with three numbers, index 3 is passed over.
  if (list && static_cast<size_t>(index) < list->get_list_size() && list->get_list_element(index) != value) {
    list->set_list_element(index, value);
    _state.queue_svg_save();
  }
  update_editable();
}

// Turning a size on writes the resolved number the caller read beforehand, so the document keeps
// the size it had. Turning it off is accepted only while the viewBox has four numbers to take the
// size from; otherwise the toggle goes back to pressed and nothing is saved.
void RootElementEditor::_toggle_size(const char* name, double resolved, bool on, BetterButton* button) {
  auto root = _state.root_element;
  if (!root) return;
  if (on) {
    root->set_attribute(name, resolved);
    _state.queue_svg_save();
  } else if (viewbox_list(*root).size() == 4) {
    root->set_attribute(name, "");
    _state.queue_svg_save();
  } else {
    _set_pressed(button, true);
  }
  update_editable();
}

void RootElementEditor::_on_width_toggled(bool on) {
  if (auto root = _state.root_element) _toggle_size("width", root->width, on, _width_button);
}

void RootElementEditor::_on_height_toggled(bool on) {
  if (auto root = _state.root_element) _toggle_size("height", root->height, on, _height_button);
}

// The counterpart of _toggle_size: turning the viewBox on writes the resolved rectangle, and
// turning it off needs both width and height. With width alone, the toggle springs back and the
// viewBox stays.
void RootElementEditor::_on_viewbox_toggled(bool on) {
  auto root = _state.root_element;
  if (!root) return;
  if (on) {
    root->set_attribute("viewBox", ListParser::rect_to_list(root->viewbox));
    _state.queue_svg_save();
  } else if (root->has_attribute("width") && root->has_attribute("height")) {
    root->set_attribute("viewBox", "");
    _state.queue_svg_save();
  } else {
    // The click has already released the button, so it is pressed again without a signal that
    // would start the handler anew.
    _set_pressed(_viewbox_button, true);
  }
  update_editable();
}

void RootElementEditor::_set_pressed(BetterButton* button, bool pressed) {
  // The blocker silences the button until the end of this function, then restores its earlier
  // state.
  const QSignalBlocker blocker(button);
  button->setChecked(pressed);
}

}  // namespace skivra
