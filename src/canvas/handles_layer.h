#pragma once
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPointer>
#include <QRect>

#include <sigc++/signal.h>

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <thread>

#include "base/connection_set.h"
#include "canvas/canvas_layer.h"
#include "canvas/handles_manager.h"
#include "canvas/occlusion_mask.h"
#include "canvas/recent_pictures.h"
#include "canvas/viewport_widget.h"
#include "editor/life_token.h"

namespace skivra {

class Camera;
class Configs;
class ContextPopup;
class MenuStack;
class State;

// The handles layer of the canvas: draws the overlay of the handles manager (outlines, guide
// lines, handle sprites and selection boxes) and hands it the canvas's pointer input. The
// menus it opens go on the given menu stack, else on the program window's.
class HandlesLayer : public CanvasLayer {
public:
  // Line widths and dashes are interface units.
  static constexpr float CONTOUR_WIDTH = 1.0f;
  static constexpr float TANGENT_WIDTH = 0.65f;
  static constexpr float TANGENT_ALPHA = 0.8f;
  static inline const QColor ant_color_1{255, 255, 255, 204};
  static inline const QColor ant_color_2{0, 0, 0, 204};
  // The selection outline's dashes and how often they march one unit on.
  static constexpr double ANT_DASH = 4.0;
  static constexpr double ANT_STEP_SECONDS = 0.05;

  // `canvas` is the drawing area the layer is added to; it outlives the layer.
  HandlesLayer(State& state, Configs& configs, Camera& camera, ViewportWidget* canvas);
  ~HandlesLayer() override;

  // Entering the canvas: the manager's start, the sprites and the first redraw. Idempotent.
  void start();

  void paint(QPainter& painter, const CanvasLayerContext& context) override;
  void prepare(const CanvasLayerContext& context, double pixel_ratio) override;
  bool input(QEvent* event, const CanvasLayerContext& context) override;

  // Renders the eight sprites from the settings and the line widths at the interface scale,
  // and redraws.
  void render_handle_textures();
  // The "New shape" menu for a canvas position, set up and not shown.
  ContextPopup* create_element_context(DVec2 canvas_pos);

  void set_menu_stack(MenuStack* stack) { _menus = stack; }
  MenuStack* menu_stack() const;

  HandlesManager& manager() { return _manager; }
  // Sprites by state (NONE, HOVERED, SELECTED, HOVERED_SELECTED), each BIG then SMALL.
  const QImage& texture(int state, Handle::Display display) const {
    return _textures[state][display == Handle::Display::BIG ? 0 : 1];
  }
  const QColor& state_color(int state) const { return _colors[state]; }
  // Widths in canvas pixels of the outlines and the guide lines.
  float contour_width() const { return _contour_width; }
  float tangent_width() const { return _tangent_width; }
  // Whether the last paint drew the unchanged parts of the overlay from the kept picture.
  bool painted_from_cache() const { return !_cache.isNull(); }
  // Pictures of the whole overlay drawn, for tests and benchmarks.
  std::uint64_t whole_picture_count() const { return _whole_picture_count; }
  // Draws the parts' outlines, guides and sprites, state by state, where they reach into `area`
  // (canvas pixels), as every paint of the layer draws them. On a painter that draws at whole
  // device pixels, items that sprites drawn after them cover wholly are left out, and straight
  // outline segments are drawn in batches: the picture is the same.
  void paint_parts(QPainter& painter, const CanvasLayerContext& ctx,
                   const std::vector<const HandleOverlay::Part*>& parts, const QRectF& area) const;
  // Outlines, guides and sprites the last paint left out because sprites drawn after them
  // covered them wholly.
  size_t covered_in_last_paint() const { return _covered_count; }
  // Whether the selection outline is marching (only while a selection box is shown).
  bool ants_running() const { return _ant_timer != 0; }

  QColor normal_color, hovered_color, selected_color, hovered_selected_color, inner_color;

  // A handle drag of an element begins (the press on its handle) or ends (the release).
  sigc::signal<void(const XID&)> drag_started;
  sigc::signal<void()> drag_ended;

private:
  // Tells whether the manager's dragged element changed with the last input.
  void _announce_drag();
  // The overlay changed: repaints the part of the canvas it changed, or the whole.
  void _repaint();
  std::optional<QRect> _changed_area() const;
  // The parts drawn over the kept picture: those changed since the whole build, and the
  // dragged element's.
  std::vector<std::uint32_t> _parts_apart() const;
  // Where outlines and guides through the points, and sprites at the others, draw on the canvas.
  QRectF _bounds(const CanvasLayerContext& ctx, std::span<const Vec2> line_points,
                 std::span<const Vec2> sprite_points) const;
  QRectF _box_bounds(const CanvasLayerContext& ctx) const;
  void _open_selection_context(Vec2 pos);
  void _open_new_shape_menu(Vec2 pos, DVec2 canvas_pos);
  void _update_ants();
  // Marks the items collected in _drawing that sprites drawn after them cover wholly in
  // `area`, for a painter at whole device pixels.
  void _find_covered(const QRect& area) const;
  bool _cache_fits(const CanvasLayerContext& ctx, double ratio) const;
  // The whole overlay drawn at the context, from a picture kept while it shows the same parts.
  const QImage& _whole_picture(const CanvasLayerContext& ctx, double ratio);
  // All the parts at the context, into a transparent picture of the right size.
  void _draw_whole(QImage& picture, const std::vector<HandleOverlay::Part>& parts, const CanvasLayerContext& ctx) const;
  // After a rebuild of the whole overlay, the picture that the next paint draws is drawn on a
  // worker thread while the frame goes on (a document shown anew is rendered meanwhile, the
  // panels are updated). The worker draws with the layer's drawing state: whatever draws or
  // changes the sprites here takes its picture first.
  void _start_whole_picture();
  // Waits for the picture drawn elsewhere and keeps it with the others.
  void _take_whole_picture();

  State& _state;
  Configs& _configs;
  QPointer<ViewportWidget> _canvas;
  MenuStack* _menus = nullptr;
  HandlesManager _manager;
  std::array<std::array<QImage, 2>, 4> _textures;
  // Per sprite: its pixels that are not transparent, and those that are opaque (empty where
  // the sprite cannot be told in whole device pixels).
  std::array<std::array<OcclusionMask::Shape, 2>, 4> _sprite_pixels, _sprite_opaque;
  // What one paint draws, state by state in drawing order; kept for its storage.
  struct Drawing {
    struct Outline {
      std::uint32_t begin = 0, end = 0;
      QRectF bounds;
      bool covered = false;
    };
    struct Guide {
      QLineF line;
      bool covered = false;
    };
    struct Sprite {
      QPointF at;
      // On a painter at whole device pixels: where the raster engine puts the image's
      // top-left, its position rounded on the device.
      QPoint pixel;
      std::uint8_t display = 0;
      bool covered = false;
    };
    std::vector<QPointF> points;
    std::array<std::vector<Outline>, 4> outlines;
    std::array<std::vector<Guide>, 4> guides;
    std::array<std::vector<Sprite>, 4> sprites;
  };
  mutable Drawing _drawing;
  mutable OcclusionMask _covered;
  mutable size_t _covered_count = 0;
  std::array<QColor, 4> _colors;
  // How far beyond its points an outline or guide may change pixels: pens of up to a unit,
  // antialiased.
  static constexpr float LINE_REACH = 2;
  // The widths and the reach in canvas pixels; the selection outline, drawn without
  // antialiasing, in whole pixels.
  float _contour_width = CONTOUR_WIDTH, _tangent_width = TANGENT_WIDTH, _line_reach = LINE_REACH;
  int _box_width = 1;
  // While parts of the overlay change one by one: the others as drawn at the context, for the
  // whole build, that left out the changed parts.
  QImage _cache;
  CanvasLayerContext _cache_ctx;
  std::uint64_t _cache_build = 0;
  std::vector<std::uint32_t> _cache_left_out;
  size_t _cache_parts = 0;
  // The whole overlay as drawn lately, with the parts and context it was drawn for: a tab shown
  // again finds its overlay as it left it, also after a paint of the overlay before the switch
  // at the view after it.
  struct WholeKey {
    std::vector<HandleOverlay::Part> parts;
    CanvasLayerContext ctx;
    bool shows(const std::vector<HandleOverlay::Part>& other, const CanvasLayerContext& at) const {
      return ctx == at && parts == other;
    }
  };
  RecentPictures<WholeKey> _wholes{3};
  struct PictureJob {
    // Drawn from this copy, which the worker no longer reads once the picture is there.
    std::shared_ptr<WholeKey> key;
    double ratio = 1.0;
    std::future<QImage> picture;
  };
  std::optional<PictureJob> _picture_job;
  // Only here does a drawing wait for the worker's picture first.
  std::thread::id _interface_thread = std::this_thread::get_id();
  std::uint64_t _whole_picture_count = 0;
  // Whether the last paint drew the changing parts over the kept picture.
  bool _painted_apart = false;
  bool _started = false;
  std::uint64_t _ant_timer = 0;
  std::optional<XID> _dragged;
  double _ant_offset = 0;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
