#pragma once
#include <vector>

#include "base/connection_set.h"
#include "gui/dialogs/dialog_panel.h"

class QVBoxLayout;

namespace skivra {

class Configs;
class Dropdown;

// The shortcut panel's configuration menu: the layout, and one row per slot with the slot's
// icon, its action and a button that clears it. Every choice is stored at once.
class ShortcutPanelConfig : public DialogPanel {
public:
  explicit ShortcutPanelConfig(Configs& configs, QWidget* parent = nullptr);

  Dropdown* layout_dropdown() const { return _layout; }
  // The slot rows' drop-downs and clear buttons (null for a free slot), by slot.
  const std::vector<Dropdown*>& slot_dropdowns() const { return _slot_dropdowns; }
  const std::vector<QPushButton*>& clear_buttons() const { return _clear_buttons; }

private:
  void _rebuild_rows();

  Configs& _configs;
  Dropdown* _layout = nullptr;
  QWidget* _rows = nullptr;
  std::vector<Dropdown*> _slot_dropdowns;
  std::vector<QPushButton*> _clear_buttons;
  ConnectionSet _connections;
};

}  // namespace skivra
