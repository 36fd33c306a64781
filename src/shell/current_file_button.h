#pragma once
#include "shell/plain_text_button.h"

#include "base/connection_set.h"

namespace skivra {

class ContextPopup;
class HandlerGUI;

// The button that names the active document (or the file waiting for the import check) and
// opens the file menu.
class CurrentFileButton : public PlainTextButton {
public:
  static constexpr double MAX_WIDTH = 140.0;
  static constexpr double TEXT_PADDING = 12.0;

  explicit CurrentFileButton(HandlerGUI& gui, QWidget* parent = nullptr);
  ~CurrentFileButton() override;

  // The text, width and tooltip.
  void update_file_button();
  ContextPopup* open_file_menu();

  // What the file menu enables for the active tab.
  struct MenuStates {
    bool reset_svg = false;
    bool open_externally = false;
    bool open_in_folder = false;
  };
  MenuStates menu_states() const;

protected:
  bool event(QEvent* event) override;

private:
  HandlerGUI& _gui;
  QString _tooltip_html;
  ConnectionSet _connections;
};

}  // namespace skivra
