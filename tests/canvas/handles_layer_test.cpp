#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWindow>

#include <functional>
#include <numeric>
#include <vector>

#include "../gui/ui_scale_guard.h"
#include "canvas/canvas_view.h"
#include "canvas/display_texture.h"
#include "canvas/handles_layer.h"
#include "canvas/viewport_widget.h"
#include "canvas_fixture.h"
#include "editor/save_data.h"
#include "gui/frame/menu_stack.h"
#include "gui/widgets/context_popup.h"
#include "model/element.h"
#include "model/element_root.h"

namespace skivra::testing {
namespace {

// The canvas view in a window with its own menu stack; the document is fitted at zoom 4.
class HandlesLayerTest : public StateEnv {
protected:
  void SetUp() override {
    boot();
    load(canvas_doc(100, 100, "<circle cx=\"50\" cy=\"50\" r=\"20\" fill=\"none\"/>"));
    show_view();
  }
  // The canvas view of the document anew, as the window builds it again at a new scale.
  void show_view() {
    window.reset();
    stack.reset();
    window = std::make_unique<QWidget>();
    window->resize(1000, 840);
    stack = std::make_unique<MenuStack>(window.get());
    view = new CanvasView(*state, *configs, window.get());
    view->resize(1000, 840);
    view->handles_layer().set_menu_stack(stack.get());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
      if (QGuiApplication::mouseButtons() & button)
        QTest::mouseRelease(window->windowHandle(), button, {}, {999, 839});
    QApplication::processEvents();
    step(3);
  }
  void TearDown() override {
    window.reset();
    stack.reset();
    step();
  }

  QWidget* canvas() { return view->viewport_widget(); }
  HandlesLayer& layer() { return view->handles_layer(); }
  QPointF screen(Vec2 world) {
    const Vec2 s = view->viewport_widget()->context().world_to_screen(world);
    return {s.x, s.y};
  }
  void send(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, pos, canvas()->mapToGlobal(pos), button, held, Qt::NoModifier);
    QApplication::sendEvent(canvas(), &e);
  }
  QImage grab() {
    QApplication::processEvents();
    return canvas()->grab().toImage();
  }
  QColor pixel(const QImage& image, QPointF at) { return image.pixelColor(at.toPoint()); }
  static bool dark(const QColor& c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; }
  static bool white(const QColor& c) { return c.red() > 235 && c.green() > 235 && c.blue() > 235; }
  size_t steps() { return history_steps(active_tab()); }

  std::unique_ptr<QWidget> window;
  std::unique_ptr<MenuStack> stack;
  CanvasView* view = nullptr;
};

TEST_F(HandlesLayerTest, TheCanvasAddsTheLayerAndDrawsTheHandleSprites) {
  ASSERT_EQ(view->zoom_menu().get_zoom(), 4.0f);
  EXPECT_EQ(layer().manager().handles.size(), 2u);
  EXPECT_EQ(layer().texture(0, Handle::Display::BIG).deviceIndependentSize(), QSizeF(10, 10));
  EXPECT_EQ(layer().texture(0, Handle::Display::SMALL).deviceIndependentSize(), QSizeF(8, 8));
  const QImage image = grab();
  const QPointF centre = screen({50, 50});
  EXPECT_TRUE(white(pixel(image, centre))) << pixel(image, centre).name().toStdString();
  // The ring of the big sprite, 3.25 pixels out, in the handle colour.
  // (The sprite's centre lies on a pixel corner: pixel +3 spans 3 to 4 pixels out, pixel -4 too.)
  EXPECT_TRUE(dark(pixel(image, centre + QPointF(3, 0)))) << pixel(image, centre + QPointF(3, 0)).name().toStdString();
  EXPECT_TRUE(dark(pixel(image, centre + QPointF(0, -4))));
  // Beyond the sprite: the document's checkerboard.
  EXPECT_FALSE(dark(pixel(image, centre + QPointF(7, 7))));
}

TEST_F(HandlesLayerTest, HandleSizeAndColoursComeFromTheSettings) {
  data().set(SaveData::HANDLE_SIZE, 2.0);
  data().set_color(SaveData::HANDLE_COLOR, {1, 0, 0, 0.5f});
  step();
  EXPECT_EQ(layer().texture(0, Handle::Display::BIG).deviceIndependentSize(), QSizeF(20, 20));
  EXPECT_EQ(layer().texture(0, Handle::Display::SMALL).deviceIndependentSize(), QSizeF(16, 16));
  const QImage image = grab();
  const QPointF centre = screen({50, 50});
  // Opaque in the sprite, although the setting is translucent.
  const QColor ring = pixel(image, centre + QPointF(6.5, 0));
  EXPECT_GT(ring.red(), 220);
  EXPECT_LT(ring.green(), 40);
  EXPECT_TRUE(white(pixel(image, centre + QPointF(3, 0))));
}

TEST_F(HandlesLayerTest, SpritesAreDrawnAtTheInterfaceScale) {
  UiScaleGuard scale(2.0);
  layer().render_handle_textures();
  EXPECT_EQ(layer().texture(0, Handle::Display::BIG).deviceIndependentSize(), QSizeF(20, 20));
  EXPECT_EQ(layer().texture(0, Handle::Display::SMALL).deviceIndependentSize(), QSizeF(16, 16));
  const QImage image = grab();
  // The ring lies twice as far out as at scale 1.
  EXPECT_TRUE(white(pixel(image, screen({50, 50}) + QPointF(3, 0))));
  const QColor ring = pixel(image, screen({50, 50}) + QPointF(6.5, 0));
  EXPECT_TRUE(dark(ring)) << ring.name().toStdString();
}

// An unselected outline, a guide line (a circle's radius) and the dashed box of a selected shape, over a white
// document, at scales 1 and 2 through a view built at that scale: the lines are twice as wide,
// the box stands twice as far out and its dashes are twice as long.
TEST_F(HandlesLayerTest, LinesAreDrawnAtTheInterfaceScale) {
  state->apply_svg_text(canvas_doc(100, 100,
                                   "<rect width=\"100\" height=\"100\" fill=\"#fff\"/>"
                                   "<path d=\"M10 60 L90 60\" stroke=\"none\"/>"
                                   "<circle cx=\"25\" cy=\"80\" r=\"14\" fill=\"none\"/>"
                                   "<path d=\"M60 10 L90 40\"/>"));
  step(2);
  UiScaleGuard scale_guard;
  struct Measured {
    double outline_ink = 0, guide_ink = 0;
    int box_rows = 0, box_gap = 0;
    double dash = 0;
  };
  auto measure = [&](double scale) {
    scale_guard.set(scale);
    show_view();
    state->normal_select(state->root_element->get_child(3)->xid);
    step();
    const QImage shown = grab();
    state->toggle_show_handles();
    step();
    const QImage hidden = grab();
    state->toggle_show_handles();
    step();
    // How much darker the handles make a run of pixels, in whole pixels of black.
    auto ink = [&](QPointF from, QPointF step_by, int count) {
      double sum = 0;
      for (int i = 0; i < count; ++i) {
        const QPointF at = from + i * step_by;
        sum += (pixel(hidden, at).red() - pixel(shown, at).red()) / 255.0;
      }
      return sum;
    };
    Measured m;
    // Across the middle of the horizontal outline, and of the circle's radius guide.
    m.outline_ink = ink(screen({50, 60}) - QPointF(0, 12), {0, 1}, 25);
    m.guide_ink = ink(screen({32, 80}) - QPointF(0, 12), {0, 1}, 25);
    // Down a column above the selected line: the box's top edge.
    const QPointF top = screen({75, 10});
    int first = -1;
    for (int dy = 24; dy > 0; --dy) {
      const QPointF at = top - QPointF(0, dy);
      if (pixel(shown, at) == pixel(hidden, at)) continue;
      if (first < 0) first = dy;
      ++m.box_rows;
    }
    m.box_gap = first;
    // Along that edge: the runs of light and dark dashes between the first and the last.
    const int row = static_cast<int>(top.y()) - first;
    std::vector<int> runs;
    bool light = false;
    for (int x = static_cast<int>(screen({63, 0}).x()); x < static_cast<int>(screen({87, 0}).x()); ++x) {
      const bool now = shown.pixelColor(x, row).red() > 150;
      if (runs.empty() || now != light) runs.push_back(0);
      ++runs.back();
      light = now;
    }
    EXPECT_GE(runs.size(), 4u);
    if (runs.size() >= 3) m.dash = std::accumulate(runs.begin() + 1, runs.end() - 1, 0.0) / static_cast<double>(runs.size() - 2);
    return m;
  };
  const Measured one = measure(1.0);
  // At scale 1: outlines one pixel wide, guides thinner and fainter, the box one pixel four out,
  // dashes of four.
  EXPECT_NEAR(one.outline_ink, 0.93, 0.1);
  EXPECT_GT(one.guide_ink, 0.2);
  EXPECT_LT(one.guide_ink, 0.8 * one.outline_ink);
  EXPECT_EQ(one.box_rows, 1);
  EXPECT_NEAR(one.box_gap, 4, 1);
  EXPECT_NEAR(one.dash, 4, 0.5);
  const Measured two = measure(2.0);
  EXPECT_NEAR(two.outline_ink, 2 * one.outline_ink, 0.15 * one.outline_ink);
  EXPECT_NEAR(two.guide_ink, 2 * one.guide_ink, 0.15 * one.guide_ink);
  EXPECT_EQ(two.box_rows, 2);
  EXPECT_NEAR(two.box_gap, 8, 1);
  EXPECT_NEAR(two.dash, 8, 0.5);
}

TEST_F(HandlesLayerTest, HiddenHandlesAreNotDrawn) {
  state->toggle_show_handles();
  step();
  const QImage image = grab();
  EXPECT_FALSE(white(pixel(image, screen({50, 50}))) && dark(pixel(image, screen({50, 50}) + QPointF(3.5, 0))));
}

TEST_F(HandlesLayerTest, ASelectedShapeGetsAMarchingDashedBoxOnlyWhileSelected) {
  EXPECT_FALSE(layer().ants_running());
  state->normal_select({0});
  step();
  EXPECT_TRUE(layer().ants_running());
  // 4 pixels left of the circle's box: light dashes over a dark line.
  const QPointF corner = screen({30, 30}) - QPointF(4, 4);
  auto count = [&](const QImage& image, int& darks, int& lights) {
    darks = lights = 0;
    for (int y = 10; y < 30; ++y) {
      const QColor c = pixel(image, corner + QPointF(0, y));
      darks += c.red() < 60 ? 1 : 0;
      lights += c.red() > 200 && c.blue() > 200 ? 1 : 0;
    }
  };
  int darks = 0, lights = 0;
  count(grab(), darks, lights);
  EXPECT_GE(darks, 6);
  EXPECT_GE(lights, 6);
  state->clear_all_selections();
  step();
  EXPECT_FALSE(layer().ants_running());
  count(grab(), darks, lights);
  EXPECT_EQ(darks, 0);
  EXPECT_EQ(lights, 0);
}

TEST_F(HandlesLayerTest, PointerEventsHoverSelectAndDragOnTheCanvas) {
  const QPointF handle = screen({70, 50});
  send(QEvent::MouseMove, handle, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(state->hovered_xid, (XID{0}));
  const size_t before = steps();
  const Vec2 view_before = view->camera().position;
  send(QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{0}}));
  // The press prepares the layers of the drag.
  step();
  const auto renders = view->display_texture().render_count();
  int texts = 0;
  auto counter = state->svg_changed.connect([&texts] { ++texts; });
  // Three motions in one frame: three writes, one text, one rendering, one overlay.
  const auto builds = layer().manager().overlay.build_count;
  for (int i = 1; i <= 3; ++i)
    send(QEvent::MouseMove, handle + QPointF(4.0 * i, 0), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(element({0})->get_attribute_value("r"), "23");
  step();
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(view->display_texture().render_count(), renders + 1);
  EXPECT_EQ(layer().manager().overlay.build_count, builds + 1);
  // The drag does not pan the view.
  EXPECT_EQ(view->camera().position, view_before);
  send(QEvent::MouseButtonRelease, handle + QPointF(12, 0), Qt::LeftButton, Qt::NoButton);
  step();
  EXPECT_EQ(steps(), before + 1);
  counter.disconnect();
}

TEST_F(HandlesLayerTest, AHandleDragIsRenderedInLayersAndTheReleaseRendersTheWhole) {
  load(canvas_doc(100, 100,
                  "<rect width=\"100\" height=\"100\" fill=\"#ccc\"/><circle cx=\"50\" cy=\"50\" r=\"20\" "
                  "fill=\"#c00\"/><rect x=\"65\" y=\"75\" width=\"30\" height=\"20\" fill=\"#00c\"/>"));
  step();
  DisplayTexture& texture = view->display_texture();
  const QPointF handle = screen({70, 50});
  send(QEvent::MouseMove, handle, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, handle, Qt::LeftButton, Qt::LeftButton);
  step();
  EXPECT_FALSE(texture.image_is_layered());
  for (int i = 1; i <= 3; ++i) {
    send(QEvent::MouseMove, handle + QPointF(4.0 * i, 0), Qt::NoButton, Qt::LeftButton);
    step();
    EXPECT_TRUE(texture.image_is_layered());
  }
  EXPECT_EQ(element({1})->get_attribute_value("r"), "23");
  send(QEvent::MouseButtonRelease, handle + QPointF(12, 0), Qt::LeftButton, Qt::NoButton);
  step();
  EXPECT_FALSE(texture.image_is_layered());
  // The image is the rasteriser's own for the whole document.
  DisplayTexture alone(*state);
  alone.set_view_rect(texture.view_rect());
  alone.set_pixel_ratio(texture.pixel_ratio());
  alone.start();
  step();
  EXPECT_EQ(alone.image(), texture.image());
}

// Also at scale 2, where the lines are wider than a pixel and reach further around their points.
TEST_F(HandlesLayerTest, ADragDrawsTheUnchangedHandlesFromAKeptPictureAsTheyAreDrawnWhole) {
  UiScaleGuard scale_guard;
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    scale_guard.set(scale);
    show_view();
    state->apply_svg_text(canvas_doc(100, 100,
                                     "<circle cx=\"50\" cy=\"50\" r=\"20\" fill=\"none\"/>"
                                     "<polygon points=\"5 5 25 5 15 25\" fill=\"none\"/>"
                                     "<path d=\"M60 90 C70 75 90 75 95 90\" fill=\"none\"/>"));
    step(2);
    state->normal_select({0});
    const QPointF at = screen({25, 5});
    send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    step();
    for (int i = 1; i <= 2; ++i) {
      send(QEvent::MouseMove, at + QPointF(8 * i, 6 * i), Qt::NoButton, Qt::LeftButton);
      step();
    }
    const QImage dragged = grab();
    EXPECT_TRUE(layer().painted_from_cache());
    // The same overlay drawn whole, once the drag has ended where it went.
    send(QEvent::MouseButtonRelease, at + QPointF(16, 12), Qt::LeftButton, Qt::NoButton);
    step();
    layer().manager().queue_redraw();
    step();
    const QImage whole = grab();
    EXPECT_FALSE(layer().painted_from_cache());
    ASSERT_EQ(dragged.size(), whole.size());
    int differing = 0, worst = 0;
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) {
        const QColor a = dragged.pixelColor(x, y), b = whole.pixelColor(x, y);
        const int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                std::abs(a.blue() - b.blue())});
        worst = std::max(worst, d);
        differing += d > 0 ? 1 : 0;
      }
    }
    // Blending through the picture may round a channel by one.
    EXPECT_LE(worst, 2) << differing << " pixels differ";
    // The dragged point is drawn where it went.
    EXPECT_TRUE(white(pixel(dragged, at + QPointF(16, 12))));
  }
}

// After a rebuild of the whole overlay its picture is drawn elsewhere while the frame goes on:
// the canvas shows exactly the overlay drawn here over what lies below it, also when the
// overlay changed again before the paint; the layer may go while a picture is being drawn.
TEST_F(HandlesLayerTest, TheOverlayPictureDrawnElsewhereIsTheOverlayDrawnHere) {
  auto document = [](int shift) {
    std::string shapes = "<circle cx=\"50\" cy=\"50\" r=\"20\" fill=\"none\"/>";
    for (int i = 0; i < 12; ++i) {
      shapes += "<path fill=\"none\" d=\"M" + std::to_string(5 + i * 7 + shift) + " 10";
      for (int k = 0; k < 30; ++k) shapes += " l" + std::to_string(k % 3) + " " + std::to_string(k % 5 - 1);
      shapes += "\"/>";
    }
    return canvas_doc(100, 100, shapes);
  };
  struct Case {
    const char* name;
    std::function<void()> before_paint;
  };
  const std::vector<Case> cases = {
      {"nothing changes", {}},
      {"another text before the paint", [&] {
         state->apply_svg_text(document(50));
         step();
       }},
  };
  int shift = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state->apply_svg_text(document(++shift));
    step();
    if (c.before_paint) c.before_paint();
    const std::uint64_t pictures = layer().whole_picture_count();
    const QImage shown = grab();
    // The paint took the picture drawn elsewhere and drew none of its own.
    EXPECT_EQ(layer().whole_picture_count(), pictures + 1);
    state->toggle_show_handles();
    step();
    QImage expected = grab();
    state->toggle_show_handles();
    step();
    const CanvasLayerContext ctx = view->viewport_widget()->context();
    QImage overlay(expected.size(), QImage::Format_ARGB32_Premultiplied);
    overlay.fill(Qt::transparent);
    std::vector<const HandleOverlay::Part*> parts;
    for (const HandleOverlay::Part& part : layer().manager().overlay.parts()) parts.push_back(&part);
    {
      QPainter painter(&overlay);
      layer().paint_parts(painter, ctx, parts, QRectF(0, 0, ctx.canvas_size.x, ctx.canvas_size.y));
    }
    QPainter(&expected).drawImage(QPointF(0, 0), overlay);
    EXPECT_EQ(shown, expected);
  }
  state->apply_svg_text(document(0));
  step();
  window.reset();
}

TEST_F(HandlesLayerTest, ADoubleClickOnAPathPointSelectsItsSubpath) {
  state->apply_svg_text(canvas_doc(100, 100, "<path d=\"M10 10 L20 20 L30 10 M60 60 L70 70\"/>"));
  step(2);
  const QPointF at = screen({20, 20});
  send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(state->inner_selections, (std::vector<int>{0, 1, 2}));
}

TEST_F(HandlesLayerTest, ARightClickOnAHandleOpensTheSelectionMenu) {
  const QPointF handle = screen({50, 50});
  send(QEvent::MouseMove, handle, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, handle, Qt::RightButton, Qt::RightButton);
  send(QEvent::MouseButtonRelease, handle, Qt::RightButton, Qt::NoButton);
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{0}}));
  auto* popup = dynamic_cast<ContextPopup*>(stack->top_popup());
  ASSERT_TRUE(popup);
  ASSERT_FALSE(popup->entries().empty());
  EXPECT_EQ(ContextPopup::entry_text(popup->entries()[0]).toStdString(), "View in Inspector");
}

TEST_F(HandlesLayerTest, ARightClickOnEmptyCanvasOffersNewShapesAndAddsTheOneChosen) {
  state->normal_select({0});
  const QPointF empty = screen({3, 4});
  send(QEvent::MouseMove, empty, Qt::NoButton, Qt::NoButton);
  send(QEvent::MouseButtonPress, empty, Qt::RightButton, Qt::RightButton);
  EXPECT_TRUE(state->selected_xids.empty());
  auto* popup = dynamic_cast<ContextPopup*>(stack->top_popup());
  ASSERT_TRUE(popup);
  std::vector<std::string> texts;
  for (auto* e : popup->entries()) texts.push_back(ContextPopup::entry_text(e).toStdString());
  EXPECT_EQ(texts, (std::vector<std::string>{"path", "circle", "ellipse", "rect", "line", "polygon", "polyline"}));
  send(QEvent::MouseButtonRelease, empty, Qt::RightButton, Qt::NoButton);
  const size_t before = steps();
  QAbstractButton* circle = popup->entries()[1];
  QApplication::processEvents();
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, circle->mapTo(window.get(), circle->rect().center()));
  step(2);
  ASSERT_EQ(state->root_element->get_child_count(), 2);
  EXPECT_EQ(element({1})->name(), "circle");
  EXPECT_EQ(element({1})->get_attribute_value("cx"), "3");
  EXPECT_EQ(element({1})->get_attribute_value("cy"), "4");
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{1}}));
  EXPECT_EQ(steps(), before + 1);
}

}  // namespace
}  // namespace skivra::testing
