#pragma once
#include <QWidget>

#include <functional>
#include <memory>

#include "base/key_binding.h"

namespace skivra {

class Camera;
class Configs;
class DisplayTexture;
class HandlesLayer;
class State;
class Viewport;
class ViewportWidget;
class ZoomMenu;
class ZoomMenuWidget;

// The canvas: the drawing area with the rendered document, camera, grid and the view's zoom
// and pan, and the zoom buttons above it. Built over the document state and the settings
// store, which outlive it; it starts (wiring and the first fit) when first shown, or on start().
class CanvasView : public QWidget {
public:
  CanvasView(State& state, Configs& configs, QWidget* parent = nullptr);
  ~CanvasView() override;

  // Idempotent.
  void start();

  // For the command dispatcher and menus.
  void zoom_in();
  void zoom_out();
  void zoom_reset();
  // The actions zoom_in, zoom_out and zoom_reset; true when the event was one of them.
  bool handle_zoom_input(const InputEvent& event);
  // While this answers true (a drag and drop of the interface) the canvas ignores input.
  void set_gui_drag_query(std::function<bool()> query);

  ZoomMenu& zoom_menu() const;
  Camera& camera() const;
  DisplayTexture& display_texture() const;
  Viewport& viewport() const;
  // The handles layer, made and added to the drawing area with the view.
  HandlesLayer& handles_layer() const;
  // The drawing area (add handle and reference layers here) and the zoom buttons.
  ViewportWidget* viewport_widget() const { return _viewport_widget; }
  ZoomMenuWidget* zoom_menu_widget() const { return _zoom_widget; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  struct Parts;
  std::unique_ptr<Parts> _parts;
  ViewportWidget* _viewport_widget = nullptr;
  ZoomMenuWidget* _zoom_widget = nullptr;
  bool _started = false;
};

}  // namespace skivra
