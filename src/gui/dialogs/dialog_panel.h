#pragma once
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/panel_widget.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace skivra {

// The common frame of the standard dialogs: a panel with a title, a message, room for the
// dialog's own parts and a row of buttons. A dialog lives on the menu stack; it closes by
// freeing itself at the end of the frame, which takes its overlay off the stack.
class DialogPanel : public PanelWidget {
public:
  using Command = std::function<void()>;

  explicit DialogPanel(QWidget* parent = nullptr);

  // Every message is at least this wide, so it is not wrapped into a narrow column (units).
  static constexpr double MESSAGE_MIN_WIDTH = 280.0;
  // Space between the panel's edge and its parts (units).
  static constexpr double MARGIN = 12.0;

  QLabel* title_label() const { return _title; }
  QLabel* message_label() const { return _message; }
  const std::vector<QPushButton*>& buttons() const { return _buttons; }

  // Frees the dialog at the end of the frame (once, however often it is asked).
  void close_dialog();
  bool is_closing() const { return _closing; }

protected:
  // The dialog's own parts go between the message and the buttons.
  QVBoxLayout* parts() const { return _parts; }
  // Appends a button to the row: pointing-hand cursor, sharing the row's width.
  QPushButton* add_button(const std::string& text);
  // Gives the widget the keyboard focus, now or as soon as the dialog is shown.
  void give_focus(QWidget* widget);
  // Enabled with the pointing-hand cursor and focusable, or disabled with the arrow and no focus.
  static void set_button_enabled(QPushButton* button, bool enabled);

  void showEvent(QShowEvent* event) override;

private:
  QLabel* _title = nullptr;
  QLabel* _message = nullptr;
  QVBoxLayout* _parts = nullptr;
  QHBoxLayout* _button_row = nullptr;
  std::vector<QPushButton*> _buttons;
  QPointer<QWidget> _focus_target;
  bool _closing = false;
};

}  // namespace skivra
