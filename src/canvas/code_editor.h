#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

#include "base/connection_set.h"
#include "editor/life_token.h"
#include "model/svg_parser.h"

class QLabel;
class QPushButton;

namespace skivra {

class BetterTextEdit;
class Configs;
class MenuStack;
class PanelWidget;
class State;
class SvgSyntaxHighlighter;
struct TextSplice;

// The panel that shows the active document as SVG text and lets the user edit it: typing is
// parsed at once, a parse error shows in a bar under the text, and leaving the field makes
// one history step of the tab the text was typed in.
//
// While the field is not being edited it mirrors the document's text; new text is applied as
// the smallest replacement, so scroll, caret, selection and the field's undo history stay.
// When only attributes changed, the document hands over the edits it made to its text, and
// the field takes them as they are, without comparing whole texts.
// While the panel is hidden in a shown window the field is left as it is, and takes the
// document's text when it shows again.
// Switching windows or opening a menu or popup only suspends the editing. Text that does
// not parse when the editing ends is replaced by the document's text as an undoable edit,
// and its error stays shown, so the user can get it back with undo.
class CodeEditor : public QWidget {
public:
  // The state and its settings outlive the panel. `menus` is the window's menu stack (the
  // options menu and the field's own menu open on it), which must outlive the panel; when
  // null, the stacks of the program's window (HandlerGUI) are used.
  explicit CodeEditor(State& state, MenuStack* menus = nullptr, QWidget* parent = nullptr);
  ~CodeEditor() override;

  void auto_update_text();
  void update_error(ParseError error);
  void update_syntax_highlighter();
  void setup_theme();

  BetterTextEdit* text_edit() const { return _field; }
  QWidget* error_bar() const { return _error_bar; }
  QLabel* error_label() const { return _error_label; }
  QPushButton* options_button() const { return _options_button; }
  SvgSyntaxHighlighter* highlighter() const { return _highlighter; }
  bool is_editing() const { return _editing; }
  // The field's text as the document would read it.
  QString field_text() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  struct Replacement {
    int start;
    int removed;
    QString inserted;
  };
  // Puts text in the field as the smallest replacement, not read back as typing. These return
  // whether the field shows the text as given (the text document keeps some characters in
  // another form).
  bool _apply_text(const QString& text);
  bool _initialize_text(const QString& text);
  // Applies the document's edits of its text to the field; false, with nothing changed, when
  // they do not fit the text shown.
  bool _apply_splices(const std::vector<TextSplice>& splices);
  // Replaces pieces of the field's text, in order, as one document edit.
  void _replace_in_field(const std::vector<Replacement>& pieces);
  void _on_text_changed();
  void _on_focus_in();
  void _on_focus_out(Qt::FocusReason reason);
  void _on_focus_changed(QWidget* old, QWidget* now);
  void _suspend();
  void _stop_watching_focus();
  void _check_suspension();
  void _end_editing();
  void _on_active_tab_changed();
  // What the field shows of a tab that became active: its typing that does not parse, if
  // any, else its document.
  QString _tab_text() const;
  void _show_error_bar(bool shown);
  void _open_options();
  MenuStack* _menu_stack() const;
  bool _overlays_open() const;

  State& _state;
  Configs& _configs;
  MenuStack* _menus;
  PanelWidget* _top_strip = nullptr;
  QPushButton* _options_button = nullptr;
  BetterTextEdit* _field = nullptr;
  QWidget* _error_bar = nullptr;
  QLabel* _error_label = nullptr;
  SvgSyntaxHighlighter* _highlighter = nullptr;

  // The field's text as last put there or read back.
  QString _shown;
  // _shown is the document's text as last announced, unit for unit: its edits apply to it.
  bool _shown_is_document = false;
  // The document changed while the panel was hidden: the field shows an older text.
  bool _behind = false;
  bool _applying = false;
  // The last edit in the field's history came from the document: the next one joins it.
  bool _merge_document_edits = false;
  int _merged_edits = 0;
  static constexpr int MAX_MERGED_EDITS = 10000;
  bool _editing = false;
  bool _suspended = false;
  // The bar shows the error of typed text that is not the document's (replaced when the
  // editing ended, or kept with its tab and shown again): a document change ends it.
  bool _error_of_dropped_text = false;
  ParseError _last_error = ParseError::OK;
  bool _focus_restore_pending = false;
  QMetaObject::Connection _focus_watch;
  sigc::connection _suspension_check;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
