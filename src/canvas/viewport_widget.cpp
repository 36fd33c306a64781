/*
 * Paints the canvas from kept pictures and turns Qt events into the input that the view logic
 * understands. A paint copies the picture of what lies below the document, draws the document's
 * image, the grid's picture and the layers in bands of z, then records the view and image in
 * _painted. update_area and document_changed compare against that record to decide whether a part
 * can be repainted alone. Input goes to the layers first and reaches the viewport only when none
 * takes it. A grid started on a worker thread is collected by the next paint that shows the grid.
 */
#include "canvas/viewport_widget.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QThreadPool>
#include <QWheelEvent>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <utility>

#include "canvas/camera.h"
#include "canvas/display_texture.h"
#include "canvas/viewport.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_utils.h"
#include "raster/image_paint.h"

namespace skivra {

namespace {
QColor to_qcolor(const Color& c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); }

// World units of one checkerboard cell at pattern scale 1. The cells are slightly translucent,
// so that a reference image beneath the document shows through.
constexpr float CHECKER_CELL = 8.0f;
const QColor CHECKER_LIGHT(0xd9, 0xd9, 0xd9, 0xd0);
const QColor CHECKER_DARK(0xa6, 0xa6, 0xa6, 0xd0);

// One image pixel stands for one cell, with equal colours on the diagonals; the brush's transform
// in _paint_checkerboard enlarges the pixels to cells.
QImage checker_pattern() {
  QImage pattern(2, 2, QImage::Format_ARGB32);
  pattern.setPixelColor(0, 0, CHECKER_LIGHT);
  pattern.setPixelColor(1, 1, CHECKER_LIGHT);
  pattern.setPixelColor(1, 0, CHECKER_DARK);
  pattern.setPixelColor(0, 1, CHECKER_DARK);
  return pattern;
}

QRectF world_rect_to_screen(const CanvasLayerContext& ctx, float x, float y, float w, float h) {
  const Vec2 a = ctx.world_to_screen({x, y});
  return QRectF(a.x, a.y, static_cast<double>(w) * ctx.zoom, static_cast<double>(h) * ctx.zoom);
}

// Leaves relative at zero; mouseMoveEvent fills it in. For a move Qt reports no button, so button
// stays NONE and only the held flags tell a drag. On a release the held flags no longer include
// the button let go.
CanvasInput pointer_input(CanvasInput::Kind kind, const QMouseEvent& e) {
  CanvasInput in;
  in.kind = kind;
  in.position = {static_cast<float>(e.position().x()), static_cast<float>(e.position().y())};
  in.left_held = e.buttons() & Qt::LeftButton;
  in.middle_held = e.buttons() & Qt::MiddleButton;
  in.right_held = e.buttons() & Qt::RightButton;
  in.ctrl = e.modifiers() & Qt::ControlModifier;
  in.shift = e.modifiers() & Qt::ShiftModifier;
  switch (e.button()) {
    case Qt::LeftButton: in.button = CanvasInput::Button::LEFT; break;
    case Qt::RightButton: in.button = CanvasInput::Button::RIGHT; break;
    case Qt::MiddleButton: in.button = CanvasInput::Button::MIDDLE; break;
    default: break;
  }
  return in;
}
}  // namespace

ViewportWidget::ViewportWidget(Configs& configs, Viewport& viewport, Camera& camera, DisplayTexture& texture,
                               QWidget* parent)
    : QWidget(parent), _configs(configs), _viewport(viewport), _camera(camera), _texture(texture) {
  setFocusPolicy(Qt::ClickFocus);
  // Moves arrive without a button held too, so layers can react to hovering.
  setMouseTracking(true);
  // Qt does not clear the widget before a paint, so paintEvent has to cover the pixels itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_AcceptTouchEvents, false);
  // The hooks capture this while the viewport is only referenced, so the destructor must clear
  // them.
  _viewport.get_pointer_position = [this] {
    const QPoint p = mapFromGlobal(QCursor::pos());
    return Vec2{static_cast<float>(p.x()), static_cast<float>(p.y())};
  };
  _viewport.warp_pointer = [this](Vec2 p) {
    QCursor::setPos(mapToGlobal(QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)))));
  };
}

// The viewport may live longer than the widget and must not call hooks into it afterwards. A grid
// still being drawn needs no waiting: its worker holds its own copies and shares the promise.
ViewportWidget::~ViewportWidget() {
  _viewport.get_pointer_position = nullptr;
  _viewport.warp_pointer = nullptr;
}

// A layer added twice would be painted twice and offered the same event twice, so null and known
// layers are ignored.
void ViewportWidget::add_layer(CanvasLayer* layer) {
  if (!layer || std::find(_layers.begin(), _layers.end(), layer) != _layers.end()) return;
  _layers.push_back(layer);
  update();
}

void ViewportWidget::remove_layer(CanvasLayer* layer) {
  _layers.erase(std::remove(_layers.begin(), _layers.end(), layer), _layers.end());
  update();
}

// Both the paint and the check in _view_is_painted build the view here, so an unchanged camera and
// canvas size compare as equal.
CanvasLayerContext ViewportWidget::context() const {
  CanvasLayerContext ctx;
  ctx.position = _camera.position;
  ctx.zoom = static_cast<float>(_camera.effective_zoom());
  ctx.canvas_size = _viewport.canvas_size();
  return ctx;
}

// The comparison is exact: any change of the view or of the screen's pixel ratio rules out a
// partial repaint. Before the first paint valid is false, so the whole is painted.
bool ViewportWidget::_view_is_painted() const {
  return _painted.valid && _painted.ctx == context() && _painted.pixel_ratio == devicePixelRatioF();
}

// Hidden layers cannot spoil a part, and those with negative z belong to the kept base, which a
// part merely copies. Only visible layers from z 0 up must therefore paint parts exactly.
void ViewportWidget::update_area(const QRect& area) {
  const bool exact = std::all_of(_layers.begin(), _layers.end(), [](const CanvasLayer* layer) {
    return !layer->visible || layer->z < 0 || layer->paints_parts_exactly;
  });
  if (!exact || !_view_is_painted()) {
    update();
    return;
  }
  const QRect inside = area.intersected(rect());
  if (!inside.isEmpty()) update(inside);
}

void ViewportWidget::document_changed() {
  // Qt paints opaque widgets before the others: while the image is still drawn elsewhere, the
  // canvas is painted after the panels beside it (the right column comes last), so that their
  // paint overlaps the rendering. Every pixel is painted either way.
  if (_texture.image_pending()) setAttribute(Qt::WA_OpaquePaintEvent, false);
  const std::optional<QRect>& area = _texture.changed_area();
  // The changed area covers one step between images. If image 4 is painted and image 6 arrives,
  // the area misses what changed from 4 to 5, so the whole canvas is repainted.
  if (!area || !_texture.has_image() || _texture.image_serial() != _painted.image_serial + 1 ||
      !_view_is_painted()) {
    update();
    return;
  }
  // The same pixels again: what is painted shows this image already.
  if (area->isEmpty()) {
    // The record must still move on, or the next image would seem two steps ahead and force a
    // whole repaint.
    _painted.image_serial = _texture.image_serial();
    return;
  }
  // As _paint_document places the image, rounded out to whole canvas pixels.
  const QImage& image = _texture.image();
  const Rect2& r = _texture.layer_rect();
  const QRectF target = world_rect_to_screen(_painted.ctx, r.x, r.y, r.width, r.height);
  // Canvas pixels per image pixel. An image 200 wide shown over 100 canvas pixels gives 0.5, so an
  // area at x 10 and 20 wide starts 5 pixels from the target's left edge and is 10 wide.
  const double sx = target.width() / image.width(), sy = target.height() / image.height();
  const QRectF screen(target.x() + area->x() * sx, target.y() + area->y() * sy, area->width() * sx,
                      area->height() * sy);
  // Aligning rounds outwards, and one more pixel on each side covers image pixels that straddle
  // the edge.
  update_area(screen.toAlignedRect().adjusted(-1, -1, 1, 1));
}

// ---- drawing -------------------------------------------------------------------------------

void ViewportWidget::paintEvent(QPaintEvent* event) {
  // One image pixel per device pixel, also on high-density screens (renders next frame).
  _texture.set_pixel_ratio(devicePixelRatioF());
  QPainter painter(this);
  const CanvasLayerContext ctx = context();

  // Only the part asked for is painted (the painter clips to it); it fits the rest while the
  // view is the one painted last.
  const bool whole = QRegion(rect()).subtracted(event->region()).isEmpty();
  // Tells whether the pixels outside the part still match this view; when they do not, a whole
  // repaint is requested at the end.
  bool fits = whole || _view_is_painted();
  // Set before any layer is called, so that painting_part and paint_area answer for this paint. A
  // region of several pieces is reported as its bounding rectangle.
  _painting = true;
  _paint_area = whole ? rect() : event->region().boundingRect();

  // What lies below the document is drawn anew by a whole paint only; a part copies it.
  if (whole) _base_current = false;
  _paint_kept_base(painter, ctx);
  // The pictures of the grid and the layers do not depend on the document's image, which a
  // first rendering elsewhere may still be drawing: they are drawn meanwhile.
  const bool grid_redrawn = _camera.visible && _prepare_grid();
  for (CanvasLayer* layer : _layers)
    if (layer->visible) layer->prepare(ctx, devicePixelRatioF());
  _paint_document(painter, ctx);
  // Layers from z 0 up to, but not including, Z_GRID lie between the document and the grid; the
  // later call draws the rest above the grid.
  _paint_layers(painter, ctx, 0, CanvasLayer::Z_GRID);
  if (_camera.visible) {
    // Unscaled and untransformed: one blend of the whole image.
    painter.drawImage(QPointF(0, 0), _grids.latest());
    // After a partial paint the pixels outside still show the earlier grid, so only a whole paint
    // fits now.
    if (grid_redrawn) fits = whole;
  }
  _paint_layers(painter, ctx, CanvasLayer::Z_GRID, INT32_MAX);
  _paint_failure(painter);
  // Recorded after a partial paint as well; where the rest does not match, the update requested
  // below brings it in line.
  _painted = {true, ctx, devicePixelRatioF(), _texture.image_serial()};
  _painting = false;
  // Restores the attribute that document_changed may have cleared for this one paint.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Something changed outside the part without asking for a repaint: the whole follows.
  if (!fits) update();
}

QSize ViewportWidget::_device_pixels() const {
  const double ratio = devicePixelRatioF();
  return {static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio))};
}

QColor ViewportWidget::_background() const {
  Color background{0.12f, 0.132f, 0.2f, 1.0f};
  if (SaveData* data = _configs.savedata()) background = data->get_color(SaveData::BACKGROUND_COLOR);
  return to_qcolor(background);
}

// The order matters: the checkerboard's translucent cells go over the layers with negative z,
// which show through.
void ViewportWidget::_paint_base(QPainter& painter, const CanvasLayerContext& ctx) {
  painter.fillRect(rect(), _background());
  _paint_layers(painter, ctx, INT32_MIN, 0);
  _paint_checkerboard(painter, ctx);
}

void ViewportWidget::_paint_kept_base(QPainter& painter, const CanvasLayerContext& ctx) {
  // A fill with a scaled pattern or a scaled image need not give the same pixels in a part as
  // in the whole: every paint copies what lies below the document from one picture of the whole.
  const double ratio = devicePixelRatioF();
  const QSize pixels = _device_pixels();
  if (!_base_current || _base.size() != pixels || _base.devicePixelRatio() != ratio) {
    // A new QImage holds undefined pixels. An opaque background overwrites them, and a translucent
    // one is preceded by the clearing fill below.
    if (_base.size() != pixels) _base = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is opened, so that _paint_base can draw in canvas units at any pixel
    // ratio.
    _base.setDevicePixelRatio(ratio);
    // A translucent background is not drawn over an earlier picture.
    if (_background().alpha() < 255) _base.fill(Qt::transparent);
    // This painter ends with the block, before _base is itself drawn to the canvas.
    QPainter base_painter(&_base);
    _paint_base(base_painter, ctx);
    _base_current = true;
  }
  painter.drawImage(QPointF(0, 0), _base);
}

QString ViewportWidget::failure_message() const {
  if (_texture.failure().empty()) return {};
  return QString::fromStdString(Translator::translate(_texture.has_image()
                                                          ? "The document could not be rendered: the last rendering is shown."
                                                          : "The document could not be rendered."));
}

// Draws a box centred at the canvas's top edge with the message and, below it, the reason, each
// cut to one line.
void ViewportWidget::_paint_failure(QPainter& painter) {
  const QString message = failure_message();
  if (message.isEmpty()) return;
  QFont font = ThemeUtils::regular_font();
  font.setPixelSize(ui_round(14));
  QFont small = font;
  small.setPixelSize(ui_round(12));
  const double pad = ui(8);
  // Leaves one pad inside and one outside the box on either side. With a pad of 8 on a canvas 400
  // wide, the text gets at most 368 and the box 384, which leaves 8 at each edge.
  const double max_width = std::max(0.0, width() - 4 * pad);
  const QFontMetricsF fm(font), fm_small(small);
  const QString title = fm.elidedText(message, Qt::ElideRight, max_width);
  // simplified turns line breaks into spaces, since text drawn at a point stays on one line.
  const QString reason =
      fm_small.elidedText(QString::fromStdString(_texture.failure()).simplified(), Qt::ElideRight, max_width);
  const double w = std::max(fm.horizontalAdvance(title), fm_small.horizontalAdvance(reason)) + 2 * pad;
  const double h = fm.height() + fm_small.height() + 2 * pad;
  const QRectF box((width() - w) / 2, pad, w, h);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(StyleBoxPainter::to_qcolor(ThemeUtils::common_panel_border_color), ui(1)));
  painter.setBrush(StyleBoxPainter::to_qcolor(ThemeUtils::common_panel_inner_color));
  painter.drawRoundedRect(box, ui(4), ui(4));
  Color title_color{1, 0.4f, 0.4f, 1};
  if (SaveData* data = _configs.savedata()) title_color = data->get_color(SaveData::BASIC_COLOR_ERROR);
  painter.setFont(font);
  painter.setPen(to_qcolor(title_color));
  // drawText takes the baseline, so the font's ascent is added to the line's top.
  painter.drawText(QPointF(box.left() + pad, box.top() + pad + fm.ascent()), title);
  painter.setFont(small);
  painter.setPen(StyleBoxPainter::to_qcolor(ThemeUtils::common_dim_text_color));
  painter.drawText(QPointF(box.left() + pad, box.top() + pad + fm.height() + fm_small.ascent()), reason);
}

// Takes the visible layers with z_from <= z < z_to. The half-open range keeps a layer at a
// boundary, such as Z_GRID, from being drawn by two neighbouring calls. Among equal z the layer
// added later is painted on top.
void ViewportWidget::_paint_layers(QPainter& painter, const CanvasLayerContext& ctx, int z_from, int z_to) {
  std::vector<CanvasLayer*> order;
  for (CanvasLayer* layer : _layers)
    if (layer->visible && layer->z >= z_from && layer->z < z_to) order.push_back(layer);
  std::stable_sort(order.begin(), order.end(), [](const CanvasLayer* a, const CanvasLayer* b) { return a->z < b->z; });
  for (CanvasLayer* layer : order) {
    // Pens, transforms or clips that a layer sets must not leak into the next layer or the grid.
    painter.save();
    layer->paint(painter, ctx);
    painter.restore();
  }
}

void ViewportWidget::_paint_checkerboard(QPainter& painter, const CanvasLayerContext& ctx) {
  const Vec2 size = _viewport.frame_size;
  // Written as a negation so that a NaN side is turned away along with zero and negative ones.
  if (!(size.x > 0 && size.y > 0)) return;
  // Cut to the canvas, so a deep zoom does not fill a huge rectangle.
  const QRectF frame = world_rect_to_screen(ctx, 0, 0, size.x, size.y).intersected(QRectF(rect()));
  if (frame.isEmpty()) return;
  static const QImage pattern = checker_pattern();
  // The lower bound keeps the division below from meeting zero.
  const double uv = std::max(_viewport.checkerboard_uv_scale, 1.0f / 1024.0f);
  // Canvas pixels per cell: pattern scale 2 at zoom 4 gives 8 / 2 * 4 = 16.
  const double cell = CHECKER_CELL / uv * ctx.zoom;
  const Vec2 origin = ctx.world_to_screen({0, 0});
  QBrush brush(pattern);
  QTransform t;
  // Points are scaled first and then moved, although the calls read the other way round. The
  // pattern thus starts at the world origin and moves with the document, wherever the visible part
  // begins.
  t.translate(origin.x, origin.y);
  t.scale(cell, cell);
  brush.setTransform(t);
  painter.fillRect(frame, brush);
}

void ViewportWidget::_paint_document(QPainter& painter, const CanvasLayerContext& ctx) {
  if (!_texture.has_image()) return;
  const Rect2& r = _texture.layer_rect();
  // Nearest-neighbour: in the rasterized mode each image pixel shows as a square.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(world_rect_to_screen(ctx, r.x, r.y, r.width, r.height), _texture.image());
}

namespace {
void draw_grid(QPainter& painter, const CanvasLayerContext& ctx, const CanvasGrid::Lines& grid, QSizeF size,
               double ui_scale, const Color& axis, const Color& major, const Color& minor) {
  const double w = size.width(), h = size.height();
  const double z = ctx.zoom;
  // The camera's position is the world point at the canvas's top left: with position 10 and zoom
  // 4, world 12 lands on pixel 8.
  auto sx = [&](double x) { return (x - ctx.position.x) * z; };
  auto sy = [&](double y) { return (y - ctx.position.y) * z; };
  // Hairlines: one interface unit at every zoom, in whole pixels; one pixel on the pixel's centre.
  const int width = std::max(1, static_cast<int>(std::lround(ui_scale)));
  auto pen = [width](const Color& c) {
    QPen p(to_qcolor(c));
    // Width 0 is Qt's one-pixel hairline.
    p.setWidth(width == 1 ? 0 : width);
    p.setCosmetic(true);
    return p;
  };
  painter.setRenderHint(QPainter::Antialiasing, false);

  painter.setPen(pen(axis));
  const double ax = sx(0), ay = sy(0);
  painter.drawLine(QLineF(ax, 0, ax, h));
  painter.drawLine(QLineF(0, ay, w, ay));

  // Collects the lines of one colour, so that they are drawn with one pen and one call.
  auto batch = [&](const std::vector<double>& xs, const std::vector<double>& ys, const Color& color) {
    QVector<QLineF> lines;
    lines.reserve(static_cast<qsizetype>(xs.size() + ys.size()));
    for (double x : xs) lines.append(QLineF(sx(x), 0, sx(x), h));
    for (double y : ys) lines.append(QLineF(0, sy(y), w, sy(y)));
    painter.setPen(pen(color));
    painter.drawLines(lines);
  };
  batch(grid.major_x, grid.major_y, major);
  batch(grid.minor_x, grid.minor_y, minor);

  if (grid.labels.empty()) return;
  painter.setPen(to_qcolor(axis));
  char buf[24];
  for (const CanvasGrid::Label& label : grid.labels) {
    auto res = std::to_chars(buf, buf + sizeof buf, label.value);
    // Label positions are used as canvas pixels, unlike the line coordinates. to_chars writes no
    // terminating zero, so the length comes from its end pointer.
    painter.drawText(QPointF(label.position.x, label.position.y),
                     QString::fromLatin1(buf, static_cast<qsizetype>(res.ptr - buf)));
  }
}
}  // namespace

// Whatever changes the grid's look must be part of this key; otherwise a kept picture would be
// shown although it is out of date.
ViewportWidget::GridKey ViewportWidget::_grid_key() const {
  const CanvasLayerContext ctx = context();
  return {ctx.position,
          _camera.view_size(),
          ctx.canvas_size,
          ctx.zoom,
          devicePixelRatioF(),
          UiScale::get(),
          _camera.axis_line_color,
          _camera.major_grid_color,
          _camera.minor_grid_color,
          ThemeUtils::font(ThemeFont::REGULAR, 14)};
}

// The view and the lines are captured when this is called, not when the result runs. Call it on
// the interface's thread, with a key just taken from _grid_key, or the picture would be kept under
// a view it does not show.
std::function<void(QPainter&)> ViewportWidget::_grid_painter(const GridKey& key) const {
  // Hundreds of hairlines, from what is read here: the painter touches neither the widget nor
  // the camera.
  return [key, ctx = context(), lines = _camera.build_grid(key.ui_scale), size = QSizeF(width(), height())](
             QPainter& grid_painter) {
    grid_painter.setFont(key.font);
    draw_grid(grid_painter, ctx, lines, size, key.ui_scale, key.axis, key.major, key.minor);
  };
}

void ViewportWidget::start_grid() {
  // Only while the document's first image is drawn elsewhere too, which the paint waits for:
  // other views (a pan, a zoom) draw their grid at the paint into a kept picture's storage.
  if (!_camera.visible || !isVisible() || _grid_job || !_texture.rendering_elsewhere()) return;
  const GridKey key = _grid_key();
  const QSize pixels = _device_pixels();
  const QImage* kept = _grids.find(key, key.pixel_ratio);
  // A kept picture of the right size will serve the paint, and an empty canvas has nothing to
  // draw.
  if ((kept && kept->size() == pixels) || pixels.isEmpty()) return;
  // Shared because the pool's std::function must be copyable and a promise is not.
  auto promise = std::make_shared<std::promise<QImage>>();
  // The future is taken before the worker starts, and the stored job keeps a second one from being
  // started meanwhile.
  _grid_job = GridJob{key, pixels, promise->get_future()};
  QThreadPool::globalInstance()->start([promise, pixels, ratio = key.pixel_ratio, paint = _grid_painter(key)] {
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    {
      // The inner block ends the painter before the picture is moved into the promise.
      QPainter painter(&picture);
      paint(painter);
    }
    promise->set_value(std::move(picture));
  });
}

// Waits for the worker if it is still drawing. The job is emptied first, so start_grid can start
// another, and the picture is kept under its own key even if the view has since moved on.
void ViewportWidget::_take_grid_job() {
  if (!_grid_job) return;
  GridJob job = std::move(*std::exchange(_grid_job, std::nullopt));
  QImage picture = job.picture.get();
  ++_grids_drawn_elsewhere;
  _grids.keep(std::move(job.key), std::move(picture));
}

// Also returns true when a kept picture is reused that is not the latest one: the canvas then
// still shows another grid outside a partial paint.
bool ViewportWidget::_prepare_grid() {
  const GridKey key = _grid_key();
  const double ratio = key.pixel_ratio;
  const QSize pixels = _device_pixels();
  // Whether the grid differs from the one painted last.
  bool redraw = !_grids.latest_is(key, ratio);
  // Taken before the lookup, so that a picture drawn for this very view is found instead of being
  // drawn a second time.
  _take_grid_job();
  const QImage* grid = _grids.find(key, ratio);
  if (!grid || grid->size() != pixels) {
    redraw = true;
    // Painted where the engine fills the hairlines in place.
    ImagePaint::paint(_grids.add(key, pixels, ratio), _grid_painter(key));
  }
  return redraw;
}

// ---- size and input ------------------------------------------------------------------------

void ViewportWidget::resizeEvent(QResizeEvent*) {
  // context() reads the size from the viewport, not from the widget, so it has to be passed on at
  // each resize.
  _viewport.set_canvas_size({static_cast<float>(width()), static_cast<float>(height())});
}

// Without a hook nothing counts as being dragged.
bool ViewportWidget::_input_blocked() const { return _viewport.is_gui_dragging && _viewport.is_gui_dragging(); }

// Asks the visible layers from the highest z down and stops at the first that takes the event. The
// loop runs over a copy of the list, so a layer may add or remove layers while it handles input.
bool ViewportWidget::_offer_to_layers(QEvent* event) {
  if (_layers.empty()) return false;
  std::vector<CanvasLayer*> order(_layers.begin(), _layers.end());
  std::stable_sort(order.begin(), order.end(), [](const CanvasLayer* a, const CanvasLayer* b) { return a->z > b->z; });
  const CanvasLayerContext ctx = context();
  for (CanvasLayer* layer : order)
    if (layer->visible && layer->input(event, ctx)) return true;
  return false;
}

void ViewportWidget::mousePressEvent(QMouseEvent* event) {
  _last_pointer = event->position();
  if (_input_blocked() || _offer_to_layers(event)) return;
  _viewport.handle_input(pointer_input(CanvasInput::Kind::BUTTON_PRESS, *event));
}

void ViewportWidget::mouseReleaseEvent(QMouseEvent* event) {
  _last_pointer = event->position();
  if (_input_blocked() || _offer_to_layers(event)) return;
  _viewport.handle_input(pointer_input(CanvasInput::Kind::BUTTON_RELEASE, *event));
}

void ViewportWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF delta = event->position() - _last_pointer;
  // Stored before the checks, so that motion nobody forwarded does not pile up. If the pointer
  // goes from 100 to 160 while input is blocked, the next move to 165 reports 5, not 65.
  _last_pointer = event->position();
  if (_input_blocked() || _offer_to_layers(event)) return;
  CanvasInput in = pointer_input(CanvasInput::Kind::MOTION, *event);
  in.relative = {static_cast<float>(delta.x()), static_cast<float>(delta.y())};
  _viewport.handle_input(in);
}

void ViewportWidget::wheelEvent(QWheelEvent* event) {
  // Accepted even when blocked, so that the wheel never scrolls a parent widget.
  event->accept();
  if (_input_blocked() || _offer_to_layers(event)) return;
  CanvasInput in;
  in.position = {static_cast<float>(event->position().x()), static_cast<float>(event->position().y())};
  in.ctrl = event->modifiers() & Qt::ControlModifier;
  in.shift = event->modifiers() & Qt::ShiftModifier;
  const QPoint pixels = event->pixelDelta();
  if (!pixels.isNull() && event->phase() != Qt::NoScrollPhase) {
    // A touchpad: content follows the fingers.
    in.kind = CanvasInput::Kind::PAN_GESTURE;
    // Measured in steps of PAN_STEP: 64 pixels to the right become a delta of -2.
    in.delta = {-static_cast<float>(pixels.x()) / Viewport::PAN_STEP, -static_cast<float>(pixels.y()) / Viewport::PAN_STEP};
    _viewport.handle_input(in);
    return;
  }
  in.kind = CanvasInput::Kind::WHEEL;
  const QPoint angle = event->angleDelta();
  if (angle.y() != 0) {
    in.wheel = angle.y() > 0 ? CanvasInput::WheelDirection::UP : CanvasInput::WheelDirection::DOWN;
    // Qt reports 120 per notch of an ordinary wheel, so a fine wheel's 60 is half a notch.
    in.amount = std::abs(angle.y()) / 120.0f;
    _viewport.handle_input(in);
  }
  // Not an else: a diagonal turn sends one input for each axis.
  if (angle.x() != 0) {
    in.wheel = angle.x() > 0 ? CanvasInput::WheelDirection::LEFT : CanvasInput::WheelDirection::RIGHT;
    in.amount = std::abs(angle.x()) / 120.0f;
    _viewport.handle_input(in);
  }
}

void ViewportWidget::keyPressEvent(QKeyEvent* event) { _key_input(event); }

void ViewportWidget::keyReleaseEvent(QKeyEvent* event) { _key_input(event); }

void ViewportWidget::_key_input(QKeyEvent* event) {
  // Keys a layer does not take, the zoom shortcuts among them, go on to the window's dispatcher.
  event->ignore();
  if (_input_blocked()) return;
  if (_offer_to_layers(event)) {
    event->accept();
    return;
  }
  CanvasInput in;
  in.kind = CanvasInput::Kind::KEY;
  in.echo = event->isAutoRepeat();
  // The result is not used: the event stays ignored and travels on, whatever the viewport does
  // with it.
  _viewport.handle_input(in);
}

// Native gestures have no handler of their own in QWidget, so they are picked out here. Those
// other than zoom go on to the base class unless input is blocked or a layer took them.
bool ViewportWidget::event(QEvent* event) {
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (_input_blocked() || _offer_to_layers(event)) return true;
    if (gesture->gestureType() == Qt::ZoomNativeGesture) {
      CanvasInput in;
      in.kind = CanvasInput::Kind::MAGNIFY_GESTURE;
      // The gesture's value is the change since the last event: 0.1 becomes a factor of 1.1, and
      // -0.2 becomes 0.8.
      in.factor = static_cast<float>(1.0 + gesture->value());
      _viewport.handle_input(in);
      return true;
    }
  }
  return QWidget::event(event);
}

}  // namespace skivra
