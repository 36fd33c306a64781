/*
 * Paints and runs a push button that can stand for a named action. The first show wires the click,
 * and showing and hiding attach and detach an event filter on the enclosing window. A click throws
 * the action as an injected key press; a key press arriving at the window starts a timed flash,
 * unless the button itself has just caused it. A nonzero _timer is the flash state that paintEvent
 * reads, next to the hover flag, to choose between the stock drawing and its own.
 */
#include "gui/widgets/better_button.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

#include "editor/shortcut_utils.h"
#include "editor/translation_utils.h"
#include "gui/frame/action_injector.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/style_state.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

namespace {

constexpr int TOOLTIP_SEPARATION = 10;

QString html_color(Color color) {
  return StyleBoxPainter::to_qcolor(color).name(QColor::HexArgb);
}

std::optional<Color> theme_color(std::string_view type, std::string_view slot) {
  return Theme::program_default().get_color(type, slot);
}

}  // namespace

BetterButton::BetterButton(QWidget* parent) : QPushButton(parent) {}

BetterButton::BetterButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

BetterButton::~BetterButton() {
  _watch_window(false);
  // A running flash timer finds the button gone (it holds a guarded pointer).
}

// Source-over mixing on straight, not premultiplied, colours. White at alpha 0.25 over opaque
// black gives a = 0.25 + 1 * 0.75 = 1 and channels of 0.25. Two fully transparent inputs would
// divide by zero, hence the early return.
Color BetterButton::blend(Color over, Color base) {
  const float a = over.a + base.a * (1.0f - over.a);
  if (a <= 0.0f) return Color{0, 0, 0, 0};
  auto channel = [&](float o, float b) { return (o * over.a + b * base.a * (1.0f - over.a)) / a; };
  return Color{channel(over.r, base.r), channel(over.g, base.g), channel(over.b, base.b), a};
}

void BetterButton::set_hover_pressed_stylebox(std::optional<StyleBox> box) {
  _hover_pressed_stylebox = std::move(box);
  update();
}

// Does its work at the first show; later shows return at the flag, so the click is not connected
// twice. An action first given afterwards gets no click connection, and the stored hover colour
// keeps the value computed here.
void BetterButton::_enter_interface() {
  if (_entered) return;
  _entered = true;
  if (!_action.empty() && !isCheckable()) {
    connect(this, &QAbstractButton::clicked, this, [this] { _on_pressed(); });
  }
  const Color hover = theme_color(ThemeTypes::BUTTON, ThemeSlots::FONT_HOVER_COLOR).value_or(Color{1, 1, 1, 1});
  _hover_font_color = blend(_hover_pressed_font_color, hover);
}

// The flag stays up until the deferred call, so the key press thrown below finds
// handle_unconsumed_input blocked. The guarded pointer covers a button deleted before that call
// runs.
void BetterButton::_on_pressed() {
  _just_pressed = true;
  frame_loop().call_deferred([self = QPointer<BetterButton>(this)] {
    if (self) self->_just_pressed = false;
  });
  // The injected key press comes back through the window within this call, while
  // just_pressed still keeps it from flashing the button.
  ActionInjector::throw_action_event(_action);
}

void BetterButton::handle_unconsumed_input(const InputEvent& event) {
  if (_action.empty() || isCheckable()) return;
  // A press during a running flash is dropped and does not extend it.
  if (!ShortcutUtils::is_action_pressed(event, _action) || _just_pressed || _timer != 0) return;
  _timer = frame_loop().start_timer(HIGHLIGHT_TIME, [self = QPointer<BetterButton>(this)] {
    if (self) {
      // Zeroed first because this timer has already fired; end_highlight then has nothing to stop
      // and just repaints.
      self->_timer = 0;
      self->end_highlight();
    }
  });
  update();
}

void BetterButton::end_highlight() {
  if (_timer != 0) {
    frame_loop().stop_timer(_timer);
    _timer = 0;
  }
  update();
}

// Moves the filter to the current top-level window, or takes it off. A button reparented into
// another window while hidden picks up the new one at its next show. The guarded pointer reads as
// null once the window is destroyed, so no filter is removed from a dead object.
void BetterButton::_watch_window(bool watch) {
  QWidget* target = watch ? window() : nullptr;
  if (target == _watched_window) return;
  if (_watched_window) _watched_window->removeEventFilter(this);
  _watched_window = target;
  if (_watched_window) _watched_window->installEventFilter(this);
}

bool BetterButton::eventFilter(QObject* watched, QEvent* event) {
  // A key press that reaches the window has been consumed by no widget inside it.
  if (watched == _watched_window && event->type() == QEvent::KeyPress) {
    if (const auto input = KeyEventAdapter::to_input_event(*static_cast<QKeyEvent*>(event))) {
      handle_unconsumed_input(*input);
    }
  }
  return QPushButton::eventFilter(watched, event);
}

void BetterButton::showEvent(QShowEvent* event) {
  _enter_interface();
  _watch_window(true);
  QPushButton::showEvent(event);
}

void BetterButton::hideEvent(QHideEvent* event) {
  _watch_window(false);
  QPushButton::hideEvent(event);
}

void BetterButton::enterEvent(QEnterEvent* event) {
  _hovered = true;
  update();
  QPushButton::enterEvent(event);
}

void BetterButton::leaveEvent(QEvent* event) {
  _hovered = false;
  update();
  QPushButton::leaveEvent(event);
}

QString BetterButton::action_tooltip() const {
  if (_action.empty()) return {};
  const QString description =
      QString::fromStdString(TranslationUtils::get_action_description(_action, true)).toHtmlEscaped();
  const std::string shortcut = ShortcutUtils::get_action_showcase_text(_action);
  QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\"><tr><td>%1</td>").arg(description);
  // The shortcut gets a table cell of its own behind an empty spacer cell; without a shortcut the
  // row holds the description alone. Both texts are escaped, so a less-than sign in either shows
  // as itself.
  if (!shortcut.empty()) {
    html += QStringLiteral("<td width=\"%1\"></td><td><font color=\"%2\">(%3)</font></td>")
                .arg(ui_round(TOOLTIP_SEPARATION))
                .arg(html_color(ThemeUtils::common_subtle_text_color),
                     QString::fromStdString(shortcut).toHtmlEscaped());
  }
  return html + QStringLiteral("</tr></table>");
}

bool BetterButton::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && !_action.empty()) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), action_tooltip(), this);
    return true;
  }
  return QPushButton::event(event);
}

void BetterButton::paintEvent(QPaintEvent* event) {
  const ThemedWidget themed = ProxyStyle::themed(this);
  const bool enabled = isEnabled();
  const bool pressed = isDown() || isChecked();
  // A disabled button does not show a flash, even while its timer runs.
  const bool highlighted = _timer != 0 && enabled;
  const bool recolor_text = _hovered && enabled && _hover_pressed_font_color.a > 0.0f;
  if (themed.family != ThemeFamily::BUTTON || (!highlighted && !recolor_text)) {
    QPushButton::paintEvent(event);
  } else {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton bevel(option);
    // The flash shows the pressed look in place of the look at rest.
    if (highlighted && !pressed && !_hovered) bevel.state |= QStyle::State_Sunken;
    painter.drawControl(QStyle::CE_PushButtonBevel, bevel);

    QStyleOptionButton label(option);
    label.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The state carries the real pressed flag, not the flash, so a flash changes the bevel and the
    // icon colour while the text keeps its colour.
    const ControlState state{enabled, pressed, _hovered, hasFocus()};
    const std::string_view type = themed.type;
    Color text = theme_color(type, StyleState::font_color_slot(state)).value_or(Color{1, 1, 1, 1});
    if (recolor_text) {
      text = pressed ? blend(_hover_pressed_font_color,
                             theme_color(ThemeTypes::BUTTON, ThemeSlots::FONT_PRESSED_COLOR).value_or(text))
                     : _hover_font_color.value_or(text);
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
      label.palette.setColor(role, StyleBoxPainter::to_qcolor(text));
    std::optional<Color> icon_color;
    // The first colour found wins: the flash's pressed icon colour, then the slots in the order
    // StyleState lists them. With none found the icon is drawn unchanged.
    if (highlighted && !pressed) icon_color = theme_color(type, ThemeSlots::ICON_PRESSED_COLOR);
    for (std::string_view slot : StyleState::icon_color_slots(state)) {
      if (icon_color) break;
      icon_color = theme_color(type, slot);
    }
    if (icon_color && !label.icon.isNull()) {
      label.icon = InterfaceIcons::modulated(label.icon, label.iconSize, devicePixelRatioF(),
                                             StyleBoxPainter::to_qcolor(*icon_color));
    }
    // The base style draws the label with the colours given here; the theme's style would
    // put its own back.
    const auto* proxy = qobject_cast<const QProxyStyle*>(style());
    const QStyle* base = proxy && proxy->baseStyle() ? proxy->baseStyle() : style();
    base->drawControl(QStyle::CE_PushButtonLabel, &label, &painter, this);
  }
  // Follows both branches, so the box lies over the label too. The painter of the branch above has
  // ended with its scope, as a widget can have one active painter at a time.
  if (_hovered && enabled && pressed && _hover_pressed_stylebox) {
    QPainter painter(this);
    StyleBoxPainter::draw(painter, *_hover_pressed_stylebox, QRectF(rect()));
  }
}

}  // namespace skivra
