/*
 * Paints a text field with a side button by itself while idle, and puts real child widgets in
 * place while the pointer or the focus is on it. Pointer entry or focus runs _setup, which builds
 * the children; _setdown hides and frees them once the pointer is outside and nothing holds them
 * active. `_is_mouse_outside` and `_should_stay_active_outside` carry that decision between the
 * event handlers. Setters store their value and then either pass it to the live field or repaint
 * the idle form. Typed edits are relayed as signals without being stored in `_text`, so the idle
 * form shows what set_text was last given.
 */
#include "gui/widgets/line_edit_button.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

#include "base/frame_loop.h"
#include "gui/frame/event_kinds.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_line_edit.h"

namespace skivra {

namespace {

constexpr std::string_view FIELD_TYPE = "RightConnectedLineEdit";
constexpr std::string_view BUTTON_TYPE = "LeftConnectedButton";
constexpr std::string_view FLAT_BUTTON_TYPE = "FlatButton";
// QLineEdit's own gap between its contents rectangle and its text.
constexpr int LINE_EDIT_TEXT_GAP = 2;

const Theme& theme() {
  return Theme::program_default();
}

QMargins rounded(const QMarginsF& m) {
  return QMargins(qRound(m.left()), qRound(m.top()), qRound(m.right()), qRound(m.bottom()));
}

// A type without a style box counts as having no margins.
QMargins box_margins(std::string_view type) {
  const Theme::BoxRef box = theme().get_stylebox(type, ThemeSlots::NORMAL);
  return box ? rounded(StyleBoxPainter::content_margins(*box)) : QMargins();
}

// Frees a widget at the end of the frame.
void free_at_end_of_frame(QWidget* widget) {
  if (!widget) return;
  widget->hide();
  // Deletion waits because this can run inside a signal sent by the very widget being freed. The
  // guarded pointer turns the delete into a no-op if the parent has destroyed the widget by then.
  frame_loop().call_deferred([doomed = QPointer<QWidget>(widget)] { delete doomed.data(); });
}

}  // namespace

// LineEditSideButton

LineEditSideButton::LineEditSideButton(LineEditButton* owner) : QPushButton(owner), _owner(owner) {
  // Pressing the button must not take the keyboard focus from the inner field, which would end the
  // edit.
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
}

// initStyleOption is protected in QPushButton; this hands its result to the owner, which draws the
// button.
QStyleOptionButton LineEditSideButton::look_option() const {
  QStyleOptionButton option;
  initStyleOption(&option);
  return option;
}

bool LineEditSideButton::event(QEvent* event) {
  const QEvent::Type type = event->type();
  // Listeners get the event before the button handles it, so before any click it causes is
  // announced.
  if (is_input_event(type)) Q_EMIT _owner->button_gui_input(event);
  const bool result = QPushButton::event(event);
  switch (type) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::EnabledChange:
      // Its look is drawn by the owner.
      _owner->update();
      break;
    default:
      break;
  }
  return result;
}

// Left empty on purpose: a child is painted over its parent, so a bevel drawn here would cover the
// icon the owner draws.
void LineEditSideButton::paintEvent(QPaintEvent*) {}

// LineEditButton

LineEditButton::LineEditButton(QWidget* parent) : QWidget(parent) {
  setMinimumHeight(ui_round(FIELD_HEIGHT));
  // Clicks reach the live inner field (or mousePressEvent below); a click on the side button
  // must not pass the focus to this widget on its way up.
  setFocusPolicy(Qt::TabFocus);
}

LineEditButton::~LineEditButton() = default;

double LineEditButton::button_width() const {
  return ui(BUTTON_WIDTH);
}

// Rounds the strip the same way as _button_rect, so the two meet without a gap or overlap: at
// width 200 and a strip of 22.5, the field takes 0 to 177 and the button the remaining 23. A
// widget narrower than the strip gets a field of width 0.
QRect LineEditButton::_field_rect() const {
  const int strip = static_cast<int>(std::lround(button_width()));
  return QRect(0, 0, std::max(0, width() - strip), height());
}

QRect LineEditButton::_button_rect() const {
  const int strip = static_cast<int>(std::lround(button_width()));
  return QRect(width() - strip, 0, strip, height());
}

QSize LineEditButton::sizeHint() const {
  return QSize(ui_round(120), ui_round(FIELD_HEIGHT));
}

QSize LineEditButton::minimumSizeHint() const {
  return QSize(ui_round(BUTTON_WIDTH * 2), ui_round(FIELD_HEIGHT));
}

QFont LineEditButton::_get_font() const {
  return ThemeUtils::font(_use_mono_font ? ThemeFont::MONO : ThemeFont::REGULAR,
                          theme().get_font_size(ThemeTypes::LINE_EDIT, ThemeSlots::FONT_SIZE));
}

QColor LineEditButton::_get_font_color() const {
  // A fully transparent colour means that none was set, and the theme's colour is used.
  if (_font_color.a <= 0.0f) {
    const auto color = theme().get_color(ThemeTypes::LINE_EDIT, ThemeSlots::FONT_COLOR);
    return StyleBoxPainter::to_qcolor(color.value_or(ThemeUtils::common_editable_text_color));
  }
  return StyleBoxPainter::to_qcolor(_font_color);
}

void LineEditButton::set_placeholder_text(const QString& text) {
  if (text == _placeholder_text) return;
  _placeholder_text = text;
  if (_active && _temp_line_edit) {
    _temp_line_edit->setPlaceholderText(text);
  } else {
    update();
  }
}

// An unchanged text is still written to a live field, which may hold typed characters that differ
// from `_text`. text_changed is emitted here just in the idle form, and just for a different text.
void LineEditButton::set_text(const QString& text) {
  const bool changed = text != _text;
  _text = text;
  if (_active && _temp_line_edit) {
    // QLineEdit announces no user edit for it.
    _temp_line_edit->setText(text);
    return;
  }
  update();
  if (changed) Q_EMIT text_changed(text);
}

void LineEditButton::set_font_color(Color color) {
  if (color == _font_color) return;
  _font_color = color;
  if (_active && _temp_line_edit) {
    QPalette palette = _temp_line_edit->palette();
    palette.setColor(QPalette::Text, _get_font_color());
    _temp_line_edit->setPalette(palette);
  } else {
    update();
  }
}

void LineEditButton::set_use_mono_font(bool mono) {
  if (mono == _use_mono_font) return;
  _use_mono_font = mono;
  if (_active && _temp_line_edit) {
    _temp_line_edit->setFont(_get_font());
  } else {
    update();
  }
}

void LineEditButton::set_icon(const QIcon& icon) {
  _icon = icon;
  update();
}

void LineEditButton::_place_children() {
  if (_temp_line_edit) _temp_line_edit->setGeometry(_field_rect());
  if (_temp_button) _temp_button->setGeometry(_button_rect());
}

void LineEditButton::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::StyleChange) return;
  // A new interface scale: the strip, the height and the font follow it.
  setMinimumHeight(ui_round(FIELD_HEIGHT));
  if (_temp_line_edit) _temp_line_edit->setFont(_get_font());
  if (_temp_button) _temp_button->setMinimumSize(ui_round(BUTTON_WIDTH), ui_round(FIELD_HEIGHT));
  _place_children();
  update();
}

void LineEditButton::resizeEvent(QResizeEvent* event) {
  _place_children();
  QWidget::resizeEvent(event);
}

// Does nothing when already live, since pointer entry and focus can both ask for the children. The
// field gets its text, font and colours before its signals are connected.
void LineEditButton::_setup() {
  if (_active) return;
  _active = true;
  // While live the inner field stands in the focus chain; Shift+Tab from it must not land
  // here only to be sent back.
  setFocusPolicy(Qt::NoFocus);

  auto* field = new BetterLineEdit(this);
  field->setProperty(ProxyStyle::VARIATION_PROPERTY, QString::fromUtf8(FIELD_TYPE.data(), FIELD_TYPE.size()));
  field->setToolTip(toolTip());
  field->set_mono_font_tooltip(_mono_font_tooltip);
  field->setPlaceholderText(_placeholder_text);
  field->setText(_text);
  // Show the start of the text, as the drawn form does.
  field->setCursorPosition(0);
  field->setFont(_get_font());
  // Polishing comes before the palette is read, so a colour set below is not overwritten by one
  // the style applies while polishing.
  field->ensurePolished();
  if (_font_color.a > 0.0f) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, _get_font_color());
    field->setPalette(palette);
  }
  // Connected after the text is set, so it is not relayed.
  connect(field, &BetterLineEdit::text_change_canceled, this, [this] { Q_EMIT text_change_canceled(); });
  connect(field, &QLineEdit::textEdited, this, [this](const QString& text) { Q_EMIT text_changed(text); });
  connect(field, &BetterLineEdit::text_submitted, this, [this](const QString& text) { Q_EMIT text_submitted(text); });
  connect(field, &BetterLineEdit::focus_entered, this, [this] { _on_underlying_control_focused(); });
  connect(field, &BetterLineEdit::focus_exited, this, [this] { _on_underlying_control_unfocused(); });
  _temp_line_edit = field;

  auto* button = new LineEditSideButton(this);
  const std::string_view look = _button_visuals ? BUTTON_TYPE : FLAT_BUTTON_TYPE;
  button->setProperty(ProxyStyle::VARIATION_PROPERTY, QString::fromUtf8(look.data(), look.size()));
  button->setMinimumSize(ui_round(BUTTON_WIDTH), ui_round(FIELD_HEIGHT));
  connect(button, &QAbstractButton::clicked, this, [this] { Q_EMIT pressed(); });
  // Holding the button down counts as focus, as the button takes none itself: a pointer leaving
  // during the press does not free the button before its release.
  connect(button, &QAbstractButton::pressed, this, [this] { _on_underlying_control_focused(); });
  connect(button, &QAbstractButton::released, this, [this] { _on_underlying_control_unfocused(); });
  _temp_button = button;

  _place_children();
  field->show();
  button->show();
  update();
}

// The child pointers are not cleared here and can stay set until the deferred delete, which is why
// the setters test `_active` as well. A _setup before the end of the frame just replaces them, as
// the pending deletes keep pointers of their own.
void LineEditButton::_setdown() {
  if (!_active) return;
  // Cleared before the children are hidden: hiding a focused field can make it lose the focus and
  // lead back here, where the check above then stops the second call.
  _active = false;
  setFocusPolicy(Qt::TabFocus);
  free_at_end_of_frame(_temp_line_edit);
  free_at_end_of_frame(_temp_button);
  update();
}

void LineEditButton::_on_underlying_control_focused() {
  _should_stay_active_outside = true;
  Q_EMIT focus_entered();
}

// With the pointer still over the widget the children stay, and leaveEvent takes them down later.
void LineEditButton::_on_underlying_control_unfocused() {
  _should_stay_active_outside = false;
  if (_is_mouse_outside) _setdown();
}

void LineEditButton::enterEvent(QEnterEvent* event) {
  _is_mouse_outside = false;
  _setup();
  QWidget::enterEvent(event);
}

void LineEditButton::leaveEvent(QEvent* event) {
  _is_mouse_outside = true;
  // A focused field or a held button outlasts the pointer; _on_underlying_control_unfocused then
  // does the teardown.
  if (!_should_stay_active_outside) _setdown();
  QWidget::leaveEvent(event);
}

void LineEditButton::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // The inner field has to exist before the focus can be handed to it. The original reason goes
  // along, as QLineEdit treats focus by Tab differently from focus by mouse, selecting its text
  // for Tab.
  _setup();
  Q_EMIT focus_entered();
  // The keyboard belongs to the inner field.
  if (_temp_line_edit) _temp_line_edit->setFocus(event->reason());
}

void LineEditButton::mousePressEvent(QMouseEvent* event) {
  // A press that came before the inner field existed (no pointer entry first).
  if (_active && _temp_line_edit && event->button() == Qt::LeftButton &&
      _field_rect().contains(event->position().toPoint())) {
    _temp_line_edit->setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  // Other presses are passed on to the parent widget.
  event->ignore();
}

std::string_view LineEditButton::button_state() const {
  if (!_temp_button) return ThemeSlots::NORMAL;
  // Pressed is tested first because a held button is usually under the pointer too.
  if (_temp_button->isDown()) return ThemeSlots::PRESSED;
  if (_temp_button->underMouse()) return ThemeSlots::HOVER;
  return ThemeSlots::NORMAL;
}

void LineEditButton::draw_button_border(QPainter& painter, std::string_view state) const {
  const Theme::BoxRef box = theme().get_stylebox(BUTTON_TYPE, state);
  if (!box) return;
  // Works on a copy, so removing the fill leaves the theme's own box unchanged.
  StyleBox outline = *box;
  outline.set_no_fill();
  StyleBoxPainter::draw(painter, outline, QRectF(width() - button_width(), 0, button_width(), height()));
}

QPointF LineEditButton::text_origin() const {
  // The live field's layout: its contents rectangle, QLineEdit's gap, centred vertically.
  const QRect contents = _field_rect().marginsRemoved(box_margins(FIELD_TYPE));
  const QFontMetrics metrics(_get_font());
  // As QLineEdit: the taller of the font's height and the shown text's bounding box.
  const QString& shown = _text.isEmpty() ? _placeholder_text : _text;
  const int text_height = std::max(metrics.boundingRect(shown).height(), metrics.height());
  // The added 1 puts an odd leftover pixel above the text: contents at y 3 with height 20 and a
  // text height of 15 give 3 + 6 / 2 = 6, leaving 3 pixels above and 2 below.
  const int top = contents.y() + (contents.height() - text_height + 1) / 2;
  return QPointF(contents.x() + LINE_EDIT_TEXT_GAP, top);
}

// Cuts without an ellipsis. The result is empty when not even the first character fits, and _draw
// then paints no text.
QString LineEditButton::drawn_text() const {
  const QString& shown = _text.isEmpty() ? _placeholder_text : _text;
  const Theme::BoxRef box = theme().get_stylebox(ThemeTypes::LINE_EDIT, ThemeSlots::NORMAL);
  const QMarginsF margins = box ? StyleBoxPainter::content_margins(*box) : QMarginsF();
  const double available = width() - button_width() - margins.left() - margins.right();
  const QFontMetricsF metrics(_get_font());
  if (metrics.horizontalAdvance(shown) <= available) return shown;
  // Cut after the last whole character that fits.
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, shown);
  qsizetype fits = 0;
  // With 50 available and prefixes 20, 41 and 62 wide, the second is kept. Stepping by grapheme
  // keeps a letter and its combining marks together; toNextBoundary returns -1 at the end, which
  // stops the loop.
  for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
    if (metrics.horizontalAdvance(shown.left(end)) > available) break;
    fits = end;
  }
  return shown.left(fits);
}

// The idle form paints box, divider and text; the live form paints just the button's bevel, as the
// inner field draws itself. The icon comes last in both, so it lies on top.
void LineEditButton::_draw(QPainter& painter) {
  if (!_active) {
    if (const Theme::BoxRef box = theme().get_stylebox(ThemeTypes::LINE_EDIT, ThemeSlots::NORMAL)) {
      StyleBoxPainter::draw(painter, *box, QRectF(rect()));
      const double line = ui(2);
      painter.fillRect(QRectF(width() - button_width() - line / 2, 0, line, height()),
                       StyleBoxPainter::to_qcolor(box->border_color));
    }
    const QString shown = drawn_text();
    if (!shown.isEmpty()) {
      const QFont font = _get_font();
      painter.setFont(font);
      QColor color = _get_font_color();
      if (_text.isEmpty()) {
        const auto placeholder = theme().get_color(ThemeTypes::LINE_EDIT, ThemeSlots::FONT_PLACEHOLDER_COLOR);
        color = StyleBoxPainter::to_qcolor(placeholder.value_or(ThemeUtils::common_subtle_text_color));
      }
      painter.setPen(color);
      const QPointF origin = text_origin();
      // drawText expects the baseline while text_origin gives the top, hence the ascent: a top of
      // 6 and an ascent of 12 draw at 18.
      painter.drawText(QPointF(origin.x(), origin.y() + QFontMetrics(font).ascent()), shown);
    }
  } else if (_temp_button) {
    // The side button's look lies under the icon and the subclasses' paintings.
    QStyleOptionButton option = _temp_button->look_option();
    // The option's rectangle is in the button's own coordinates, but the painter works in this
    // widget's, so it is replaced by the button's place here.
    option.rect = _temp_button->geometry();
    _temp_button->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, _temp_button);
  }
  if (!_icon.isNull()) {
    const Theme::BoxRef box = theme().get_stylebox(ThemeTypes::LINE_EDIT, ThemeSlots::NORMAL);
    const QMarginsF margins = box ? StyleBoxPainter::content_margins(*box) : QMarginsF();
    // At scale 1, a strip of 22 with margins of 5 and 5 gives a side of 22 - 10 + 2 = 14. In a
    // widget 200 wide the icon then starts at 200 - (22 + 0.5 + 14) / 2 = 181.75. Margins that use
    // up the strip leave no icon.
    const double side = button_width() - (margins.left() + margins.right()) + ui(2);
    if (side > 0) {
      const QRectF target(width() - (button_width() + ui(0.5) + side) / 2, (height() - side) / 2, side, side);
      // The pixmap is requested in whole pixels, rounded up, so a side of 13.2 asks for 14 and is
      // scaled to the exact target. The source rectangle is the pixmap's full size in device
      // pixels, which covers screens with a higher pixel ratio.
      const int pixels = std::max(1, static_cast<int>(std::ceil(side)));
      const QPixmap pixmap = _icon.pixmap(QSize(pixels, pixels), devicePixelRatioF());
      painter.setRenderHint(QPainter::SmoothPixmapTransform);
      painter.drawPixmap(target, pixmap, QRectF(pixmap.rect()));
    }
  }
}

void LineEditButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  _draw(painter);
}

}  // namespace skivra
