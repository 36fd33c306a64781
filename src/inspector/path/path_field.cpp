#include "inspector/path/path_field.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>

#include "base/frame_loop.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/state.h"
#include "editor/translation_utils.h"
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
#include "inspector/path/flag_field.h"
#include "inspector/path/inner_row_paint.h"
#include "inspector/path/inner_row_selection.h"
#include "model/attribute_pathdata.h"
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

constexpr double H = PathField::STRIP_HEIGHT;
constexpr int FIRST_BOX_X = 25;
constexpr int NUMBER_W = 44;
constexpr int FLAG_W = 19;
constexpr int BOX_H = 18;
constexpr const char* ROW_PROPERTY = "path_field_row";

using Field = PathCommand::Field;

bool is_flag(Field field) { return field == Field::LARGE_ARC_FLAG || field == Field::SWEEP_FLAG; }
int box_width(Field field) { return is_flag(field) ? FLAG_W : NUMBER_W; }
// The two numbers of a point stand closer than different points.
int gap_after(Field field) {
  return field == Field::X || field == Field::X1 || field == Field::X2 || field == Field::RX ? 3 : 4;
}

QColor rgba(double r, double g, double b, double a) { return QColor::fromRgbF(r, g, b, a); }

enum class LetterLook { NORMAL, HOVERED, PRESSED };

// Absolute letters sit on blue boxes, relative ones on violet boxes.
void draw_letter_look(QPainter& painter, const QRectF& rect, bool relative, LetterLook look) {
  static const QColor ABSOLUTE[3] = {rgba(0.16, 0.22, 0.42, 1), rgba(0.22, 0.30, 0.54, 1), rgba(0.30, 0.40, 0.68, 1)};
  static const QColor RELATIVE[3] = {rgba(0.32, 0.18, 0.42, 1), rgba(0.42, 0.24, 0.54, 1), rgba(0.54, 0.32, 0.68, 1)};
  const QColor fill = (relative ? RELATIVE : ABSOLUTE)[static_cast<int>(look)];
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  box.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  painter.fillPath(box, fill);
  painter.setPen(QPen(fill.lighter(135), 1));
  painter.drawPath(box);
  painter.restore();
}

QFont letter_font() {
  QFont font = ThemeUtils::mono_font();
  font.setPixelSize(13);
  return font;
}

// The letter centred in a width of 12 from x, on the baseline.
void draw_letter(QPainter& painter, char letter, double x, double baseline) {
  const QFont font = letter_font();
  const QString text = QString(QChar(letter));
  const double advance = QFontMetricsF(font).horizontalAdvance(text);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QPointF(x + (12 - advance) / 2, baseline), text);
}

// The letter box of a real strip: the same look as the drawn rows.
class LetterBox : public QPushButton {
public:
  explicit LetterBox(char letter, QWidget* parent) : QPushButton(parent), _letter(letter) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const LetterLook look = isDown() ? LetterLook::PRESSED : underMouse() ? LetterLook::HOVERED : LetterLook::NORMAL;
    const bool relative = std::islower(static_cast<unsigned char>(_letter)) != 0;
    draw_letter_look(painter, QRectF(rect()), relative, look);
    draw_letter(painter, _letter, 3, 14);
  }
  void enterEvent(QEnterEvent* event) override {
    update();
    QPushButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    update();
    QPushButton::leaveEvent(event);
  }

private:
  char _letter;
};

}  // namespace

// The one drawing surface of the rows; its pointer input goes to the field.
class PathField::StripArea : public QWidget {
public:
  explicit StripArea(PathField& field) : QWidget(&field), _field(field) { setMouseTracking(true); }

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
  PathField& _field;
};

bool PathField::Strip::has_focus() const {
  return std::any_of(value_boxes.begin(), value_boxes.end(), [](QWidget* box) { return box->hasFocus(); });
}

std::vector<QWidget*> PathField::Strip::widgets() const {
  std::vector<QWidget*> all{letter_box, menu_button};
  all.insert(all.end(), value_boxes.begin(), value_boxes.end());
  return all;
}

std::vector<int> PathField::box_positions(char kind) {
  std::vector<int> positions;
  int x = FIRST_BOX_X;
  for (Field field : PathCommand::fields_of(kind)) {
    positions.push_back(x);
    x += box_width(field) + gap_after(field);
  }
  return positions;
}

PathField::PathField(State& state, QWidget* parent) : QWidget(parent), _state(state) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  _line = new BetterLineEdit(this);
  _line->installEventFilter(this);
  column->addWidget(_line);
  _area = new StripArea(*this);
  column->addWidget(_area);
}

PathField::~PathField() {
  _connections.disconnect_all();
  _line->removeEventFilter(this);
  for (auto* strip : {&_hovered_strip, &_focused_strip}) {
    if (!*strip) continue;
    for (QWidget* widget : (*strip)->widgets()) {
      widget->removeEventFilter(this);
      widget->disconnect();
    }
    strip->reset();
  }
}

void PathField::set_element(Element& element) {
  _element = std::static_pointer_cast<Element>(element.shared_from_this());
}

QWidget* PathField::strip_area() const { return _area; }

std::shared_ptr<AttributePathdata> PathField::_pathdata() const {
  auto el = element();
  return el ? std::dynamic_pointer_cast<AttributePathdata>(el->get_attribute(attribute_name)) : nullptr;
}

void PathField::setup() {
  _connections += _state.configs().language_changed.connect([this] { _update_placeholder(); });
  sync();
  if (auto el = element()) {
    _connections += el->attribute_changed.connect([this](const std::string& name) {
      if (name == attribute_name) _queue_sync();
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

void PathField::_update_placeholder() {
  _line->setPlaceholderText(QString::fromStdString(Translator::translate("No path data")));
}

void PathField::_show_stored_text() {
  _last_synced_value = " ";
  sync();
}

void PathField::set_value(const std::string& new_value, bool save) {
  // A text the attribute would read only in part is refused: the stored value stays.
  if (!stores_whole_text(element(), attribute_name, new_value)) return _show_stored_text();
  if (auto el = element()) el->set_attribute(attribute_name, new_value);
  sync();
  if (save) _state.queue_svg_save();
}

void PathField::_queue_sync() {
  // A drag writes x and y one after the other: the field reads the text once, at the end of the
  // frame.
  if (_sync_queued) return;
  _sync_queued = true;
  auto watch = _life.watch();
  frame_loop().call_deferred([this, watch] {
    if (watch.expired()) return;
    _sync_queued = false;
    sync();
  });
}

void PathField::sync() {
  auto el = element();
  const std::string text = el ? el->get_attribute_value(attribute_name) : std::string();
  if (text == _last_synced_value) return;
  _last_synced_value = text;
  _line->setText(QString::fromStdString(text));
  _line_color.reset(*_line);
  _line->setFont(text.empty() ? ThemeUtils::regular_font() : ThemeUtils::mono_font());
  auto pathdata = el ? std::dynamic_pointer_cast<AttributePathdata>(el->find_attribute(attribute_name)) : nullptr;
  _commands = pathdata ? pathdata->get_commands() : std::vector<PathCommand>{};

  const int count = command_count();
  if (count == 0 && !_add_move_button) {
    _add_move_button = new QPushButton(this);
    _add_move_button->setIcon(InterfaceIcons::get("Plus"));
    _add_move_button->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("FlatButton"));
    _add_move_button->setFocusPolicy(Qt::NoFocus);
    _add_move_button->setCursor(Qt::PointingHandCursor);
    connect(_add_move_button, &QPushButton::clicked, this, [this] { _add_first_command(); });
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

QRectF PathField::get_inner_rect(int index) const {
  const QRect area = _area->geometry();
  return QRectF(area.x(), area.y() + H * index, area.width(), H);
}

void PathField::_follow_state() {
  auto el = element();
  if (!el) return;
  std::vector<int> selections = _state.semi_selected_xid == el->xid ? _state.inner_selections : std::vector<int>{};
  const int hovered = _state.semi_hovered_xid == el->xid ? _state.inner_hovered : -1;
  if (selections == _current_selections && hovered == _current_hovered) return;
  _current_selections = std::move(selections);
  _current_hovered = hovered;
  _area->update();
}

void PathField::_discard(std::unique_ptr<Strip>& strip) {
  if (!strip) return;
  for (QWidget* widget : strip->widgets()) {
    widget->disconnect();
    widget->removeEventFilter(this);
    widget->hide();
    widget->deleteLater();
  }
  strip.reset();
}

void PathField::_reactivate_hovered() {
  _discard(_hovered_strip);
  if (_hovered_idx >= 0 && _hovered_idx != _focused_idx && _hovered_idx < command_count()) {
    _hovered_strip = _setup_path_command_controls(_hovered_idx);
  }
}

void PathField::activate_hovered(int idx) {
  if (idx == _hovered_idx || idx >= command_count()) return;
  _discard(_hovered_strip);
  if (idx >= 0 && idx != _focused_idx) _hovered_strip = _setup_path_command_controls(idx);
  _hovered_idx = idx;
  _area->update();
}

void PathField::activate_focused(int idx) {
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
      _focused_strip = _setup_path_command_controls(idx);
    }
  }
  _focused_idx = idx;
  _area->update();
}

void PathField::check_focused() {
  if (!_focused_strip || !_focused_strip->has_focus()) activate_focused(-1);
}

std::unique_ptr<PathField::Strip> PathField::_setup_path_command_controls(int idx) {
  if (idx < 0 || idx >= command_count()) return nullptr;
  const PathCommand& command = _commands[static_cast<size_t>(idx)];
  auto strip = std::make_unique<Strip>();
  strip->idx = idx;
  const int top = static_cast<int>(H * idx);
  const int width = _area->width();
  const char letter = command.get_command_char();

  auto* letter_box = new LetterBox(letter, _area);
  letter_box->setFocusPolicy(Qt::NoFocus);
  letter_box->setCursor(Qt::PointingHandCursor);
  letter_box->setFont(letter_font());
  letter_box->setText(QString(QChar(letter)));
  letter_box->setToolTip(QString::fromStdString(TranslationUtils::get_path_command_description(std::string(1, letter))));
  letter_box->setGeometry(3, top + 2, 18, 18);
  connect(letter_box, &QPushButton::pressed, this, [this, idx] { _toggle_relative(idx); });
  letter_box->installEventFilter(this);
  strip->letter_box = letter_box;

  strip->menu_button = new QPushButton(_area);
  strip->menu_button->setIcon(InterfaceIcons::get("SmallMore", 14.0));
  strip->menu_button->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("FlatButton"));
  strip->menu_button->setFocusPolicy(Qt::NoFocus);
  strip->menu_button->setCursor(Qt::PointingHandCursor);
  strip->menu_button->setGeometry(width - 21, top + 2, 18, 18);
  QPushButton* menu_button = strip->menu_button;
  connect(menu_button, &QPushButton::pressed, this, [this, idx, menu_button] { _open_menu_under(menu_button, idx); });
  menu_button->installEventFilter(this);

  const auto fields = command.fields();
  const std::vector<int> positions = box_positions(command.get_kind());
  for (size_t i = 0; i < fields.size(); ++i) {
    const Field field = fields[i];
    const QString tip = QString::fromUtf8(PathCommand::field_name(field).data(),
                                          static_cast<int>(PathCommand::field_name(field).size()));
    QWidget* box = nullptr;
    if (is_flag(field)) {
      auto* flag = new FlagField(_area);
      flag->set_value(static_cast<int>(command.get_field(field)), false);
      connect(flag, &FlagField::value_changed, this,
              [this, idx, field](int value) { _update_parameter(idx, field, value); });
      box = flag;
    } else {
      auto* number = new MiniNumberField(_area);
      if (field == Field::RX || field == Field::RY) number->set_mode(MiniNumberField::Mode::ONLY_POSITIVE);
      if (field == Field::ROT) number->set_mode(MiniNumberField::Mode::HALF_ANGLE);
      number->set_value(command.get_field(field), true);
      connect(number, &MiniNumberField::value_changed, this,
              [this, idx, field](double value) { _update_parameter(idx, field, value); });
      number->setProperty(ROW_PROPERTY, idx);
      box = number;
    }
    box->setGeometry(positions[i], top + 2, box_width(field), BOX_H);
    box->setToolTip(tip);
    box->installEventFilter(this);
    strip->value_boxes.push_back(box);
  }
  for (QWidget* widget : strip->widgets()) widget->show();
  return strip;
}

bool PathField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _line) {
    if (event->type() == QEvent::FocusIn) focused.emit();
    return QWidget::eventFilter(watched, event);
  }
  const QVariant row = watched->property(ROW_PROPERTY);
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
  } else if (qobject_cast<QPushButton*>(watched)) {
    // Both halves of a double click stay with the button: the press acts as one more press
    // (a toggle flips once more), the release does nothing.
    if (event->type() == QEvent::MouseButtonDblClick) {
      auto* button = static_cast<QPushButton*>(watched);
      if (auto* flag = qobject_cast<FlagField*>(button)) {
        flag->set_value(flag->get_value() == 1 ? 0 : 1);
      } else {
        Q_EMIT button->pressed();
      }
      _double_click_press = true;
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && _double_click_press) {
      _double_click_press = false;
      if (auto* button = static_cast<QPushButton*>(watched)) button->setDown(false);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void PathField::_update_parameter(int idx, Field field, double value) {
  auto pathdata = _pathdata();
  if (!pathdata || idx >= pathdata->get_command_count()) return;
  pathdata->set_command_property(idx, PathCommand::field_name(field), value);
  _state.queue_svg_save();
}

void PathField::_toggle_relative(int idx) {
  auto pathdata = _pathdata();
  if (!pathdata || idx >= pathdata->get_command_count()) return;
  auto watch = _life.watch();
  // The strip holding the pressed button is rebuilt by the sync; do it after the press.
  frame_loop().call_deferred([this, watch, idx] {
    if (watch.expired()) return;
    auto pathdata = _pathdata();
    if (!pathdata || idx >= pathdata->get_command_count()) return;
    pathdata->toggle_relative_command(idx);
    _state.queue_svg_save();
  });
}

void PathField::_add_first_command() {
  auto pathdata = _pathdata();
  if (!pathdata) return;
  pathdata->insert_command(0, 'M');
  _state.queue_svg_save();
}

void PathField::_open_menu_under(QWidget* button, int idx) {
  auto el = element();
  MenuStack* stack = menu_stack_of(this);
  if (!el) return;
  _state.normal_select(el->xid, idx);
  if (!stack) return;
  const QRectF rect(button->mapTo(window(), QPoint(0, 0)), QSizeF(button->size()));
  SelectionPopup::popup_selection_context(_state, *stack, PopupPlace::under_rect_center(rect),
                                          Utils::LayoutPart::INSPECTOR);
}

void PathField::_open_menu_at(const QPointF& pos) {
  MenuStack* stack = menu_stack_of(this);
  if (!stack) return;
  SelectionPopup::popup_selection_context(_state, *stack, PopupPlace::at_pos(_area->mapTo(window(), pos)),
                                          Utils::LayoutPart::INSPECTOR);
}

int PathField::_row_at(const QPointF& pos) const {
  if (!_area->rect().contains(pos.toPoint())) return -1;
  const int row = static_cast<int>(pos.y() / H);
  return row < command_count() ? row : -1;
}

void PathField::_area_motion(const QPointF& pos) {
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

void PathField::_area_press(QMouseEvent* event, bool double_click) {
  event->accept();
  auto el = element();
  const int row = _row_at(event->position());
  if (!el || row < 0) return;
  const XID xid = el->xid;
  if (event->button() == Qt::LeftButton) {
    _double_click_press = double_click;
    if (double_click) {
      auto pathdata = std::dynamic_pointer_cast<AttributePathdata>(el->find_attribute(attribute_name));
      if (!pathdata || row >= pathdata->get_command_count()) return;
      const auto [first, last] = pathdata->get_subpath(row);
      inner_row_selection::select_range(_state, xid, first, last);
    } else {
      inner_row_selection::left_press(_state, xid, row, event->modifiers() & Qt::ControlModifier,
                                      event->modifiers() & Qt::ShiftModifier);
    }
  } else if (event->button() == Qt::RightButton) {
    inner_row_selection::right_press(_state, xid, row);
    _open_menu_at(event->position());
  }
}

void PathField::_area_release(QMouseEvent* event) {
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

void PathField::_area_left() {
  auto el = element();
  if (!el || _state.semi_hovered_xid != el->xid) return;
  activate_hovered(-1);
  _state.remove_hovered(el->xid, _state.inner_hovered);
}

void PathField::_paint_rows(QWidget& area) {
  auto el = element();
  if (!el) return;
  QPainter painter(&area);
  painter.setRenderHint(QPainter::Antialiasing);
  const int width = area.width();
  const Theme& theme = Theme::program_default();
  const auto box = theme.get_stylebox("MiniLineEdit", ThemeSlots::NORMAL);
  const QColor font_color = StyleBoxPainter::to_qcolor(
      theme.get_color("MiniLineEdit", ThemeSlots::FONT_COLOR).value_or(ThemeUtils::common_editable_text_color));
  QFont number_font = ThemeUtils::mono_font();
  number_font.setPixelSize(theme.get_font_size("MiniLineEdit", ThemeSlots::FONT_SIZE));
  const XID xid = el->xid;
  for (int i = 0; i < command_count(); ++i) {
    const double v = H * i;
    const bool hovered = _state.is_hovered(xid, i);
    const bool selected = _state.is_selected(xid, i);
    inner_row_paint::background(painter, QRectF(0, v, width, H), hovered, selected);
    if (i == _hovered_idx || i == _focused_idx) continue;
    inner_row_paint::menu_icon(painter, width, v, devicePixelRatioF());
    const PathCommand& command = _commands[static_cast<size_t>(i)];
    const char letter = command.get_command_char();
    draw_letter_look(painter, QRectF(3, v + 2, 18, 18), command.is_relative(), LetterLook::NORMAL);
    draw_letter(painter, letter, 6, v + 16);

    const auto fields = command.fields();
    const std::vector<int> positions = box_positions(command.get_kind());
    for (size_t f = 0; f < fields.size(); ++f) {
      const QRectF rect(positions[f], v + 2, box_width(fields[f]), BOX_H);
      if (is_flag(fields[f])) {
        FlagField::draw_look(painter, rect, command.get_field(fields[f]) != 0 ? 1 : 0, false);
        continue;
      }
      if (box) StyleBoxPainter::draw(painter, *box, rect);
      const QString text = QString::fromStdString(NumstringParser::basic_num_to_text(command.get_field(fields[f])));
      painter.save();
      painter.setFont(number_font);
      painter.setPen(font_color);
      painter.setClipRect(QRectF(rect.x() + 3, rect.y(), rect.width() - 6, BOX_H));
      painter.drawText(QPointF(rect.x() + 3, rect.y() + 13), text);
      painter.restore();
    }
  }
}

}  // namespace skivra
