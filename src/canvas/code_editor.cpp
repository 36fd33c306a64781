#include "canvas/code_editor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include "canvas/svg_syntax_highlighter.h"
#include "base/frame_loop.h"
#include "canvas/text_replacement.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/widgets/better_text_edit.h"
#include "gui/widgets/context_popup.h"
#include "gui/widgets/panel_widget.h"
#include "gui/widgets/qt_text.h"

namespace skivra {

namespace {

std::u16string_view view_of(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Characters the text document keeps in another form than given.
bool changes_in_document(QStringView text) {
  for (QChar c : text)
    if (c == QLatin1Char('\r') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar::Null)
      return true;
  return false;
}

StyleBox theme_field_box() {
  if (auto box = Theme::program_default().get_stylebox(ThemeTypes::TEXT_EDIT, ThemeSlots::NORMAL)) return *box;
  return StyleBox::flat(ThemeUtils::line_edit_background_color).set_border(ThemeUtils::line_edit_normal_border_color, 2);
}

}  // namespace

CodeEditor::CodeEditor(State& state, MenuStack* menus, QWidget* parent)
    : QWidget(parent), _state(state), _configs(state.configs()), _menus(menus) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _top_strip = new PanelWidget(this);
  auto* strip_row = new QHBoxLayout(_top_strip);
  strip_row->setContentsMargins(ui_round(4), ui_round(2), ui_round(4), ui_round(2));
  strip_row->addStretch(1);
  _options_button = new QPushButton(_top_strip);
  _options_button->setIcon(InterfaceIcons::get("Gear"));
  _options_button->setFocusPolicy(Qt::NoFocus);
  _options_button->setFlat(true);
  strip_row->addWidget(_options_button);
  column->addWidget(_top_strip);

  _field = new BetterTextEdit(this);
  _field->set_menu_stack(menus);
  // Taken by a click only: the window's first focus never starts an editing.
  _field->setFocusPolicy(Qt::ClickFocus);
  _field->installEventFilter(this);
  column->addWidget(_field, 1);

  _error_bar = new PanelWidget(this);
  auto* bar_row = new QHBoxLayout(_error_bar);
  bar_row->setContentsMargins(ui_round(8), ui_round(4), ui_round(8), ui_round(4));
  _error_label = new QLabel(_error_bar);
  _error_label->setWordWrap(true);
  _error_label->setTextFormat(Qt::PlainText);
  bar_row->addWidget(_error_label);
  column->addWidget(_error_bar);
  _error_bar->hide();

  _highlighter = new SvgSyntaxHighlighter(_field->document(), _configs.generate_highlighter());
  _highlighter->setParent(this);

  connect(_field, &QPlainTextEdit::textChanged, this, [this] { _on_text_changed(); });
  connect(_options_button, &QPushButton::clicked, this, [this] { _open_options(); });

  _connections += _state.svg_changed.connect([this] { auto_update_text(); });
  _connections += _state.parsing_finished.connect([this](ParseError error) { update_error(error); });
  _connections += _configs.highlighting_colors_changed.connect([this] { update_syntax_highlighter(); });
  _connections += _configs.theme_changed.connect([this] { setup_theme(); });
  _connections += _configs.basic_colors_changed.connect([this] { setup_theme(); });
  _connections += _configs.active_tab_changed.connect([this] { _on_active_tab_changed(); });

  setup_theme();
  _shown_is_document = _initialize_text(QString::fromStdString(_state.svg_text));
}

CodeEditor::~CodeEditor() {
  _connections.disconnect_all();
  _stop_watching_focus();
  _field->removeEventFilter(this);
}

QString CodeEditor::field_text() const {
  QString text = _field->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

// ---- text ----------------------------------------------------------------------------------

bool CodeEditor::_initialize_text(const QString& text) {
  _applying = true;
  _field->initialize_text(text);
  _applying = false;
  const bool as_given = !changes_in_document(text);
  _shown = as_given ? text : field_text();
  _merge_document_edits = false;
  _merged_edits = 0;
  return as_given;
}

bool CodeEditor::_apply_text(const QString& text) {
  const TextReplacement change = TextReplacement::between(view_of(_shown), view_of(text));
  if (change.is_empty()) return true;
  const QStringView middle = QStringView(text).mid(static_cast<qsizetype>(change.start),
                                                   static_cast<qsizetype>(change.inserted));
  _replace_in_field({{static_cast<int>(change.start), static_cast<int>(change.removed), middle.toString()}});
  const bool as_given = !changes_in_document(middle);
  _shown = as_given ? text : field_text();
  return as_given;
}

bool CodeEditor::_apply_splices(const std::vector<TextSplice>& splices) {
  std::vector<Replacement> pieces;
  pieces.reserve(splices.size());
  qsizetype size = _shown.size();
  for (const TextSplice& splice : splices) {
    Replacement piece{static_cast<int>(splice.utf16_start), static_cast<int>(splice.utf16_removed),
                      to_qstring(splice.inserted)};
    if (splice.utf16_start + splice.utf16_removed > static_cast<std::size_t>(size) ||
        changes_in_document(piece.inserted))
      return false;
    size += piece.inserted.size() - piece.removed;
    pieces.push_back(std::move(piece));
  }
  if (pieces.empty()) return true;
  _replace_in_field(pieces);
  for (const Replacement& piece : pieces) _shown.replace(piece.start, piece.removed, piece.inserted);
  return true;
}

void CodeEditor::_replace_in_field(const std::vector<Replacement>& pieces) {
  if (_merge_document_edits && ++_merged_edits > MAX_MERGED_EDITS) {
    // A long run of document edits (a long drag) would make the one step grow without end.
    _field->document()->clearUndoRedoStacks();
    _merge_document_edits = false;
    _merged_edits = 0;
    if (_error_of_dropped_text) update_error(ParseError::OK);
  }
  _applying = true;
  QTextCursor cursor(_field->document());
  // Document edits in a row are one step of the field's history.
  if (_merge_document_edits)
    cursor.joinPreviousEditBlock();
  else
    cursor.beginEditBlock();
  for (const Replacement& piece : pieces) {
    cursor.setPosition(piece.start);
    cursor.setPosition(piece.start + piece.removed, QTextCursor::KeepAnchor);
    cursor.insertText(piece.inserted);
  }
  cursor.endEditBlock();
  _applying = false;
  _merge_document_edits = true;
}

void CodeEditor::auto_update_text() {
  if (_editing) {
    _shown_is_document = false;
    return;
  }
  // Nobody sees the field: it catches up, as one replacement, when it shows again. An error
  // of text dropped earlier goes with the first change of the field, so that case is not left.
  if (!isVisible() && window()->isVisible() && !_error_of_dropped_text) {
    _shown_is_document = false;
    _behind = true;
    return;
  }
  _behind = false;
  const std::vector<TextSplice>& splices = _state.svg_text_splices();
  if (_state.svg_text_spliced() && _shown_is_document && !_shown.isEmpty() && _apply_splices(splices)) {
    if (_error_of_dropped_text && !splices.empty()) update_error(ParseError::OK);
    return;
  }
  const QString text = QString::fromStdString(_state.svg_text);
  if (_shown.isEmpty()) {
    // The first document text: nothing to keep, and nothing the field's undo should reach.
    _shown_is_document = _initialize_text(text);
    return;
  }
  const QString before = _shown;
  _shown_is_document = _apply_text(text);
  // The document moved on: the error of text dropped earlier, or of unparsed text shown
  // again with its tab, no longer describes the field.
  if (_error_of_dropped_text && before != _shown) update_error(ParseError::OK);
}

void CodeEditor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (_behind) auto_update_text();
}

void CodeEditor::_on_text_changed() {
  if (_applying) return;
  QString text = field_text();
  if (text == _shown) return;  // a change of colours or layout only
  _shown = std::move(text);
  _shown_is_document = false;
  _merge_document_edits = false;
  _merged_edits = 0;
  _state.apply_svg_text(_shown.toStdString(), false);
}

// ---- errors --------------------------------------------------------------------------------

void CodeEditor::update_error(ParseError error) {
  _last_error = error;
  _error_of_dropped_text = false;
  if (error == ParseError::OK) {
    if (!_error_bar->isHidden()) _show_error_bar(false);
    return;
  }
  _error_label->setText(QString::fromStdString(SVGParser::get_error_string(error)));
  if (_error_bar->isHidden()) _show_error_bar(true);
}

void CodeEditor::_show_error_bar(bool shown) {
  _error_bar->setVisible(shown);
  setup_theme();
}

// ---- focus ---------------------------------------------------------------------------------

bool CodeEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _field) {
    if (event->type() == QEvent::FocusIn) _on_focus_in();
    if (event->type() == QEvent::FocusOut) _on_focus_out(static_cast<QFocusEvent*>(event)->reason());
  }
  return QWidget::eventFilter(watched, event);
}

void CodeEditor::_on_focus_in() {
  _stop_watching_focus();
  if (_editing) return;  // back after a window switch or a popup
  _editing = true;
  _merge_document_edits = false;
  _merged_edits = 0;
  _state.clear_all_selections();
}

void CodeEditor::_on_focus_out(Qt::FocusReason reason) {
  if (!_editing) return;
  auto interrupted = [&] {
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return true;
    QWidget* now = QApplication::focusWidget();
    if (now && now != _field && MenuStack::of(now)) return true;
    return _overlays_open();
  };
  if (interrupted()) {
    // Not the end of the editing: it goes on when the field has focus again.
    _suspend();
    return;
  }
  _end_editing();
}

void CodeEditor::_suspend() {
  _suspended = true;
  if (!_focus_watch)
    _focus_watch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
      _on_focus_changed(old, now);
    });
  if (!_suspension_check.connected())
    _suspension_check = frame_loop().process_frame.connect([this](double) { _check_suspension(); });
}

void CodeEditor::_stop_watching_focus() {
  if (_focus_watch) disconnect(_focus_watch);
  _focus_watch = {};
  _suspension_check.disconnect();
  _suspended = false;
  _focus_restore_pending = false;
}

void CodeEditor::_check_suspension() {
  if (!_suspended || _focus_restore_pending || _field->hasFocus()) return;
  QWidget* top = window();
  if (!top || !top->isActiveWindow() || _overlays_open() || QApplication::focusWidget()) return;
  // Every menu and popup closed and nothing took the focus (Escape while a popup was open):
  // the field was left.
  _end_editing();
}

void CodeEditor::_on_focus_changed(QWidget* old, QWidget* now) {
  if (!_suspended || now == _field) return;
  if (now && MenuStack::of(now)) return;  // still inside a menu or popup
  const bool from_overlay = old && MenuStack::of(old);
  const bool overlays_open = _overlays_open();
  if (from_overlay && !overlays_open && QGuiApplication::mouseButtons() == Qt::NoButton) {
    // A closing menu or popup handed its focus on: the editing it interrupted goes on.
    _focus_restore_pending = true;
    auto watch = _life.watch();
    frame_loop().call_deferred([this, watch] {
      if (watch.expired() || !_suspended) return;
      _focus_restore_pending = false;
      _field->setFocus(Qt::OtherFocusReason);
    });
    return;
  }
  // No focus at all: the window went inactive, or a menu is still open.
  if (!now) return;
  // The user went on to another widget of the window.
  _end_editing();
}

void CodeEditor::_end_editing() {
  _stop_watching_focus();
  _editing = false;
  const bool unparsable = _last_error != ParseError::OK;
  const QString before = _shown;
  _state.queue_svg_save();
  _shown_is_document = _apply_text(QString::fromStdString(_state.svg_text));
  if (!unparsable) {
    update_error(ParseError::OK);
  } else if (before != _shown) {
    // The typed text stays one undo step away, and the bar says why it was replaced.
    _error_of_dropped_text = true;
  }
  // Otherwise the field still shows the text the error is about (a tab that does not parse).
}

void CodeEditor::_on_active_tab_changed() {
  // The document state has handed any pending work to the tab it belongs to; nothing typed
  // for that tab may reach the new one, not even through the field's undo.
  if (!_field->hasFocus()) {
    _stop_watching_focus();
    _editing = false;
  }
  _shown_is_document = _initialize_text(_tab_text()) && _state.unstable_svg_text.empty();
  _behind = false;
  // A tab whose text does not parse, or that was left with typing that does not, keeps the
  // error its loading announced.
  update_error(_state.unstable_svg_text.empty() ? ParseError::OK : _last_error);
  // Typing kept with the tab goes, with its error, once the document replaces it.
  if (!_state.unstable_svg_text.empty() && _state.unstable_svg_text != _state.svg_text) _error_of_dropped_text = true;
  // Whatever order the tab's reactions run in, the new tab's document stands in the field
  // by the end of the frame.
  auto watch = _life.watch();
  frame_loop().call_deferred([this, watch] {
    if (watch.expired()) return;
    const QString text = _tab_text();
    if (text != _shown) _shown_is_document = _initialize_text(text) && _state.unstable_svg_text.empty();
  });
}

QString CodeEditor::_tab_text() const {
  return QString::fromStdString(_state.unstable_svg_text.empty() ? _state.svg_text : _state.unstable_svg_text);
}

// ---- look and menus ------------------------------------------------------------------------

MenuStack* CodeEditor::_menu_stack() const { return _menus ? _menus : _field->menu_stack(); }

bool CodeEditor::_overlays_open() const {
  MenuStack* menus = _menu_stack();
  return menus && (menus->has_popups() || menus->has_menus());
}

void CodeEditor::update_syntax_highlighter() { _highlighter->set_colouring(_configs.generate_highlighter()); }

void CodeEditor::setup_theme() {
  const StyleBox field_box = theme_field_box();
  if (SaveData* data = _configs.savedata()) {
    QPalette palette = _error_label->palette();
    palette.setColor(QPalette::WindowText, StyleBoxPainter::to_qcolor(data->get_color(SaveData::BASIC_COLOR_ERROR)));
    _error_label->setPalette(palette);
  }
  const bool bar_shown = !_error_bar->isHidden();
  StyleBox box = field_box;
  box.set_corner_radius(Corner::TOP_LEFT, 0).set_corner_radius(Corner::TOP_RIGHT, 0).set_border_width(Side::TOP, 2);
  if (bar_shown)
    box.set_corner_radius(Corner::BOTTOM_LEFT, 0).set_corner_radius(Corner::BOTTOM_RIGHT, 0).set_border_width(Side::BOTTOM, 1);
  _field->set_normal_box_override(box);

  const int radius = field_box.get_corner_radius(Corner::TOP_LEFT);
  StyleBox strip = StyleBox::flat(field_box.border_color);
  strip.set_corner_radius(Corner::TOP_LEFT, radius).set_corner_radius(Corner::TOP_RIGHT, radius);
  _top_strip->set_panel_box_override(strip);

  StyleBox bar = StyleBox::flat(field_box.bg_color);
  bar.set_border(field_box.border_color, 2).set_border_width(Side::TOP, 0);
  bar.set_corner_radius(Corner::BOTTOM_LEFT, radius).set_corner_radius(Corner::BOTTOM_RIGHT, radius);
  bar.set_margin_all(4);
  static_cast<PanelWidget*>(_error_bar)->set_panel_box_override(bar);
}

void CodeEditor::_open_options() {
  MenuStack* menus = _menu_stack();
  if (!menus) return;
  auto* popup = new ContextPopup();
  popup->setup({ContextPopup::create_shortcut_button("copy_svg_text")});
  QWidget* view = menus->window();
  const QRectF rect = view ? QRectF(_options_button->mapTo(view, QPoint(0, 0)), QSizeF(_options_button->size()))
                           : QRectF(_options_button->geometry());
  menus->popup_under_rect_center(popup, rect, nullptr);
}

}  // namespace skivra
