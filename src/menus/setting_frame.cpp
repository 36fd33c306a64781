/*
 * Binds one editing widget and a reset button to a value that lives behind getter and setter. A
 * setup method builds the widget and hands it to _set_widget, which places it and fills it through
 * update_widgets; only then is its change signal connected. A user's change is turned into a
 * FieldValue and goes through _write, which calls setter, refreshes the widget from getter and
 * emits value_changed. getter, setter and default_value must be in place before setup, since the
 * first refresh already reads getter and default_value. The label, the hover box and the dark
 * panel behind the widget are painted by the row itself.
 */
#include "menus/setting_frame.h"

#include <QCheckBox>
#include <QEnterEvent>
#include <QPushButton>
#include <QPainter>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <cmath>

#include "base/translator.h"
#include "editor/save_data.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/dropdown.h"
#include "gui/widgets/number_dropdown.h"
#include "inspector/color/color_edit.h"
#include "model/color_parser.h"
#include "model/numstring_parser.h"

namespace skivra {

namespace {

constexpr int ROW_HEIGHT = 28;

// Integers are widened to double, so 3 and 3.0 compare as equal; a value of another kind becomes
// NaN.
double to_number(const FieldValue& v) {
  if (auto d = std::get_if<double>(&v)) return *d;
  if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  return std::nan("");
}

// The tolerance is 1e-5 for values up to 1 and grows with a beyond that: at 1000 it is 0.01. A NaN
// on either side makes the comparison false.
bool approx_equal(double a, double b) { return std::abs(a - b) <= 1e-5 * std::max(1.0, std::abs(a)); }

QColor qcolor(Color c) { return StyleBoxPainter::to_qcolor(c); }

}  // namespace

SettingFrame::SettingFrame(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(ui_round(ROW_HEIGHT));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_Hover);
  _reset = new QToolButton(this);
  _reset->setObjectName("reset_button");
  _reset->setIcon(InterfaceIcons::get("Reload"));
  _reset->setAutoRaise(true);
  _reset->setFocusPolicy(Qt::NoFocus);
  _reset->setCursor(Qt::PointingHandCursor);
  _reset->hide();
  _retranslate();
  connect(_reset, &QToolButton::clicked, this, [this] {
    if (setter) setter(default_value);
    Q_EMIT value_changed();
    update_widgets();
  });
}

void SettingFrame::set_text(const std::string& text) {
  _text = text;
  update();
}

void SettingFrame::set_dim_text(bool dim) {
  _dim_text = dim;
  update();
}

// The static casts rely on _type describing the widget held in _widget; _set_widget changes both
// together for this reason.
QCheckBox* SettingFrame::checkbox() const { return _type == Type::CHECKBOX ? static_cast<QCheckBox*>(_widget.data()) : nullptr; }
ColorEdit* SettingFrame::color_edit() const { return _type == Type::COLOR ? static_cast<ColorEdit*>(_widget.data()) : nullptr; }
Dropdown* SettingFrame::dropdown() const { return _type == Type::DROPDOWN ? static_cast<Dropdown*>(_widget.data()) : nullptr; }
NumberDropdown* SettingFrame::number_dropdown() const {
  return _type == Type::NUMBER_DROPDOWN ? static_cast<NumberDropdown*>(_widget.data()) : nullptr;
}
// isHidden reports the button's own hidden flag, so the answer is right even while the row or its
// window is not on screen.
bool SettingFrame::is_reset_shown() const { return !_reset->isHidden(); }

void SettingFrame::_set_widget(QWidget* widget, Type type, int panel_width) {
  // deleteLater keeps the former widget alive until the event loop runs again, so a handler of
  // that widget may still be on the call stack here.
  if (_widget) _widget->deleteLater();
  _widget = widget;
  _type = type;
  _panel_width = panel_width;
  widget->setParent(this);
  widget->show();
  _place_widgets();
  update_widgets();
}

void SettingFrame::_write(const FieldValue& value) {
  if (setter) setter(value);
  // The refresh comes before the signal, so listeners find the row already showing what getter
  // returns, which may differ from the value passed in.
  update_widgets();
  Q_EMIT value_changed();
}

void SettingFrame::setup_checkbox() {
  auto* box = new QCheckBox;
  box->setFocusPolicy(Qt::NoFocus);
  box->setCursor(Qt::PointingHandCursor);
  _set_widget(box, Type::CHECKBOX, 84);
  connect(box, &QCheckBox::clicked, this, [this] {
    if (_disabled) return update_widgets();
    // The new state is the opposite of the stored one, not of what the box shows, since the box
    // has already toggled itself by the time clicked arrives. A value that is no bool counts as
    // off, so the click writes true.
    const FieldValue now = getter ? getter() : FieldValue{};
    const bool* b = std::get_if<bool>(&now);
    _write(!(b && *b));
  });
}

void SettingFrame::setup_color(bool enable_alpha) {
  _enable_alpha = enable_alpha;
  auto* edit = new ColorEdit;
  edit->set_enable_alpha(enable_alpha);
  _set_widget(edit, Type::COLOR, enable_alpha ? 114 : 100);
  connect(edit, &ColorEdit::value_changed, this, [this](const QString& text) {
    const Color c = ColorParser::text_to_color(text.toStdString(), Color{0, 0, 0, 1}, _enable_alpha);
    _write(SaveData::color_to_text(c));
  });
}

void SettingFrame::setup_dropdown(const std::vector<FieldValue>& values,
                                  const std::map<FieldValue, std::string>& value_text_map) {
  auto* drop = new Dropdown;
  drop->set_values(values);
  drop->set_value_text_map(value_text_map);
  drop->set_restricted(true);
  // Wide enough for the longest text.
  const QFontMetrics metrics(drop->line_edit()->font());
  int widest = 0;
  for (const auto& [value, text] : value_text_map)
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(text)));
  // The measured widths are in scaled pixels, while _panel_width is unscaled and is multiplied
  // again in _place_widgets, hence the division. At scale 2, a widest text of 100 and a button of
  // 20 give 120 / 2 * 1.25 = 75, plus 52 = 127; results below 100 are raised to 100.
  const int fitted = static_cast<int>(std::ceil((widest + drop->button()->sizeHint().width()) / UiScale::get() * 1.25)) + 52;
  _set_widget(drop, Type::DROPDOWN, std::max(100, fitted));
  connect(drop, &Dropdown::value_changed, this, [this](const FieldValue& v) { _write(v); });
}

void SettingFrame::setup_number_dropdown(const std::vector<double>& values, bool is_integer, bool restricted,
                                         double min_value, double max_value) {
  _is_integer = is_integer;
  _min_value = min_value;
  _max_value = max_value;
  auto* drop = new NumberDropdown;
  drop->set_values(values);
  drop->set_is_integer(is_integer);
  drop->set_restricted(restricted);
  drop->set_min_value(min_value);
  drop->set_max_value(max_value);
  _set_widget(drop, Type::NUMBER_DROPDOWN, 100);
  connect(drop, &NumberDropdown::value_changed, this, [this](const QString& text) {
    const double n = NumstringParser::evaluate(text.toStdString());
    // Input that does not evaluate to a finite number writes the default. This test must precede
    // the clamp, which lets NaN through, and llround, which has no defined result for it. With a
    // range of 0 to 10, 12 is written as 10, and 2.6 as 3 when integers are asked for.
    if (!std::isfinite(n)) return _write(default_value);
    const double v = std::clamp(n, _min_value, _max_value);
    if (_is_integer) return _write(static_cast<std::int64_t>(std::llround(v)));
    _write(v);
  });
}

void SettingFrame::permanent_disable_checkbox(bool checkbox_state) {
  // Locking the row also hides the reset button and makes update_widgets show _forced_state in
  // place of the getter's value; setter is not called.
  _disabled = true;
  _forced_state = checkbox_state;
  update_widgets();
}

std::string SettingFrame::full_hex(const FieldValue& color) {
  const auto* s = std::get_if<std::string>(&color);
  if (!s) return "";
  auto n = SaveData::normalize_color_text(*s);
  if (!n) return "";
  // Six digits mean an opaque colour, so "ff0000" and "ff0000ff" yield the same text and compare
  // as equal in _differs_from_default.
  return n->size() == 6 ? *n + "ff" : *n;
}

bool SettingFrame::_differs_from_default() const {
  const FieldValue v = getter ? getter() : FieldValue{};
  switch (_type) {
    case Type::COLOR: return full_hex(v) != full_hex(default_value);
    case Type::NUMBER_DROPDOWN: return !approx_equal(to_number(v), to_number(default_value));
    // Check boxes and drop-downs compare the FieldValue as it is, kind included, so default_value
    // must be of the same kind as what getter returns.
    default: return v != default_value;
  }
}

void SettingFrame::update_widgets() {
  if (!_widget) return;
  const FieldValue v = getter ? getter() : FieldValue{};
  // Without the blocker, filling the widget could fire its change signal and write the value
  // straight back through setter.
  const QSignalBlocker blocker(_widget);
  switch (_type) {
    case Type::CHECKBOX: {
      auto* box = checkbox();
      const bool* b = std::get_if<bool>(&v);
      const bool on = _disabled ? _forced_state : (b && *b);
      box->setChecked(on);
      box->setText(on ? "On" : "Off");
      box->setEnabled(!_disabled);
      box->setCursor(_disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
      break;
    }
    case Type::COLOR: {
      std::string hex = full_hex(v);
      // The alpha digits are cut when alpha is not editable or is fully opaque: "ff0000ff" shows
      // as "ff0000", while "ff000080" keeps all eight digits in a row with alpha.
      if (!hex.empty() && (!_enable_alpha || hex.substr(6) == "ff")) hex.resize(6);
      color_edit()->set_value(hex);
      break;
    }
    case Type::DROPDOWN: dropdown()->set_value(v, false); break;
    case Type::NUMBER_DROPDOWN: {
      auto* drop = number_dropdown();
      drop->set_value(drop->to_str(to_number(v)));
      break;
    }
    case Type::NONE: break;
  }
  _reset->setVisible(!_disabled && _differs_from_default());
  update();
}

void SettingFrame::_place_widgets() {
  const int w = width();
  // The last 30 units of the panel are kept for the reset button. At scale 1, a row width of 400
  // and a panel of 100, the widget spans 300 to 370 and the button 376 to 396.
  if (_widget) _widget->setGeometry(w - ui_round(_panel_width), ui_round(3), ui_round(_panel_width - 30), ui_round(22));
  _reset->setGeometry(w - ui_round(24), ui_round(4), ui_round(20), ui_round(20));
}

void SettingFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Theme& theme = Theme::program_default();
  if (_hovered) {
    if (auto box = theme.get_stylebox("FlatButton", ThemeSlots::HOVER)) StyleBoxPainter::draw(painter, *box, rect());
  }
  const double pw = ui(_panel_width);
  if (auto box = theme.get_stylebox("DarkPanel", ThemeSlots::PANEL))
    StyleBoxPainter::draw(painter, *box, QRectF(width() - pw - ui(2), ui(2), pw, height() - ui(4)));
  Color color = ThemeUtils::common_text_color;
  if (_disabled) {
    color = ThemeUtils::common_subtle_text_color;
  } else if (_dim_text) {
    color = ThemeUtils::common_dimmer_text_color;
  }
  painter.setPen(qcolor(color));
  const QFont font = ThemeUtils::font(ThemeFont::REGULAR, 13);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  // The label gets what the panel leaves over, less 16 units of margin, and never a negative
  // width; longer text ends in an ellipsis.
  const int avail = std::max(0, static_cast<int>(width() - pw - ui(16)));
  const QString label = metrics.elidedText(QString::fromStdString(_text), Qt::ElideRight, avail);
  painter.drawText(QPointF(ui(4), ui(5) + metrics.ascent()), label);
}

void SettingFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _place_widgets();
}

void SettingFrame::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  _hovered = true;
  update();
  Q_EMIT hover_changed(true);
}

void SettingFrame::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  _hovered = false;
  update();
  Q_EMIT hover_changed(false);
}

void SettingFrame::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LanguageChange) _retranslate();
}

void SettingFrame::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  _place_widgets();
}

void SettingFrame::_retranslate() { _reset->setToolTip(QString::fromStdString(skivra::tr("Reset to default"))); }

}  // namespace skivra
