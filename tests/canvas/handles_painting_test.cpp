#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <functional>
#include <string>

#include "../gui/ui_scale_guard.h"
#include "../real_file_corpus.h"
#include "canvas/canvas_view.h"
#include "canvas/handles_layer.h"
#include "canvas/viewport_widget.h"
#include "canvas_fixture.h"
#include "model/element.h"
#include "model/element_root.h"

namespace skivra::testing {
namespace {

// A path of `count` short relative zigzag segments in a small box: on the canvas a scribble of
// thousands of overlapping points, as a detailed coastline shows on a map.
std::string scribble(int count) {
  std::string d = "M30 30";
  for (int i = 0; i < count; ++i) {
    const double a = i * 0.37;
    d += " l" + Utils::num_simple(0.9 * std::cos(a), 3) + " " + Utils::num_simple(0.6 * std::sin(1.7 * a) + 0.02, 3);
  }
  return "<path d=\"" + d + "z\" fill=\"#8ac\"/>";
}

// The canvas view in a window of the size a user gives it, with the handles of the document.
class HandlesPaintingTest : public StateEnv {
protected:
  void open_view(const std::string& svg) {
    boot();
    load(svg);
    window = std::make_unique<QWidget>();
    window->resize(1000, 840);
    view = new CanvasView(*state, *configs, window.get());
    view->resize(1000, 840);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QApplication::processEvents();
    step(3);
  }
  void TearDown() override {
    window.reset();
    step();
  }

  HandlesLayer& layer() { return view->handles_layer(); }
  QWidget* canvas() { return view->viewport_widget(); }
  QPointF screen(Vec2 world) {
    const Vec2 s = context().world_to_screen(world);
    return {s.x, s.y};
  }
  void send(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, pos, canvas()->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &e);
  }
  std::vector<const HandleOverlay::Part*> all_parts() {
    std::vector<const HandleOverlay::Part*> parts;
    for (const HandleOverlay::Part& part : layer().manager().overlay.parts()) parts.push_back(&part);
    return parts;
  }
  CanvasLayerContext context() { return view->viewport_widget()->context(); }

  // Every outline, guide and sprite of the overlay drawn on its own, state by state: outlines,
  // then guides, then sprites.
  void paint_each_on_its_own(QPainter& painter) {
    const CanvasLayerContext ctx = context();
    auto screen = [&ctx](Vec2 w) {
      const Vec2 s = ctx.world_to_screen(w);
      return QPointF(s.x, s.y);
    };
    const auto& parts = layer().manager().overlay.parts();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (int state = 0; state < 4; ++state) {
      QPen pen(layer().state_color(state), layer().contour_width());
      pen.setJoinStyle(Qt::RoundJoin);
      painter.setPen(pen);
      QVector<QLineF> guides;
      for (const HandleOverlay::Part& part : parts) {
        for (const HandleOverlay::Piece& piece : part.pieces) {
          if (piece.state != state) continue;
          QPolygonF line;
          for (Vec2 p : part.outline(piece)) line.append(screen(p));
          painter.drawPolyline(line);
        }
        for (const HandleOverlay::Guide& guide : part.guides)
          if (guide.state == state) guides.append(QLineF(screen(guide.from), screen(guide.to)));
      }
      QColor c = layer().state_color(state);
      c.setAlphaF(HandlesLayer::TANGENT_ALPHA);
      painter.setPen(QPen(c, layer().tangent_width()));
      for (const QLineF& guide : guides) painter.drawLine(guide);
      for (const HandleOverlay::Part& part : parts) {
        for (const HandleOverlay::Sprite& sprite : part.sprites) {
          if (sprite.state != state) continue;
          const QImage& image = layer().texture(state, sprite.display);
          const QSizeF size = image.deviceIndependentSize();
          const QPointF at = screen(sprite.world);
          painter.drawImage(QPointF(at.x() - size.width() / 2, at.y() - size.height() / 2), image);
        }
      }
    }
  }

  std::unique_ptr<QWidget> window;
  CanvasView* view = nullptr;
};

int differing_pixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
  return count;
}

// How a paint reaches the picture: the painter's transform and clip, over what background.
struct PainterCase {
  const char* name;
  std::function<void(QPainter&)> set_up;
  QRgb background;
  // Whether the painter draws at whole device pixels, where covered items are left out.
  bool whole_pixels;
};

const PainterCase PAINTERS[] = {
    {"plain over an opaque background", [](QPainter&) {}, 0xff7f8f9f, true},
    {"plain over a transparent background", [](QPainter&) {}, 0x00000000, true},
    {"shifted by whole pixels", [](QPainter& p) { p.translate(13, -7); }, 0xff202020, true},
    {"clipped", [](QPainter& p) { p.setClipRect(QRect(150, 120, 420, 300)); }, 0xffe0e0e0, true},
    {"translucent", [](QPainter& p) { p.setOpacity(0.5); }, 0xff7f8f9f, false},
    {"shifted by a part of a pixel", [](QPainter& p) { p.translate(0.5, 0.25); }, 0xff7f8f9f, false},
};

// Paints the layer and the items one by one, under each painter case, and compares.
void expect_same_pictures(const std::function<void(QPainter&)>& paint_layer,
                          const std::function<void(QPainter&)>& paint_plainly, const std::function<size_t()>& covered,
                          bool expect_covered) {
  for (const PainterCase& c : PAINTERS) {
    SCOPED_TRACE(c.name);
    QImage mine(1000, 840, QImage::Format_ARGB32_Premultiplied), plain(mine.size(), mine.format());
    mine.fill(c.background);
    plain.fill(c.background);
    {
      QPainter painter(&mine);
      c.set_up(painter);
      paint_layer(painter);
    }
    {
      QPainter painter(&plain);
      c.set_up(painter);
      paint_plainly(painter);
    }
    EXPECT_EQ(differing_pixels(mine, plain), 0);
    if (!c.whole_pixels) {
      EXPECT_EQ(covered(), 0u);
    } else if (expect_covered) {
      EXPECT_GT(covered(), 0u);
    }
  }
}

// At scale 2 the pens are wider than a pixel: batches are stroked as one shape, so lines go alone.
TEST_F(HandlesPaintingTest, LeavingOutCoveredItemsAndBatchingSegmentsKeepsThePicture) {
  UiScaleGuard scale_guard;
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    scale_guard.set(scale);
    open_view(canvas_doc(100, 100,
                         scribble(3000) +
                             "<path d=\"M60 60 C70 45 90 45 95 60 S90 80 70 85 Q60 90 62 70 A8 6 20 0 1 60 60z\" fill=\"none\"/>"
                             "<polygon points=\"5 5 25 5 15 25\"/><circle cx=\"80\" cy=\"20\" r=\"9\"/>"));
    // Points hovered and selected, so that every state is drawn.
    const XID scribble_xid = state->root_element->get_child(0)->xid;
    const XID curve_xid = state->root_element->get_child(1)->xid;
    state->normal_select(scribble_xid, 120);
    state->ctrl_select(curve_xid, 2);
    state->set_hovered(curve_xid, 1);
    step(2);
    const CanvasLayerContext ctx = context();
    expect_same_pictures(
        [&](QPainter& p) { layer().paint_parts(p, ctx, all_parts(), QRectF(0, 0, ctx.canvas_size.x, ctx.canvas_size.y)); }, [&](QPainter& p) { paint_each_on_its_own(p); },
        [&] { return layer().covered_in_last_paint(); }, true);
    window.reset();
    stop();
  }
}

TEST_F(HandlesPaintingTest, RealFilesDrawTheirHandlesAsEachItemOnItsOwn) {
  for (const char* name : {"shapes_and_gradient.svg", "icon_basic.svg", "gradients.svg"}) {
    SCOPED_TRACE(name);
    open_view(read_corpus_file(std::filesystem::path(SKIVRA_FIXTURES) / "svg" / name));
    ASSERT_GT(layer().manager().handles.size(), 0u);
    const CanvasLayerContext ctx = context();
    expect_same_pictures(
        [&](QPainter& p) { layer().paint_parts(p, ctx, all_parts(), QRectF(0, 0, ctx.canvas_size.x, ctx.canvas_size.y)); }, [&](QPainter& p) { paint_each_on_its_own(p); },
        [&] { return layer().covered_in_last_paint(); }, false);
    window.reset();
    stop();
  }
}

TEST_F(HandlesPaintingTest, ADragFramePaintedInPartsAtAnOffsetDrawsWhatTheWholeCanvasDrawsThere) {
  open_view(canvas_doc(100, 100, scribble(3000) + "<circle cx=\"80\" cy=\"20\" r=\"9\"/>"));
  // The scribble's first point pressed and dragged: its handles are drawn over the kept
  // picture of the others, each frame.
  const QPointF at = screen({30, 30});
  send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  step();
  send(QEvent::MouseMove, at + QPointF(9, 7), Qt::NoButton, Qt::LeftButton);
  step();
  ASSERT_TRUE(layer().painted_from_cache() || layer().manager().dragged_handle);

  // Rendered into a larger picture at an offset: the whole canvas, and two parts of it through
  // the scribble, whose bounding box is placed at the offset; beside the parts nothing is drawn.
  const QPoint offset(37, 23);
  const QRgb untouched = 0xff123456;
  QImage whole(canvas()->size() + QSize(60, 40), QImage::Format_RGB32), parts(whole.size(), whole.format());
  whole.fill(untouched);
  parts.fill(untouched);
  canvas()->render(&whole, offset);
  const QPoint centre = (at + QPointF(9, 7)).toPoint();
  const QRegion region = QRegion(QRect(centre - QPoint(60, 50), QSize(70, 45))) + QRect(centre + QPoint(15, 0), QSize(40, 80));
  canvas()->render(&parts, offset, region);
  const QPoint shift = offset - region.boundingRect().topLeft();
  int differing = 0, outside = 0;
  for (int y = 0; y < parts.height(); ++y) {
    for (int x = 0; x < parts.width(); ++x) {
      const QPoint in_canvas = QPoint(x, y) - shift;
      if (region.contains(in_canvas))
        differing += parts.pixel(x, y) != whole.pixel(in_canvas + offset);
      else
        outside += parts.pixel(x, y) != untouched;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(outside, 0);
  send(QEvent::MouseButtonRelease, at + QPointF(9, 7), Qt::LeftButton, Qt::NoButton);
  step();
}

}  // namespace
}  // namespace skivra::testing
