#pragma once
#include <QWidget>

#include <memory>

#include "base/connection_set.h"

class QPushButton;

namespace skivra {

class BetterButton;
class CanvasView;
class Configs;
class ContextPopup;
class DebugOverlay;
class MenuStack;
class NumberEdit;
class ReferenceLayer;
class State;

// The canvas frame: a toolbar (reference image menu, visuals menu, snap toggle and size, zoom
// buttons) over the canvas, the reference image layer kept in line with the active tab and
// the view toggles, and the debug overlay.
class Display : public QWidget {
public:
  // The smallest snap size the field takes: the setting keeps on/off in the sign.
  static constexpr double MIN_SNAP_SIZE = 0.001;

  Display(State& state, Configs& configs, QWidget* parent = nullptr);
  ~Display() override;

  CanvasView* canvas_view() const { return _view; }
  ReferenceLayer& reference_layer() const { return *_reference; }
  DebugOverlay* debug_overlay() const { return _debug; }
  QPushButton* reference_button() const { return _reference_button; }
  QPushButton* visuals_button() const { return _visuals_button; }
  BetterButton* snap_button() const { return _snap_button; }
  NumberEdit* snap_size_edit() const { return _snap_edit; }

  // The menus open on this stack, else on the program window's.
  void set_menu_stack(MenuStack* stack) { _menus = stack; }

  // The two toolbar menus, set up and shown below their buttons.
  ContextPopup* open_reference_menu();
  ContextPopup* open_visuals_menu();

  void update_snap_config();
  void sync_reference_image();
  void paste_reference_image();
  // Whether the clipboard holds an image that may be pasted (never in the web build).
  static bool has_clipboard_image_web_safe();

protected:
  void showEvent(QShowEvent* event) override;

private:
  MenuStack* _menu_stack() const;
  void _show_under(ContextPopup* popup, QWidget* button);
  void _sync_reference_visibility();
  void _sync_reference_overlay();
  void _sync_debug();
  void _retranslate();
  void _apply_theme();
  void _on_snap_toggled(bool pressed);
  void _on_snap_size(double size);

  State& _state;
  Configs& _configs;
  CanvasView* _view = nullptr;
  std::unique_ptr<ReferenceLayer> _reference;
  DebugOverlay* _debug = nullptr;
  QPushButton* _reference_button = nullptr;
  QPushButton* _visuals_button = nullptr;
  BetterButton* _snap_button = nullptr;
  NumberEdit* _snap_edit = nullptr;
  MenuStack* _menus = nullptr;
  ConnectionSet _connections;
};

}  // namespace skivra
