/*
 * Runs a one-line text field whose edit starts in focusInEvent and ends in focusOutEvent. During
 * an edit an application-wide event filter ends it on a press outside, by clearing the focus, and
 * selects all text after a first click. Keys come as ShortcutOverride first and then to
 * keyPressEvent, and both ask _action_of what a key means here. Escape and Enter raise _canceling
 * or _accepting around the focus release, which tells focusOutEvent how the edit ended. The popup
 * count of the menu stack keeps clicks into the field's own menu from ending the edit.
 */
#include "gui/widgets/better_line_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleHints>
#include <QToolTip>

#include <array>

#include "base/action_map.h"
#include "base/log.h"
#include "base/platform.h"
#include "editor/configs.h"
#include "editor/shortcut_utils.h"
#include "gui/frame/event_kinds.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"

namespace skivra {

namespace {

constexpr int CARET_FLASH_MS = 1200;
constexpr std::string_view SELECT_ALL = "select_all";
constexpr std::string_view UNDO = "ui_undo";
constexpr std::string_view REDO = "ui_redo";
constexpr std::string_view CUT = "ui_cut";
constexpr std::string_view COPY = "ui_copy";
constexpr std::string_view PASTE = "ui_paste";

// Qt sends the second press of a double click as MouseButtonDblClick in place of MouseButtonPress,
// so both types count. Extra side buttons do not, and so leave an edit running.
bool is_pointer_press(const QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
  const auto button = static_cast<const QMouseEvent*>(event)->button();
  return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

}  // namespace

BetterLineEdit::BetterLineEdit(QWidget* parent) : QLineEdit(parent) {
  _init();
}

BetterLineEdit::BetterLineEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  _init();
}

BetterLineEdit::~BetterLineEdit() {
  _theme_connection.disconnect();
  // Whatever the destruction does to the focus from here on commits nothing: the tree the
  // text belonged to may be gone.
  _destroying = true;
  _watch_window_input(false);
}

void BetterLineEdit::_init() {
  setContextMenuPolicy(Qt::PreventContextMenu);
  // The caret blinks every 0.6 s (Qt's flash time is the whole on-off cycle).
  if (QStyleHints* hints = QGuiApplication::styleHints(); hints && hints->cursorFlashTime() != CARET_FLASH_MS) {
    // The flash time belongs to the application's style hints, so it holds for other text widgets
    // too. Later fields find it set and skip the write.
    hints->setCursorFlashTime(CARET_FLASH_MS);
  }
  // Without tracking, Qt sends moves only while a button is held, and mouseMoveEvent could not
  // start the hover.
  setMouseTracking(true);
  if (HandlerGUI* gui = HandlerGUI::get()) {
    // The slot holds a bare pointer to this field, which is why the destructor disconnects it.
    _theme_connection = gui->configs().theme_changed.connect([this] { update_theme(); });
  }
  update_theme();
}

void BetterLineEdit::set_editable(bool editable) {
  if (editable == is_editable()) return;
  setReadOnly(!editable);  // ReadOnlyChange runs update_theme
}

// Writes the selection colour into the palette's Highlight role. An editable field takes it from
// its themed type, or from the line edit type when it has none, with the common selection colour
// as the last resort; a read-only field gets the disabled colour.
void BetterLineEdit::update_theme() {
  // Before the style has polished the field its palette is the style's to set; the Polish
  // event brings us back here.
  if (!testAttribute(Qt::WA_WState_Polished)) return;
  const Theme& theme = Theme::program_default();
  const std::string type = ProxyStyle::themed(this).type;
  QColor selection = StyleBoxPainter::to_qcolor(ThemeUtils::common_disabled_selection_color);
  if (is_editable()) {
    const auto color = theme.get_color(type.empty() ? ThemeTypes::LINE_EDIT : std::string_view(type),
                                       ThemeSlots::SELECTION_COLOR);
    selection = StyleBoxPainter::to_qcolor(color.value_or(ThemeUtils::common_selection_color));
  }
  QPalette current = palette();
  // setPalette sends a palette change event, so an unchanged colour stops here.
  if (current.color(QPalette::Highlight) == selection) return;
  current.setColor(QPalette::Highlight, selection);
  setPalette(current);
}

// Escaping comes before the line breaks are replaced; the other way round the inserted break tags
// would be escaped and shown as text.
QString BetterLineEdit::mono_tooltip_html(const QString& text) {
  QString body = text.toHtmlEscaped();
  body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return QStringLiteral("<font face=\"%1\">%2</font>").arg(ThemeUtils::mono_font().family().toHtmlEscaped(), body);
}

bool BetterLineEdit::is_accept_key(const QKeyEvent& event) {
  return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The web build answers before the clipboard is touched. Elsewhere an empty text, as with a copied
// image, counts as nothing to paste.
bool BetterLineEdit::has_clipboard_web_safe() {
  if (Platform::is_web()) return false;
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard && !clipboard->text().isEmpty();
}

bool BetterLineEdit::_is_builtin_edit_key(const QKeyEvent& event) {
  static constexpr std::array keys{QKeySequence::Undo,  QKeySequence::Redo,  QKeySequence::Cut,
                                   QKeySequence::Copy,  QKeySequence::Paste, QKeySequence::SelectAll};
  for (QKeySequence::StandardKey key : keys)
    if (event.matches(key)) return true;
  return false;
}

bool BetterLineEdit::_is_bound_line_key(const QKeyEvent& event) {
  const int key = event.key();
  if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_PageUp && key != Qt::Key_PageDown) return false;
  const auto input = KeyEventAdapter::to_input_event(event);
  if (!input) return false;
  const ActionMap& map = ActionMap::main();
  // Goes through the whole map, so a binding to any action counts. An unbound key of these four
  // stays with QLineEdit.
  for (const auto& [action, bindings] : map.actions())
    if (map.event_is_action(*input, action)) return true;
  return false;
}

// The order decides when one key is bound to several actions: select all, cancel and copy come
// first and also work in a read-only field; the four actions that change text or its history are
// tried only in an editable one. A release maps to no action.
std::string_view BetterLineEdit::_action_of(const InputEvent& event) const {
  if (!event.pressed) return {};
  const ActionMap& map = ActionMap::main();
  // The toolkit's editing actions repeat while held; a read-only field only copies.
  if (map.is_action_pressed(event, SELECT_ALL, true)) return SELECT_ALL;
  if (map.is_action_pressed(event, ShortcutUtils::CANCEL_ACTION)) return ShortcutUtils::CANCEL_ACTION;
  if (map.is_action_pressed(event, COPY, true)) return COPY;
  if (!is_editable()) return {};
  for (std::string_view action : {UNDO, REDO, CUT, PASTE})
    if (map.is_action_pressed(event, action, true)) return action;
  return {};
}

// True means the action was recognised, not that it changed something: undo with an empty history
// still consumes the key, so the key does not travel on to the window.
bool BetterLineEdit::handle_action_input(const InputEvent& event) {
  if (!hasFocus()) return false;
  const std::string_view action = _action_of(event);
  if (action.empty()) return false;
  if (action == SELECT_ALL) {
    selectAll();
  } else if (action == ShortcutUtils::CANCEL_ACTION) {
    // clearFocus delivers the focus-out event before it returns, so focusOutEvent runs between
    // these two assignments and sees the flag.
    _canceling = true;
    _release_focus();
    _canceling = false;
  } else if (action == COPY) {
    copy();
  } else if (action == UNDO) {
    undo();
  } else if (action == REDO) {
    redo();
  } else if (action == CUT) {
    cut();
  } else if (action == PASTE) {
    paste();
  }
  return true;
}

void BetterLineEdit::_release_focus() {
  if (hasFocus()) clearFocus();
}

MenuStack* BetterLineEdit::menu_stack() const {
  if (MenuStack* stack = MenuStack::of(this)) return stack;
  // The stacks of the program's window.
  HandlerGUI* gui = HandlerGUI::get();
  // The program's main stack is used only when this field sits in the program's window; a field in
  // another window without a stack gets null.
  return gui && gui->window() && gui->window() == window() ? &gui->menu_stack() : nullptr;
}

int BetterLineEdit::_open_popup_count() const {
  const MenuStack* stack = menu_stack();
  return stack ? stack->popup_count() : 0;
}

// Installing on the application lets the field see presses meant for other widgets. The _watching
// comparison makes repeated calls harmless, and qApp is null once the application object is gone.
void BetterLineEdit::_watch_window_input(bool watch) {
  if (watch == _watching || !qApp) return;
  _watching = watch;
  if (watch) {
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
  }
}

// Watches without consuming: each path returns the base class result, so a press outside ends this
// edit and still reaches the widget under it.
bool BetterLineEdit::eventFilter(QObject* watched, QEvent* event) {
  if (!_watching || !hasFocus() || !is_input_event(event->type())) return QLineEdit::eventFilter(watched, event);
  const bool press = is_pointer_press(event);
  const bool inside =
      press && rect().contains(mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
  if (press && inside && _first_click) {
    // The press that gave the focus, seen again on its way to the field.
    return QLineEdit::eventFilter(watched, event);
  }
  if (press && !inside && _open_popup_count() == _popup_level) {
    // Popups opened during the edit (the field's menu) keep it going.
    _release_focus();
    return QLineEdit::eventFilter(watched, event);
  }
  // First input after the focusing press. A plain click gets here with its release and selects
  // all; a move with the left button held clears the flag but leaves the selection to the drag.
  if (_first_click) {
    _first_click = false;
    const bool drag = event->type() == QEvent::MouseMove &&
                      (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton);
    // A drag keeps the selection it makes from the press point.
    if (!drag) selectAll();
  }
  return QLineEdit::eventFilter(watched, event);
}

// Starts an edit unless one is merely resuming. On resumption the early return keeps
// _text_before_focus, so Escape still restores the text from before the window switch.
void BetterLineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (_editing && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)) {
    // The window came back: the edit goes on.
    return;
  }
  _editing = true;
  // With the left button down, selecting now would be undone by the press that follows, so it is
  // put off to eventFilter. Focus by Tab, by code or by the right button selects at once.
  if (reason == Qt::MouseFocusReason && (QGuiApplication::mouseButtons() & Qt::LeftButton)) {
    _first_click = true;
  } else {
    selectAll();
  }
  _text_before_focus = text();
  // Popups already open at this point are the baseline. A field inside a popup may start at 1; its
  // menu raises the count to 2, and outside presses do not end the edit until the count is 1
  // again.
  _popup_level = _open_popup_count();
  _watch_window_input(true);
  Q_EMIT focus_entered();
}

// Sorts a focus loss into pause, cancel, accept or submit. Escape and Enter raise their flags
// first, so they end the edit whatever focus reason comes with them, and so does a field that is
// no longer visible.
void BetterLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (!_canceling && !_accepting && isVisible() &&
      (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)) {
    // Another window took the keyboard for a while; the edit is not over.
    return;
  }
  // Copied before the reset, because the state must already read as not editing when the signals
  // below run their handlers.
  const bool was_editing = _editing;
  _editing = false;
  _first_click = false;
  deselect();
  _watch_window_input(false);
  if (_destroying) return;
  QPointer<BetterLineEdit> alive(this);
  // A field taken out of view (its panel hidden or rebuilt, the tab switched) commits
  // nothing: what it edited may be gone.
  if (was_editing && isVisible()) {
    if (_canceling) {
      // The text goes back before the signal, so handlers read the restored value. setText also
      // clears the undo history.
      setText(_text_before_focus);
      Q_EMIT text_change_canceled();
    } else if (!_accepting) {
      Q_EMIT text_submitted(text());
    }
  }
  // A handler of the signals above may have deleted the field, so the guarded pointer is asked
  // before this is touched again.
  if (alive) Q_EMIT focus_exited();
}

// Tries the action map first, then Enter, then the keys that are passed on, and leaves the rest to
// QLineEdit. An action bound to Enter therefore wins over submission.
void BetterLineEdit::keyPressEvent(QKeyEvent* event) {
  if (const auto input = KeyEventAdapter::to_input_event(*event); input && handle_action_input(*input)) {
    event->accept();
    return;
  }
  if (is_accept_key(*event)) {
    event->accept();
    QPointer<BetterLineEdit> alive(this);
    // Focus goes first, so every focus-lost handler has run when users see the submission.
    _accepting = true;
    _release_focus();
    // Focus handlers may delete the field, and the flag and the text below are its members.
    if (!alive) return;
    _accepting = false;
    Q_EMIT text_submitted(text());
    return;
  }
  if (_is_builtin_edit_key(*event) || _is_bound_line_key(*event)) {
    // Not the field's to take: it goes on to the program's bindings.
    event->ignore();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

bool BetterLineEdit::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      auto* key = static_cast<QKeyEvent*>(event);
      const auto input = KeyEventAdapter::to_input_event(*key);
      // Accepting the override makes Qt deliver the key to this field as a normal key press in
      // place of triggering a window shortcut.
      if ((input && !_action_of(*input).empty()) || is_accept_key(*key)) {
        key->accept();
        return true;
      }
      // QLineEdit would accept these standard keys for itself. Ignoring the event and returning
      // here skips that, so a shortcut on the same keys can still fire.
      if (_is_builtin_edit_key(*key)) {
        key->ignore();
        return true;
      }
      break;
    }
    case QEvent::ToolTip:
      if (_mono_font_tooltip && !toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), mono_tooltip_html(toolTip()), this);
        return true;
      }
      break;
    case QEvent::Polish: {
      // The base class goes first: once it has handled the event, update_theme passes its polished
      // check.
      const bool result = QLineEdit::event(event);
      update_theme();
      return result;
    }
    default:
      break;
  }
  return QLineEdit::event(event);
}

void BetterLineEdit::mousePressEvent(QMouseEvent* event) {
  // The right press is kept from QLineEdit, so it does not move the cursor in a field that has
  // focus.
  if (event->button() == Qt::RightButton) {
    event->accept();
    show_context_popup(event->position().toPoint());
    return;
  }
  QLineEdit::mousePressEvent(event);
}

void BetterLineEdit::mouseMoveEvent(QMouseEvent* event) {
  // Hover starts only with no button held, so a drag that began elsewhere does not light the field
  // up.
  if (event->buttons() == Qt::NoButton && !_hovered) {
    _hovered = true;
    update();
  }
  QLineEdit::mouseMoveEvent(event);
}

void BetterLineEdit::leaveEvent(QEvent* event) {
  if (_hovered) {
    _hovered = false;
    update();
  }
  QLineEdit::leaveEvent(event);
}

void BetterLineEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!_hovered || !is_editable()) return;
  const std::string type = ProxyStyle::themed(this).type;
  if (type.empty()) return;
  // Drawn after the base class, so the hover box lies over the text; a theme without one for this
  // type adds nothing.
  if (const Theme::BoxRef box = Theme::program_default().get_stylebox(type, ThemeSlots::HOVER)) {
    QPainter painter(this);
    StyleBoxPainter::draw(painter, *box, QRectF(rect()));
  }
}

void BetterLineEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  if (event->type() == QEvent::ReadOnlyChange) {
    update_theme();
    update();
  }
}

// Builds a new popup without a parent on each call; the caller has to hand it on, as
// show_context_popup does to the stack. Entries are enabled by the state at this moment. Cut and
// copy look at whether there is text, not at whether some is selected.
ContextPopup* BetterLineEdit::create_context_popup() {
  std::vector<QAbstractButton*> buttons;
  std::vector<std::int32_t> separators;
  const bool empty = text().isEmpty();
  if (is_editable()) {
    buttons.push_back(ContextPopup::create_shortcut_button(std::string(UNDO), !isUndoAvailable()));
    buttons.push_back(ContextPopup::create_shortcut_button(std::string(REDO), !isRedoAvailable()));
    if (QGuiApplication::clipboard()) {
      // The 2 equals the number of entries pushed so far, undo and redo, and parts them from the
      // clipboard group.
      separators.push_back(2);
      buttons.push_back(ContextPopup::create_shortcut_button(std::string(CUT), empty));
      buttons.push_back(ContextPopup::create_shortcut_button(std::string(COPY), empty));
      buttons.push_back(ContextPopup::create_shortcut_button(std::string(PASTE), !has_clipboard_web_safe()));
    }
  } else {
    buttons.push_back(ContextPopup::create_shortcut_button(std::string(COPY), empty));
  }
  auto* popup = new ContextPopup;
  popup->setup(buttons, true, -1.0, -1.0, separators);
  // Clicks into the menu must leave the keyboard with this field, which its entries act on.
  popup->setFocusPolicy(Qt::NoFocus);
  // Has to follow setup, so that the buttons placed in the popup are among the children found.
  for (QWidget* child : popup->findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
  return popup;
}

void BetterLineEdit::show_context_popup(const QPoint& pos) {
  MenuStack* stack = menu_stack();
  if (!stack || !stack->window()) {
    Log::error("A text field's menu has no popup stack to open on.");
    return;
  }
  // Focus comes before the menu opens, so that _popup_level is taken without the menu. With a
  // level of 0 the open menu makes the count 1, and eventFilter leaves the edit alone when its
  // entries are clicked.
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  // mapTo requires the stack's window to be an ancestor of this field.
  stack->popup_under_pos(create_context_popup(), QPointF(mapTo(stack->window(), pos)));
}

}  // namespace skivra
