/*
 * Runs a multi-line text field that draws its own caret, frame and selection marks over the
 * toolkit's editor. Scrolling, cursor moves and overtype changes queue one deferred caret redraw,
 * which computes a line and leaves the drawing to a transparent layer above the viewport; a timer
 * then blinks it. Focus drives the rest: gaining it starts the timer and an application-wide
 * filter that clears the focus on a press outside, and losing it stops both. The frame is painted
 * on the widget itself, while the text is painted on the viewport inside margins taken from the
 * style box.
 */
#include "gui/widgets/better_text_edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

#include "base/action_map.h"
#include "base/log.h"
#include "base/platform.h"
#include "editor/shortcut_utils.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/widgets/context_popup.h"

namespace skivra {

namespace {

// Occurrences of the selected text highlighted at most, so a huge document stays quick.
constexpr int MAX_OCCURRENCE_HIGHLIGHTS = 1000;

// Shared by the constructor and changeEvent, which calls it again to get the size for a new
// interface scale.
QFont field_font() {
  const Theme& theme = Theme::program_default();
  return ThemeUtils::font(theme.get_font(ThemeTypes::TEXT_EDIT, ThemeSlots::FONT),
                          theme.get_font_size(ThemeTypes::TEXT_EDIT, ThemeSlots::FONT_SIZE));
}

}  // namespace

// The caret's own drawing layer: lies over the viewport, takes no input, and is redrawn only
// where the caret is.
class BetterTextEdit::CaretLayer : public QWidget {
public:
  // As a child of the viewport the layer shares its coordinates, so cursorRect values can be drawn
  // as they are. Mouse input passes through it to the text.
  explicit CaretLayer(BetterTextEdit* field) : QWidget(field->viewport()), _field(field) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
  }
  void update_line_area(const std::optional<QLineF>& line) {
    if (!line) return;
    // The line may run upwards, hence normalized, and has no width or no height of its own, hence
    // the padding for the pen. From (10, 30) to (10, 12) the area is 4 wide and 22 high, starting
    // at (8, 10).
    update(QRectF(line->p1(), line->p2()).normalized().adjusted(-2, -2, 2, 2).toAlignedRect());
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const auto& line = _field->_caret_line;
    // With _blonk false the layer paints nothing, which is the dark half of the blink.
    if (!line || !_field->_blonk) return;
    QPainter painter(this);
    painter.setPen(QPen(StyleBoxPainter::to_qcolor(BetterTextEdit::caret_color), 1.0));
    painter.drawLine(*line);
  }

private:
  BetterTextEdit* _field;
};

BetterTextEdit::BetterTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setContextMenuPolicy(Qt::PreventContextMenu);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Kept so that changeEvent can tell the theme's font from one set by a user of the field.
  _theme_font = field_font();
  setFont(_theme_font);
  _update_tab_stops();
  // The margin comes from the viewport margins alone, so the document adds none.
  document()->setDocumentMargin(0);
  // The toolkit's caret is replaced by the layer's.
  setCursorWidth(0);
  setAttribute(Qt::WA_Hover);
  viewport()->setMouseTracking(true);

  // Created before the margins are applied, because viewportEvent uses the layer whenever the
  // viewport is resized.
  _surface = new CaretLayer(this);
  _surface->setGeometry(viewport()->rect());
  _update_margins();

  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { queue_redraw_caret(); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { queue_redraw_caret(); });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { queue_redraw_caret(); });
  connect(this, &QPlainTextEdit::selectionChanged, this, [this] { _highlight_selection_occurrences(); });
  // The connection and the timer live in the frame loop, beyond this object, so the destructor
  // ends both.
  _frame_connection = frame_loop().process_frame.connect([this](double) { _on_frame(); });
}

BetterTextEdit::~BetterTextEdit() {
  _frame_connection.disconnect();
  _stop_blink_timer();
  if (_watching_window) qApp->removeEventFilter(this);
}

void BetterTextEdit::initialize_text(const QString& text) {
  // Clearing the stacks keeps undo from going back beyond the text given here.
  setPlainText(text);
  document()->clearUndoRedoStacks();
}

// ---- caret ---------------------------------------------------------------------------------

void BetterTextEdit::queue_redraw_caret() {
  // Several changes in a row, such as a cursor move that also scrolls, end in one redraw. The
  // watch expires with the field, so a deferred call that outlives it does nothing.
  if (_is_caret_queued_for_redraw) return;
  _is_caret_queued_for_redraw = true;
  auto watch = _life.watch();
  frame_loop().call_deferred([this, watch] {
    if (!watch.expired()) _redraw_caret();
  });
}

void BetterTextEdit::blink() {
  _blonk = !_blonk;
  _surface->update_line_area(_caret_line);
}

// Starts a full period from now. The loop that owns the timer is remembered, so that
// _stop_blink_timer takes it from that same loop.
void BetterTextEdit::_restart_blink_timer() {
  _stop_blink_timer();
  _timer_loop = &frame_loop();
  auto watch = _life.watch();
  _timer = _timer_loop->start_timer(
      BLINK_PERIOD,
      [this, watch] {
        if (!watch.expired()) blink();
      },
      true);
}

void BetterTextEdit::_stop_blink_timer() {
  // Does nothing when no timer is running, so callers need not check.
  if (_timer_loop && _timer) _timer_loop->stop_timer(_timer);
  _timer = 0;
  _timer_loop = nullptr;
}

void BetterTextEdit::_clear_caret() {
  // The old area has to be marked before the line is dropped; afterwards nothing would tell the
  // layer where to erase.
  _surface->update_line_area(_caret_line);
  _caret_line.reset();
}

void BetterTextEdit::_redraw_caret() {
  if (!_is_caret_queued_for_redraw) return;
  _is_caret_queued_for_redraw = false;
  // Set to false so that blink turns it to true: after a move the caret is visible at once, and
  // the restarted timer gives it a whole period before it goes dark.
  _blonk = false;
  blink();
  if (hasFocus()) _restart_blink_timer();
  // Erases the old position even without focus, where no new line is computed.
  _clear_caret();
  if (!hasFocus()) return;

  QFont mono = ThemeUtils::mono_font();
  // A font sized in pixels reports a point size of -1, so the first line falls back to the
  // monospace font's own size and the next one copies the pixel size.
  mono.setPointSizeF(font().pointSizeF() > 0 ? font().pointSizeF() : mono.pointSizeF());
  if (font().pixelSize() > 0) mono.setPixelSize(font().pixelSize());
  const QFontMetricsF metrics(mono);
  const double w = metrics.horizontalAdvance(QChar(69));
  const double h = metrics.height();

  const QTextCursor cursor = textCursor();
  const QRectF here = cursorRect(cursor);
  // The caret's lower end: 1 to the right of the cursor rectangle and 2 above its bottom. With
  // left 20, top 40 and height 16 that is (21, 54). For a metrics height of 16 the insert caret
  // rises to (21, 37); an overtype caret 8 wide runs to (29, 54).
  const QPointF p(here.left() + 1.0, here.top() + here.height() - 2.0);
  QPointF e;
  if (!_overtype_mode) {
    e = p - QPointF(0.0, h + 1.0);
  } else {
    double width = w;
    const QTextBlock block = cursor.block();
    // A block's length counts its closing separator. In "abc" it is 4, so position 2 still has a
    // character to measure, while position 3 is the end of the line and keeps the monospace width.
    if (cursor.positionInBlock() < block.length() - 1) {
      QTextCursor next = cursor;
      next.movePosition(QTextCursor::NextCharacter);
      const QRectF after = cursorRect(next);
      // A character wrapped onto the next line keeps the monospace width.
      if (after.top() == here.top() && after.left() > here.left()) width = after.left() - here.left();
    }
    e = p + QPointF(width, 0.0);
  }
  _caret_line = QLineF(p, e);
  _surface->update_line_area(_caret_line);
}

void BetterTextEdit::_on_frame() {
  // The toolkit has no signal for a change of overwrite mode, so it is compared each frame; this
  // also catches changes made by code.
  if (overwriteMode() != _overtype_mode) {
    _overtype_mode = !_overtype_mode;
    queue_redraw_caret();
  }
}

// ---- menu stack, popups --------------------------------------------------------------------

ContextPopup* BetterTextEdit::context_popup() const { return static_cast<ContextPopup*>(_popup.data()); }

// A stack assigned to the field goes before the one that holds it, and that goes before the
// program window's, which counts only for a field in that window.
MenuStack* BetterTextEdit::menu_stack() const {
  if (_menu_stack) return _menu_stack;
  if (MenuStack* stack = MenuStack::of(this)) return stack;
  // The stacks of the program's window.
  HandlerGUI* gui = HandlerGUI::get();
  return gui && gui->window() && gui->window() == window() ? &gui->menu_stack() : nullptr;
}

// Asked by eventFilter, so that a press into an open menu does not take the focus from the field.
bool BetterTextEdit::_has_open_popup() const {
  if (MenuStack* stack = menu_stack()) return stack->has_popups();
  // A stack we do not know of still puts its popups on catchers in the window.
  if (QWidget* top = window()) {
    for (QObject* child : top->children())
      if (auto* catcher = dynamic_cast<PopupCatcher*>(child); catcher && catcher->isVisible()) return true;
  }
  return false;
}

// Builds the menu from the state of the document and clipboard at this moment and remembers it in
// _popup. The missing stack is caught first, before buttons exist that nobody would take over.
void BetterTextEdit::_open_context_menu(const QPointF& viewport_pos) {
  MenuStack* stack = menu_stack();
  if (!stack) {
    Log::error("A text field's menu has no menu stack to open on.");
    return;
  }
  std::vector<QAbstractButton*> buttons;
  const bool empty = document()->isEmpty();
  if (!isReadOnly()) {
    buttons.push_back(ContextPopup::create_shortcut_button("ui_undo", !document()->isUndoAvailable()));
    buttons.push_back(ContextPopup::create_shortcut_button("ui_redo", !document()->isRedoAvailable()));
    if (!Platform::is_web() && QGuiApplication::clipboard()) {
      const QMimeData* data = QGuiApplication::clipboard()->mimeData();
      const bool can_paste = data && data->hasText();
      buttons.push_back(ContextPopup::create_shortcut_button("ui_cut", empty));
      buttons.push_back(ContextPopup::create_shortcut_button("ui_copy", empty));
      buttons.push_back(ContextPopup::create_shortcut_button("ui_paste", !can_paste));
    }
  } else {
    buttons.push_back(ContextPopup::create_shortcut_button("ui_copy", empty));
  }
  auto* popup = new ContextPopup();
  popup->setup(buttons, true, -1.0, -1.0, isReadOnly() ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{2});
  _popup = popup;
  QWidget* view = stack->window();
  // The click comes in viewport coordinates, which differ from the field's own by the frame and
  // margins, so the mapping starts at the viewport.
  const QPointF pos = view ? QPointF(viewport()->mapTo(view, viewport_pos.toPoint())) : viewport_pos;
  stack->popup_under_pos(popup, pos, nullptr);
}

// ---- input ---------------------------------------------------------------------------------

bool BetterTextEdit::_handle_action_keys(QKeyEvent* key) {
  // Has three outcomes for keyPressEvent: true for a key used up; false with the event ignored for
  // cancel, which must not reach the editor; and false with the event untouched for ordinary keys.
  const auto input = KeyEventAdapter::to_input_event(*key);
  if (!input) return false;
  if (ActionMap::main().is_action_pressed(*input, "select_all")) {
    selectAll();
    return true;
  }
  if (ShortcutUtils::is_action_pressed(*input, ShortcutUtils::CANCEL_ACTION)) {
    clearFocus();
    key->ignore();  // goes on to the enclosing widgets and the dispatcher
    return false;
  }
  if (ShortcutUtils::is_action_pressed(*input, "ui_redo")) {
    // The key is used up even when there is nothing to redo, so it is neither typed nor passed on;
    // undo below works the same way.
    if (document()->isRedoAvailable()) redo();
    return true;
  }
  if (ShortcutUtils::is_action_pressed(*input, "ui_undo")) {
    if (document()->isUndoAvailable()) undo();
    return true;
  }
  return false;
}

void BetterTextEdit::keyPressEvent(QKeyEvent* event) {
  if (_handle_action_keys(event)) {
    event->accept();
    return;
  }
  // Key events arrive accepted, so an ignored one here is the cancel case from
  // _handle_action_keys.
  if (!event->isAccepted() || event->key() == Qt::Key_Escape) return;  // passed on, never typed
  if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
    setOverwriteMode(!overwriteMode());
    queue_redraw_caret();  // wakes the frame in which the change is seen
    event->accept();
    return;
  }
  // The toolkit's own undo keys do nothing unless they are the user's bindings.
  if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

bool BetterTextEdit::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // The field's keys win over shortcuts of the window while it has focus.
      auto* key = static_cast<QKeyEvent*>(event);
      if (const auto input = KeyEventAdapter::to_input_event(*key)) {
        if (ActionMap::main().is_action_pressed(*input, "select_all") ||
            ShortcutUtils::is_action_pressed(*input, "ui_undo") || ShortcutUtils::is_action_pressed(*input, "ui_redo")) {
          // An accepted override comes back as a normal key press, where _handle_action_keys
          // carries it out. Cancel is left out of this list.
          event->accept();
          return true;
        }
      }
      break;
    }
    case QEvent::Enter:
    case QEvent::HoverEnter:
      // Enter and hover events both report the same crossing; the flag lets the first one repaint
      // and the second pass.
      if (!_hovered) {
        _hovered = true;
        update();
      }
      break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
      if (_hovered) {
        _hovered = false;
        update();
      }
      break;
    case QEvent::Paint:
      // Replaces the toolkit's frame drawing. The text is not affected, because the viewport gets
      // its own paint events through viewportEvent.
      _paint_frame();
      return true;
    default:
      break;
  }
  return QPlainTextEdit::event(event);
}

bool BetterTextEdit::viewportEvent(QEvent* event) {
  // No layout manages the layer, so it has to follow the viewport's size here.
  if (event->type() == QEvent::Resize) _surface->setGeometry(viewport()->rect());
  if (event->type() == QEvent::Paint && overwriteMode()) {
    // The toolkit paints an overtyped character as a block in the text colour, hiding it; the
    // caret layer draws the line under it instead.
    setOverwriteMode(false);
    const bool result = QPlainTextEdit::viewportEvent(event);
    // Put back before returning, so the frame check and the Insert key see the mode the user
    // chose.
    setOverwriteMode(true);
    return result;
  }
  return QPlainTextEdit::viewportEvent(event);
}

void BetterTextEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) {
    QPlainTextEdit::mousePressEvent(event);
    return;
  }
  // The focus is taken first, which starts the outside-press filter before the menu opens.
  setFocus(Qt::MouseFocusReason);
  _open_context_menu(event->position());
  event->accept();
  // The caret goes to the clicked place; the view stays where it is.
  const int v = verticalScrollBar()->value();
  const int hs = horizontalScrollBar()->value();
  setTextCursor(cursorForPosition(event->position().toPoint()));
  // setTextCursor may scroll to bring the caret into view, so both scroll positions were read
  // before it and are written back here.
  verticalScrollBar()->setValue(v);
  horizontalScrollBar()->setValue(hs);
}

void BetterTextEdit::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::NoButton && !_hovered) {
    _hovered = true;
    update();
  }
  QPlainTextEdit::mouseMoveEvent(event);
}

void BetterTextEdit::focusInEvent(QFocusEvent* event) {
  QPlainTextEdit::focusInEvent(event);
  // The blink starts right away, but the caret line itself is computed in the queued redraw.
  _restart_blink_timer();
  if (!_watching_window) {
    qApp->installEventFilter(this);
    _watching_window = true;
  }
  queue_redraw_caret();
  // Marks depend on having the focus, so a selection kept from earlier gets its marks back here
  // and loses them in focusOutEvent.
  _highlight_selection_occurrences();
  update();
}

void BetterTextEdit::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  // The timer stops before the line is cleared. A redraw still queued from earlier finds no focus
  // and leaves the caret away.
  _stop_blink_timer();
  _clear_caret();
  _highlight_selection_occurrences();
  if (_watching_window) {
    qApp->removeEventFilter(this);
    _watching_window = false;
  }
  update();
}

bool BetterTextEdit::eventFilter(QObject* watched, QEvent* event) {
  // The application filter also sees presses sent to window objects that are not widgets; those
  // are skipped, as the cast below needs a widget.
  if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() && hasFocus()) {
    auto* press = static_cast<QMouseEvent*>(event);
    const auto button = press->button();
    auto* target = static_cast<QWidget*>(watched);
    // The viewport and the scroll bars are descendants of the field, so pressing them counts as
    // inside.
    const bool inside = target == this || isAncestorOf(target);
    if (!inside && (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton) &&
        !_has_open_popup()) {
      clearFocus();
    }
  }
  // The press is not swallowed: it takes the focus from this field and still acts on what was
  // clicked.
  return QPlainTextEdit::eventFilter(watched, event);
}

// ---- drawing -------------------------------------------------------------------------------

void BetterTextEdit::set_normal_box_override(std::optional<StyleBox> box) {
  // An empty value returns the field to the theme's box. The margins are recomputed because the
  // new box may have other content margins.
  _box_override = std::move(box);
  _update_margins();
  update();
}

void BetterTextEdit::_update_margins() {
  // The text starts at the box's content margins; the frame already keeps its width free.
  const QMarginsF margins = StyleBoxPainter::content_margins(normal_box());
  const int frame = frameWidth();
  // With a frame 1 wide, a margin of 6 becomes 5, and a margin of 0 would become -1 and is held at
  // 0.
  auto side = [frame](double margin) { return std::max(0, static_cast<int>(std::lround(margin)) - frame); };
  setViewportMargins(side(margins.left()), side(margins.top()), side(margins.right()), side(margins.bottom()));
}

void BetterTextEdit::_update_tab_stops() {
  // A tab is as wide as two spaces of the current font, so it is recomputed on each font change: a
  // space of 4 gives stops every 8.
  setTabStopDistance(QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')) * 2);
}

void BetterTextEdit::changeEvent(QEvent* event) {
  QPlainTextEdit::changeEvent(event);
  if (event->type() == QEvent::FontChange) _update_tab_stops();
  if (event->type() == QEvent::StyleChange) {
    _update_margins();
    // The interface scale changed: the theme's font at the new size.
    const QFont current = font();
    // A font with another family or size was set from outside and is left alone. The remembered
    // font is renewed together with the field's, so the next scale change is recognised too.
    if (current.family() == _theme_font.family() && current.pixelSize() == _theme_font.pixelSize()) {
      _theme_font = field_font();
      if (_theme_font.pixelSize() != current.pixelSize()) setFont(_theme_font);
    }
  }
}

StyleBox BetterTextEdit::normal_box() const {
  if (_box_override) return *_box_override;
  if (auto box = Theme::program_default().get_stylebox(ThemeTypes::TEXT_EDIT, ThemeSlots::NORMAL)) return *box;
  return StyleBox::empty();
}

void BetterTextEdit::_paint_frame() {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = rect();
  StyleBoxPainter::draw(painter, normal_box(), area);
  const Theme& theme = Theme::program_default();
  // Works on a copy, so the theme's box keeps its own corners and border. A slot the theme does
  // not define draws nothing.
  auto outline = [&](std::string_view slot) {
    auto box = theme.get_stylebox(ThemeTypes::TEXT_EDIT, slot);
    if (!box) return;
    StyleBox copy = *box;
    // The outline keeps the corners of the box drawn under it.
    const StyleBox base = normal_box();
    copy.corner_radius = base.corner_radius;
    copy.border_width = base.border_width;
    StyleBoxPainter::draw(painter, copy, area);
  };
  // Focus is drawn before hover, so the hover outline lies on top when both apply. A read-only
  // field shows no hover.
  if (hasFocus()) outline(ThemeSlots::FOCUS);
  if (_hovered && !isReadOnly()) outline(ThemeSlots::HOVER);
}

void BetterTextEdit::_highlight_selection_occurrences() {
  QList<QTextEdit::ExtraSelection> marks;
  // selectedText writes a break between paragraphs as U+2029, which is how a selection over
  // several lines is recognised below.
  const QString selected = textCursor().selectedText();
  // Only a selection within one line is looked for, and only while the user works in the
  // field: a document update of a large text then searches nothing.
  if (hasFocus() && !selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator) && selected.trimmed().size() > 0) {
    QTextCharFormat format;
    QColor color = StyleBoxPainter::to_qcolor(ThemeUtils::common_selection_color);
    color.setAlphaF(color.alphaF() * 0.5);
    format.setBackground(color);
    QTextCursor found(document());
    while (marks.size() < MAX_OCCURRENCE_HIGHLIGHTS) {
      // Each search goes on from the end of the last match, so matches do not overlap: "aa" in
      // "aaaa" is marked twice. The selection itself is among them. A null cursor means the end
      // was reached.
      found = document()->find(selected, found, QTextDocument::FindCaseSensitively);
      if (found.isNull()) break;
      marks.push_back({found, format});
    }
  }
  // Nothing marked before or now: leaving here spares an update on each plain cursor move. An
  // empty list still goes through when old marks have to be removed.
  if (marks.isEmpty() && extraSelections().isEmpty()) return;
  setExtraSelections(marks);
}

}  // namespace skivra
