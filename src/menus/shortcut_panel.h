#pragma once
#include <QPointer>
#include <QPushButton>

#include <vector>

#include "base/connection_set.h"
#include "gui/widgets/panel_widget.h"
#include "menus/shortcut_panel_logic.h"

namespace skivra {

class Configs;
class HandlerGUI;

// A small bar floating over the window for touch screens: a drag handle, a button that opens
// the configuration menu, and one button per set slot that fires the slot's action. It keeps
// its place as fractions of the room it has, through window and panel size changes.
class ShortcutPanel : public PanelWidget {
public:
  ShortcutPanel(HandlerGUI& gui, QWidget* window);
  ~ShortcutPanel() override;

  // Creates the panel over the GUI frame's window, above what the window holds now.
  static ShortcutPanel* show_in(HandlerGUI& gui);

  // Builds the contents from the stored layout and slots, then shrinks to fit.
  void update_layout();
  ShortcutPanelLogic::Layout panel_layout() const { return _layout; }

  void set_position_relative(QPointF fractions);
  void set_position_absolute(QPointF point);
  // Places the panel again by its stored fractions.
  void sync_relative_position();
  QPointF position_window_relative() const;
  // The window's visible size less the panel's own, in pixels.
  ShortcutPanelLogic::Size free_area() const;

  QWidget* drag_handle() const { return _handle; }
  QPushButton* config_button() const { return _config; }
  QWidget* button_area() const { return _area; }
  const std::vector<QPushButton*>& buttons() const { return _buttons; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void _open_config();

  HandlerGUI& _gui;
  Configs& _configs;
  QPointer<QWidget> _window;
  ShortcutPanelLogic _logic;
  ShortcutPanelLogic::Layout _layout = ShortcutPanelLogic::Layout::HORIZONTAL_STRIP;
  QWidget* _box = nullptr;
  QWidget* _handle = nullptr;
  QPushButton* _config = nullptr;
  QWidget* _area = nullptr;
  std::vector<QPushButton*> _buttons;
  QPointF _drag_offset;
  bool _dragging = false;
  ConnectionSet _connections;
  QMetaObject::Connection _scale_connection;
};

}  // namespace skivra
