/*
 * Gives the frame one factory per menu, each building a new widget without a parent when called.
 */
#include "menus/menus.h"

#include "editor/configs.h"
#include "editor/save_data.h"
#include "gui/frame/handler_gui.h"
#include "menus/about_menu.h"
#include "menus/donate_menu.h"
#include "menus/settings_menu.h"
#include "menus/update_menu.h"

namespace skivra {

void Menus::install(HandlerGUI& gui) {
  gui.slots.create_about_menu = []() -> QWidget* { return new AboutMenu; };
  gui.slots.create_donate_menu = []() -> QWidget* { return new DonateMenu; };
  gui.slots.create_settings_menu = [&gui]() -> QWidget* { return new SettingsMenu(gui); };
  gui.slots.create_update_menu = [&gui]() -> QWidget* {
    auto* menu = new UpdateMenu(UpdateMenu::make_client());
    // The release list's address is a setting; only an https address is asked.
    if (SaveData* data = gui.configs().savedata()) {
      const std::string& url = data->get_text(SaveData::UPDATE_CHECK_URL);
      // The setting is read whenever the menu is created, so a changed address applies at the next
      // opening. An address that fails the test leaves the menu's own url as it was.
      if (UpdateCheck::is_https(url)) menu->url = url;
    }
    return menu;
  };
}

}  // namespace skivra
