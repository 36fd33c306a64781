#include <gtest/gtest.h>

#include <QFile>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QTemporaryDir>

#include <ostream>
#include <string>
#include <vector>

#include "canvas/camera.h"
#include "canvas/canvas_view.h"
#include "canvas/display_texture.h"
#include "canvas/handles_layer.h"
#include "canvas/reference_image.h"
#include "canvas/viewport_widget.h"
#include "editor/tab_data.h"
#include "model/element_root.h"
#include "program_fixture.h"

namespace skivra::testing {
namespace {

// Remembers the region of the canvas's latest paint.
class PaintWatch : public QObject {
public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) last = static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  QRegion last;
};

// A thick stroke reaches far beyond the outline and handles the overlay draws.
constexpr const char* THICK_STROKE =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"120\" viewBox=\"0 0 200 120\">"
    "<rect width=\"200\" height=\"120\" fill=\"#eee\"/>"
    "<path d=\"M20 90 L100 30 L180 90\" fill=\"none\" stroke=\"#c33\" stroke-width=\"16\"/>"
    "<circle cx=\"100\" cy=\"60\" r=\"10\" fill=\"#36c\" opacity=\"0.8\"/></svg>";

// A path that draws nothing: only the handles change where it moves.
constexpr const char* UNDRAWN_PATH =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"120\" viewBox=\"0 0 200 120\">"
    "<rect width=\"200\" height=\"120\" fill=\"#eee\"/>"
    "<path d=\"M20 30 L60 90 L100 30 L140 90 L180 30\" fill=\"none\"/></svg>";

struct DragCase {
  const char* name;
  // A fixture's name, or the document itself.
  const char* file;
  const char* document;
  // The pressed handle, in the document's own units, and where each motion moves it (canvas pixels).
  Vec2 press;
  QPointF step;
  int zoom_ins;
  // The document shown in pixels of its own, scaled up with the zoom.
  bool rasterized = false;
  // A reference image below the document, or above everything (smoothly scaled, not drawn
  // alike in parts: every frame repaints the whole).
  enum class Reference { NONE, BELOW, ABOVE } reference = Reference::NONE;
};
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

// A drag through the program's window at its real size: after each frame, which repaints only
// what changed, the window shows exactly what a repaint of the whole canvas shows.
class CanvasRepaintTest : public ProgramEnv, public ::testing::WithParamInterface<DragCase> {
protected:
  ViewportWidget& canvas() { return *program->canvas()->viewport_widget(); }
  // What the window shows of the canvas, as painted so far.
  QImage shown() {
    QWidget& c = canvas();
    const QPoint at = c.mapTo(&window(), QPoint(0, 0));
    return window().screen()->grabWindow(window().winId(), at.x(), at.y(), c.width(), c.height()).toImage();
  }
  QPointF screen(Vec2 canvas_units) {
    const Vec2 s = program->canvas()->camera().world_to_screen(state().root_element->canvas_to_world(canvas_units));
    return {s.x, s.y};
  }
  void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, at, canvas().mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&canvas(), &event);
  }
  QTemporaryDir dir;

  // The frame as it is shown, then the whole canvas painted again: both must be the same.
  void expect_frame_as_whole(const std::string& when) {
    settle(1);
    const QImage frame = shown();
    canvas().repaint();
    const QImage whole = shown();
    ASSERT_EQ(frame.size(), whole.size()) << when;
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x) differing += frame.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0) << when;
  }
};

TEST_P(CanvasRepaintTest, ADragRepaintsOnlyWhatChangedAndShowsWhatAWholeRepaintShows) {
  const DragCase& c = GetParam();
  const std::string path = c.file ? fixture_path(c.file) : write_file(dir, "drawing.svg", c.document);
  ASSERT_FALSE(path.empty());
  start({path});
  for (int i = 0; i < c.zoom_ins; ++i) program->canvas()->zoom_in();
  if (c.rasterized) state().toggle_view_rasterized();
  if (c.reference != DragCase::Reference::NONE) {
    QImage image(37, 23, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgba(x * 7, y * 11, (x * y) % 255, 160));
    ReferenceImage::apply_to_tab(*data().get_active_tab(), image);
    if (!state().show_reference) state().toggle_show_reference();
    if (c.reference == DragCase::Reference::ABOVE) state().toggle_overlay_reference();
  }
  settle(3);
  PaintWatch watch;
  canvas().installEventFilter(&watch);

  const QPointF at = screen(c.press);
  mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  settle(1);
  mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  expect_frame_as_whole("after the press");
  ASSERT_TRUE(program->canvas()->handles_layer().manager().dragged_handle.has_value());
  const std::string before = state().svg_text;

  for (int i = 1; i <= 6; ++i) {
    // A zoom in the middle of the drag moves the whole view.
    if (i == 4) program->canvas()->zoom_in();
    watch.last = QRegion();
    mouse(QEvent::MouseMove, at + c.step * i, Qt::NoButton, Qt::LeftButton);
    settle(1);
    // Only a part of the canvas was painted, but for the zoom.
    EXPECT_FALSE(watch.last.isEmpty()) << "motion " << i;
    EXPECT_EQ(QRegion(canvas().rect()).subtracted(watch.last).isEmpty(),
              i == 4 || c.reference == DragCase::Reference::ABOVE)
        << "motion " << i;
    expect_frame_as_whole("motion " + std::to_string(i));
  }
  EXPECT_NE(state().svg_text, before);
  EXPECT_TRUE(program->canvas()->handles_layer().painted_from_cache());

  // The release renders the whole document again.
  mouse(QEvent::MouseButtonRelease, at + c.step * 6, Qt::LeftButton, Qt::NoButton);
  settle(2);
  EXPECT_FALSE(program->canvas()->display_texture().image_is_layered());
  expect_frame_as_whole("after the release");
  canvas().removeEventFilter(&watch);
}

INSTANTIATE_TEST_SUITE_P(Handles, CanvasRepaintTest,
                         ::testing::Values(DragCase{"PathPoint", "shapes_and_gradient.svg", nullptr, {100, 90}, {3, -2}, 0},
                                           DragCase{"PathPointZoomedIn", "shapes_and_gradient.svg", nullptr, {100, 90}, {5, 4}, 3},
                                           DragCase{"CircleCentre", "shapes_and_gradient.svg", nullptr, {150, 35}, {-4, 3}, 0},
                                           DragCase{"ThickStroke", nullptr, THICK_STROKE, {100, 30}, {4, 5}, 1},
                                           DragCase{"UndrawnPath", nullptr, UNDRAWN_PATH, {100, 30}, {6, 5}, 1},
                                           DragCase{"Rasterized", nullptr, THICK_STROKE, {100, 30}, {3, 2}, 2, true},
                                           DragCase{"ReferenceBelow", nullptr, THICK_STROKE, {100, 30}, {3, 4}, 1, false,
                                                    DragCase::Reference::BELOW},
                                           DragCase{"ReferenceAbove", nullptr, THICK_STROKE, {100, 30}, {3, 4}, 1, false,
                                                    DragCase::Reference::ABOVE}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skivra::testing
