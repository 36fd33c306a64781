#include "menus/menus.h"

#include "gui/handler_gui.h"
#include "menus/about_menu.h"
#include "menus/donate_menu.h"
#include "menus/update_menu.h"

namespace skivra {

void Menus::install(HandlerGUI& gui) {
  gui.slots.create_about_menu = []() -> QWidget* { return new AboutMenu; };
  gui.slots.create_donate_menu = []() -> QWidget* { return new DonateMenu; };
  gui.slots.create_update_menu = []() -> QWidget* { return new UpdateMenu(UpdateMenu::make_client()); };
}

}  // namespace skivra
