#include "menus/menus.h"

#include "gui/handler_gui.h"
#include "menus/update_menu.h"

namespace skivra {

void Menus::install(HandlerGUI& gui) {
  gui.slots.create_update_menu = []() -> QWidget* { return new UpdateMenu(UpdateMenu::make_client()); };
}

}  // namespace skivra
