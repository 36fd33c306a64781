/*
 * Builds the colour picker panel around a ColorPickerModel that holds the colour and its history.
 * The wheel, tracks and swatches keep no colour of their own: they ask the model through callbacks
 * when painting and hand it presses, drags and releases. The model answers through two hooks, one
 * that emits color_changed and one that runs _refresh to bring the child widgets up to date.
 * Keyword menu and eyedropper are popups placed on a MenuStack, and install() lets ColorEdit open
 * its own popup in the same way.
 */
#include "inspector/color/good_color_picker.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>
#include <numbers>

#include "base/action_map.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/context_popup.h"
#include "inspector/color/color_edit.h"
#include "inspector/color/color_edit_popup.h"
#include "inspector/color/eyedropper_popup.h"
#include "inspector/fields/attribute_field.h"
#include "model/color_parser.h"

namespace skivra {

namespace {

QColor qcolor(const Color& c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); }

void draw_checkerboard(QPainter& p, const QRect& r) {
  // Cells are counted from the corner of the rectangle, so the pattern starts white wherever it
  // lies: cell (1, 0) is grey, cell (1, 1) white again. The last cells may overrun, as the one
  // from 16 to 20 in a width of 18, hence the clip, which save and restore keep from the caller's
  // later drawing.
  const int cell = 4;
  p.save();
  p.setClipRect(r);
  for (int y = r.top(); y <= r.bottom(); y += cell)
    for (int x = r.left(); x <= r.right(); x += cell)
      p.fillRect(x, y, cell, cell, ((x - r.left()) / cell + (y - r.top()) / cell) % 2 ? QColor(200, 200, 200) : Qt::white);
  p.restore();
}

// A track that shows a channel varied from 0 to 1 and reports drags along it.
class ChannelTrack : public QWidget {
public:
  ChannelTrack(bool vertical, QWidget* parent) : QWidget(parent), _vertical(vertical) {
    if (vertical) {
      setFixedWidth(ui_round(18));
    } else {
      setFixedHeight(ui_round(18));
    }
    setMinimumSize(ui_round(18), ui_round(18));
  }
  // The callbacks are optional and tested before use. The track stores no position, so whoever
  // sets value and on_drag owns the number, and the arrow moves once that number changes and the
  // track repaints.
  std::function<Color(double)> colour_at;
  std::function<double()> value;
  std::function<bool()> dragged;
  std::function<void(double)> on_press, on_drag;
  std::function<void()> on_release;

protected:
  QRect track() const {
    // Room for the arrow on one side and for its tips at the ends.
    const int inset = ui_round(3);
    // At a thickness of 18 the colour band takes 12 and leaves 6 for the arrow, on the right of a
    // vertical track and below a horizontal one.
    return _vertical ? QRect(0, inset, width() - 2 * inset, height() - 2 * inset)
                     : QRect(inset, 0, width() - 2 * inset, height() - 2 * inset);
  }
  // Turns a point into a position along the band, with 1 at the top of a vertical track because y
  // grows downwards. A horizontal widget 106 wide with an inset of 3 has a band of 100 starting at
  // 3, so x = 28 gives 0.25. The result is not clamped: dragging past an end reports values below
  // 0 or above 1. The max avoids dividing by zero on an empty band.
  double offset(const QPointF& pos) const {
    const QRect t = track();
    if (_vertical) return 1.0 - (pos.y() - t.top()) / std::max(1, t.height());
    return (pos.x() - t.left()) / std::max(1, t.width());
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect t = track();
    draw_checkerboard(p, t);
    if (colour_at) {
      // Runs from bottom to top on a vertical track, to agree with offset().
      QLinearGradient g(_vertical ? QPointF(0, t.bottom()) : QPointF(t.left(), 0),
                        _vertical ? QPointF(0, t.top()) : QPointF(t.right(), 0));
      // A gradient blends linearly in RGB between its stops, which two end stops could not make
      // follow a hue sweep. As 24 is a multiple of 6, the pure hues at each sixth fall exactly on
      // a stop, such as i = 4 for 1/6.
      for (int i = 0; i <= 24; ++i) g.setColorAt(i / 24.0, qcolor(colour_at(i / 24.0)));
      p.fillRect(t, g);
    }
    if (value) {
      const double v = value();
      // The arrow is fainter at rest. Press and release request a repaint themselves, because this
      // depends on dragged() and not just on the value.
      p.setOpacity(dragged && dragged() ? 1.0 : 0.7);
      p.setRenderHint(QPainter::Antialiasing);
      p.setBrush(Qt::white);
      p.setPen(Qt::black);
      QPolygonF arrow;
      const double half = ui(4);
      if (_vertical) {
        const double y = t.bottom() - v * t.height();
        arrow << QPointF(width(), y - half) << QPointF(t.right() + 1, y) << QPointF(width(), y + half);
      } else {
        const double x = t.left() + v * t.width();
        arrow << QPointF(x - half, height()) << QPointF(x, t.bottom() + 1) << QPointF(x + half, height());
      }
      p.drawPolygon(arrow);
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    if (on_press) on_press(offset(e->position()));
    update();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    // The comparison is exact, so a drag pauses while a second button is held down.
    if (e->buttons() == Qt::LeftButton && on_drag) on_drag(offset(e->position()));
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && on_release) on_release();
    update();
  }

private:
  bool _vertical;
};

// The hue (angle, clockwise on screen) and saturation (distance) wheel.
class HueWheel : public QWidget {
public:
  explicit HueWheel(QWidget* parent) : QWidget(parent) { setFixedSize(ui_round(120), ui_round(120)); }
  std::function<Hsv()> hsv;
  std::function<void(double, double)> on_press, on_drag;
  std::function<void()> on_release;

protected:
  // The inverse of the marker position in paintEvent. On a wheel 120 wide, the point (60, 90) has
  // dx = 0 and dy = 30: the angle is a quarter turn, so hue is 0.25, and saturation is 2 * 30 /
  // 120 = 0.5. atan2 returns negative angles for the upper half, which are moved up by a full
  // turn. Saturation stops at 1, so a drag outside the wheel still steers the hue.
  std::pair<double, double> hue_sat(const QPointF& pos) const {
    const double dx = pos.x() - width() / 2.0, dy = pos.y() - height() / 2.0;
    double angle = std::atan2(dy, dx);
    if (angle < 0) angle += 2 * std::numbers::pi;
    return {angle / (2 * std::numbers::pi), std::min(2 * std::hypot(dx, dy) / width(), 1.0)};
  }
  void paintEvent(QPaintEvent*) override {
    const double v = hsv ? hsv().v : 1.0;
    // Computing the disc costs a conversion per pixel, so the image is kept and rebuilt just when
    // the value or the size changes. A change of hue or saturation merely moves the marker.
    if (_image.isNull() || _image_v != v || _image.size() != size()) {
      _image = QImage(size(), QImage::Format_ARGB32);
      _image.fill(Qt::transparent);
      const double rad = width() / 2.0;
      for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
          // Sampling at pixel centres keeps the disc symmetric about the middle of the widget.
          const QPointF pt(x + 0.5, y + 0.5);
          const double dx = pt.x() - rad, dy = pt.y() - height() / 2.0;
          if (std::hypot(dx, dy) > rad) continue;
          auto [h, s] = hue_sat(pt);
          _image.setPixelColor(x, y, qcolor(ColorPickerModel::from_hsv(h, s, v, 1)));
        }
      _image_v = v;
    }
    QPainter p(this);
    p.drawImage(0, 0, _image);
    if (hsv) {
      const Hsv c = hsv();
      const double cx = width() / 2.0, cy = height() / 2.0;
      // Hue 0.25 and saturation 0.5 on a wheel 120 wide give (60, 90), the point that hue_sat
      // turns back into the same pair.
      const QPointF at(cx + cx * std::cos(2 * std::numbers::pi * c.h) * c.s,
                       cy + cy * std::sin(2 * std::numbers::pi * c.h) * c.s);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(Qt::black, ui(1)));
      p.setBrush(Qt::NoBrush);
      // A black ring around a white one keeps the marker visible on both light and dark colours.
      p.drawEllipse(at, ui(4), ui(4));
      p.setPen(QPen(Qt::white, ui(1)));
      p.drawEllipse(at, ui(3), ui(3));
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton || !on_press) return;
    auto [h, s] = hue_sat(e->position());
    on_press(h, s);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (e->buttons() != Qt::LeftButton || !on_drag) return;
    auto [h, s] = hue_sat(e->position());
    on_drag(h, s);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && on_release) on_release();
  }

private:
  QImage _image;
  double _image_v = -1;
};

// A colour over a checkerboard; a crossed grey square for a url reference.
class PickerSwatch : public QWidget {
public:
  explicit PickerSwatch(QWidget* parent) : QWidget(parent) { setMinimumSize(ui_round(30), ui_round(22)); }
  std::function<Color()> colour;
  std::function<bool()> is_url;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // A reference has no single colour to show, so this test comes before the colour callback is
    // used.
    if (is_url && is_url()) {
      p.fillRect(rect(), QColor::fromRgbF(0.6, 0.6, 0.6));
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(QColor::fromRgbF(0.8, 0.8, 0.8), 0.5));
      p.drawLine(QPointF(0, 0), QPointF(width(), height()));
      p.drawLine(QPointF(width(), 0), QPointF(0, height()));
      return;
    }
    draw_checkerboard(p, rect());
    if (colour) p.fillRect(rect(), qcolor(colour()));
  }
};

std::string number_text(int n) { return std::to_string(n); }

}  // namespace

GoodColorPicker::GoodColorPicker(SaveData* save_data, bool alpha_enabled, QWidget* parent) : QWidget(parent) {
  _model.save_data = save_data;
  _model.alpha_enabled = alpha_enabled;
  _model.on_color_changed = [this](const std::string& text) { Q_EMIT color_changed(to_qstring(text)); };
  // _refresh dereferences the child widgets without null checks, so the model must not be changed
  // until the constructor has created them. Its first run is therefore the last statement below.
  _model.on_refresh = [this] { _refresh(); };

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* wheel = new HueWheel(this);
  wheel->hsv = [this] { return ColorPickerModel::to_hsv(_model.display_color()); };
  wheel->on_press = [this](double h, double s) { _model.press_wheel(h, s); };
  wheel->on_drag = [this](double h, double s) { _model.drag_wheel(h, s); };
  wheel->on_release = [this] { _model.release_wheel(); };
  _wheel = wheel;
  top->addWidget(wheel);

  // Slider 0 is the upright value track beside the wheel and keeps that role in both modes.
  // Sliders 1 to 3 are the channels of the current mode, and 4 is alpha.
  for (int i = 0; i < ColorPickerModel::SLIDER_COUNT; ++i) {
    auto* track = new ChannelTrack(i == 0, this);
    track->colour_at = [this, i](double x) {
      // Read at paint time, so the track follows the other channels. The value track shows the
      // current hue and saturation at brightness x and is opaque whatever the alpha.
      Color c = _model.display_color();
      if (i == 0) {
        const Hsv hsv = ColorPickerModel::to_hsv(c);
        return ColorPickerModel::from_hsv(hsv.h, hsv.s, x, 1);
      }
      return _model.with_channel(c, i, x);
    };
    track->value = [this, i] { return _model.channel(i); };
    track->dragged = [this, i] { return _model.is_slider_dragged(i); };
    track->on_press = [this, i](double x) { _model.press_slider(i, x); };
    track->on_drag = [this, i](double x) { _model.drag_slider(i, x); };
    track->on_release = [this, i] { _model.release_slider(i); };
    _sliders[i] = track;
  }
  top->addWidget(_sliders[0]);
  layout->addLayout(top);

  auto* modes = new QHBoxLayout;
  _rgb = new QPushButton("RGB", this);
  _hsv = new QPushButton("HSV", this);
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  for (QPushButton* b : {_rgb, _hsv}) {
    b->setCheckable(true);
    group->addButton(b);
    modes->addWidget(b);
  }
  // Tied to pressed and not to toggled, so the setChecked calls that make the buttons follow the
  // model do not come back here as mode changes.
  connect(_rgb, &QPushButton::pressed, this, [this] { change_slider_mode(SliderMode::RGB); });
  connect(_hsv, &QPushButton::pressed, this, [this] { change_slider_mode(SliderMode::HSV); });
  layout->addLayout(modes);

  auto* grid = new QGridLayout;
  // Starts at 1 because the value track has neither letter nor number field. Entry 0 of _letters
  // and _fields stays null, and number_field(0) returns null.
  for (int i = 1; i < ColorPickerModel::SLIDER_COUNT; ++i) {
    _letters[i] = new QLabel(this);
    _fields[i] = new BetterLineEdit(this);
    _fields[i]->setFixedWidth(ui_round(40));
    connect(_fields[i], &BetterLineEdit::text_submitted, this,
            [this, i](const QString& text) { _model.submit_number(i, text.toStdString()); });
    grid->addWidget(_letters[i], i, 0);
    grid->addWidget(_sliders[i], i, 1);
    grid->addWidget(_fields[i], i, 2);
    // The alpha row is hidden instead of left out, so _refresh can loop over the rows without
    // testing for null.
    if (i == 4 && !alpha_enabled) {
      _letters[i]->hide();
      _sliders[i]->hide();
      _fields[i]->hide();
    }
  }
  // Set once here, since _refresh rewrites letters 1 to 3 alone.
  _letters[4]->setText("A");
  layout->addLayout(grid);

  auto* bottom = new QHBoxLayout;
  auto* start = new PickerSwatch(this);
  start->colour = [this] { return _model.starting_display_color(); };
  start->is_url = [this] { return ColorParser::is_valid_url(_model.starting_color()); };
  auto* current = new PickerSwatch(this);
  current->colour = [this] { return _model.display_color(); };
  _start_swatch = start;
  _current_swatch = current;
  // A child of the current swatch and drawn over its colour, which is why _refresh adapts the text
  // colour to it.
  _reset = new QPushButton(QString::fromUtf8("\u21ba"), current);
  _reset->setFlat(true);
  _reset->setFixedSize(ui_round(20), ui_round(20));
  connect(_reset, &QPushButton::clicked, this, [this] {
    // Disabled before the reset, so that a _refresh caused by the reset has the last word on the
    // button's state.
    _reset->setEnabled(false);
    _model.reset();
  });
  auto* current_box = new QHBoxLayout(current);
  current_box->setContentsMargins(0, 0, 0, 0);
  current_box->addStretch();
  current_box->addWidget(_reset);
  bottom->addWidget(start);
  bottom->addWidget(current);
  _keyword = new QPushButton("…", this);
  _keyword->setToolTip(to_qstring(skivra::tr("Color keywords")));
  // Stays hidden until update_keyword_button() is called. set_keywords() merely stores the flags,
  // so it has to be followed by that call.
  _keyword->hide();
  connect(_keyword, &QPushButton::clicked, this, [this] { _open_keyword_menu(); });
  bottom->addWidget(_keyword);
  _eyedropper = new QPushButton(QString::fromUtf8("\u2316"), this);
  _eyedropper->setToolTip(to_qstring(skivra::tr("Eyedropper")));
  connect(_eyedropper, &QPushButton::clicked, this, [this] { open_eyedropper(); });
  bottom->addWidget(_eyedropper);
  layout->addLayout(bottom);

  // Without save data, or with a stored mode other than 1, the RGB button starts checked.
  const bool hsv = save_data && save_data->get_int(SaveData::COLOR_PICKER_SLIDER_MODE) == 1;
  (hsv ? _hsv : _rgb)->setChecked(true);
  _refresh();
}

GoodColorPicker::~GoodColorPicker() {
  if (_watching_keys) qApp->removeEventFilter(this);
}

QAbstractButton* GoodColorPicker::reset_button() const { return _reset; }
QAbstractButton* GoodColorPicker::keyword_button() const { return _keyword; }
QAbstractButton* GoodColorPicker::mode_button(SliderMode mode) const {
  return mode == SliderMode::RGB ? _rgb : _hsv;
}

void GoodColorPicker::update_keyword_button() {
  _keyword->setVisible(_model.is_none_keyword_available || _model.is_current_color_keyword_available);
}

void GoodColorPicker::setup_color(const std::string& new_color, const Color& default_color) {
  // The model goes first, because the button to check is read from its mode afterwards.
  _model.setup_color(new_color, default_color);
  (_model.slider_mode() == SliderMode::HSV ? _hsv : _rgb)->setChecked(true);
}

void GoodColorPicker::change_slider_mode(SliderMode mode) {
  // Pressing the active mode again changes nothing and emits no signal.
  if (mode == _model.slider_mode()) return;
  _model.change_slider_mode(mode);
  (mode == SliderMode::HSV ? _hsv : _rgb)->setChecked(true);
  Q_EMIT slider_mode_changed();
}

void GoodColorPicker::_open_keyword_menu() {
  std::vector<QAbstractButton*> entries;
  for (const char* keyword : {"none", "currentColor"}) {
    const bool offered = std::string(keyword) == "none" ? _model.is_none_keyword_available
                                                        : _model.is_current_color_keyword_available;
    if (!offered) continue;
    const std::string kw = keyword;
    // The entry's callback may run after the picker has been destroyed, so it holds a guarded
    // pointer and its own copy of the keyword.
    QPointer<GoodColorPicker> self(this);
    QAbstractButton* entry = ContextPopup::create_button(
        kw, [self, kw] { if (self) self->_model.set_to_keyword(kw); }, _model.color() == kw);
    entry->setFont(ThemeUtils::mono_font());
    entries.push_back(entry);
  }
  MenuStack* stack = MenuStack::of(this);
  if (!stack) {
    HandlerGUI* gui = HandlerGUI::get();
    // A picker outside a menu stack may borrow the main one, but just in the same window, since
    // the popup is placed in that window's coordinates.
    if (gui && gui->window() == window()) stack = &gui->menu_stack();
  }
  auto* popup = new ContextPopup;
  popup->setup(entries);
  if (!stack) {
    delete popup;
    return;
  }
  // mapTo needs an ancestor of the button as its target, which the choice of stack above has to
  // provide.
  const QRectF rect(QPointF(_keyword->mapTo(stack->window(), QPoint(0, 0))), QSizeF(_keyword->size()));
  stack->popup_under_rect(popup, rect);
}

EyedropperPopup* GoodColorPicker::open_eyedropper() {
  MenuStack* stack = MenuStack::of(this);
  if (!stack) {
    HandlerGUI* gui = HandlerGUI::get();
    if (gui && gui->window() == window()) stack = &gui->menu_stack();
  }
  // Callers must expect null when there is no stack or window to cover.
  if (!stack || !stack->window()) return nullptr;
  auto* eyedropper = new EyedropperPopup;
  QPointer<GoodColorPicker> self(this);
  // With the picker as context, Qt drops the connection when the picker is destroyed.
  connect(eyedropper, &EyedropperPopup::color_picked, this, [self](const Color& c) {
    if (self) self->_model.pick(c);
  });
  stack->add_popup(eyedropper);
  // The eyedropper is created without a parent, so the layer is known only after add_popup. The
  // geometry is relative to that layer: one lying at (0, 30) in the window gives an origin of (0,
  // -30), and the popup still covers the window from its corner.
  if (QWidget* layer = eyedropper->parentWidget()) {
    eyedropper->setGeometry(QRect(layer->mapFrom(stack->window(), QPoint(0, 0)), stack->window()->size()));
  }
  return eyedropper;
}

void GoodColorPicker::_refresh() {
  const bool rgb = _model.slider_mode() == SliderMode::RGB;
  static const char* const RGB_LETTERS[] = {"", "R", "G", "B"};
  static const char* const HSV_LETTERS[] = {"", "H", "S", "V"};
  for (int i = 1; i < ColorPickerModel::SLIDER_COUNT; ++i) {
    if (i < 4) _letters[i]->setText(rgb ? RGB_LETTERS[i] : HSV_LETTERS[i]);
    // A field with focus is left alone, so a refresh does not overwrite a number being typed.
    if (!_fields[i]->hasFocus()) _fields[i]->setText(to_qstring(number_text(_model.field_number(i))));
  }
  for (QWidget* s : _sliders) s->update();
  _wheel->update();
  _start_swatch->update();
  _current_swatch->update();
  _reset->setEnabled(_model.is_reset_enabled());
  // Below this luminance the reset sign turns white, otherwise black, to stay readable on the
  // swatch beneath it.
  const bool dark = ColorPickerModel::luminance(_model.display_color()) < 0.455;
  QPalette pal = _reset->palette();
  pal.setColor(QPalette::ButtonText, dark ? Qt::white : Qt::black);
  _reset->setPalette(pal);
  _rgb->setCursor(rgb ? Qt::ArrowCursor : Qt::PointingHandCursor);
  _hsv->setCursor(rgb ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void GoodColorPicker::showEvent(QShowEvent* event) {
  // The filter sits on the application and sees events of its other widgets too, so it is
  // installed just while the picker is shown. The flag pairs each install with one removal, in
  // hideEvent or in the destructor.
  if (!_watching_keys) {
    qApp->installEventFilter(this);
    _watching_keys = true;
  }
  QWidget::showEvent(event);
}

void GoodColorPicker::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (_watching_keys) {
    qApp->removeEventFilter(this);
    _watching_keys = false;
  }
}

bool GoodColorPicker::eventFilter(QObject* watched, QEvent* event) {
  // Undo and redo keys are taken whichever widget has the focus, and returning true stops them
  // there, so a focused number field does not act on them as well. Redo is tested first and wins
  // for a key that matches both. Other keys pass through.
  if (event->type() == QEvent::KeyPress && isVisible()) {
    if (auto input = KeyEventAdapter::to_input_event(*static_cast<QKeyEvent*>(event))) {
      if (ActionMap::main().is_action_pressed(*input, "ui_redo")) {
        _model.redo();
        return true;
      }
      if (ActionMap::main().is_action_pressed(*input, "ui_undo")) {
        _model.undo();
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void GoodColorPicker::install(Configs& configs) {
  // The opener keeps a reference to configs, which must therefore outlive the last use of it.
  ColorEdit::set_popup_opener([&configs](ColorEdit& edit) {
    MenuStack* stack = MenuStack::of(&edit);
    if (!stack) {
      HandlerGUI* gui = HandlerGUI::get();
      if (gui && gui->window() == edit.window()) stack = &gui->menu_stack();
    }
    // Without a stack for the field's window, no popup is created.
    if (!stack) return;
    auto* popup = new ColorEditPopup(configs.savedata(), edit.enable_alpha());
    // The popup starts from the field's value with a hash put before bare hex digits.
    popup->current_value = ColorParser::add_hash_if_hex(edit.value());
    QPointer<ColorEdit> target(&edit);
    // The field may disappear while its popup is open, so it is both the connection's context and
    // a guarded pointer.
    QObject::connect(popup, &ColorEditPopup::color_picked, &edit, [target](const QString& color) {
      if (target) target->set_value(color.toStdString());
    });
    const QRectF rect(QPointF(edit.mapTo(stack->window(), QPoint(0, 0))), QSizeF(edit.size()));
    stack->popup_under_rect(popup, rect);
  });
}

}  // namespace skivra
