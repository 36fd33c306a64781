#pragma once
#include <functional>
#include <string>
#include <vector>

#include "gui/dialogs/dialog_panel.h"

class QCheckBox;
class QScrollArea;

namespace skivra {

class MenuStack;
struct OptionsDialogSpec;

// The options dialog: a title, a message, an optional list of entries and an optional check
// box, and the buttons added one by one, left to right.
class OptionsDialog : public DialogPanel {
public:
  explicit OptionsDialog(QWidget* parent = nullptr);

  void setup(const std::string& title, const std::string& message, const std::vector<std::string>& list = {},
             const std::string& checkbox_text = "");
  void set_text_width(double width);
  // A button running `action`, or `action_when_checkbox_checked` (when given) while the box is
  // ticked; then, with free_on_click, the dialog closes at the end of the frame.
  QPushButton* add_option(const std::string& action_text, Command action, bool focused = false,
                          bool free_on_click = true, Command action_when_checkbox_checked = {},
                          bool disabled_when_checkbox_pressed = false, bool grab_focus_when_checkbox_pressed = false);
  // "Cancel": closes the dialog without running anything; disabled while the box is ticked.
  QPushButton* add_cancel_option();
  // The reaction that disables the button while the check box is ticked.
  std::function<void(bool)> get_button_disabled_callable(QPushButton* button);

  QScrollArea* list_panel() const { return _list_panel; }
  QLabel* list_label() const { return _list_label; }
  QCheckBox* checkbox() const { return _checkbox; }

  // Pushes a dialog made from the plain description with add_dialog and fills it.
  static OptionsDialog* add_from_spec(MenuStack& stack, const OptionsDialogSpec& spec);

  static constexpr double TWO_ENTRIES_MIN_HEIGHT = 41.0;
  static constexpr double THREE_ENTRIES_MIN_HEIGHT = 63.0;

private:
  QScrollArea* _list_panel = nullptr;
  QLabel* _list_label = nullptr;
  QCheckBox* _checkbox = nullptr;
};

}  // namespace skivra
