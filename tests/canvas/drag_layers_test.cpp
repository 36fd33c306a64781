/*
 * Checks that a drag drawn from separately rendered layers looks like the same document rendered
 * whole. The fixture keeps two display textures on one document state and tells one of them,
 * through begin_drag and end_drag, which element is moving; changes go into the shared document, a
 * step draws a frame, and the two images are compared. Render counts and the layered flag show
 * which path produced an image, since matching pixels alone cannot. Where layers could draw
 * differently, the tests expect a named fallback and whole renders. The last test needs no canvas
 * and reads the text of the planned layers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../raster/raster_test_helpers.h"
#include "canvas/drag_layers.h"
#include "canvas_fixture.h"
#include "model/element.h"
#include "model/element_root.h"
#include "model/svg_parser.h"

namespace skivra::testing {
namespace {

using Fallback = DragLayers::Fallback;

// A drag as the canvas draws it, beside the whole document rendered for the same state: two
// textures over one document, one of them told of the drag.
class DragLayersTest : public StateEnv {
protected:
  // Puts the content in a 100 by 100 document and returns with a first frame drawn at zoom 2 by
  // two new textures. Tests that loop over cases call it once per case, so a render_count to
  // compare against has to be read after it.
  void open(const std::string& content) {
    boot();
    load(canvas_doc(100, 100, content));
    watch(2);
  }
  // Both textures over the loaded document, showing its whole frame at the zoom.
  void watch(double zoom) {
    // The document must be loaded by now, because the view rectangle comes from the root's own
    // width and height.
    const auto& root = *state->root_element;
    layered = std::make_unique<DisplayTexture>(*state);
    whole = std::make_unique<DisplayTexture>(*state);
    for (DisplayTexture* t : {layered.get(), whole.get()}) {
      t->start();
      t->set_view_rect({0, 0, static_cast<float>(root.width), static_cast<float>(root.height)});
    }
    // Both textures are started and have their view before the zoom is set, so the one step below
    // gives them images of the same view at the same zoom.
    state->set_zoom(zoom);
    step();
  }
  // The textures were built on *state, so they are dropped here, before the fixture itself is
  // destroyed.
  void TearDown() override {
    layered.reset();
    whole.reset();
  }

  // Both images after the frame: the same size, and at most `share` of the pixels off by more
  // than a little (anti-aliasing where the layers meet).
  void expect_close(double share = 0.01) {
    // Two limits work together: a small share of pixels may differ by more than 8, but none by
    // more than 60, so a faint seam passes while a missing shape of clear contrast fails. A failed
    // ASSERT returns from this helper, not from the calling test, which carries on.
    ASSERT_TRUE(layered->has_image());
    ASSERT_TRUE(whole->has_image());
    EXPECT_LE(raster_test::differing_share(layered->image(), whole->image(), 8), share);
    EXPECT_EQ(raster_test::differing_share(layered->image(), whole->image(), 60), 0.0);
  }
  // Exact equality, for frames in which both textures should have rendered the whole; a composite
  // of layers is held to expect_close instead.
  bool same_pixels() const { return layered->image() == whole->image(); }

  // A drag of the element: the press, `frames` frames of motion that each shift `attribute`
  // by `delta`, checked against the whole after each.
  void drag(const XID& xid, const std::string& attribute, double delta, int frames = 3) {
    // The press gets a frame of its own before any attribute changes, so the motion starts with
    // the drag already known to the texture.
    layered->begin_drag(xid);
    step();
    auto e = element(xid);
    ASSERT_TRUE(e);
    for (int i = 0; i < frames; ++i) {
      // The new value builds on the current one, so the shifts add up: a cx of 40 with a delta of
      // 1.5 goes to 41.5, 43 and 44.5 over three frames. The write goes to the shared document, so
      // both textures have to follow it.
      e->set_attribute(attribute, e->get_attribute_num(attribute) + delta);
      step();
      SCOPED_TRACE(::testing::Message() << "frame " << i);
      expect_close();
    }
  }
  // Leaves the element where the last frame put it, and draws one frame so that callers can
  // compare the image that follows the drag.
  void release() {
    layered->end_drag();
    step();
  }

  // Only the first is told of drags; the second is the reference it is measured against.
  std::unique_ptr<DisplayTexture> layered, whole;
};

// An XID lists child indices from the root down: {1, 0, 1} is the second child of the first child
// of the root's second child. The middle is the element expected to be redrawn as the drag moves,
// which is an ancestor of the dragged one where that ancestor has to be drawn as one piece.
struct LayeredCase {
  const char* name;
  std::string content;
  XID dragged;
  const char* attribute;
  XID middle;
};

TEST_F(DragLayersTest, ADragDrawsAsTheWholeAndReleaseGivesTheRasterisersOwnImage) {
  // Definitions and style elements count in the indices, which is why the style sheet case drags
  // {2, 0}. In the opacity case, dragging {1, 0, 1} expects {1, 0} as the middle: the 0.5 applies
  // to the group's two rects as one image, and splitting them over layers would blend their
  // overlap differently. An element's own filter, mask and opacity call for no such step up, so
  // {2} is its own middle.
  const std::vector<LayeredCase> cases = {
      {"between siblings",
       "<rect x=\"5\" y=\"5\" width=\"60\" height=\"60\" fill=\"#036\"/>"
       "<circle cx=\"40\" cy=\"40\" r=\"20\" fill=\"#f80\"/>"
       "<rect x=\"30\" y=\"30\" width=\"50\" height=\"20\" fill=\"#3a3\" fill-opacity=\"0.6\"/>",
       {1}, "cx", {1}},
      {"nested groups with transforms and inherited fill and stroke",
       "<rect width=\"100\" height=\"100\" fill=\"#eee\"/>"
       "<g transform=\"translate(10 5) rotate(10)\" fill=\"#a0c\" stroke=\"#000\" stroke-width=\"2\">"
       "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\"/>"
       "<g transform=\"scale(1.5)\" fill-opacity=\"0.7\"><circle cx=\"30\" cy=\"20\" r=\"10\"/>"
       "<rect x=\"20\" y=\"30\" width=\"15\" height=\"10\" fill=\"#0aa\"/></g></g>"
       "<circle cx=\"60\" cy=\"60\" r=\"15\" fill=\"#fc0\"/>",
       {1, 1, 0}, "cx", {1, 1, 0}},
      {"a gradient referenced from a definition after it and from a group before it",
       "<g><linearGradient id=\"lg\" x1=\"0\" x2=\"1\"><stop offset=\"0\" stop-color=\"red\"/>"
       "<stop offset=\"1\" stop-color=\"blue\"/></linearGradient><rect width=\"30\" height=\"30\" fill=\"#888\"/></g>"
       "<rect x=\"20\" y=\"20\" width=\"50\" height=\"40\" fill=\"url(#lg)\"/>"
       "<circle cx=\"60\" cy=\"40\" r=\"10\" fill=\"url(#rg)\"/>"
       "<defs><radialGradient id=\"rg\"><stop offset=\"0\" stop-color=\"#ff0\"/>"
       "<stop offset=\"1\" stop-color=\"#080\"/></radialGradient></defs>",
       {1}, "x", {1}},
      {"style sheet classes and an id selector",
       "<style>.a { fill: #c33; stroke: navy; stroke-width: 3 } g.b rect { fill: #3c3 } #c { fill: #33c }</style>"
       "<rect class=\"a\" x=\"10\" y=\"10\" width=\"40\" height=\"40\"/>"
       "<g class=\"b\"><rect x=\"30\" y=\"30\" width=\"30\" height=\"30\"/><circle id=\"c\" cx=\"70\" cy=\"70\" r=\"15\"/></g>",
       {2, 0}, "x", {2, 0}},
      {"a group with opacity is drawn whole as the middle",
       "<rect width=\"100\" height=\"100\" fill=\"#ddd\"/>"
       "<g><g opacity=\"0.5\"><rect x=\"10\" y=\"10\" width=\"50\" height=\"50\" fill=\"red\"/>"
       "<rect x=\"30\" y=\"30\" width=\"50\" height=\"50\" fill=\"blue\"/></g></g>"
       "<circle cx=\"20\" cy=\"80\" r=\"10\"/>",
       {1, 0, 1}, "x", {1, 0}},
      {"the element's own filter, mask and opacity",
       "<defs><filter id=\"f\"><feGaussianBlur stdDeviation=\"2\"/></filter>"
       "<mask id=\"m\"><rect width=\"100\" height=\"50\" fill=\"white\"/></mask></defs>"
       "<rect width=\"100\" height=\"100\" fill=\"#ccc\"/>"
       "<circle cx=\"40\" cy=\"40\" r=\"25\" fill=\"#06c\" opacity=\"0.7\" filter=\"url(#f)\" mask=\"url(#m)\"/>"
       "<rect x=\"50\" y=\"50\" width=\"30\" height=\"30\" fill=\"#c60\"/>",
       {2}, "cx", {2}},
      {"a nested svg with a viewBox",
       "<svg x=\"10\" y=\"10\" width=\"50%\" height=\"50%\" viewBox=\"0 0 10 10\">"
       "<rect width=\"10\" height=\"10\" fill=\"#9cf\"/><circle cx=\"5\" cy=\"5\" r=\"3\" fill=\"#c00\"/></svg>"
       "<rect x=\"40\" y=\"40\" width=\"40\" height=\"40\" fill=\"#0c0\" fill-opacity=\"0.5\"/>",
       {0, 1}, "cx", {0, 1}},
  };
  for (const LayeredCase& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.content);
    // Read after the frame that open draws, so the difference further down covers the drag alone.
    const auto before = layered->render_count();
    drag(c.dragged, c.attribute, 1.5);
    // An ASSERT, because the checks below dereference the result.
    ASSERT_TRUE(layered->drag_layers());
    EXPECT_EQ(layered->drag_layers()->fallback(), Fallback::NONE);
    EXPECT_EQ(layered->drag_layers()->middle(), c.middle);
    EXPECT_TRUE(layered->image_is_layered());
    // Below and above once, then the middle once a frame.
    EXPECT_EQ(layered->render_count(), before + 2 + 3);
    // The check tightens here from close to identical, so a composite left on show after the
    // release could not hide behind the tolerance.
    release();
    EXPECT_FALSE(layered->image_is_layered());
    EXPECT_TRUE(same_pixels());
  }
}

// After a drag, a change of the dragged element alone (an undo or a redo of the drag) is
// composited from the layers kept, and the whole rendered elsewhere replaces it; a change that
// the layers could draw otherwise renders the whole at once.
TEST_F(DragLayersTest, AChangeOfTheElementDraggedLastIsCompositedUntilTheWholeArrives) {
  // The last field picks the expected path: true means the changed frame is built from the kept
  // layers while a whole render runs elsewhere, false means the whole is rendered within the same
  // step.
  struct AfterDragCase {
    const char* name;
    XID changed;
    const char* attribute;
    const char* value;
    bool composited;
  };
  // {2} is the circle dragged before. A blend mode makes its pixels depend on the layer beneath,
  // and the id "target" gives the use element at the end of the document something to draw, so
  // neither change stays within the circle's own layer. {1} lies below the circle, in a layer that
  // still holds its old position.
  const std::vector<AfterDragCase> cases = {
      {"the drag undone", {2}, "cx", "40", true},
      {"another attribute of the element", {2}, "r", "12", true},
      {"a blend with what lies under it", {2}, "style", "mix-blend-mode: multiply", false},
      {"an id that a use element refers to", {2}, "id", "target", false},
      {"another element", {1}, "x", "12", false},
  };
  for (const AfterDragCase& c : cases) {
    SCOPED_TRACE(c.name);
    open("<rect width=\"100\" height=\"100\" fill=\"#eee\"/>"
         "<rect x=\"5\" y=\"5\" width=\"60\" height=\"60\" fill=\"#036\"/>"
         "<circle cx=\"40\" cy=\"40\" r=\"20\" fill=\"#f80\"/>"
         "<rect x=\"30\" y=\"30\" width=\"50\" height=\"20\" fill=\"#3a3\" fill-opacity=\"0.6\"/>"
         "<use href=\"#target\" x=\"30\"/>");
    // Two frames of 4 take cx from 40 to 48, so the "40" of the first case is the value from
    // before the drag.
    drag({2}, "cx", 4, 2);
    release();
    ASSERT_FALSE(layered->image_is_layered());
    ASSERT_TRUE(same_pixels());
    // Taken after the release, so the whole render that the release causes is not counted with the
    // change.
    const auto renders = layered->render_count();
    element(c.changed)->set_attribute(c.attribute, c.value);
    step();
    // These cases settle within the one step: the image is already exact and no render elsewhere
    // is pending, so there is nothing to wait for.
    if (!c.composited) {
      EXPECT_FALSE(layered->image_is_layered());
      EXPECT_FALSE(layered->rendering_whole_elsewhere());
      EXPECT_TRUE(same_pixels());
      continue;
    }
    EXPECT_TRUE(layered->image_is_layered());
    EXPECT_TRUE(layered->rendering_whole_elsewhere());
    expect_close();
    // The middle here, the whole elsewhere.
    EXPECT_EQ(layered->render_count(), renders + 2);
    // A finished render is taken over during a step, so the loop has to step as well as sleep. 500
    // rounds of 2 ms allow at least a second; if that runs out, the loop ends and the checks below
    // fail instead of the test hanging.
    for (int i = 0; i < 500 && layered->rendering_whole_elsewhere(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      step();
    }
    EXPECT_FALSE(layered->image_is_layered());
    EXPECT_TRUE(same_pixels());
    // With the whole in place, the wait for it must not leave the frame loop running.
    EXPECT_FALSE(frame_loop().is_animating());
  }
}

// Takes one set of kept layers through two changes of the same circle and then a zoom, with a
// render elsewhere started before each later step.
TEST_F(DragLayersTest, AWholeRenderedElsewhereThatNoLongerFitsIsDropped) {
  open("<rect width=\"100\" height=\"100\" fill=\"#eee\"/>"
       "<circle cx=\"40\" cy=\"40\" r=\"20\" fill=\"#f80\"/>"
       "<rect x=\"30\" y=\"30\" width=\"50\" height=\"20\" fill=\"#3a3\" fill-opacity=\"0.6\"/>");
  drag({1}, "cx", 4, 1);
  release();
  auto circle = element({1});
  circle->set_attribute("cx", "40");
  step();
  // The rest of the test is about overtaking a pending render, so it stops here if none was
  // started.
  ASSERT_TRUE(layered->rendering_whole_elsewhere());
  // Another change before it is done: composited again, and only the newest whole is shown.
  circle->set_attribute("cx", "50");
  step();
  // The circle alone has changed again, so the layers below and above it still fit, although the
  // whole being rendered for cx 40 does not.
  EXPECT_TRUE(layered->image_is_layered());
  // A zoom renders the whole here; the layers, of the view before, no longer serve.
  state->set_zoom(3);
  step();
  EXPECT_FALSE(layered->image_is_layered());
  EXPECT_TRUE(same_pixels());
  // Gives a render started at zoom 2 the time to finish after the change to zoom 3. The exact
  // comparison after the loop would fail if its image were shown late.
  for (int i = 0; i < 200 && layered->rendering_whole_elsewhere(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    step();
  }
  EXPECT_FALSE(layered->rendering_whole_elsewhere());
  EXPECT_TRUE(same_pixels());
  // The layers went with the view: a change of the circle now renders the whole.
  circle->set_attribute("cx", "45");
  step();
  EXPECT_FALSE(layered->image_is_layered());
  EXPECT_TRUE(same_pixels());
}

// Real drawings: the fixtures and, where the system has them, icons of its icon theme. Each
// shape is moved by a transform, which is a change of the element alone as a drag's is.
std::vector<std::filesystem::path> real_files() {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  // The fixtures come first and are exempt from the limit on icons, so they are tested on any
  // system.
  for (const char* name : {"shapes_and_gradient.svg", "gradients.svg", "icon_basic.svg", "quotes_xlink.svg"})
    files.push_back(fs::path(SKIVRA_FIXTURES) / "svg" / name);
  std::vector<fs::path> icons;
  // Given an error code, directory_iterator turns a missing directory into an end iterator instead
  // of throwing, so a system without these icons just adds none.
  std::error_code ec;
  for (const char* dir : {"/usr/share/icons/Adwaita/scalable/places", "/usr/share/icons/Adwaita/scalable/devices"})
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.path().extension() == ".svg") icons.push_back(e.path());
  // Directory order is unspecified; sorting before the cut to 24 makes repeated runs on one system
  // pick the same icons.
  std::sort(icons.begin(), icons.end());
  if (icons.size() > 24) icons.resize(24);
  files.insert(files.end(), icons.begin(), icons.end());
  return files;
}

TEST_F(DragLayersTest, MovingShapesOfRealFilesDrawsAsTheWhole) {
  // Counts the drags that really ended on a layered image. Drags that fall back pass the pixel
  // checks too, so without the final check the test could succeed with layers hardly used.
  int layered_drags = 0;
  for (const auto& path : real_files()) {
    SCOPED_TRACE(path.string());
    boot();
    load(raster_test::read_file(path));
    ASSERT_TRUE(state->root_element);
    const auto& root = *state->root_element;
    // Scales the longer side to 240 pixels whatever the size of the drawing: a 48 by 48 icon gets
    // zoom 5.
    watch(240 / std::max(root.width, root.height));
    int moved = 0;
    for (const auto& e : root.get_all_element_descendants()) {
      static const std::vector<std::string> shapes{"path", "rect", "circle", "ellipse", "polygon", "polyline", "line"};
      // The increment sits after the || and so runs for shapes alone; the first six shapes of a
      // file are dragged and the rest skipped.
      if (std::find(shapes.begin(), shapes.end(), e->name()) == shapes.end() || ++moved > 6) continue;
      SCOPED_TRACE(::testing::Message() << e->name() << " " << moved);
      layered->begin_drag(e->xid);
      step();
      // The second translate is put in front of the first, so the moves add up. For a width of 100
      // they are 4 and then 10, which leaves the shape 14 to the right and 2 down in its parent's
      // units. It stays there while the next shape is dragged.
      for (double dx : {root.width / 25, root.width / 10}) {
        e->set_attribute("transform", "translate(" + Utils::num_simple(dx, 6) + " 1) " + e->get_attribute_value("transform"));
        step();
        // Real drawings get twice the usual share of slightly different pixels; the limit on large
        // differences stays at none.
        expect_close(0.02);
      }
      if (layered->image_is_layered()) ++layered_drags;
      release();
      EXPECT_TRUE(same_pixels());
    }
  }
  EXPECT_GT(layered_drags, 10);
}

// Pairs a document and a dragged element with the reason the plan must give for not using layers.
struct FallbackCase {
  const char* name;
  std::string content;
  XID dragged;
  Fallback why;
};

TEST_F(DragLayersTest, WhatLayersCouldDrawDifferentlyIsRenderedWhole) {
  const std::string shape = "<rect x=\"10\" y=\"10\" width=\"30\" height=\"30\" fill=\"#c00\"/>";
  const std::string over = "<rect x=\"25\" y=\"25\" width=\"30\" height=\"30\" fill=\"#00c\"/>";
  // REFERENCED covers a dragged element, an ancestor or something inside it that the rest of the
  // document depends on. HIDDEN_NEEDED is the reverse: the dragged shape is free, but an element
  // needed elsewhere would be missing from a layer. In the UNSURE case, "&#35;" is a character
  // reference for "#", so the href means "#r" although the raw text does not show it.
  const std::vector<FallbackCase> cases = {
      {"used elsewhere", "<rect id=\"r\" x=\"10\" y=\"10\" width=\"30\" height=\"30\"/><use href=\"#r\" x=\"40\"/>",
       {0}, Fallback::REFERENCED},
      {"an ancestor used elsewhere", "<g id=\"g\">" + shape + "</g><use xlink:href=\"#g\" x=\"40\"/>", {0, 0},
       Fallback::REFERENCED},
      {"something inside it referenced",
       "<g><linearGradient id=\"l\"><stop stop-color=\"red\"/></linearGradient>" + shape +
           "</g><rect x=\"50\" y=\"50\" width=\"9\" height=\"9\" fill=\"url(#l)\"/>",
       {0}, Fallback::REFERENCED},
      {"a style sheet inside it", "<g><style>rect { fill: green }</style>" + shape + "</g>" + over, {0},
       Fallback::REFERENCED},
      {"a used element left out of the middle",
       "<rect id=\"r\" width=\"9\" height=\"9\"/>" + shape + "<use href=\"#r\" x=\"60\"/>", {1},
       Fallback::HIDDEN_NEEDED},
      {"a needed definition inside a filtered group",
       "<g filter=\"url(#f)\"><filter id=\"f\"><feFlood flood-color=\"red\"/></filter></g>" + shape, {1},
       Fallback::HIDDEN_NEEDED},
      {"the root's opacity", "", {0}, Fallback::DOCUMENT_EFFECT},
      {"a blend mode anywhere", shape + "<rect x=\"20\" y=\"20\" width=\"9\" height=\"9\" mix-blend-mode=\"multiply\"/>",
       {0}, Fallback::DOCUMENT_EFFECT},
      {"a blend mode in a style attribute", shape + "<rect width=\"9\" height=\"9\" style=\"mix-blend-mode: screen\"/>",
       {0}, Fallback::DOCUMENT_EFFECT},
      {"a sibling selector", "<style>rect + rect { fill: lime }</style>" + shape + over, {1}, Fallback::STYLE_SHEET},
      {"a position selector", "<style>rect:first-child { fill: lime }</style>" + shape + over, {1},
       Fallback::STYLE_SHEET},
      {"opacity from a style sheet", "<style>.o { opacity: 0.5 }</style><g class=\"o\">" + shape + over + "</g>",
       {1, 0}, Fallback::STYLE_SHEET},
      {"an at-rule", "<style>@media screen { rect { fill: lime } }</style>" + shape, {1}, Fallback::STYLE_SHEET},
      {"inside a switch", "<switch>" + shape + over + "</switch>", {0, 0}, Fallback::CONTAINER},
      {"inside a text", "<text x=\"10\" y=\"50\">a<tspan>b</tspan>c</text>", {0, 1}, Fallback::CONTAINER},
      {"a character reference that may hide a reference",
       "<rect id=\"r\" x=\"10\" y=\"10\" width=\"30\" height=\"30\"/><use href=\"&#35;r\" x=\"40\"/>", {0},
       Fallback::UNSURE},
      {"no such element", shape, {5}, Fallback::NO_ELEMENT},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string doc = canvas_doc(100, 100, c.content);
    // The effect under test sits on the root, which canvas_doc writes itself, so an empty content
    // stands for this case and the document is spelled out here.
    if (c.why == Fallback::DOCUMENT_EFFECT && c.content.empty())
      doc = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" opacity=\"0.5\">" + shape + over +
            "</svg>";
    auto parsed = SVGParser::text_to_root(doc);
    ASSERT_TRUE(parsed.svg);
    // The reason is checked on the parsed tree alone, before the canvas below shows that the
    // fallback is obeyed.
    EXPECT_EQ(DragLayers::plan(*parsed.svg, c.dragged).fallback(), c.why);
    // {5} names nothing in this document, so there is no element to move.
    if (c.why == Fallback::NO_ELEMENT) continue;

    // The canvas renders such a drag whole, frame after frame.
    boot();
    load(doc);
    watch(2);
    layered->begin_drag(c.dragged);
    step();
    // Each value replaces the one before, so the second frame stands at (4, 2), not at (6, 3).
    for (const char* move : {"translate(2 1)", "translate(4 2)"}) {
      element(c.dragged)->set_attribute("transform", std::string(move));
      step();
      EXPECT_FALSE(layered->image_is_layered());
      EXPECT_TRUE(same_pixels());
    }
  }
}

TEST_F(DragLayersTest, ChangesOutsideTheMiddleAndViewChangesRenderTheLayersAnew) {
  // The circle at {1} is the middle, with one rect below it and one above, so a full set of layers
  // costs three renders and a further move of the circle costs one.
  open("<rect x=\"5\" y=\"5\" width=\"40\" height=\"40\" fill=\"#036\"/>"
       "<circle cx=\"40\" cy=\"40\" r=\"20\" fill=\"#f80\"/>"
       "<rect x=\"30\" y=\"30\" width=\"50\" height=\"20\" fill=\"#3a3\"/>");
  drag({1}, "cx", 2, 1);
  auto renders = layered->render_count();
  // Another element changes during the drag: below and above again, then the middle.
  element({0})->set_attribute("fill", std::string("#909"));
  step();
  expect_close();
  EXPECT_EQ(layered->render_count(), renders + 3);
  renders = layered->render_count();
  // The other element's change is now part of the new layers, so moving the circle again must not
  // repeat them.
  element({1})->set_attribute("cx", 50.0);
  step();
  expect_close();
  EXPECT_EQ(layered->render_count(), renders + 1);
  // A zoom and a pan during the drag render the whole while the view moves; the layers come
  // back with the first frame that keeps the view.
  state->set_zoom(3);
  step();
  EXPECT_FALSE(layered->image_is_layered());
  // Both textures get the same rectangle, since images of different views could not be compared.
  for (DisplayTexture* t : {layered.get(), whole.get()}) t->set_view_rect({10, 20, 60, 50});
  step();
  EXPECT_FALSE(layered->image_is_layered());
  EXPECT_TRUE(same_pixels());
  // Taken while the whole is shown, so the count below includes below and above made for the new
  // view, plus the middle.
  renders = layered->render_count();
  element({1})->set_attribute("cx", 45.0);
  step();
  expect_close();
  EXPECT_TRUE(layered->image_is_layered());
  EXPECT_EQ(layered->render_count(), renders + 3);
  // An element added during the drag.
  state->root_element->add_xnode(SVGParser::text_to_root(canvas_doc(1, 1, "<rect width=\"50\" height=\"50\"/>"))
                                     .svg->get_element({0})
                                     ->duplicate(),
                                 XID{3});
  // The new rect goes in at index 3, behind the others, so {1} still names the circle. This frame
  // takes in the addition; the layers are checked after the next move, when the rect has to appear
  // in the one above.
  step();
  element({1})->set_attribute("cx", 30.0);
  step();
  expect_close();
  EXPECT_TRUE(layered->image_is_layered());
  release();
  EXPECT_TRUE(same_pixels());
}

TEST_F(DragLayersTest, APressWithoutMotionRendersNothingShown) {
  open("<circle cx=\"40\" cy=\"40\" r=\"20\" fill=\"#f80\"/><rect x=\"30\" y=\"30\" width=\"50\" height=\"20\"/>");
  int shown = 0;
  // Connected after open, so the first frame is not counted; from here on neither the press nor
  // the release may announce a new image.
  auto counter = layered->texture_changed.connect([&shown] { ++shown; });
  layered->begin_drag({0});
  step();
  release();
  step();
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(same_pixels());
  // The lambda holds a reference to a local variable while the texture lives on until TearDown, so
  // the connection is cut before the variable goes.
  counter.disconnect();
}

// The drag is deliberately not ended before the tree is replaced. In the new tree {0} is the rect,
// so going on with the old layers would treat the wrong element as the moving one.
TEST_F(DragLayersTest, ANewTreeDuringADragIsRenderedWhole) {
  open("<circle cx=\"40\" cy=\"40\" r=\"20\" fill=\"#f80\"/><rect x=\"30\" y=\"30\" width=\"50\" height=\"20\"/>");
  drag({0}, "cx", 2, 1);
  ASSERT_TRUE(layered->image_is_layered());
  // An undo or a typed text replaces the tree; the xid may name another element now.
  state->apply_svg_text(canvas_doc(100, 100, "<rect x=\"30\" y=\"30\" width=\"50\" height=\"20\"/>"));
  step();
  EXPECT_FALSE(layered->image_is_layered());
  EXPECT_TRUE(same_pixels());
}

TEST(DragLayersText, LayersKeepTheChainAndWhatIsNeededAndDropTheRest) {
  const std::string doc = canvas_doc(
      100, 100,
      "<defs><linearGradient id=\"l\"><stop stop-color=\"red\"/></linearGradient></defs>"
      "<g id=\"top\" transform=\"translate(5 5)\" fill=\"blue\">"
      "<rect id=\"before\" width=\"10\" height=\"10\"/>"
      "<g id=\"shell\"><radialGradient id=\"r\"/><circle id=\"c\" r=\"3\"/></g>"
      "<path id=\"dragged\" d=\"M0 0h10\" fill=\"url(#l)\" stroke=\"url(#r)\"/>"
      "<rect id=\"after\" width=\"10\" height=\"10\"/></g>"
      "<circle id=\"last\" r=\"5\"/>");
  auto parsed = SVGParser::text_to_root(doc);
  ASSERT_TRUE(parsed.svg);
  // {1, 2} is the path inside the group "top". It refers to one gradient in defs and to another
  // inside its sibling "shell", so definitions from both places have to reach its layer.
  const DragLayers plan = DragLayers::plan(*parsed.svg, {1, 2});
  ASSERT_TRUE(plan.ok());
  EXPECT_TRUE(plan.in_middle({1, 2}));
  // The middle is the path itself: neither its parent nor its next sibling belongs to it.
  EXPECT_FALSE(plan.in_middle({1}));
  EXPECT_FALSE(plan.in_middle({1, 3}));
  // Writes a layer as text, parses that again and joins the ids in document order, with a space
  // after each. Text that does not parse gives an empty string, which fails the comparisons.
  auto ids = [&](DragLayers::Layer layer) {
    const std::string text = plan.text(layer, *parsed.svg, 100, 100, {0, 0, 100, 100});
    auto layer_root = SVGParser::text_to_root(text);
    std::string found;
    if (layer_root.svg)
      for (const auto& e : layer_root.svg->get_all_element_descendants())
        if (e->has_attribute("id")) found += e->get_attribute_value("id") + " ";
    return found;
  };
  using L = DragLayers::Layer;
  // The dragged path and what follows it are gone, while "top" stays because its transform and
  // fill apply to "before".
  EXPECT_EQ(ids(L::BELOW), "l top before shell r c ");
  // "shell" is kept for the gradient "r" inside it, but its circle "c" is dropped, as it would
  // otherwise be painted a second time.
  EXPECT_EQ(ids(L::MIDDLE), "l top shell r dragged ");
  // Both gradients remain although the path that uses them is absent here; "before" and "c" belong
  // to the layer below.
  EXPECT_EQ(ids(L::ABOVE), "l top shell r after last ");
}

}  // namespace
}  // namespace skivra::testing
