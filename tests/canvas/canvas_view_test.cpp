#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWheelEvent>

#include "../gui/ui_scale_guard.h"
#include "canvas/canvas_layer.h"
#include "canvas/canvas_view.h"
#include "canvas/viewport_widget.h"
#include "canvas/zoom_menu_widget.h"
#include "canvas_fixture.h"
#include "editor/save_data.h"

namespace skivra::testing {
namespace {

class CanvasViewTest : public StateEnv {
protected:
  void SetUp() override {
    boot();
    load(canvas_doc(100, 100, "<rect x=\"10\" y=\"20\" width=\"30\" height=\"40\" fill=\"red\"/>"));
    view = std::make_unique<CanvasView>(*state, *configs);
    view->resize(1000, 840);
    view->show();
    QApplication::processEvents();
    step(3);
  }
  void TearDown() override { view.reset(); }

  QImage grab_canvas() {
    QApplication::processEvents();
    return view->viewport_widget()->grab().toImage();
  }
  // The pixel that shows a world point (away from grid lines: use half units).
  QColor pixel_at_world(const QImage& image, Vec2 world) {
    const Vec2 s = view->viewport_widget()->context().world_to_screen(world);
    return image.pixelColor(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  static bool is_red(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
  // A red grid on a black background: the axes and labels are the only bright pixels.
  void red_grid_on_black() {
    SaveData& data = *configs->savedata();
    data.set_color(SaveData::BACKGROUND_COLOR, {0, 0, 0, 1});
    data.set_color(SaveData::GRID_COLOR, {1, 0, 0, 1});
    step();
  }

  // The bright columns of a row above the document, away from the labels along the edges:
  // the vertical axis alone at the zoom that fits the document.
  std::vector<int> axis_columns() {
    const QImage image = grab_canvas();
    const CanvasLayerContext ctx = view->viewport_widget()->context();
    const int row = static_cast<int>(ctx.world_to_screen({0, -10.5f}).y);
    std::vector<int> bright;
    for (int x = 60; x < image.width(); ++x)
      if (image.pixelColor(x, row).red() > 150) bright.push_back(x);
    return bright;
  }
  int axis_at() {
    return static_cast<int>(std::lround(view->viewport_widget()->context().world_to_screen({0, 0}).x));
  }

  void send_mouse(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held,
                  Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = view->viewport_widget();
    QMouseEvent e(type, pos, w->mapToGlobal(pos), button, held, mods);
    QApplication::sendEvent(w, &e);
  }

  std::unique_ptr<CanvasView> view;
};

TEST_F(CanvasViewTest, DrawsTheDocumentWhereItBelongs) {
  EXPECT_EQ(view->zoom_menu().get_zoom(), 4.0f);
  // The handles and outline of the rect would cover the corners probed.
  state->toggle_show_handles();
  step();
  const QImage image = grab_canvas();
  ASSERT_FALSE(image.isNull());
  // Inside the rect, near each of its corners.
  for (Vec2 w : {Vec2{10.5f, 20.5f}, Vec2{39.5f, 20.5f}, Vec2{10.5f, 59.5f}, Vec2{39.5f, 59.5f}, Vec2{25.5f, 40.5f}})
    EXPECT_TRUE(is_red(pixel_at_world(image, w))) << w.x << "," << w.y;
  // Just outside it, on the document: the checkerboard.
  for (Vec2 w : {Vec2{9.5f, 30.5f}, Vec2{40.5f, 30.5f}, Vec2{25.5f, 19.5f}, Vec2{25.5f, 60.5f}, Vec2{90.5f, 90.5f}}) {
    const QColor c = pixel_at_world(image, w);
    EXPECT_FALSE(is_red(c)) << w.x << "," << w.y;
    EXPECT_GT(c.red(), 120);
    EXPECT_NEAR(c.red(), c.green(), 12);
  }
  // Beyond the frame: the background, not the checkerboard.
  EXPECT_LT(pixel_at_world(image, {-10.5f, 50.5f}).red(), 100);
}

TEST_F(CanvasViewTest, DragPansTheDocumentWithThePointer) {
  const Vec2 before = view->camera().position;
  send_mouse(QEvent::MouseButtonPress, {500, 400}, Qt::MiddleButton, Qt::MiddleButton);
  send_mouse(QEvent::MouseMove, {540, 380}, Qt::NoButton, Qt::MiddleButton);
  send_mouse(QEvent::MouseButtonRelease, {540, 380}, Qt::MiddleButton, Qt::NoButton);
  step();
  // 40 pixels right and 20 up at zoom 4: the view moved 10 units left and 5 down.
  EXPECT_EQ(view->camera().position, (Vec2{before.x - 10, before.y + 5}));
  const QImage image = grab_canvas();
  EXPECT_TRUE(is_red(pixel_at_world(image, {25.5f, 40.5f})));
}

TEST_F(CanvasViewTest, WheelAndButtonsZoom) {
  QWidget* w = view->viewport_widget();
  QWheelEvent wheel({0, 0}, w->mapToGlobal(QPointF(0, 0)), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &wheel);
  EXPECT_NEAR(view->zoom_menu().get_zoom(), 4.0f * 1.41421356f, 1e-4);
  step();
  ZoomMenuWidget* buttons = view->zoom_menu_widget();
  EXPECT_EQ(buttons->zoom_reset_button()->text(), QString("565.7%"));
  buttons->zoom_reset_button()->click();
  EXPECT_EQ(view->zoom_menu().get_zoom(), 4.0f);
  view->zoom_menu().set_zoom(512.0f);
  EXPECT_FALSE(buttons->zoom_in_button()->isEnabled());
  EXPECT_TRUE(buttons->zoom_out_button()->isEnabled());
  buttons->zoom_out_button()->click();
  EXPECT_NEAR(view->zoom_menu().get_zoom(), 512.0f / 1.41421356f, 1e-2);
  view->zoom_reset();
  EXPECT_EQ(view->zoom_menu().get_zoom(), 4.0f);
}

// A layer drawn above the grid that takes left presses, as the handles do.
class FillLayer : public CanvasLayer {
public:
  void paint(QPainter& painter, const CanvasLayerContext& ctx) override {
    const Vec2 a = ctx.world_to_screen({50, 50});
    painter.fillRect(QRectF(a.x, a.y, 8 * ctx.zoom, 8 * ctx.zoom), Qt::blue);
  }
  bool input(QEvent* event, const CanvasLayerContext&) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    ++presses;
    return static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
  }
  int presses = 0;
};

TEST_F(CanvasViewTest, LayersDrawAndTakeInputFirst) {
  FillLayer layer;
  layer.z = CanvasLayer::Z_HANDLES;
  view->viewport_widget()->add_layer(&layer);
  const QImage image = grab_canvas();
  EXPECT_EQ(pixel_at_world(image, {52.5f, 52.5f}), QColor(Qt::blue));
  send_mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(layer.presses, 1);
  // While the interface drags something, neither the layers nor the view take input.
  bool dragging = true;
  view->set_gui_drag_query([&] { return dragging; });
  const Vec2 at = view->camera().position;
  send_mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
  send_mouse(QEvent::MouseMove, {60, 10}, Qt::NoButton, Qt::MiddleButton);
  step();
  EXPECT_EQ(layer.presses, 1);
  EXPECT_EQ(view->camera().position, at);
  dragging = false;
  view->viewport_widget()->remove_layer(&layer);
}

// Fills the whole canvas, as a reference image beneath everything would.
class BackdropLayer : public CanvasLayer {
public:
  void paint(QPainter& painter, const CanvasLayerContext& ctx) override {
    painter.fillRect(QRectF(0, 0, ctx.canvas_size.x, ctx.canvas_size.y), Qt::blue);
  }
};

TEST_F(CanvasViewTest, ALayerBelowAllShowsThroughTheCheckerboard) {
  BackdropLayer backdrop;
  backdrop.z = CanvasLayer::Z_BELOW_ALL;
  view->viewport_widget()->add_layer(&backdrop);
  const QImage image = grab_canvas();
  const QColor board = pixel_at_world(image, {90.5f, 90.5f});
  EXPECT_GT(board.blue(), board.red() + 20);
  EXPECT_GT(board.red(), 100);
  EXPECT_TRUE(is_red(pixel_at_world(image, {25.5f, 40.5f})));
  view->viewport_widget()->remove_layer(&backdrop);
}

TEST_F(CanvasViewTest, RendersOncePerFrameDuringADrag) {
  const auto before = view->display_texture().render_count();
  send_mouse(QEvent::MouseButtonPress, {500, 400}, Qt::MiddleButton, Qt::MiddleButton);
  for (int i = 1; i <= 5; ++i) send_mouse(QEvent::MouseMove, {500.0 + i * 4, 400}, Qt::NoButton, Qt::MiddleButton);
  state->root_element->get_element({0})->set_attribute("x", std::string("12"));
  step();
  EXPECT_EQ(view->display_texture().render_count(), before + 1);
  send_mouse(QEvent::MouseButtonRelease, {520, 400}, Qt::MiddleButton, Qt::NoButton);
  step(2);
  EXPECT_EQ(view->display_texture().render_count(), before + 1);
}

// The grid is drawn once for a view and kept while it stays: a pan, a zoom and a new grid
// colour each draw it again where the view puts it.
TEST_F(CanvasViewTest, TheKeptGridFollowsThePanTheZoomAndItsColour) {
  state->toggle_show_handles();
  step();
  grab_canvas();
  red_grid_on_black();
  const std::vector<int> first = axis_columns();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NEAR(first[0], axis_at(), 1);

  send_mouse(QEvent::MouseButtonPress, {500, 400}, Qt::MiddleButton, Qt::MiddleButton);
  send_mouse(QEvent::MouseMove, {540, 400}, Qt::NoButton, Qt::MiddleButton);
  send_mouse(QEvent::MouseButtonRelease, {540, 400}, Qt::MiddleButton, Qt::NoButton);
  step();
  EXPECT_EQ(axis_columns(), std::vector<int>{first[0] + 40});

  view->zoom_out();
  step(2);
  const std::vector<int> zoomed = axis_columns();
  ASSERT_EQ(zoomed.size(), 1u);
  EXPECT_NE(zoomed[0], first[0] + 40);
  EXPECT_NEAR(zoomed[0], axis_at(), 1);

  configs->savedata()->set_color(SaveData::GRID_COLOR, {0, 0, 1, 1});
  step();
  EXPECT_TRUE(axis_columns().empty());
}

// A document shown anew: its grid is drawn on a worker while its first image is rendered
// elsewhere, the very picture the paint draws itself for that view. Other views draw it at the
// paint.
TEST_F(CanvasViewTest, TheGridOfADocumentShownAnewIsDrawnElsewhereAsThePaintDrawsIt) {
  state->toggle_show_handles();
  step();
  grab_canvas();
  ViewportWidget& canvas = *view->viewport_widget();
  const int before = canvas.grids_drawn_elsewhere();
  configs->savedata()->add_empty_tab();
  load(canvas_doc(300, 170, "<rect x=\"10\" y=\"20\" width=\"30\" height=\"40\" fill=\"red\"/>"));
  ASSERT_TRUE(view->display_texture().rendering_elsewhere());
  step();
  const QImage elsewhere = grab_canvas();
  EXPECT_EQ(canvas.grids_drawn_elsewhere(), before + 1);

  // Three other grids push it out of the kept ones; the view's grid is then drawn at the paint.
  const Color colour = configs->savedata()->get_color(SaveData::GRID_COLOR);
  for (Color other : {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, colour}) {
    configs->savedata()->set_color(SaveData::GRID_COLOR, other);
    step();
    grab_canvas();
  }
  EXPECT_EQ(canvas.grids_drawn_elsewhere(), before + 1);
  EXPECT_EQ(grab_canvas(), elsewhere);
}

// The labels along the top edge grow with the interface scale: font and offsets from the line.
TEST_F(CanvasViewTest, GridLabelsFollowTheInterfaceScale) {
  state->toggle_show_handles();
  red_grid_on_black();
  // The bright pixels right of the vertical axis near the top edge: the label "0" of its column.
  auto zero_label = [this] {
    const QImage image = grab_canvas();
    const int axis = static_cast<int>(std::lround(view->viewport_widget()->context().world_to_screen({0, 0}).x));
    QRect box;
    for (int y = 0; y < 60; ++y)
      for (int x = axis + 2; x < axis + 60; ++x)
        if (image.pixelColor(x, y).red() > 150) box |= QRect(x - axis, y, 1, 1);
    return box;
  };
  const QRect one = zero_label();
  ASSERT_FALSE(one.isEmpty());
  // The baseline 14 pixels below the top, the text from 4 pixels right of the line.
  EXPECT_NEAR(one.bottom(), 13, 1);
  EXPECT_GE(one.left(), 4);
  EXPECT_LE(one.left(), 6);

  UiScaleGuard scale(2.0);
  step();
  const QRect two = zero_label();
  ASSERT_FALSE(two.isEmpty());
  EXPECT_NEAR(two.bottom(), 27, 1);
  EXPECT_NEAR(two.left(), 2 * one.left(), 2);
  EXPECT_NEAR(two.height(), 2 * one.height(), 2);
  EXPECT_NEAR(two.width(), 2 * one.width(), 2);
}

// Grid lines are one interface unit wide, in whole pixels, at every zoom.
TEST_F(CanvasViewTest, GridLinesAreOneInterfaceUnitWide) {
  state->toggle_show_handles();
  red_grid_on_black();
  UiScaleGuard scale;
  const struct {
    double scale;
    size_t width;
  } cases[] = {{1.0, 1}, {2.0, 2}, {1.5, 2}, {3.0, 3}, {1.0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    scale.set(c.scale);
    step();
    const std::vector<int> axis = axis_columns();
    ASSERT_EQ(axis.size(), c.width);
    EXPECT_EQ(axis.back() - axis.front() + 1, static_cast<int>(c.width));
    EXPECT_NEAR(axis.front(), axis_at(), 1.0 * c.width);
    view->zoom_in();
    step(2);
    EXPECT_EQ(axis_columns().size(), c.width);
    view->zoom_out();
    step(2);
  }
}

}  // namespace
}  // namespace skivra::testing
