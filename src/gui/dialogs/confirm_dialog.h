#pragma once
#include <string>

#include "gui/dialogs/dialog_panel.h"

namespace skivra {

// The confirmation: a title, a message, "Cancel" and an action button; both close it, the
// action button runs the action first (the dialog is freed at the end of the frame).
class ConfirmDialog : public DialogPanel {
public:
  explicit ConfirmDialog(QWidget* parent = nullptr);

  void setup(const std::string& title, const std::string& message, const std::string& action_text, Command action);
  QPushButton* cancel_button() const { return _cancel; }
  QPushButton* action_button() const { return _action; }

private:
  QPushButton* _cancel = nullptr;
  QPushButton* _action = nullptr;
};

}  // namespace skivra
