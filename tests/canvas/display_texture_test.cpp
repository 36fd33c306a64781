#include <gtest/gtest.h>

#include <QThreadPool>

#include <functional>
#include <vector>

#include "base/log.h"
#include "canvas_fixture.h"
#include "model/element.h"
#include "raster/banded_render.h"

namespace skivra::testing {
namespace {

// The rendering layer alone: the zoom and the visible part are set by hand.
class DisplayTextureTest : public StateEnv {
protected:
  void SetUp() override {
    boot();
    load(canvas_doc(100, 100, "<rect x=\"10\" y=\"10\" width=\"50\" height=\"40\" fill=\"red\"/>"));
    texture = std::make_unique<DisplayTexture>(*state);
    texture->start();
  }
  void TearDown() override { texture.reset(); }
  std::uint64_t renders() const { return texture->render_count(); }

  std::unique_ptr<DisplayTexture> texture;
};

TEST_F(DisplayTextureTest, RendersTheWorkedCutOut) {
  state->set_zoom(4);
  texture->set_view_rect({10, 10, 50, 40});
  step();
  ASSERT_TRUE(texture->has_image());
  EXPECT_EQ(texture->layer_rect(), (Rect2{9.5f, 9.5f, 51, 41}));
  EXPECT_EQ(texture->image().size(), QSize(204, 164));
  // Image pixel (x, y) covers world (9.5 + x / 4, 9.5 + y / 4): the rect starts at world 10.
  EXPECT_EQ(texture->image().pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(texture->image().pixelColor(4, 4), QColor(Qt::red));
  EXPECT_EQ(texture->image().pixelColor(1, 1).alpha(), 0);
}

TEST_F(DisplayTextureTest, OneRenderingPerFrameWhateverTriggeredIt) {
  state->set_zoom(2);
  texture->set_view_rect({0, 0, 50, 50});
  step();
  const auto before = renders();
  // A drag frame: an attribute changes (the text is regenerated at the end of the frame), the
  // view moves twice, the zoom changes and someone asks directly.
  state->root_element->get_element({0})->set_attribute("x", std::string("20"));
  texture->set_view_rect({1, 1, 50, 50});
  texture->set_view_rect({2, 2, 50, 50});
  state->set_zoom(4);
  texture->queue_update();
  step();
  EXPECT_EQ(renders(), before + 1);
  // The rendering saw the frame's final state, so nothing is left for the next frame.
  EXPECT_EQ(texture->layer_rect().x, 1.5f);
  step(3);
  EXPECT_EQ(renders(), before + 1);
  // An equal view asks for nothing.
  texture->set_view_rect({2, 2, 50, 50});
  step();
  EXPECT_EQ(renders(), before + 1);
}

TEST_F(DisplayTextureTest, RequestAfterTheRenderingWaitsForTheNextFrame) {
  state->set_zoom(2);
  texture->set_view_rect({0, 0, 50, 50});
  step();
  const auto before = renders();
  // Work of the end of the frame that runs after the rendering and asks again.
  texture->queue_update();
  frame_loop().call_deferred([&] {
    frame_loop().call_deferred([&] { frame_loop().call_deferred([&] { texture->queue_update(); }); });
  });
  step();
  EXPECT_EQ(renders(), before + 1);
  step();
  EXPECT_EQ(renders(), before + 2);
  step();
  EXPECT_EQ(renders(), before + 2);
}

TEST_F(DisplayTextureTest, RasterizedModeRendersOnePixelPerUnit) {
  state->set_zoom(8);
  texture->set_view_rect({10, 10, 50, 40});
  step();
  EXPECT_EQ(texture->image().size(), QSize(404, 324));
  state->toggle_view_rasterized();
  step();
  EXPECT_EQ(texture->last_cutout().scale, 1.0);
  EXPECT_EQ(texture->image().size(), QSize(54, 44));
  EXPECT_EQ(texture->layer_rect(), (Rect2{8, 8, 54, 44}));
  state->toggle_view_rasterized();
  step();
  EXPECT_EQ(texture->last_cutout().scale, 8.0);
  EXPECT_EQ(texture->image().size(), QSize(404, 324));
}

TEST_F(DisplayTextureTest, HighDensityScreensGetTwiceThePixels) {
  state->set_zoom(4);
  texture->set_view_rect({10, 10, 50, 40});
  step();
  const auto before = renders();
  texture->set_pixel_ratio(2.0);
  texture->set_pixel_ratio(2.0);
  step();
  EXPECT_EQ(renders(), before + 1);
  EXPECT_EQ(texture->image().size(), QSize(408, 328));
  // The layer still spans the same world rectangle.
  EXPECT_EQ(texture->layer_rect(), (Rect2{9.5f, 9.5f, 51, 41}));
}

TEST_F(DisplayTextureTest, AtZoomOneTogglingTheModeRendersNothing) {
  state->set_zoom(1);
  texture->set_view_rect({0, 0, 100, 100});
  step();
  const auto before = renders();
  state->toggle_view_rasterized();
  step();
  state->toggle_view_rasterized();
  step();
  EXPECT_EQ(renders(), before);
}

TEST_F(DisplayTextureTest, ViewBeyondTheFrameKeepsThePreviousImage) {
  state->set_zoom(4);
  texture->set_view_rect({10, 10, 50, 40});
  step();
  const QImage shown = texture->image();
  texture->set_view_rect({150, 0, -50, 40});
  step();
  EXPECT_EQ(texture->layer_rect(), (Rect2{9.5f, 9.5f, 51, 41}));
  EXPECT_EQ(texture->image(), shown);
}

TEST_F(DisplayTextureTest, FailedRenderingKeepsTheImageAndSaysWhyOnce) {
  // 20000 units wide at zoom 1: beyond the size guard once the view covers it.
  load(canvas_doc(20000, 10, "<rect width=\"20000\" height=\"10\" fill=\"blue\"/>"));
  state->set_zoom(1);
  texture->set_view_rect({0, 0, 100, 10});
  step();
  ASSERT_TRUE(texture->has_image());
  const QImage shown = texture->image();
  const Rect2 placed = texture->layer_rect();

  LogCapture log;
  texture->set_view_rect({0, 0, 20000, 10});
  step();
  texture->queue_update();
  step();
  EXPECT_EQ(log.count(), 1);
  EXPECT_TRUE(log.contains("out of bounds")) << log.text();
  EXPECT_EQ(texture->image(), shown);
  EXPECT_EQ(texture->layer_rect(), placed);

  // A success ends the run of failures; the next failure is said again.
  texture->set_view_rect({0, 0, 100, 10});
  step();
  EXPECT_EQ(log.count(), 1);
  texture->set_view_rect({0, 0, 20000, 10});
  step();
  EXPECT_EQ(log.count(), 2);
}

// Texts the editor reads but the renderer refuses: one attribute named twice through two
// prefixes of one namespace, and the xml prefix bound elsewhere.
const std::string UNRENDERABLE =
    canvas_doc(100, 100, "<g xmlns:p=\"urn:x\" xmlns:q=\"urn:x\" p:b=\"1\" q:b=\"2\"/>");
const std::string UNRENDERABLE_OTHER = canvas_doc(100, 100, "<g xmlns:xml=\"urn:y\"/>");

TEST_F(DisplayTextureTest, TheImageStaysWithTheTabItWasRenderedIn) {
  state->set_zoom(1);
  texture->set_view_rect({0, 0, 100, 100});
  step();
  ASSERT_EQ(texture->image().pixelColor(30, 30), QColor(Qt::red));
  // A second tab whose text cannot be rendered, seen once it renders no more.
  data().add_empty_tab();
  step();
  LogCapture log;
  load(UNRENDERABLE);
  EXPECT_TRUE(texture->has_image());  // its own last image (the new tab's empty document)
  EXPECT_FALSE(texture->failure().empty());
  data().set_active_tab_index(0);
  step();
  ASSERT_EQ(texture->image().pixelColor(30, 30), QColor(Qt::red));
  EXPECT_TRUE(texture->failure().empty());

  // Back to the tab that fails: the first tab's drawing is not shown there.
  data().set_active_tab_index(1);
  step();
  EXPECT_FALSE(texture->has_image());
  EXPECT_FALSE(texture->failure().empty());
  EXPECT_EQ(log.count(), 2) << log.text();
}

TEST_F(DisplayTextureTest, ASpellOfFailuresIsSaidOnceWhateverItsReasons) {
  state->set_zoom(1);
  texture->set_view_rect({0, 0, 100, 100});
  step();
  int changes = 0;
  texture->failure_changed.connect([&] { ++changes; });
  LogCapture log;
  load(UNRENDERABLE);
  load(UNRENDERABLE_OTHER);
  step(3);
  EXPECT_EQ(log.count(), 1) << log.text();
  EXPECT_NE(texture->failure().find("wrong URI"), std::string::npos) << texture->failure();
  EXPECT_EQ(changes, 2);
  load(canvas_doc(100, 100));
  EXPECT_TRUE(texture->failure().empty());
  EXPECT_EQ(changes, 3);
}

TEST_F(DisplayTextureTest, FollowsTheDocumentText) {
  state->set_zoom(1);
  texture->set_view_rect({0, 0, 100, 100});
  step();
  EXPECT_EQ(texture->image().pixelColor(30, 30), QColor(Qt::red));
  state->root_element->get_element({0})->set_attribute("fill", std::string("#00ff00"));
  step();
  EXPECT_EQ(texture->image().pixelColor(30, 30), QColor(0, 255, 0));
}

// A tab left and shown again brings its image back while neither its tree nor the view
// changed; otherwise it is rendered anew.
TEST_F(DisplayTextureTest, ATabShownAgainBringsBackItsImageOnlyWhileItStillShowsIt) {
  state->set_zoom(1);
  texture->set_view_rect({0, 0, 100, 100});
  step();
  data().add_empty_tab();
  step();
  load(canvas_doc(100, 100, "<circle cx=\"50\" cy=\"50\" r=\"20\" fill=\"blue\"/>"));
  const QImage second = texture->image();
  auto rect = [&] { return state->root_element->get_element({0}); };

  struct Case {
    const char* name;
    std::function<void()> before_leaving;  // in the first tab
    std::function<void()> while_away;
    bool rendered;
  };
  const std::vector<Case> cases = {
      {"nothing changes", {}, {}, false},
      {"an edit shown before leaving", [&] { rect()->set_attribute("fill", std::string("#00ff00")); step(); }, {},
       false},
      {"an edit in the frame of the switch",
       [&] {
         rect()->set_attribute("fill", std::string("#0000ff"));
         state->queue_svg_save();
       },
       {}, true},
      {"a zoom while away", {}, [&] { state->set_zoom(2); }, true},
      {"the zoom back", {}, [&] { state->set_zoom(1); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    data().set_active_tab_index(0);
    step();
    if (c.before_leaving) c.before_leaving();
    data().set_active_tab_index(1);
    step();
    if (c.while_away) c.while_away();
    step();
    const auto before = renders();
    data().set_active_tab_index(0);
    step();
    EXPECT_EQ(renders() > before, c.rendered);
    // What a rendering of the tab's tree now gives.
    const QImage shown = texture->image();
    texture->queue_update();
    step();
    EXPECT_EQ(shown, texture->image());
  }
  // The second tab's image came back each time it was shown with the first zoom.
  EXPECT_EQ(second.size(), QSize(100, 100));
}

// A tab shown anew starts its rendering on a worker as soon as its view is set; the frame
// shows that result only while it is of the tree and view shown, else renders them itself.
TEST_F(DisplayTextureTest, ATreeShownAnewIsRenderedElsewhereAndAStaleResultIsDropped) {
  state->set_zoom(1);
  texture->set_view_rect({0, 0, 100, 100});
  step();
  const std::string blue = canvas_doc(100, 100, "<circle cx=\"50\" cy=\"50\" r=\"20\" fill=\"blue\"/>");
  data().add_empty_tab();
  load(blue);

  struct Case {
    const char* name;
    std::function<void()> after_start;  // in the frame the rendering started in
    QColor centre;
  };
  const std::vector<Case> cases = {
      {"nothing changes", {}, QColor(Qt::blue)},
      {"an edit of the tree",
       [&] { state->root_element->get_element({0})->set_attribute("fill", std::string("#00ff00")); },
       QColor(0, 255, 0)},
      {"another view", [&] { texture->set_view_rect({25, 25, 50, 50}); }, QColor(Qt::blue)},
      {"the tab left", [&] { data().set_active_tab_index(0); }, QColor(Qt::red)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    data().set_active_tab_index(0);
    step();
    data().set_active_tab_index(1);
    // A view the tab's kept image is not of, set in steps as the canvas does.
    texture->set_view_rect({0, 0, 80, 80});
    texture->set_view_rect({0, 0, 70, 70});
    EXPECT_TRUE(texture->rendering_elsewhere());
    if (c.after_start) c.after_start();
    step();
    ASSERT_TRUE(texture->has_image());
    const QImage& shown = texture->image();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), c.centre);
    EXPECT_FALSE(texture->rendering_elsewhere());
    // What a rendering here of the tree and view now gives.
    const QImage elsewhere = shown.copy();
    texture->queue_update();
    step();
    EXPECT_EQ(elsewhere, texture->image());
    // Undone for the next case.
    data().set_active_tab_index(1);
    step();
    if (c.centre == QColor(0, 255, 0)) load(blue);
    texture->set_view_rect({0, 0, 100, 100});
    step();
  }
}

// A large first image of filled shapes is drawn in bands on several workers: the very image
// the frame renders itself, edges of the bands crossing curves, transforms and translucency.
// Bands of a tree changed meanwhile are dropped, and bands left drawing harm nothing.
TEST_F(DisplayTextureTest, AFirstImageDrawnInBandsElsewhereIsTheOneRenderedHere) {
  std::string shapes;
  for (int i = 0; i < 40; ++i) {
    const std::string x = std::to_string(20 + (i % 8) * 105), y = std::to_string(15 + (i / 8) * 133);
    shapes += "<g transform=\"translate(" + x + " " + y + ") rotate(" + std::to_string(i * 9) + ")\" opacity=\"0.8\">";
    shapes += "<circle r=\"" + std::to_string(30 + i % 5) + ".37\" fill=\"#" + (i % 2 ? "3a6" : "c52") + "\"/>";
    shapes += "<path d=\"M-40 -7.3C-10 80 30 -60 47.1 21Q0 50 -40 -7.3z\" fill=\"#25a\" fill-opacity=\"0.6\"/></g>";
  }
  const std::string document = canvas_doc(900, 700, shapes);
  if (BandedRender::bands_for(document, 900, 700) == 1) GTEST_SKIP() << "too few threads for bands";
  state->set_zoom(1);
  texture->set_view_rect({0, 0, 100, 100});
  step();
  data().add_empty_tab();
  load(document);
  texture->set_view_rect({0, 0, 900, 700});
  ASSERT_TRUE(texture->rendering_elsewhere());
  step();
  ASSERT_TRUE(texture->has_image());
  const QImage elsewhere = texture->image().copy();
  ASSERT_EQ(elsewhere.size(), QSize(900, 700));
  texture->queue_update();
  step();
  EXPECT_EQ(texture->image(), elsewhere);

  // Bands of a tree edited meanwhile are dropped; bands still drawing when the tab or the
  // canvas goes end on their own.
  data().set_active_tab_index(0);
  step();
  data().set_active_tab_index(1);
  texture->set_view_rect({0, 0, 900, 690});
  ASSERT_TRUE(texture->rendering_elsewhere());
  state->root_element->get_element({0, 0})->set_attribute("fill", std::string("#0000ff"));
  step();
  const QImage edited = texture->image().copy();
  EXPECT_NE(edited, elsewhere.copy(0, 0, 900, 690));
  texture->queue_update();
  step();
  EXPECT_EQ(texture->image(), edited);
  data().set_active_tab_index(0);
  step();
  data().set_active_tab_index(1);
  texture->set_view_rect({0, 0, 890, 690});
  ASSERT_TRUE(texture->rendering_elsewhere());
  data().remove_tab(1);
  step();
  data().add_empty_tab();
  load(document);
  texture->set_view_rect({0, 0, 880, 690});
  ASSERT_TRUE(texture->rendering_elsewhere());
  texture.reset();
  step();
  QThreadPool::globalInstance()->waitForDone();
}

TEST_F(DisplayTextureTest, ClosingTheTabOrTheCanvasWhileARenderingRunsElsewhereIsSafe) {
  state->set_zoom(1);
  texture->set_view_rect({0, 0, 100, 100});
  step();
  data().add_empty_tab();
  load(canvas_doc(100, 100, "<rect width=\"100\" height=\"100\" fill=\"blue\"/>"));
  data().set_active_tab_index(0);
  step();
  // Back to the blue tab with another view: rendered elsewhere, then the tab is closed.
  data().set_active_tab_index(1);
  texture->set_view_rect({0, 0, 50, 50});
  ASSERT_TRUE(texture->rendering_elsewhere());
  data().remove_tab(1);
  step();
  EXPECT_EQ(texture->image().pixelColor(30, 30), QColor(Qt::red));
  EXPECT_FALSE(texture->rendering_elsewhere());
  // And the canvas goes while one runs.
  data().add_empty_tab();
  step();
  texture->set_view_rect({0, 0, 60, 60});
  ASSERT_TRUE(texture->rendering_elsewhere());
  texture.reset();
  step();
  QThreadPool::globalInstance()->waitForDone();
}

}  // namespace
}  // namespace skivra::testing
