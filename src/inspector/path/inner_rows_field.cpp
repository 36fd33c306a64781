/*
 * Shows one attribute of an element as a text line with a column of rows below it. A single
 * surface paints the rows, and real controls exist only for the hovered and the focused row, each
 * held in its own slot. Attribute changes reach sync(), which rereads the text and the rows; a
 * submitted text goes through set_value() to the attribute. Row selection and hover live in State:
 * pointer handlers write them there and _follow_state() repaints when this element's part changed.
 * set_element() must come before setup(), which listens to the element only if there is one.
 */
#include "inspector/path/inner_rows_field.h"

#include <QEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "base/frame_loop.h"
#include "editor/configs.h"
#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/selection_popup.h"
#include "inspector/path/inner_row_selection.h"
#include "model/element.h"
#include "model/numstring_parser.h"

namespace skivra {

namespace {

// Value boxes and buttons lie this many units below the strip's top and are this high.
constexpr double BOX_TOP = 2;
constexpr double BOX_HEIGHT = 18;
// The menu button ends this many units before the strip's right end.
constexpr double MENU_RIGHT = 3;
constexpr double MENU_ICON = 14;
// Number boxes carry their row, so their focus selects it.
constexpr const char* ROW_PROPERTY = "inner_row";

// The stack of the overlay holding the widget, else the program window's.
MenuStack* menu_stack_of(const QWidget* widget) {
  if (MenuStack* stack = MenuStack::of(widget)) return stack;
  HandlerGUI* gui = HandlerGUI::get();
  // A widget in neither place gets null, and the callers then open no menu and send no motion.
  return gui && gui->window() && gui->window() == widget->window() ? &gui->menu_stack() : nullptr;
}

// The fill that shows a strip hovered, selected or both; nothing for neither.
void paint_background(QPainter& painter, const QRectF& strip, bool hovered, bool selected) {
  if (!hovered && !selected) return;
  const QColor fill = selected && hovered ? QColor::fromRgbF(0.7, 0.7, 1.0, 0.18)
                      : selected          ? QColor::fromRgbF(0.6, 0.6, 1.0, 0.16)
                                          : QColor::fromRgbF(0.8, 0.8, 1.0, 0.05);
  QPainterPath path;
  path.addRoundedRect(strip, ui(3), ui(3));
  painter.fillPath(path, fill);
}

// The menu icon centred where the menu button of a strip without real controls would be.
void paint_menu_icon(QPainter& painter, const QRect& button, double device_pixel_ratio) {
  const QIcon more = InterfaceIcons::get("SmallMore", MENU_ICON);
  if (more.isNull()) return;
  const QColor color = StyleBoxPainter::to_qcolor(ThemeUtils::icon_normal_color);
  const int side = ui_round(MENU_ICON);
  // At scale 1 the button is 18 wide and the icon 14, which leaves 2 on each side.
  const QRect rect(button.x() + (button.width() - side) / 2, button.y() + (button.height() - side) / 2, side, side);
  painter.drawPixmap(rect, InterfaceIcons::modulated(more, rect.size(), device_pixel_ratio, color).pixmap(rect.size()));
}

}  // namespace

// The one drawing surface of the rows; its pointer input goes to the field.
class InnerRowsField::StripArea : public QWidget {
public:
  explicit StripArea(InnerRowsField& field) : QWidget(&field), _field(field) { setMouseTracking(true); }

protected:
  void paintEvent(QPaintEvent* event) override { _field._paint_rows(*this, event->rect()); }
  void mouseMoveEvent(QMouseEvent* event) override {
    // Moves with a button held do not change the hovered row.
    if (event->buttons() == Qt::NoButton) _field._area_motion(event->position());
    // An ignored mouse event would travel on to the parent widgets.
    event->accept();
  }
  void mousePressEvent(QMouseEvent* event) override { _field._area_press(event, false); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { _field._area_press(event, true); }
  void mouseReleaseEvent(QMouseEvent* event) override { _field._area_release(event); }
  void leaveEvent(QEvent*) override { _field._area_left(); }
  void resizeEvent(QResizeEvent*) override { _field._area_resized(); }

private:
  InnerRowsField& _field;
};

bool InnerRowsField::Strip::has_focus() const {
  // Only value boxes count, since the menu button never takes focus.
  return std::any_of(value_boxes.begin(), value_boxes.end(), [](QWidget* box) { return box->hasFocus(); });
}

InnerRowsField::InnerRowsField(State& state, const char* attribute_name, Follow follow, QWidget* parent)
    : QWidget(parent), _state(state), _attribute_name(attribute_name), _follow(follow) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(ui_round(2));
  _line = new BetterLineEdit(this);
  _line->installEventFilter(this);
  column->addWidget(_line);
  _area = new StripArea(*this);
  column->addWidget(_area);
}

InnerRowsField::~InnerRowsField() {
  _connections.disconnect_all();
  // The child widgets are destroyed only later, by the base class. Filters and connections are cut
  // now so that an event or signal sent on the way cannot reach a field that is already partly
  // gone.
  _line->removeEventFilter(this);
  for (auto* strip : {&_hovered_strip, &_focused_strip}) {
    if (!*strip) continue;
    for (QWidget* widget : (*strip)->controls) {
      widget->removeEventFilter(this);
      widget->disconnect();
    }
    strip->reset();
  }
}

void InnerRowsField::set_element(Element& element) {
  _element = std::static_pointer_cast<Element>(element.shared_from_this());
}

QWidget* InnerRowsField::strip_area() const { return _area; }

void InnerRowsField::setup() {
  _connections += _state.configs().language_changed.connect([this] { _update_placeholder(); });
  // The first sync runs before the attribute signal is connected and fills the line and the rows.
  sync();
  if (auto el = element()) {
    _connections += el->attribute_changed.connect([this](const std::string& name) {
      // The signal reports every attribute of the element, so other names are dropped here.
      if (name != _attribute_name) return;
      if (_follow == Follow::ONCE_A_FRAME) {
        _queue_sync();
      } else {
        sync();
      }
    });
  }
  _line->setToolTip(QString::fromUtf8(_attribute_name));
  connect(_line, &BetterLineEdit::text_submitted, this,
          [this](const QString& text) { set_value(text.toStdString(), true); });
  connect(_line, &BetterLineEdit::text_change_canceled, this, [this] { _show_stored_text(); });
  // Text being typed gets the same test that set_value() applies on submit, so the colour
  // foretells a refusal.
  color_refused_typing(*_line, _line_color, [this](std::string_view text) {
    return stores_whole_text(element(), _attribute_name, text);
  });
  _connections += _state.hover_changed.connect([this] { _follow_state(); });
  _connections += _state.selection_changed.connect([this] { _follow_state(); });
  _follow_state();
  _update_placeholder();
}

void InnerRowsField::_update_placeholder() {
  _line->setPlaceholderText(QString::fromStdString(_placeholder()));
}

void InnerRowsField::_show_stored_text() {
  // sync() returns early when the text equals the last one read. Replacing that copy forces the
  // line to be filled again, which removes whatever was typed.
  _last_synced_value = " ";
  sync();
}

void InnerRowsField::set_value(const std::string& new_value, bool save) {
  // A text the attribute would read only in part is refused: the stored value stays.
  if (!stores_whole_text(element(), _attribute_name, new_value)) return _show_stored_text();
  if (auto el = element()) el->set_attribute(_attribute_name, new_value);
  // In the once-a-frame mode the attribute signal only queues a sync, so this one updates the
  // field at once. A sync that comes after it finds the same text and returns.
  sync();
  if (save) _state.queue_svg_save();
}

void InnerRowsField::_queue_sync() {
  // A drag writes x and y one after the other: the field reads the text once, at the end of the
  // frame.
  if (_sync_queued) return;
  _sync_queued = true;
  // The field may be destroyed before the deferred call runs, so the watch is checked before any
  // member is touched.
  auto watch = _life.watch();
  frame_loop().call_deferred([this, watch] {
    if (watch.expired()) return;
    // Cleared before the sync, so a change arriving during it can queue another.
    _sync_queued = false;
    sync();
  });
}

BetterLineEdit* InnerRowsField::line_edit() const {
  // A caller may read the line, so text held back while it was out of view is put in first.
  _show_unshown_text();
  return _line;
}

void InnerRowsField::_show_unshown_text() const {
  if (!_unshown_text) return;
  const QString text = std::move(*_unshown_text);
  // Emptied before the line is changed, so a nested call finds nothing left to show.
  _unshown_text.reset();
  _set_line_text(text);
}

void InnerRowsField::_set_line_text(const QString& text) const {
  _line->setText(text);
  // A text set from elsewhere shows from its start, as one read; the one being typed keeps
  // its cursor.
  if (!_line->hasFocus()) _line->setCursorPosition(0);
}

void InnerRowsField::sync() {
  auto el = element();
  const std::string text = el ? el->get_attribute_value(_attribute_name) : std::string();
  // Equal text ends here, so repeated syncs neither rebuild the rows nor replace the hovered row's
  // controls.
  if (text == _last_synced_value) return;
  _last_synced_value = text;
  // A line that is hidden or scrolled out of view, and not focused, only has its text noted.
  // eventFilter() hands it over at the next paint or focus.
  if (_line->visibleRegion().isEmpty() && !_line->hasFocus()) {
    _unshown_text = QString::fromStdString(text);
  } else {
    // An older held-back text must go, or the next paint would put it over this newer one.
    _unshown_text.reset();
    _set_line_text(QString::fromStdString(text));
  }
  _line_color.reset(*_line);
  _line->setFont(text.empty() ? ThemeUtils::regular_font() : ThemeUtils::mono_font());
  // The rows must be read before row_count() is used for the button, the height and the hover
  // check below.
  _read_rows(el);

  const int count = row_count();
  // With no rows there is no strip to act on, so a button offers to add the first one. It sits at
  // layout index 1, between the line and the area.
  if (count == 0 && !_add_move_button) {
    _add_move_button = new QPushButton(this);
    _add_move_button->setIcon(InterfaceIcons::get("Plus"));
    _add_move_button->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("FlatButton"));
    _add_move_button->setFocusPolicy(Qt::NoFocus);
    _add_move_button->setCursor(Qt::PointingHandCursor);
    connect(_add_move_button, &QPushButton::clicked, this, [this] { _add_first_row(); });
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, _add_move_button, 0, Qt::AlignLeft);
  } else if (count > 0 && _add_move_button) {
    _add_move_button->hide();
    // Deferred deletion keeps the button alive if its own click is what led here.
    _add_move_button->deleteLater();
    _add_move_button = nullptr;
  }
  _area->setMinimumHeight(strip_height() * count);

  // The rows may have changed under a pointer that stands still, so a motion is sent to find the
  // hover again.
  if (_area->underMouse()) {
    if (MenuStack* stack = menu_stack_of(this)) stack->throw_mouse_motion_event();
  }
  // With 3 rows left, a hovered index of 3 is dropped, while 0 to 2 stay valid.
  if (_hovered_idx >= count) activate_hovered(-1);
  // The hovered strip is rebuilt so its controls show the new values. The focused strip is not
  // rebuilt here, which leaves the focus in its box.
  _reactivate_hovered();
  _area->update();
}

int InnerRowsField::strip_height() { return ui_round(STRIP_HEIGHT); }

QRect InnerRowsField::_box_rect(int idx, double x, double width) {
  return QRect(ui_round(x), _strip_top(idx) + ui_round(BOX_TOP), ui_round(width), ui_round(BOX_HEIGHT));
}

QRect InnerRowsField::_menu_button_rect(int width, int idx) {
  // Measured from the right edge: at scale 1 and a width of 300, the button spans 279 to 297.
  return QRect(width - ui_round(MENU_RIGHT + BOX_HEIGHT), _strip_top(idx) + ui_round(BOX_TOP), ui_round(BOX_HEIGHT),
               ui_round(BOX_HEIGHT));
}

QRect InnerRowsField::_strip_rect(int idx, int width) {
  return QRect(0, _strip_top(idx), width, strip_height());
}

QRectF InnerRowsField::get_inner_rect(int index) const {
  const QRect area = _area->geometry();
  // Strip rectangles are relative to the area; the shift makes the result relative to the field.
  return QRectF(_strip_rect(index, area.width()).translated(area.topLeft()));
}

void InnerRowsField::_follow_state() {
  auto el = element();
  if (!el) return;
  // State holds inner rows for one element at a time, so while another element owns them this
  // field has none.
  std::vector<int> selections = _state.semi_selected_xid == el->xid ? _state.inner_selections : std::vector<int>{};
  const int hovered = _state.semi_hovered_xid == el->xid ? _state.inner_hovered : -1;
  // These signals fire for the whole program; the area repaints only if this element's rows are
  // affected.
  if (selections == _current_selections && hovered == _current_hovered) return;
  _current_selections = std::move(selections);
  _current_hovered = hovered;
  _area->update();
}

void InnerRowsField::_discard(std::unique_ptr<Strip>& strip) {
  // Hiding a control under the pointer sends the area a leave, which discards the hovered strip
  // again: the strip leaves its slot before its controls go.
  const std::unique_ptr<Strip> gone = std::move(strip);
  if (!gone) return;
  for (QWidget* widget : gone->controls) {
    // Signals and filter are cut before hide(), because hiding a focused box makes it lose focus
    // and eventFilter() would act on that.
    widget->disconnect();
    widget->removeEventFilter(this);
    widget->hide();
    // The discard may run inside a handler of one of these controls, so deletion waits for the
    // event loop.
    widget->deleteLater();
  }
}

void InnerRowsField::_reactivate_hovered() {
  _discard(_hovered_strip);
  // A row that is also focused already has its controls in the focused slot and must not get a
  // second set.
  if (_hovered_idx >= 0 && _hovered_idx != _focused_idx && _hovered_idx < row_count()) {
    _hovered_strip = _setup_strip(_hovered_idx);
  }
}

void InnerRowsField::activate_hovered(int idx) {
  // An index past the last row is ignored, while -1 clears the hover.
  if (idx == _hovered_idx || idx >= row_count()) return;
  _discard(_hovered_strip);
  // For the focused row the hovered slot stays empty, though _hovered_idx still names the row.
  if (idx >= 0 && idx != _focused_idx) _hovered_strip = _setup_strip(idx);
  _hovered_idx = idx;
  _area->update();
}

void InnerRowsField::activate_focused(int idx) {
  if (idx == _focused_idx) return;
  if (idx < 0) {
    // When the focus leaves a row that is still hovered, its strip passes to the hovered slot and
    // the controls survive.
    if (_focused_idx == _hovered_idx && _focused_idx >= 0) {
      _hovered_strip = std::move(_focused_strip);
    } else {
      _discard(_focused_strip);
    }
  } else {
    _discard(_focused_strip);
    if (idx == _hovered_idx) {
      // The box that just got the focus belongs to the hovered strip, so the strip is moved, not
      // rebuilt. For example, focusing a box in hovered row 2 leaves both indices at 2, the
      // focused slot full and the hovered slot empty.
      _focused_strip = std::move(_hovered_strip);
    } else {
      _focused_strip = _setup_strip(idx);
    }
  }
  _focused_idx = idx;
  _area->update();
}

void InnerRowsField::check_focused() {
  if (!_focused_strip || !_focused_strip->has_focus()) activate_focused(-1);
}

std::unique_ptr<InnerRowsField::Strip> InnerRowsField::_setup_strip(int idx) {
  if (idx < 0 || idx >= row_count()) return nullptr;
  std::unique_ptr<Strip> strip = _make_strip(idx);
  auto* menu_button = new QPushButton(_area);
  menu_button->setIcon(InterfaceIcons::get("SmallMore", MENU_ICON));
  menu_button->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("FlatButton"));
  menu_button->setFocusPolicy(Qt::NoFocus);
  menu_button->setCursor(Qt::PointingHandCursor);
  menu_button->setGeometry(_menu_button_rect(_area->width(), idx));
  // Connected to pressed, so the menu opens as the button goes down. The row index is fixed at
  // this point, so the button serves only this row.
  connect(menu_button, &QPushButton::pressed, this, [this, idx, menu_button] { _open_menu_under(menu_button, idx); });
  strip->menu_button = menu_button;
  _add_control(*strip, menu_button, false);
  // A child added to a visible parent stays hidden until it is shown.
  for (QWidget* widget : strip->controls) widget->show();
  return strip;
}

void InnerRowsField::_add_control(Strip& strip, QWidget* control, bool takes_value) {
  control->installEventFilter(this);
  strip.controls.push_back(control);
  if (takes_value) strip.value_boxes.push_back(control);
}

MiniNumberField* InnerRowsField::_add_number_box(Strip& strip, const QRect& geometry, const QString& tip,
                                                 double value, MiniNumberField::Mode mode,
                                                 std::function<void(double)> on_change) {
  auto* box = new MiniNumberField(_area);
  box->set_mode(mode);
  // Set before the connection below, so filling the box cannot call on_change.
  box->set_value(value, true);
  connect(box, &MiniNumberField::value_changed, this, std::move(on_change));
  box->setProperty(ROW_PROPERTY, strip.idx);
  box->setGeometry(geometry);
  box->setToolTip(tip);
  _add_control(strip, box, true);
  return box;
}

bool InnerRowsField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _line) {
    // The filter runs before the line handles the event, so the held-back text is in place when
    // the line paints.
    if (event->type() == QEvent::Paint || event->type() == QEvent::FocusIn) _show_unshown_text();
    if (event->type() == QEvent::FocusIn) focused.emit();
    return QWidget::eventFilter(watched, event);
  }
  // Only number boxes carry the property. It tells their focus events apart from the events of a
  // strip's buttons.
  const QVariant row = watched->property(ROW_PROPERTY);
  if (row.isValid()) {
    if (event->type() == QEvent::FocusIn) {
      const int idx = row.toInt();
      if (auto el = element()) _state.normal_select(el->xid, idx);
      activate_focused(idx);
    } else if (event->type() == QEvent::FocusOut) {
      // When the focus moves between two boxes of one row, the first loses it before the second
      // gains it. Checking later finds the second box focused and keeps the strip.
      auto watch = _life.watch();
      frame_loop().call_deferred([this, watch] {
        if (!watch.expired()) check_focused();
      });
    }
  } else if (auto* button = qobject_cast<QPushButton*>(watched)) {
    // Both halves of a double click stay with the button: the press acts as one more press,
    // the release does nothing.
    if (event->type() == QEvent::MouseButtonDblClick) {
      _repeat_press(*button);
      _double_click_press = true;
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && _double_click_press) {
      _double_click_press = false;
      // The button never sees this release, so it is raised by hand.
      button->setDown(false);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void InnerRowsField::_repeat_press(QPushButton& button) { Q_EMIT button.pressed(); }

void InnerRowsField::_open_menu_under(QWidget* button, int idx) {
  auto el = element();
  MenuStack* stack = menu_stack_of(this);
  if (!el) return;
  // The row is selected first, so the menu acts on it alone.
  _state.normal_select(el->xid, idx);
  if (!stack) return;
  // The popup is given no widget to measure from, so the rectangle is mapped to the window.
  const QRectF rect(button->mapTo(window(), QPoint(0, 0)), QSizeF(button->size()));
  SelectionPopup::popup_selection_context(_state, *stack, PopupPlace::under_rect_center(rect),
                                          Utils::LayoutPart::INSPECTOR);
}

void InnerRowsField::_open_menu_at(const QPointF& pos) {
  MenuStack* stack = menu_stack_of(this);
  if (!stack) return;
  SelectionPopup::popup_selection_context(_state, *stack, PopupPlace::at_pos(_area->mapTo(window(), pos)),
                                          Utils::LayoutPart::INSPECTOR);
}

int InnerRowsField::_row_at(const QPointF& pos) const {
  // Checked first because the division cuts toward zero: a point slightly above the area would
  // otherwise count as row 0.
  if (!_area->rect().contains(pos.toPoint())) return -1;
  // With strips 22 high, y = 50 gives row 2. Space below the last row gives -1.
  const int row = static_cast<int>(pos.y() / strip_height());
  return row < row_count() ? row : -1;
}

void InnerRowsField::_area_motion(const QPointF& pos) {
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

void InnerRowsField::_area_press(QMouseEvent* event, bool double_click) {
  event->accept();
  auto el = element();
  const int row = _row_at(event->position());
  if (!el || row < 0) return;
  const XID xid = el->xid;
  if (event->button() == Qt::LeftButton) {
    // Remembered for the release, which must not narrow the range a double click selects.
    _double_click_press = double_click;
    if (double_click) {
      if (const auto range = _double_click_range(*el, row))
        inner_row_selection::select_range(_state, xid, range->first, range->second);
    } else {
      inner_row_selection::left_press(_state, xid, row, event->modifiers() & Qt::ControlModifier,
                                      event->modifiers() & Qt::ShiftModifier);
    }
  } else if (event->button() == Qt::RightButton) {
    // The selection is settled before the menu opens on it.
    inner_row_selection::right_press(_state, xid, row);
    _open_menu_at(event->position());
  }
}

void InnerRowsField::_area_release(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const bool was_double = _double_click_press;
  // Cleared before the early return below, so a release outside the rows does not leave the flag
  // set for the next one.
  _double_click_press = false;
  auto el = element();
  const int row = _row_at(event->position());
  if (!el || row < 0) return;
  inner_row_selection::left_release(_state, el->xid, row, was_double,
                                    event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
}

void InnerRowsField::_area_left() {
  auto el = element();
  // If the hover has already passed to another element, it is not this field's to remove.
  if (!el || _state.semi_hovered_xid != el->xid) return;
  activate_hovered(-1);
  _state.remove_hovered(el->xid, _state.inner_hovered);
}

void InnerRowsField::_area_resized() {
  for (const Strip* strip : {_hovered_strip.get(), _focused_strip.get()}) {
    // The menu button is placed from the right edge, so it has to follow the width. Either slot
    // may be empty.
    if (strip) strip->menu_button->setGeometry(_menu_button_rect(_area->width(), strip->idx));
  }
}

void InnerRowsField::_paint_number_box(QPainter& painter, const StripLook& look, const QRectF& rect,
                                       double value) const {
  if (look.box) StyleBoxPainter::draw(painter, *look.box, rect);
  const QString text = QString::fromStdString(NumstringParser::basic_num_to_text(value));
  painter.save();
  painter.setFont(look.number_font);
  painter.setPen(look.font_color);
  const double pad = ui(3);
  // A long number is cut off at the padding; restore() then lifts the clip for the next box.
  painter.setClipRect(QRectF(rect.x() + pad, rect.y(), rect.width() - 2 * pad, rect.height()));
  painter.drawText(QPointF(rect.x() + pad, rect.y() + ui(13)), text);
  painter.restore();
}

void InnerRowsField::_paint_rows(QWidget& area, const QRect& exposed) {
  auto el = element();
  if (!el) return;
  QPainter painter(&area);
  painter.setRenderHint(QPainter::Antialiasing);
  const int width = area.width();
  const Theme& theme = Theme::program_default();
  // Looked up once per paint and shared by the rows, since the theme values are the same for each.
  StripLook look;
  look.box = theme.get_stylebox("MiniLineEdit", ThemeSlots::NORMAL);
  look.font_color = StyleBoxPainter::to_qcolor(
      theme.get_color("MiniLineEdit", ThemeSlots::FONT_COLOR).value_or(ThemeUtils::common_editable_text_color));
  // The font the real number boxes get from the theme.
  look.number_font = ThemeUtils::font(theme.get_font("MiniLineEdit", ThemeSlots::FONT),
                                      theme.get_font_size("MiniLineEdit", ThemeSlots::FONT_SIZE));
  const XID xid = el->xid;
  // Only the rows the paint reaches (with a pixel beyond for antialiased edges): a long path
  // has thousands, of which a few show.
  const int height = strip_height();
  // With strips 22 high and an exposed area from y 44 to 87, first is 43 / 22 = 1 and end is 88 /
  // 22 + 1 = 5, so rows 1 to 4 are painted.
  const int first = height > 0 ? std::max(0, (exposed.top() - 1) / height) : 0;
  const int end = height > 0 ? std::min(row_count(), (exposed.bottom() + 1) / height + 1) : row_count();
  for (int i = first; i < end; ++i) {
    paint_background(painter, QRectF(_strip_rect(i, width)), _state.is_hovered(xid, i), _state.is_selected(xid, i));
    // These rows have real controls on top, so only their background is painted.
    if (i == _hovered_idx || i == _focused_idx) continue;
    paint_menu_icon(painter, _menu_button_rect(width, i), devicePixelRatioF());
    _paint_strip(painter, i, look);
  }
}

}  // namespace skivra
