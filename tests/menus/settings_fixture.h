#pragma once
// The settings window over the GUI frame with real settings in a temporary data folder, opened
// as the settings action opens it.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QScrollArea>
#include <QTest>

#include "../gui/gui_fixture.h"
#include "editor/save_data.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/menu_stack.h"
#include "menus/menus.h"
#include "menus/setting_frame.h"
#include "menus/settings_menu.h"
#include "model/formatter.h"

namespace skivra::testing {

class SettingsMenuEnv : public GuiEnv {
protected:
  ~SettingsMenuEnv() override { SettingsMenu::set_features_source(nullptr); }

  SettingsMenu& open() {
    boot_gui();
    Menus::install(*gui);
    gui->open_settings();
    settle();
    menu = dynamic_cast<SettingsMenu*>(gui->menu_stack().top_menu());
    EXPECT_NE(menu, nullptr);
    return *menu;
  }
  // A frame and the layouts (and freed widgets) it leaves.
  void settle(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      step();
      QCoreApplication::sendPostedEvents(nullptr, 0);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
  }
  // A press of a side tab as the user makes it.
  void press(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    settle();
  }
  void tab(const std::string& name) { press(menu->side_tab(name)); }

  SettingsMenu* menu = nullptr;
};

}  // namespace skivra::testing
