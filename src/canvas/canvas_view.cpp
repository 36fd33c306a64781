/*
 * Assembles the canvas: it owns the camera, zoom menu, texture, viewport and handles, lays out the
 * widgets that show them and joins them through signals. Construction only builds and connects;
 * start(), called directly or by the first show, sets the parts running. Zoom commands and input
 * queries are passed straight on to the part concerned.
 */
#include "canvas/canvas_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "canvas/camera.h"
#include "canvas/display_texture.h"
#include "canvas/handles_layer.h"
#include "canvas/viewport.h"
#include "canvas/viewport_widget.h"
#include "canvas/zoom_menu.h"
#include "canvas/zoom_menu_widget.h"
#include "base/connection_set.h"
#include "editor/configs.h"

namespace skivra {

// Member order matters: the viewport is built from references to the zoom menu, camera and
// texture, so it is declared after them. Destruction runs in reverse, so the connections go before
// the objects whose signals they join.
struct CanvasView::Parts {
  Parts(State& state, Configs& configs)
      : camera(state, configs), texture(state), viewport(state, configs, zoom_menu, camera, texture) {}
  ZoomMenu zoom_menu;
  Camera camera;
  DisplayTexture texture;
  Viewport viewport;
  ConnectionSet connections;
  // Refers to the camera: goes first.
  std::unique_ptr<HandlesLayer> handles;
};

CanvasView::CanvasView(State& state, Configs& configs, QWidget* parent)
    : QWidget(parent), _parts(std::make_unique<Parts>(state, configs)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QHBoxLayout();
  bar->setContentsMargins(0, 0, 0, 0);
  bar->addStretch(1);
  _zoom_widget = new ZoomMenuWidget(_parts->zoom_menu, this);
  bar->addWidget(_zoom_widget);
  column->addLayout(bar);
  _viewport_widget =
      new ViewportWidget(configs, _parts->viewport, _parts->camera, _parts->texture, this);
  column->addWidget(_viewport_widget, 1);
  // Made here rather than with the other parts because it needs the drawing area, which itself
  // needs the camera, viewport and texture.
  _parts->handles = std::make_unique<HandlesLayer>(state, configs, _parts->camera, _viewport_widget);
  _viewport_widget->add_layer(_parts->handles.get());

  // The reference points into the heap-held parts, so the handlers below can keep it after the
  // constructor returns.
  DisplayTexture& texture = _parts->texture;
  _parts->connections += _parts->handles->drag_started.connect([&texture](const XID& xid) { texture.begin_drag(xid); });
  _parts->connections += _parts->handles->drag_ended.connect([&texture] { texture.end_drag(); });

  auto redraw = [this] { _viewport_widget->update(); };
  _parts->connections += _parts->camera.redraw_requested.connect([this] {
    // A camera change can move or rescale the grid, so its work is started before the repaint is
    // requested. The plain redraw handler skips this step.
    _viewport_widget->start_grid();
    _viewport_widget->update();
  });
  _parts->connections += _parts->texture.texture_changed.connect([this] { _viewport_widget->document_changed(); });
  _parts->connections += _parts->texture.failure_changed.connect(redraw);
  _parts->connections += _parts->viewport.frame_resized.connect(redraw);
  _parts->connections += configs.language_changed.connect([this] { _zoom_widget->retranslate(); });
  _parts->connections += configs.shortcuts_changed.connect([this] { _zoom_widget->retranslate(); });
}

// Left to QWidget's destructor, the children would be deleted only after _parts, a member of this
// class, was already gone. Deleting a child here also removes it from its parent, so it is not
// deleted twice.
CanvasView::~CanvasView() {
  // The child widgets refer to the parts: they go first.
  delete _viewport_widget;
  delete _zoom_widget;
}

void CanvasView::start() {
  if (_started) return;
  // Set before the parts start, so a call arriving while they do returns at once.
  _started = true;
  _parts->camera.start();
  _parts->texture.start();
  _parts->handles->start();
  // Given before the viewport starts, so that its start already has the drawing area's current
  // size to work with.
  _parts->viewport.set_canvas_size(
      {static_cast<float>(_viewport_widget->width()), static_cast<float>(_viewport_widget->height())});
  _parts->viewport.start();
}

void CanvasView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Later shows, or a show after an explicit start(), change nothing here because start() returns
  // early.
  start();
}

void CanvasView::zoom_in() { _parts->zoom_menu.zoom_in(); }
void CanvasView::zoom_out() { _parts->zoom_menu.zoom_out(); }
void CanvasView::zoom_reset() { _parts->zoom_menu.zoom_reset(); }
bool CanvasView::handle_zoom_input(const InputEvent& event) { return _parts->zoom_menu.handle_input(event); }
void CanvasView::set_gui_drag_query(std::function<bool()> query) { _parts->viewport.is_gui_dragging = std::move(query); }

// These references point into the view's own parts and are valid only while the view lives.
ZoomMenu& CanvasView::zoom_menu() const { return _parts->zoom_menu; }
Camera& CanvasView::camera() const { return _parts->camera; }
DisplayTexture& CanvasView::display_texture() const { return _parts->texture; }
Viewport& CanvasView::viewport() const { return _parts->viewport; }
HandlesLayer& CanvasView::handles_layer() const { return *_parts->handles; }

}  // namespace skivra
