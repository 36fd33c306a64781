#pragma once

namespace skivra {

class HandlerGUI;

// Fills the GUI frame's factories of the settings window and the information menus.
class Menus {
public:
  Menus() = delete;
  static void install(HandlerGUI& gui);
};

}  // namespace skivra
