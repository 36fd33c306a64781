/*
 * Draws the editing handles over the canvas, feeds mouse events to the handle manager and opens
 * its popup menus. A redraw request from the manager leads to a paint that shows either a picture
 * of the whole overlay, kept by overlay parts, view and pixel ratio, or, while parts change one by
 * one, a kept picture of the others with the changing parts over it. Both pictures come from
 * paint_parts. A pool thread may draw the whole picture ahead with the layer's own sprites,
 * colours and scratch lists, so _take_whole_picture has to wait for it before those are touched.
 */
#include "canvas/handles_layer.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QThreadPool>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/frame_loop.h"
#include "base/translator.h"
#include "base/utils.h"
#include "canvas/sprite_blender.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"
#include "gui/widgets/selection_popup.h"
#include "model/db.h"
#include "model/element.h"
#include "model/element_root.h"
#include "raster/svg_rasterizer.h"

namespace skivra {

namespace {
QColor to_qcolor(const Color& c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); }
std::string hex_rgb(const QColor& c) { return c.name(QColor::HexRgb).toStdString(); }
std::string n(double v) { return Utils::num_simple(v, 4); }
QPointF to_screen(const CanvasLayerContext& ctx, Vec2 world) {
  const Vec2 s = ctx.world_to_screen(world);
  return {s.x, s.y};
}

// Buttons beyond these three, and the NoButton that a mouse move carries, become NONE.
HandleInput::Button to_button(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return HandleInput::Button::LEFT;
    case Qt::RightButton: return HandleInput::Button::RIGHT;
    case Qt::MiddleButton: return HandleInput::Button::MIDDLE;
    default: return HandleInput::Button::NONE;
  }
}

// Whether the painter draws as the raster engine does at one device pixel per canvas pixel and
// a whole-pixel offset: an image at its position rounded to whole pixels, its opaque pixels
// replacing what lies below; a thin pen's lines each on its own, in a batch as one by one.
std::optional<QPoint> whole_pixel_offset(const QPainter& painter) {
  // Another engine, a scaled or rotated painter, a blend mode or an opacity below 1 gives nullopt,
  // and callers then draw through QPainter without the whole-pixel shortcuts.
  const QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return std::nullopt;
  if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
    return std::nullopt;
  const QTransform t = painter.deviceTransform();
  // An offset of 12 passes and one of 12.5 does not, because rounding would then differ from what
  // the integer offset returned here says.
  if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()))
    return std::nullopt;
  return QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
}

// Whether the raster engine draws a pen of this width through the painter one line at a time,
// so that a batch of lines gives the picture of each drawn on its own: at most a device pixel
// wide. A wider pen strokes a batch as one shape, and lines that cross are blended once there.
bool thin_pen(const QPainter& painter, double width) {
  const QTransform t = painter.deviceTransform();
  // The two lengths are what a unit step along x and along y measures in device pixels, and the
  // larger decides. A pen of width 1 is thin at scale 1, but at scale 1.5 it measures 1.5 and is
  // not.
  return width * std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())) <= 1;
}

// The pixels of a sprite with at least the given alpha, as rows of bits; empty when the sprite
// is drawn scaled or is too wide.
OcclusionMask::Shape sprite_shape(const QImage& image, int min_alpha) {
  OcclusionMask::Shape shape;
  // A row is one 64-bit word, which bounds the width, and the scan below reads pixels as 32-bit
  // ARGB, which is why the format is checked.
  if (image.isNull() || image.devicePixelRatio() != 1.0 || image.width() > OcclusionMask::Shape::MAX_WIDTH ||
      image.format() != QImage::Format_ARGB32_Premultiplied)
    return shape;
  shape.width = image.width();
  shape.rows.resize(static_cast<size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // Column x is bit x, so the leftmost pixel is the lowest bit: a row whose pixels 1 and 2
    // qualify holds binary 110, which is 6.
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(line[x]) >= min_alpha) shape.rows[static_cast<size_t>(y)] |= std::uint64_t{1} << x;
  }
  return shape;
}
}  // namespace

// Hooks the manager's callbacks to this layer. They capture the layer itself, and nothing is
// rendered or started until start() runs.
HandlesLayer::HandlesLayer(State& state, Configs& configs, Camera& camera, ViewportWidget* canvas)
    : _state(state), _configs(configs), _canvas(canvas), _manager(state, configs, camera) {
  z = Z_HANDLES;
  // Outlines and unscaled sprites, each drawn on its own.
  paints_parts_exactly = true;
  _manager.request_pointer_motion = [this] {
    if (MenuStack* stack = menu_stack()) stack->throw_mouse_motion_event();
  };
  // Gives the pointer in canvas coordinates, asked from the system at call time rather than
  // remembered from the last event; nullopt when the canvas is hidden or the pointer lies outside
  // it.
  _manager.pointer_in_canvas = [this]() -> std::optional<Vec2> {
    if (!_canvas || !_canvas->isVisible()) return std::nullopt;
    const QPoint p = _canvas->mapFromGlobal(QCursor::pos());
    if (!_canvas->rect().contains(p)) return std::nullopt;
    return Vec2{static_cast<float>(p.x()), static_cast<float>(p.y())};
  };
  _manager.open_selection_context = [this](Vec2 pos) { _open_selection_context(pos); };
  _manager.open_new_shape_menu = [this](Vec2 pos, DVec2 canvas_pos) { _open_new_shape_menu(pos, canvas_pos); };
  _connections += _manager.redraw_requested.connect([this] { _repaint(); });
}

// Runs on each redraw request. The whole picture is started on the worker before the update is
// asked for, so that it can be under way by the time the paint needs it.
void HandlesLayer::_repaint() {
  _update_ants();
  if (!_canvas) return;
  _start_whole_picture();
  if (const std::optional<QRect> area = _changed_area())
    _canvas->update_area(*area);
  else
    _canvas->update();
}

// Waits for the worker first, since its task uses this layer's members, then stops the timer,
// whose callback captures the layer too.
HandlesLayer::~HandlesLayer() {
  _take_whole_picture();
  if (_ant_timer) frame_loop().stop_timer(_ant_timer);
}

// Keeps the timer running exactly while a visible selection box exists. Calling it again in the
// same situation changes nothing, so the marching is not restarted by each redraw.
void HandlesLayer::_update_ants() {
  const bool wanted = _manager.visible && _manager.overlay.has_selection_box();
  if (wanted == (_ant_timer != 0)) return;
  if (!wanted) {
    frame_loop().stop_timer(_ant_timer);
    _ant_timer = 0;
    return;
  }
  _ant_timer = frame_loop().start_timer(
      ANT_STEP_SECONDS,
      [this] {
        // The pattern repeats after one dash and one gap, so wrapping there shows no jump: with a
        // dash of 5, an offset of 9 steps to 10 and wraps to 0.
        _ant_offset = std::fmod(_ant_offset + 1.0, 2 * ANT_DASH);
        // Only the boxes march.
        if (_canvas) _canvas->update_area(_box_bounds(_canvas->context()).toAlignedRect());
      },
      true);
}

// Does its work once; later calls return at the first line, so the signal is not connected twice.
// The sprites are rendered before the manager starts.
void HandlesLayer::start() {
  if (_started) return;
  _started = true;
  _connections += _configs.handle_visuals_changed.connect([this] { render_handle_textures(); });
  render_handle_textures();
  _manager.start();
}

// A stack set on the layer wins over the one of the global interface. The result is null when
// neither exists, and callers check for that.
MenuStack* HandlesLayer::menu_stack() const {
  if (_menus) return _menus;
  HandlerGUI* gui = HandlerGUI::get();
  return gui ? &gui->menu_stack() : nullptr;
}

// ---- sprites -------------------------------------------------------------------------------

void HandlesLayer::render_handle_textures() {
  // The worker reads the sprites, colours and widths replaced below, so its picture has to be
  // finished first.
  _take_whole_picture();
  SaveData* data = _configs.savedata();
  // Without save data the literal fallback colours are used, so sprites can still be made.
  auto color = [data](SaveData::Field field, const char* fallback) {
    return data ? to_qcolor(data->get_color(field)) : QColor(fallback);
  };
  normal_color = color(SaveData::HANDLE_COLOR, "#111");
  hovered_color = color(SaveData::HANDLE_HOVERED_COLOR, "#aaa");
  selected_color = color(SaveData::HANDLE_SELECTED_COLOR, "#46f");
  hovered_selected_color = color(SaveData::HANDLE_HOVERED_SELECTED_COLOR, "#f44");
  inner_color = color(SaveData::HANDLE_INNER_COLOR, "#fff");
  // The position in this array is the state number used by sprites, outlines and guides: 0 normal,
  // 1 hovered, 2 selected, 3 hovered and selected. Painting goes from 0 to 3, so higher states lie
  // on top.
  _colors = {normal_color, hovered_color, selected_color, hovered_selected_color};
  // Sprite sizes and line widths are interface units.
  _contour_width = static_cast<float>(ui(CONTOUR_WIDTH));
  _tangent_width = static_cast<float>(ui(TANGENT_WIDTH));
  _line_reach = static_cast<float>(ui(LINE_REACH));
  _box_width = std::max(1, ui_round(1));
  const double s = (data ? data->get_real(SaveData::HANDLE_SIZE) : 1.0) * UiScale::get();
  const double ratio = _canvas ? std::max(_canvas->devicePixelRatioF(), 1.0) : 1.0;
  struct Shape {
    double side, centre, radius, stroke;
  };
  // The first row is the big handle, the second the small one. The ring reaches the radius plus
  // half the stroke, 3.25 + 0.75 = 4 of the 5 units to the edge and 2.4 + 0.6 = 3 of 4, which
  // leaves one unit for antialiasing at s = 1.
  const Shape shapes[2] = {{10 * s, 5 * s, 3.25 * s, 1.5 * s}, {8 * s, 4 * s, 2.4 * s, 1.2 * s}};
  for (int state = 0; state < 4; ++state) {
    for (int mode = 0; mode < 2; ++mode) {
      const Shape& shape = shapes[mode];
      const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(shape.side) + "\" height=\"" +
                              n(shape.side) + "\"><circle cx=\"" + n(shape.centre) + "\" cy=\"" + n(shape.centre) +
                              "\" r=\"" + n(shape.radius) + "\" fill=\"" + hex_rgb(inner_color) + "\" stroke=\"" +
                              hex_rgb(_colors[state]) + "\" stroke-width=\"" + n(shape.stroke) + "\"/></svg>";
      // Rendered at device resolution: a side of 10 at ratio 1.5 gives 15 pixels, and the ratio
      // set on the image below brings it back to 10 units when drawn. A tiny handle size still
      // gives one pixel.
      const int px = std::max(1, static_cast<int>(std::lround(shape.side * ratio)));
      QImage image;
      if (SvgRasterizer::render_into(image, svg, px, px).ok) image.setDevicePixelRatio(ratio);
      _textures[state][mode] = image;
      // Two masks are needed: pixels with alpha of at least 1 are those a sprite may change, and
      // pixels with alpha 255 are those that hide what lies below. Both are empty at a device
      // pixel ratio other than 1.
      _sprite_pixels[state][mode] = sprite_shape(image, 1);
      _sprite_opaque[state][mode] = sprite_shape(image, 255);
    }
  }
  // The kept pictures show the old sprites and colours, so they are dropped, and clearing
  // _painted_apart makes the next repaint cover the whole canvas.
  _cache = QImage();
  _wholes.clear();
  _painted_apart = false;
  _manager.queue_redraw();
}

// ---- drawing -------------------------------------------------------------------------------

void HandlesLayer::_find_covered(const QRect& area) const {
  // Marks items that later ones would hide completely, so that paint_parts can skip them. Sprite
  // positions must already be whole pixels, as the masks are compared pixel by pixel.
  _covered.reset(area.left(), area.top(), area.width(), area.height());
  // Whole pixels a line may change around its points: the pen, its caps and antialiasing.
  const auto line_covered = [this](const QRectF& bounds) {
    // Rounds outwards: with a reach of 2, bounds from 10.5 to 20 become 8 and 23, the upper end
    // being one past the last pixel.
    return _covered.covers_rect(static_cast<int>(std::floor(bounds.left() - _line_reach)),
                                static_cast<int>(std::floor(bounds.top() - _line_reach)),
                                static_cast<int>(std::ceil(bounds.right() + _line_reach)) + 1,
                                static_cast<int>(std::ceil(bounds.bottom() + _line_reach)) + 1);
  };
  // From the last item drawn to the first: a sprite covers with its opaque pixels whatever
  // comes before it.
  for (int state = 3; state >= 0; --state) {
    for (auto it = _drawing.sprites[state].rbegin(); it != _drawing.sprites[state].rend(); ++it) {
      const OcclusionMask::Shape& pixels = _sprite_pixels[state][it->display];
      const OcclusionMask::Shape& opaque = _sprite_opaque[state][it->display];
      if (pixels.empty()) continue;
      // Tested before the sprite adds its own pixels, or it would count as covering itself. A
      // covered sprite adds nothing, since its opaque pixels are covered already.
      it->covered = _covered.covers(pixels, it->pixel.x(), it->pixel.y());
      if (!it->covered) _covered.add(opaque, it->pixel.x(), it->pixel.y());
      _covered_count += it->covered;
    }
    // Guides and outlines never cover anything, so they are tested against sprites alone. Those of
    // the same state are in the mask by now because they are drawn after the lines.
    for (Drawing::Guide& guide : _drawing.guides[state]) {
      guide.covered = line_covered(QRectF(guide.line.p1(), guide.line.p2()).normalized());
      _covered_count += guide.covered;
    }
    for (Drawing::Outline& outline : _drawing.outlines[state]) {
      outline.covered = line_covered(outline.bounds);
      _covered_count += outline.covered;
    }
  }
}

// Sorts the parts' items by state into _drawing, marks the hidden ones, then draws for each state
// outlines, guides and sprites in that order. The thread test matters: on the worker this runs
// inside the pending job, and taking that job there would wait for itself forever. As _drawing is
// shared scratch space, two runs must not overlap.
void HandlesLayer::paint_parts(QPainter& painter, const CanvasLayerContext& ctx,
                                const std::vector<const HandleOverlay::Part*>& parts, const QRectF& area) const {
  // The worker draws with the same state: its picture is done first.
  if (std::this_thread::get_id() == _interface_thread) const_cast<HandlesLayer*>(this)->_take_whole_picture();
  auto screen = [&ctx](Vec2 w) { return to_screen(ctx, w); };
  // Each outline, guide and sprite is drawn on its own: one that lies wholly outside the area
  // painted would change no pixel there and is left out.
  const QRectF reach = area.adjusted(-_line_reach, -_line_reach, _line_reach, _line_reach);
  // An area without width or height shows no sprite, in keeping with QRectF::intersects, which is
  // false for empty rectangles.
  const bool reach_empty = !(reach.width() > 0 && reach.height() > 0);
  const std::optional<QPoint> offset = whole_pixel_offset(painter);
  // The sprites' sizes, empty for a sprite that could not be made.
  std::array<std::array<QSizeF, 2>, 4> sizes;
  for (int state = 0; state < 4; ++state)
    for (int display = 0; display < 2; ++display)
      if (!_textures[state][display].isNull()) sizes[state][display] = _textures[state][display].deviceIndependentSize();
  // The lists are cleared rather than remade, so their memory serves again in the next paint.
  Drawing& d = _drawing;
  _covered_count = 0;
  d.points.clear();
  for (std::uint8_t state = 0; state < 4; ++state) {
    d.outlines[state].clear();
    d.guides[state].clear();
    d.sprites[state].clear();
  }
  for (const HandleOverlay::Part* part : parts) {
    for (const HandleOverlay::Piece& piece : part->pieces) {
      // The arrays have four states; an item with a higher number is left out instead of indexing
      // past their end.
      if (piece.state >= 4) continue;
      const auto begin = static_cast<std::uint32_t>(d.points.size());
      // Starting from infinities, an outline without points keeps right at minus infinity and is
      // dropped by the test below.
      double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
      for (Vec2 p : part->outline(piece)) {
        const QPointF at = screen(p);
        left = std::min(left, at.x()), right = std::max(right, at.x());
        top = std::min(top, at.y()), bottom = std::max(bottom, at.y());
        d.points.push_back(at);
      }
      if (right < reach.left() || left > reach.right() || bottom < reach.top() || top > reach.bottom()) {
        // Takes back the points just added, so that the shared list holds just those of the kept
        // outlines.
        d.points.resize(begin);
        continue;
      }
      // Points are referred to by index because the list may move in memory while it grows.
      d.outlines[piece.state].push_back(
          {begin, static_cast<std::uint32_t>(d.points.size()), QRectF(QPointF(left, top), QPointF(right, bottom))});
    }
    for (const HandleOverlay::Guide& guide : part->guides) {
      if (guide.state >= 4) continue;
      const QLineF l(screen(guide.from), screen(guide.to));
      // Compares the guide's bounding box, so a slanting guide that misses the area may be kept,
      // which costs time but changes no pixel.
      if (std::max(l.x1(), l.x2()) < reach.left() || std::min(l.x1(), l.x2()) > reach.right() ||
          std::max(l.y1(), l.y2()) < reach.top() || std::min(l.y1(), l.y2()) > reach.bottom())
        continue;
      d.guides[guide.state].push_back({l});
    }
    for (const HandleOverlay::Sprite& sprite : part->sprites) {
      if (sprite.state >= 4) continue;
      const std::uint8_t display = sprite.display == Handle::Display::BIG ? 0 : 1;
      const QSizeF size = sizes[sprite.state][display];
      if (size.isEmpty()) continue;
      const QPointF at = screen(sprite.world);
      const QRectF place(QPointF(at.x() - size.width() / 2, at.y() - size.height() / 2), size);
      // As QRectF::intersects, inline: for thousands of sprites a paint.
      if (reach_empty || place.left() >= reach.right() || reach.left() >= place.right() ||
          place.top() >= reach.bottom() || reach.top() >= place.bottom())
        continue;
      QPoint pixel;
      // Rounds in device pixels and then returns to canvas pixels: x = 10.3 with an offset of 4
      // gives 14.3, rounded to 14, and so 10.
      if (offset)
        pixel = QPoint(qRound(place.x() + offset->x()) - offset->x(), qRound(place.y() + offset->y()) - offset->y());
      d.sprites[sprite.state].push_back({place.topLeft(), pixel, display});
    }
  }
  // Without a whole-pixel offset the pixel positions were not computed, so no covering is worked
  // out.
  if (offset) _find_covered(area.toAlignedRect());
  // Sprites that the raster engine would draw at whole pixels are blended straight in.
  const std::optional<SpriteBlender> blender = offset ? SpriteBlender::of(painter, *offset) : std::nullopt;

  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  QVector<QLineF> lines;
  QPolygonF line;
  // A segment whose ends meet is drawn as a point instead, so it goes alone.
  const bool batch_segments = offset && thin_pen(painter, _contour_width);
  // Guides are translucent, so crossings show: drawn one by one they blend twice there, while a
  // wide pen's batch would blend once.
  const bool batch_guides = thin_pen(painter, _tangent_width);
  for (std::uint8_t state = 0; state < 4; ++state) {
    QPen pen(_colors[state], _contour_width);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    lines.clear();
    for (const Drawing::Outline& outline : d.outlines[state]) {
      if (outline.covered) continue;
      const QPointF* points = d.points.data() + outline.begin;
      const std::uint32_t count = outline.end - outline.begin;
      if (batch_segments && count == 2 && points[0] != points[1]) {
        lines.append(QLineF(points[0], points[1]));
        continue;
      }
      // The gathered segments come before this outline in drawing order, so they are drawn before
      // it.
      if (!lines.empty()) painter.drawLines(lines);
      lines.clear();
      line.resize(static_cast<qsizetype>(count));
      std::copy(points, points + count, line.begin());
      painter.drawPolyline(line);
    }
    // Draws the segments still waiting before the guides, which belong above them and reuse the
    // same list.
    if (!lines.empty()) painter.drawLines(lines);
    lines.clear();
    for (const Drawing::Guide& guide : d.guides[state])
      if (!guide.covered) lines.append(guide.line);
    if (!lines.empty()) {
      QColor c = _colors[state];
      c.setAlphaF(TANGENT_ALPHA);
      painter.setPen(QPen(c, _tangent_width));
      if (batch_guides) {
        painter.drawLines(lines);
      } else {
        for (const QLineF& guide : lines) painter.drawLine(guide);
      }
    }
    for (const Drawing::Sprite& sprite : d.sprites[state]) {
      if (sprite.covered) continue;
      const QImage& image = _textures[state][sprite.display];
      // A sprite without a mask, for instance one too wide for it, goes through QPainter at its
      // unrounded position.
      if (blender && !_sprite_pixels[state][sprite.display].empty())
        blender->blend(image, sprite.pixel.x(), sprite.pixel.y());
      else
        painter.drawImage(sprite.at, image);
    }
  }
}

// Runs on both threads. It draws from the parts and view it is given, not from the live overlay,
// and the picture must already be transparent and carry its pixel ratio.
void HandlesLayer::_draw_whole(QImage& picture, const std::vector<HandleOverlay::Part>& parts,
                               const CanvasLayerContext& ctx) const {
  std::vector<const HandleOverlay::Part*> drawn;
  drawn.reserve(parts.size());
  for (const HandleOverlay::Part& part : parts) drawn.push_back(&part);
  QPainter painter(&picture);
  paint_parts(painter, ctx, drawn, QRectF(0, 0, ctx.canvas_size.x, ctx.canvas_size.y));
}

namespace {
// Rounds up so that a partial pixel at the edge is still held: a width of 801 at ratio 1.5 is
// 1201.5 and becomes 1202.
QSize picture_size(const CanvasLayerContext& ctx, double ratio) {
  return QSize(static_cast<int>(std::ceil(ctx.canvas_size.x * ratio)), static_cast<int>(std::ceil(ctx.canvas_size.y * ratio)));
}
}  // namespace

const QImage& HandlesLayer::_whole_picture(const CanvasLayerContext& ctx, double ratio) {
  // Taken before the search, because the pending job may be the very picture wanted here.
  _take_whole_picture();
  const auto& parts = _manager.overlay.parts();
  auto fits = [&](const WholeKey& key) { return key.shows(parts, ctx); };
  if (const QImage* kept = _wholes.find_if(fits, ratio)) return *kept;
  QImage& picture = _wholes.add({parts, ctx}, picture_size(ctx, ratio), ratio);
  _draw_whole(picture, parts, ctx);
  ++_whole_picture_count;
  return picture;
}

// Draws ahead just what paint would ask for: no job is started while hidden, during a drag, with
// changed parts or with an empty overlay, as the result would go unused.
void HandlesLayer::_start_whole_picture() {
  const HandleOverlay& overlay = _manager.overlay;
  if (!_canvas || !_canvas->isVisible() || !_manager.visible || _dragged || !overlay.changed_parts().empty() ||
      overlay.parts().empty())
    return;
  const CanvasLayerContext ctx = _canvas->context();
  const double ratio = _canvas->devicePixelRatioF();
  const auto& parts = overlay.parts();
  auto fits = [&](const WholeKey& key) { return key.shows(parts, ctx); };
  // A job for the same parts, view and ratio is left running, so repeated redraw requests do not
  // wait for it.
  if (_picture_job && _picture_job->ratio == ratio && fits(*_picture_job->key)) return;
  // One for an earlier overlay or view is kept with the others: one worker draws at a time.
  _take_whole_picture();
  if (_wholes.find_if(fits, ratio)) return;
  auto key = std::make_shared<WholeKey>(WholeKey{parts, ctx});
  // A promise cannot be copied; behind a shared pointer the task holding it can be.
  auto promise = std::make_shared<std::promise<QImage>>();
  _picture_job = PictureJob{key, ratio, promise->get_future()};
  // The task uses the layer through this, so the layer's destructor and any change to sprites or
  // colours must first call _take_whole_picture.
  QThreadPool::globalInstance()->start([this, promise, key, ratio] {
    QImage picture(picture_size(key->ctx, ratio), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, and the paint blends over what is there.
    picture.fill(Qt::transparent);
    _draw_whole(picture, key->parts, key->ctx);
    // Comes after the task's last use of the key, which the interface thread moves from once the
    // result arrives.
    promise->set_value(std::move(picture));
  });
}

// Waits until the worker is done and stores its picture with the others; does nothing without a
// job. The member is reset before the wait, so a job is taken once.
void HandlesLayer::_take_whole_picture() {
  if (!_picture_job) return;
  PictureJob job = std::move(*_picture_job);
  _picture_job.reset();
  QImage picture = job.picture.get();
  _wholes.keep(std::move(*job.key), std::move(picture));
  ++_whole_picture_count;
}

// The kept picture still serves if nothing in it has changed, which holds when each changed part
// was left out of it. With parts 2, 5 and 7 left out, a change to 5 fits and one to 8 does not.
// std::includes needs both lists in ascending order.
bool HandlesLayer::_cache_fits(const CanvasLayerContext& ctx, double ratio) const {
  const HandleOverlay& overlay = _manager.overlay;
  const auto& changed = overlay.changed_parts();
  return !_cache.isNull() && _cache_build == overlay.whole_build_count && _cache_parts == overlay.parts().size() &&
         _cache_ctx == ctx && _cache.devicePixelRatio() == ratio &&
         std::includes(_cache_left_out.begin(), _cache_left_out.end(), changed.begin(), changed.end());
}

std::vector<std::uint32_t> HandlesLayer::_parts_apart() const {
  std::vector<std::uint32_t> parts = _manager.overlay.changed_parts();
  if (_dragged && _state.root_element) {
    // The dragged element's parts are left out from the press on, before they first change, so
    // that the first move does not force a new picture. An owner may be in the changed list
    // already, hence the sort and unique.
    if (auto element = _state.root_element->get_element(*_dragged)) _manager.handles.owners_in(*element, parts);
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
  }
  return parts;
}

QRectF HandlesLayer::_bounds(const CanvasLayerContext& ctx, std::span<const Vec2> line_points,
                            std::span<const Vec2> sprite_points) const {
  // Infinities mark that no point was added; the result is then an empty rectangle.
  float left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  auto add = [&](Vec2 world, float reach) {
    const Vec2 s = ctx.world_to_screen(world);
    left = std::min(left, s.x - reach);
    right = std::max(right, s.x + reach);
    top = std::min(top, s.y - reach);
    bottom = std::max(bottom, s.y + reach);
  };
  // Sprites are centred on their point.
  const QSizeF sprite = texture(0, Handle::Display::BIG).deviceIndependentSize();
  const float sprite_reach = static_cast<float>(std::max(sprite.width(), sprite.height()) / 2) + _line_reach;
  for (Vec2 p : line_points) add(p, _line_reach);
  for (Vec2 p : sprite_points) add(p, sprite_reach);
  if (!(left <= right && top <= bottom)) return {};
  // What lies beyond the canvas is not painted.
  const QRectF canvas(-_line_reach, -_line_reach, ctx.canvas_size.x + 2 * _line_reach, ctx.canvas_size.y + 2 * _line_reach);
  return QRectF(QPointF(left, top), QPointF(right, bottom)).intersected(canvas);
}

QRectF HandlesLayer::_box_bounds(const CanvasLayerContext& ctx) const {
  std::vector<Vec2> corners;
  for (const HandleOverlay::Box& box : _manager.overlay.selection_boxes()) corners.insert(corners.end(), box.begin(), box.end());
  return _bounds(ctx, corners, {});
}

// Has three answers: nullopt asks for a repaint of the whole canvas, an empty rectangle means that
// the change lies out of view, and otherwise the rectangle encloses the changed items.
std::optional<QRect> HandlesLayer::_changed_area() const {
  // Items change one by one only over the kept picture of the others.
  const HandleOverlay::Change* change = _manager.overlay.last_change();
  if (!_painted_apart || !change || !_manager.visible) return std::nullopt;
  const CanvasLayerContext ctx = _canvas->context();
  if (!_cache_fits(ctx, _canvas->devicePixelRatioF())) return std::nullopt;
  // The world's axes map onto the screen's in order: the extents' corners bound the points'.
  auto corners = [](const HandleOverlay::Extent& e) {
    return e.empty() ? std::vector<Vec2>{} : std::vector<Vec2>{e.min, e.max};
  };
  const QRectF area = _bounds(ctx, corners(change->lines), corners(change->sprites));
  if (area.isEmpty()) return QRect();
  return area.toAlignedRect();
}

// Makes the picture before the paint starts. With changed parts or a drag, paint uses its other
// picture and this does nothing.
void HandlesLayer::prepare(const CanvasLayerContext& ctx, double pixel_ratio) {
  // The picture of the whole overlay, when the paint draws it.
  if (_manager.visible && _manager.overlay.changed_parts().empty() && !_dragged) _whole_picture(ctx, pixel_ratio);
}

void HandlesLayer::paint(QPainter& painter, const CanvasLayerContext& ctx) {
  _take_whole_picture();
  // Stays false unless the branch with the kept picture is taken, so _changed_area allows partial
  // updates only after such a paint.
  _painted_apart = false;
  if (!_manager.visible) return;
  const HandleOverlay& overlay = _manager.overlay;
  const auto& parts = overlay.parts();
  const auto& changed = overlay.changed_parts();
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  std::vector<const HandleOverlay::Part*> drawn;
  if (changed.empty() && !_dragged) {
    // Nothing changes part by part: the whole is drawn from its picture.
    _cache = QImage();
    painter.drawImage(QPointF(0, 0), _whole_picture(ctx, ratio));
  } else {
    // Parts change one by one (a drag, from its press on): the others are drawn once into a
    // kept picture, and each frame draws the picture and the changing parts over it.
    if (!_cache_fits(ctx, ratio)) {
      const QSize size = picture_size(ctx, ratio);
      // The image is reused when size and ratio match, and cleared either way.
      if (_cache.size() != size || _cache.devicePixelRatio() != ratio) {
        _cache = QImage(size, QImage::Format_ARGB32_Premultiplied);
        _cache.setDevicePixelRatio(ratio);
      }
      _cache.fill(Qt::transparent);
      // These values are what _cache_fits compares later, so they are recorded together with the
      // picture they describe.
      _cache_left_out = _parts_apart();
      _cache_build = overlay.whole_build_count;
      _cache_parts = parts.size();
      _cache_ctx = ctx;
      std::vector<const HandleOverlay::Part*> kept;
      kept.reserve(parts.size());
      // Walks both ascending lists in step: with 1 and 3 left out of five parts, 0, 2 and 4 are
      // kept.
      for (std::uint32_t i = 0, next = 0; i < parts.size(); ++i) {
        if (next < _cache_left_out.size() && _cache_left_out[next] == i) {
          ++next;
          continue;
        }
        kept.push_back(&parts[i]);
      }
      // The painter ends with this block, before the picture is drawn to the canvas below.
      QPainter cache_painter(&_cache);
      paint_parts(cache_painter, ctx, kept, QRectF(0, 0, ctx.canvas_size.x, ctx.canvas_size.y));
      // The picture changed everywhere: a paint of a part of the canvas is followed by the whole.
      if (_canvas && _canvas->painting_part()) _canvas->update();
    }
    painter.drawImage(QPointF(0, 0), _cache);
    // Draws the parts missing from the picture, not just the changed ones, or the unchanged ones
    // among them would vanish.
    for (std::uint32_t i : _cache_left_out)
      if (i < parts.size()) drawn.push_back(&parts[i]);
    _painted_apart = true;
  }
  paint_parts(painter, ctx, drawn, _canvas ? QRectF(_canvas->paint_area()) : QRectF(0, 0, ctx.canvas_size.x, ctx.canvas_size.y));
  auto screen = [&ctx](Vec2 w) { return to_screen(ctx, w); };
  // Selection boxes are in neither kept picture, because their dashes move with the timer; they
  // are drawn last, on top.
  if (!overlay.has_selection_box()) return;
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen under(ant_color_2, _box_width);
  QPen dashes(ant_color_1, _box_width);
  // Dashes are given in pen widths.
  const double dash = ui(ANT_DASH) / _box_width;
  dashes.setDashPattern({dash, dash});
  // The minus sign makes the dashes move forward along the outline as _ant_offset grows.
  dashes.setDashOffset(-ui(_ant_offset) / _box_width);
  for (const HandleOverlay::Box& box : overlay.selection_boxes()) {
    QPolygonF polygon;
    for (Vec2 p : box) polygon.append(screen(p));
    // The solid line goes first and shows through the gaps of the dashes.
    painter.setPen(under);
    painter.drawPolygon(polygon);
    painter.setPen(dashes);
    painter.drawPolygon(polygon);
  }
}

// ---- input ---------------------------------------------------------------------------------

bool HandlesLayer::input(QEvent* event, const CanvasLayerContext&) {
  // Turns a mouse event into the manager's form and returns whether the manager consumed it. Other
  // events return false before the cast to QMouseEvent, which would be invalid for them.
  HandleInput in;
  switch (event->type()) {
    case QEvent::MouseMove: in.kind = HandleInput::Kind::MOTION; break;
    case QEvent::MouseButtonPress: in.kind = HandleInput::Kind::PRESS; break;
    // Qt sends this in place of the second press, so it has to count as a press for the manager.
    case QEvent::MouseButtonDblClick:
      in.kind = HandleInput::Kind::PRESS;
      in.double_click = true;
      break;
    case QEvent::MouseButtonRelease: in.kind = HandleInput::Kind::RELEASE; break;
    default: return false;
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  in.position = {static_cast<float>(mouse->position().x()), static_cast<float>(mouse->position().y())};
  in.button = to_button(mouse->button());
  in.left_held = mouse->buttons() & Qt::LeftButton;
  in.middle_held = mouse->buttons() & Qt::MiddleButton;
  in.right_held = mouse->buttons() & Qt::RightButton;
  in.ctrl = mouse->modifiers() & Qt::ControlModifier;
  in.shift = mouse->modifiers() & Qt::ShiftModifier;
  const bool consumed = _manager.handle_input(in);
  // The manager may have begun or ended a drag while handling the event, so this has to follow it.
  _announce_drag();
  return consumed;
}

// Compares the dragged element with the one last announced and emits on a difference. Going
// straight from one element to another emits drag_ended and then drag_started. A handle without an
// element counts as no drag.
void HandlesLayer::_announce_drag() {
  const auto& handle = _manager.dragged_handle;
  std::optional<XID> now;
  if (handle && handle->element) now = handle->element->xid;
  if (now == _dragged) return;
  if (_dragged) {
    // Updated before the signal, so that a listener which leads to a repaint finds the layer's new
    // state.
    _dragged.reset();
    drag_ended.emit();
  }
  if (now) {
    _dragged = now;
    drag_started.emit(*now);
  }
}

// ---- menus ---------------------------------------------------------------------------------

void HandlesLayer::_open_selection_context(Vec2 pos) {
  MenuStack* stack = menu_stack();
  if (!stack || !_canvas) return;
  SelectionPopup::popup_selection_context(_state, *stack, PopupPlace::at_pos(QPointF(pos.x, pos.y), _canvas),
                                          Utils::LayoutPart::VIEWPORT);
}

// Builds a menu with an entry for each shape tag; a chosen entry adds that shape at canvas_pos.
ContextPopup* HandlesLayer::create_element_context(DVec2 canvas_pos) {
  static const char* const TAGS[] = {"path", "circle", "ellipse", "rect", "line", "polygon", "polyline"};
  std::vector<QAbstractButton*> entries;
  // An entry may be clicked after the layer is gone, so its callback checks this watch before it
  // touches the manager.
  auto watch = _life.watch();
  for (const char* tag : TAGS) {
    const std::string name = tag;
    auto* entry = ContextPopup::create_button(
        name,
        [this, watch, name, canvas_pos] {
          if (!watch.expired()) _manager.add_shape_at_pos(name, canvas_pos);
        },
        false, InterfaceIcons::get(DB::get_element_icon(name)));
    entry->setFont(ThemeUtils::mono_font());
    entries.push_back(entry);
  }
  auto* popup = new ContextPopup();
  popup->setup_with_title(entries, Translator::translate("New shape"), true, -1.0, -1.0, {1, 4});
  return popup;
}

// The two positions differ in use: pos places the popup on the canvas widget, while canvas_pos is
// handed on to the entries as the place of the new shape.
void HandlesLayer::_open_new_shape_menu(Vec2 pos, DVec2 canvas_pos) {
  MenuStack* stack = menu_stack();
  if (!stack || !_canvas) return;
  stack->popup_under_pos(create_element_context(canvas_pos), QPointF(pos.x, pos.y), _canvas);
}

}  // namespace skivra
