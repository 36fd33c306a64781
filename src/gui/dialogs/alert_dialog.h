#pragma once
#include <string>

#include "gui/dialogs/dialog_panel.h"

namespace skivra {

// The alert: a title "Alert!", a message and an OK button that closes it.
class AlertDialog : public DialogPanel {
public:
  explicit AlertDialog(QWidget* parent = nullptr);

  void setup(const std::string& message);
  QPushButton* ok_button() const { return _ok; }

private:
  QPushButton* _ok = nullptr;
};

}  // namespace skivra
