#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <vector>

#include "canvas/canvas_layer.h"
#include "canvas/recent_pictures.h"
#include "model/color.h"

namespace skivra {

class Camera;
class Configs;
class DisplayTexture;
class Viewport;

// The canvas's drawing area: draws the checkerboard, the rendered document, the axes and grid
// and the added layers, and hands its size and input to the view logic.
class ViewportWidget : public QWidget {
public:
  ViewportWidget(Configs& configs, Viewport& viewport, Camera& camera, DisplayTexture& texture,
                 QWidget* parent = nullptr);
  ~ViewportWidget() override;

  // The widget does not own the layers; remove one before it is destroyed.
  void add_layer(CanvasLayer* layer);
  void remove_layer(CanvasLayer* layer);
  CanvasLayerContext context() const;

  // Repaints only `area` (canvas pixels) while the view is the one last painted and the layers
  // above the checkerboard draw parts exactly, else the whole.
  void update_area(const QRect& area);
  // The display texture shows a new image: repaints where it differs from the one painted.
  void document_changed();
  // The view changed: while the document's image is drawn elsewhere, the grid's picture for the
  // view, when none is kept, starts being drawn on a worker thread too, and the paint takes it
  // (and draws one itself when it no longer fits).
  void start_grid();
  // Grid pictures drawn elsewhere so far, for tests.
  int grids_drawn_elsewhere() const { return _grids_drawn_elsewhere; }
  // Whether the paint in progress paints only a part of the canvas, and the rectangle it
  // paints (the whole canvas outside a paint).
  bool painting_part() const { return _painting && _paint_area != rect(); }
  QRect paint_area() const { return _painting ? _paint_area : rect(); }

  QSize sizeHint() const override { return {400, 300}; }
  // The note shown over the canvas while the document cannot be rendered; empty otherwise.
  QString failure_message() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

private:
  // While the interface drags something the canvas takes no input at all.
  bool _input_blocked() const;
  bool _offer_to_layers(QEvent* event);
  void _key_input(QKeyEvent* event);
  QColor _background() const;
  // The canvas in device pixels: the size of its pictures.
  QSize _device_pixels() const;
  // The background, the layers below the document and the checkerboard.
  void _paint_base(QPainter& painter, const CanvasLayerContext& ctx);
  void _paint_kept_base(QPainter& painter, const CanvasLayerContext& ctx);
  void _paint_checkerboard(QPainter& painter, const CanvasLayerContext& ctx);
  void _paint_document(QPainter& painter, const CanvasLayerContext& ctx);
  // Draws the grid's picture anew when the view or its look changed; true when it did.
  bool _prepare_grid();
  void _paint_failure(QPainter& painter);
  void _paint_layers(QPainter& painter, const CanvasLayerContext& ctx, int z_from, int z_to);
  bool _view_is_painted() const;

  Configs& _configs;
  Viewport& _viewport;
  Camera& _camera;
  DisplayTexture& _texture;
  std::vector<CanvasLayer*> _layers;
  QPointF _last_pointer;

  // What the last paint drew: a part of the canvas is repainted alone only while the view holds.
  struct PaintedView {
    bool valid = false;
    CanvasLayerContext ctx;
    double pixel_ratio = 0;
    std::uint64_t image_serial = 0;
  };
  PaintedView _painted;
  bool _painting = false;
  QRect _paint_area;
  // What lies below the document as the last whole paint drew it.
  QImage _base;
  bool _base_current = false;

  // What the grid's image shows: it is drawn again only when one of these changes, so frames
  // that keep the view (a drag, the handles' hover) only copy it.
  struct GridKey {
    Vec2 position, view_size, canvas_size;
    float zoom = 0;
    double pixel_ratio = 0;
    double ui_scale = 0;
    Color axis, major, minor;
    QFont font;
    bool operator==(const GridKey&) const = default;
  };
  // The grids drawn lately: a view shown again (a tab come back to) finds its grid.
  RecentPictures<GridKey> _grids{3};
  GridKey _grid_key() const;
  // Draws the grid of the view now over a transparent picture; reads no member, so that any
  // thread may run it.
  std::function<void(QPainter&)> _grid_painter(const GridKey& key) const;
  // The grid drawn elsewhere; taken, whatever it shows, before another is drawn.
  struct GridJob {
    GridKey key;
    QSize pixels;
    std::future<QImage> picture;
  };
  std::optional<GridJob> _grid_job;
  void _take_grid_job();
  int _grids_drawn_elsewhere = 0;
};

}  // namespace skivra
