#pragma once
// The GUI frame service over real settings, tabs and document state in a temporary data
// folder: a shown window, a manual frame loop and fakes for what later layers provide.
#include <QMainWindow>
#include <QSplitter>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "../editor/state_fixture.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/theme_utils.h"

namespace skivra::testing {

class GuiEnv : public StateEnv {
protected:
  GuiEnv() = default;
  ~GuiEnv() override {
    gui.reset();
    window.reset();
    step();
    if (UiScale::get() != 1.0) ThemeUtils::apply_ui_scale(1.0);
  }

  // Boots the editor core, then the window and the service, and runs the frame in which the
  // interface scale is first applied.
  // With main_window, the window is a main window whose central area is a splitter of two
  // placeholders, as the program's.
  void boot_gui(bool main_window = false) {
    boot();
    if (main_window) {
      auto main = std::make_unique<QMainWindow>();
      auto* splitter = new QSplitter(Qt::Horizontal, main.get());
      for (const char* name : {"code_editor", "canvas"}) {
        auto* place = new QWidget(splitter);
        place->setObjectName(name);
        place->setFocusPolicy(Qt::StrongFocus);
        splitter->addWidget(place);
      }
      main->setCentralWidget(splitter);
      window = std::move(main);
    } else {
      window = std::make_unique<QWidget>();
    }
    window->resize(HandlerGUI::get_window_default_size().x, HandlerGUI::get_window_default_size().y);
    gui = std::make_unique<HandlerGUI>(window.get(), *configs, *state);
    gui->slots.end_program = [this] { ++ended; };
    gui->slots.show_confirmation = [this](const ConfirmationSpec& spec) {
      confirmations.push_back(spec);
      auto* dialog = new QWidget;
      dialog->setObjectName("confirmation");
      gui->add_menu(dialog);
    };
    gui->start();
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    step();
  }

  // A key press and release sent to the widget (the window when none), as typed.
  void key(Qt::Key k, Qt::KeyboardModifiers mods = {}, QWidget* to = nullptr) {
    QTest::keyClick(to ? to : window.get(), k, mods);
  }
  void confirm_last() {
    ASSERT_FALSE(confirmations.empty());
    if (confirmations.back().action) confirmations.back().action();
  }

  std::unique_ptr<QWidget> window;
  std::unique_ptr<HandlerGUI> gui;
  std::vector<ConfirmationSpec> confirmations;
  int ended = 0;
};

}  // namespace skivra::testing
