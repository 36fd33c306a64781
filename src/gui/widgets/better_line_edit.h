#pragma once
#include <QLineEdit>
#include <QString>

#include <sigc++/connection.h>

#include <string_view>

#include "base/key_binding.h"

class QKeyEvent;

namespace skivra {

class ContextPopup;
class MenuStack;

// The program's one-line text field. Every edit ends by one rule: Enter or a focus loss
// submits the text through `text_submitted`; Escape restores the text the field had when it
// gained focus and announces `text_change_canceled`; a click outside the field ends the edit.
// Focus gained selects all text. The editing keys (undo, redo, cut, copy, paste, select all)
// follow the action map; other keys the field does not use go on to the window. The field's
// menu is a ContextPopup of action entries.
//
// Users that react to the end of an edit connect to `text_submitted`, `text_change_canceled`
// and `focus_exited` (which follows the submission or cancellation of a focus loss), not to
// QLineEdit's own returnPressed / editingFinished.
class BetterLineEdit : public QLineEdit {
  Q_OBJECT

public:
  explicit BetterLineEdit(QWidget* parent = nullptr);
  explicit BetterLineEdit(const QString& text, QWidget* parent = nullptr);
  ~BetterLineEdit() override;

  // The tooltip shows the tooltip text in the monospace font.
  bool mono_font_tooltip() const { return _mono_font_tooltip; }
  void set_mono_font_tooltip(bool mono) { _mono_font_tooltip = mono; }

  bool is_editable() const { return !isReadOnly(); }
  // Stores the flag and applies the selection colour for it.
  void set_editable(bool editable);
  // The selection colour for the current editable state.
  void update_theme();

  // Handles one input event of the field's own input (a key converted by KeyEventAdapter,
  // or an injected action event): the editing actions, select all and cancel. True when the
  // field consumed it.
  bool handle_action_input(const InputEvent& event);

  // Builds the field's menu (not shown).
  ContextPopup* create_context_popup();
  // Takes focus and shows the field's menu at `pos` (the field's coordinates). Nothing when
  // the field is in no window with a popup stack.
  void show_context_popup(const QPoint& pos);
  // The popup stack the field's menu opens on: the one holding the field, else the program
  // window's; null when there is none.
  MenuStack* menu_stack() const;

  // Working state, for subclasses and tests.
  bool first_click() const { return _first_click; }
  const QString& text_before_focus() const { return _text_before_focus; }
  int popup_level() const { return _popup_level; }
  bool is_hovered() const { return _hovered; }
  // An edit runs from focus gained to focus lost.
  bool is_editing() const { return _editing; }

  // Enter and the keypad's Enter submit.
  static bool is_accept_key(const QKeyEvent& event);
  // The tooltip text as rich text in the monospace face: escaped, line breaks kept.
  static QString mono_tooltip_html(const QString& text);
  // Whether the clipboard holds text that may be pasted (never in the web build).
  static bool has_clipboard_web_safe();

Q_SIGNALS:
  // Enter, or a focus loss that is not a cancellation; carries the text, changed or not.
  void text_submitted(const QString& text);
  // The user ended the edit with Escape; the text has already been restored.
  void text_change_canceled();
  // After the field's own handling of a focus change.
  void focus_entered();
  void focus_exited();

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void _init();
  void _release_focus();
  void _watch_window_input(bool watch);
  int _open_popup_count() const;
  // A key that QLineEdit would take as one of its built-in editing shortcuts.
  static bool _is_builtin_edit_key(const QKeyEvent& event);
  // Up, Down, Page Up and Page Down bound to a program action (Ctrl+Up moves the selection):
  // a one-line field has no lines to move between, so they go on to the bindings.
  static bool _is_bound_line_key(const QKeyEvent& event);
  // The editing action the event stands for in this field, or "".
  std::string_view _action_of(const InputEvent& event) const;

  bool _mono_font_tooltip = false;
  bool _first_click = false;
  QString _text_before_focus;
  int _popup_level = -1;
  bool _hovered = false;
  bool _editing = false;
  bool _watching = false;
  // Set while this field itself ends the edit by Escape or by Enter.
  bool _canceling = false;
  bool _accepting = false;
  bool _destroying = false;
  sigc::connection _theme_connection;
};

}  // namespace skivra
