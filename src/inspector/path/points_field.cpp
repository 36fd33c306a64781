#include "inspector/path/points_field.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "base/frame_loop.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/mini_number_field.h"
#include "gui/widgets/selection_popup.h"
#include "inspector/path/inner_row_paint.h"
#include "inspector/path/inner_row_selection.h"
#include "model/element.h"
#include "model/numstring_parser.h"

namespace skivra {

namespace {

// The stack of the overlay holding the widget, else the program window's.
MenuStack* menu_stack_of(const QWidget* widget) {
  if (MenuStack* stack = MenuStack::of(widget)) return stack;
  HandlerGUI* gui = HandlerGUI::get();
  return gui && gui->window() && gui->window() == widget->window() ? &gui->menu_stack() : nullptr;
}

constexpr double H = PointsField::STRIP_HEIGHT;
constexpr int BOX_X[2] = {4, 52};
constexpr int BOX_W = 44;
constexpr int BOX_H = 18;


}  // namespace

// The one drawing surface of the rows; its pointer input goes to the field.
class PointsField::StripArea : public QWidget {
public:
  explicit StripArea(PointsField& field) : QWidget(&field), _field(field) { setMouseTracking(true); }

protected:
  void paintEvent(QPaintEvent*) override { _field._paint_rows(*this); }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (event->buttons() == Qt::NoButton) _field._area_motion(event->position());
    event->accept();
  }
  void mousePressEvent(QMouseEvent* event) override { _field._area_press(event, false); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { _field._area_press(event, true); }
  void mouseReleaseEvent(QMouseEvent* event) override { _field._area_release(event); }
  void leaveEvent(QEvent*) override { _field._area_left(); }
  void resizeEvent(QResizeEvent*) override {
    for (const Strip* strip : {_field._hovered_strip.get(), _field._focused_strip.get()}) {
      if (strip) strip->menu_button->move(width() - 21, static_cast<int>(H * strip->idx) + 2);
    }
  }

private:
  PointsField& _field;
};

bool PointsField::Strip::has_focus() const {
  return (x_box && x_box->hasFocus()) || (y_box && y_box->hasFocus());
}

PointsField::PointsField(State& state, QWidget* parent) : QWidget(parent), _state(state) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  _line = new BetterLineEdit(this);
  _line->installEventFilter(this);
  column->addWidget(_line);
  _area = new StripArea(*this);
  column->addWidget(_area);
}

PointsField::~PointsField() {
  _connections.disconnect_all();
  _line->removeEventFilter(this);
  for (auto* strip : {&_hovered_strip, &_focused_strip}) {
    if (!*strip) continue;
    for (QWidget* widget : {static_cast<QWidget*>((*strip)->x_box), static_cast<QWidget*>((*strip)->y_box),
                            static_cast<QWidget*>((*strip)->menu_button)}) {
      widget->removeEventFilter(this);
      widget->disconnect();
    }
    strip->reset();
  }
}

void PointsField::set_element(Element& element) {
  _element = std::static_pointer_cast<Element>(element.shared_from_this());
}

QWidget* PointsField::strip_area() const { return _area; }

int PointsField::point_count() const { return static_cast<int>(_list.size() / 2); }

void PointsField::setup() {
  _connections += _state.configs().language_changed.connect([this] { _update_placeholder(); });
  sync();
  if (auto el = element()) {
    _connections += el->attribute_changed.connect([this](const std::string& name) {
      if (name == attribute_name) sync();
    });
  }
  _line->setToolTip(QString::fromUtf8(attribute_name));
  connect(_line, &BetterLineEdit::text_submitted, this,
          [this](const QString& text) { set_value(text.toStdString(), true); });
  connect(_line, &BetterLineEdit::text_change_canceled, this, [this] { _show_stored_text(); });
  color_refused_typing(*_line, _line_color, [this](std::string_view text) {
    return stores_whole_text(element(), attribute_name, text);
  });
  _connections += _state.hover_changed.connect([this] { _follow_state(); });
  _connections += _state.selection_changed.connect([this] { _follow_state(); });
  _follow_state();
  _update_placeholder();
}

void PointsField::_update_placeholder() { _line->setPlaceholderText(QString::fromStdString(Translator::translate("No points"))); }

void PointsField::_show_stored_text() {
  _last_synced_value = " ";
  sync();
}

void PointsField::set_value(const std::string& new_value, bool save) {
  // A text the attribute would read only in part is refused: the stored value stays.
  if (!stores_whole_text(element(), attribute_name, new_value)) return _show_stored_text();
  if (auto el = element()) el->set_attribute(attribute_name, new_value);
  sync();
  if (save) _state.queue_svg_save();
}

void PointsField::sync() {
  auto el = element();
  const std::string text = el ? el->get_attribute_value(attribute_name) : std::string();
  if (text == _last_synced_value) return;
  _last_synced_value = text;
  _line->setText(QString::fromStdString(text));
  _line_color.reset(*_line);
  _line->setFont(text.empty() ? ThemeUtils::regular_font() : ThemeUtils::mono_font());
  _list = el && el->has_attribute(attribute_name) ? el->get_attribute_list(attribute_name) : std::vector<double>{};

  const int count = point_count();
  if (count == 0 && !_add_move_button) {
    _add_move_button = new QPushButton(this);
    _add_move_button->setIcon(InterfaceIcons::get("Plus"));
    _add_move_button->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("FlatButton"));
    _add_move_button->setFocusPolicy(Qt::NoFocus);
    _add_move_button->setCursor(Qt::PointingHandCursor);
    connect(_add_move_button, &QPushButton::clicked, this, [this] { _add_first_point(); });
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, _add_move_button, 0, Qt::AlignLeft);
  } else if (count > 0 && _add_move_button) {
    _add_move_button->hide();
    _add_move_button->deleteLater();
    _add_move_button = nullptr;
  }
  _area->setMinimumHeight(static_cast<int>(H * count));

  if (_area->underMouse()) {
    if (MenuStack* stack = menu_stack_of(this)) stack->throw_mouse_motion_event();
  }
  if (_hovered_idx >= count) activate_hovered(-1);
  _reactivate_hovered();
  _area->update();
}

QRectF PointsField::get_inner_rect(int index) const {
  const QRect area = _area->geometry();
  return QRectF(area.x(), area.y() + H * index, area.width(), H);
}

void PointsField::_follow_state() {
  auto el = element();
  if (!el) return;
  std::vector<int> selections = _state.semi_selected_xid == el->xid ? _state.inner_selections : std::vector<int>{};
  const int hovered = _state.semi_hovered_xid == el->xid ? _state.inner_hovered : -1;
  if (selections == _current_selections && hovered == _current_hovered) return;
  _current_selections = std::move(selections);
  _current_hovered = hovered;
  _area->update();
}

void PointsField::_discard(std::unique_ptr<Strip>& strip) {
  if (!strip) return;
  for (QWidget* widget : {static_cast<QWidget*>(strip->x_box), static_cast<QWidget*>(strip->y_box),
                          static_cast<QWidget*>(strip->menu_button)}) {
    widget->disconnect();
    widget->removeEventFilter(this);
    widget->hide();
    widget->deleteLater();
  }
  strip.reset();
}

void PointsField::_reactivate_hovered() {
  _discard(_hovered_strip);
  if (_hovered_idx >= 0 && _hovered_idx != _focused_idx && _hovered_idx < point_count()) {
    _hovered_strip = _setup_point_controls(_hovered_idx);
  }
}

void PointsField::activate_hovered(int idx) {
  if (idx == _hovered_idx || idx >= point_count()) return;
  _discard(_hovered_strip);
  if (idx >= 0 && idx != _focused_idx) _hovered_strip = _setup_point_controls(idx);
  _hovered_idx = idx;
  _area->update();
}

void PointsField::activate_focused(int idx) {
  if (idx == _focused_idx) return;
  if (idx < 0) {
    if (_focused_idx == _hovered_idx && _focused_idx >= 0) {
      _hovered_strip = std::move(_focused_strip);
    } else {
      _discard(_focused_strip);
    }
  } else {
    _discard(_focused_strip);
    if (idx == _hovered_idx) {
      _focused_strip = std::move(_hovered_strip);
    } else {
      _focused_strip = _setup_point_controls(idx);
    }
  }
  _focused_idx = idx;
  _area->update();
}

void PointsField::check_focused() {
  if (!_focused_strip || !_focused_strip->has_focus()) activate_focused(-1);
}

std::unique_ptr<PointsField::Strip> PointsField::_setup_point_controls(int idx) {
  auto strip = std::make_unique<Strip>();
  strip->idx = idx;
  const int top = static_cast<int>(H * idx);
  const int width = _area->width();

  strip->menu_button = new QPushButton(_area);
  strip->menu_button->setIcon(InterfaceIcons::get("SmallMore", 14.0));
  strip->menu_button->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("FlatButton"));
  strip->menu_button->setFocusPolicy(Qt::NoFocus);
  strip->menu_button->setCursor(Qt::PointingHandCursor);
  strip->menu_button->setGeometry(width - 21, top + 2, 18, 18);
  QPushButton* menu_button = strip->menu_button;
  connect(menu_button, &QPushButton::pressed, this, [this, idx, menu_button] { _open_menu_under(menu_button, idx); });
  strip->menu_button->installEventFilter(this);

  static const char* const TIPS[2] = {"x", "y"};
  for (int coord = 0; coord < 2; ++coord) {
    auto* box = new MiniNumberField(_area);
    box->setGeometry(BOX_X[coord], top + 2, BOX_W, BOX_H);
    box->setToolTip(QString::fromUtf8(TIPS[coord]));
    const size_t at = 2 * static_cast<size_t>(idx) + coord;
    box->set_value(at < _list.size() ? _list[at] : 0.0, true);
    connect(box, &MiniNumberField::value_changed, this,
            [this, idx, coord](double value) { _update_point_coordinate(idx, coord, value); });
    box->installEventFilter(this);
    box->setProperty("points_field_row", idx);
    (coord == 0 ? strip->x_box : strip->y_box) = box;
    box->show();
  }
  strip->menu_button->show();
  return strip;
}

bool PointsField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _line) {
    if (event->type() == QEvent::FocusIn) focused.emit();
    return QWidget::eventFilter(watched, event);
  }
  const QVariant row = watched->property("points_field_row");
  if (row.isValid()) {
    if (event->type() == QEvent::FocusIn) {
      const int idx = row.toInt();
      if (auto el = element()) _state.normal_select(el->xid, idx);
      activate_focused(idx);
    } else if (event->type() == QEvent::FocusOut) {
      auto watch = _life.watch();
      frame_loop().call_deferred([this, watch] {
        if (!watch.expired()) check_focused();
      });
    }
  } else if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QPushButton*>(watched)) {
    // Both halves of a double click stay with the menu button: the press acts as a press.
    auto* button = static_cast<QPushButton*>(watched);
    Q_EMIT button->pressed();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void PointsField::_update_point_coordinate(int idx, int coord, double value) {
  auto el = element();
  if (!el) return;
  std::vector<double> list = el->get_attribute_list(attribute_name);
  const size_t at = 2 * static_cast<size_t>(idx) + coord;
  if (at >= list.size()) return;
  list[at] = value;
  el->set_attribute(attribute_name, list);
  _state.queue_svg_save();
}

void PointsField::_add_first_point() {
  auto el = element();
  if (!el) return;
  el->set_attribute(attribute_name, std::vector<double>{0.0, 0.0});
  _state.queue_svg_save();
}

void PointsField::_open_menu_under(QWidget* button, int idx) {
  auto el = element();
  MenuStack* stack = menu_stack_of(this);
  if (!el) return;
  _state.normal_select(el->xid, idx);
  if (!stack) return;
  const QRectF rect(button->mapTo(window(), QPoint(0, 0)), QSizeF(button->size()));
  SelectionPopup::popup_selection_context(_state, *stack, PopupPlace::under_rect_center(rect),
                                          Utils::LayoutPart::INSPECTOR);
}

void PointsField::_open_menu_at(const QPointF& pos) {
  MenuStack* stack = menu_stack_of(this);
  if (!stack) return;
  SelectionPopup::popup_selection_context(_state, *stack, PopupPlace::at_pos(_area->mapTo(window(), pos)),
                                          Utils::LayoutPart::INSPECTOR);
}

int PointsField::_row_at(const QPointF& pos) const {
  if (!_area->rect().contains(pos.toPoint())) return -1;
  const int row = static_cast<int>(pos.y() / H);
  return row < point_count() ? row : -1;
}

void PointsField::_area_motion(const QPointF& pos) {
  auto el = element();
  if (!el) return;
  const int row = _row_at(pos);
  if (row >= 0) {
    _state.set_hovered(el->xid, row);
  } else {
    _state.remove_hovered(el->xid, -1);
  }
  activate_hovered(row);
}

void PointsField::_area_press(QMouseEvent* event, bool double_click) {
  event->accept();
  auto el = element();
  const int row = _row_at(event->position());
  if (!el || row < 0) return;
  const XID xid = el->xid;
  if (event->button() == Qt::LeftButton) {
    _double_click_press = double_click;
    if (double_click) {
      inner_row_selection::select_range(_state, xid, 0, point_count() - 1);
    } else {
      inner_row_selection::left_press(_state, xid, row, event->modifiers() & Qt::ControlModifier,
                                      event->modifiers() & Qt::ShiftModifier);
    }
  } else if (event->button() == Qt::RightButton) {
    inner_row_selection::right_press(_state, xid, row);
    _open_menu_at(event->position());
  }
}

void PointsField::_area_release(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const bool was_double = _double_click_press;
  _double_click_press = false;
  auto el = element();
  const int row = _row_at(event->position());
  if (!el || row < 0) return;
  inner_row_selection::left_release(_state, el->xid, row, was_double,
                                    event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
}

void PointsField::_area_left() {
  auto el = element();
  if (!el || _state.semi_hovered_xid != el->xid) return;
  activate_hovered(-1);
  _state.remove_hovered(el->xid, _state.inner_hovered);
}

void PointsField::_paint_rows(QWidget& area) {
  auto el = element();
  if (!el) return;
  QPainter painter(&area);
  painter.setRenderHint(QPainter::Antialiasing);
  const int width = area.width();
  const Theme& theme = Theme::program_default();
  const auto box = theme.get_stylebox("MiniLineEdit", ThemeSlots::NORMAL);
  const QColor font_color = StyleBoxPainter::to_qcolor(
      theme.get_color("MiniLineEdit", ThemeSlots::FONT_COLOR).value_or(ThemeUtils::common_editable_text_color));
  QFont font = ThemeUtils::mono_font();
  font.setPixelSize(theme.get_font_size("MiniLineEdit", ThemeSlots::FONT_SIZE));
  const XID xid = el->xid;
  for (int i = 0; i < point_count(); ++i) {
    const double v = H * i;
    const bool hovered = _state.is_hovered(xid, i);
    const bool selected = _state.is_selected(xid, i);
    inner_row_paint::background(painter, QRectF(0, v, width, H), hovered, selected);
    if (i == _hovered_idx || i == _focused_idx) continue;
    inner_row_paint::menu_icon(painter, width, v, devicePixelRatioF());
    painter.setFont(font);
    painter.setPen(font_color);
    for (int coord = 0; coord < 2; ++coord) {
      const QRectF rect(BOX_X[coord], v + 2, BOX_W, BOX_H);
      if (box) StyleBoxPainter::draw(painter, *box, rect);
      const QString text = QString::fromStdString(NumstringParser::basic_num_to_text(_list[2 * i + coord]));
      painter.save();
      painter.setClipRect(QRectF(rect.x() + 3, rect.y(), BOX_W - 6, BOX_H));
      painter.drawText(QPointF(rect.x() + 3, rect.y() + 13), text);
      painter.restore();
    }
  }
}

}  // namespace skivra
