/*
 * Checks which handles the manager holds for a document, in what order, and where they lie in
 * world units. Most tests open SVG text through the fixture, turn manager->handles into strings
 * with list() and compare whole vectors, so order counts as much as content. Attribute edits to a
 * shape show in that list at once, while added elements and a new document show only after step()
 * ends the frame. The tests of transforms and viewports ask handle_world_pos instead, and two
 * tests go on to move handles with the pointer.
 */
#include <gtest/gtest.h>

#include "handles_fixture.h"
#include "model/attribute_pathdata.h"
#include "model/element.h"
#include "model/element_root.h"

namespace skivra::testing {
namespace {

class HandlesListTest : public HandlesEnv {
protected:
  // Reads the manager's list afresh on each call, so calling it before and after an edit shows
  // what the edit did to the order.
  std::vector<std::string> list() {
    std::vector<std::string> out;
    for (const Handle& h : manager->handles) out.push_back(describe(h));
    return out;
  }
};

struct ListCase {
  const char* name;
  std::string content;
  std::vector<std::string> handles;
};

// Polygon points are listed first to last, but path commands last to first, with a command's
// control points ahead of its end point.
TEST_F(HandlesListTest, EachKindGivesItsHandlesInOrder) {
  // A missing coordinate or radius counts as 0, so the rx handle of the ellipse with only ry sits
  // on the centre (5 5). An unpaired last number gives no handle: seven numbers make three points.
  // In "every kind", Z is command 8 and has no handle, hence the step from P9 to P7. It returns
  // the current point to (1 1), so the relative m1 1 lands on (2 2), v1 on (2 3), h1 on (3 3), and
  // the curve's points are counted from there.
  const std::vector<ListCase> cases = {
      {"new circle", "<circle r=\"1\"/>", {"XY cx,cy (0 0)", "D r h (1 0) s"}},
      {"circle", "<circle cx=\"5\" cy=\"6\" r=\"2\"/>", {"XY cx,cy (5 6)", "D r h (7 6) s"}},
      {"ellipse with ry only", "<ellipse cx=\"5\" cy=\"5\" ry=\"3\"/>",
       {"XY cx,cy (5 5)", "D rx h (5 5) s", "D ry v (5 8) s"}},
      {"rect", "<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>",
       {"XY x,y (1 2)", "D width h (4 2) s", "D height v (1 6) s"}},
      {"percentages", "<rect x=\"50%\" y=\"25%\" width=\"10\" height=\"10\"/>",
       {"XY x,y (50 25)", "D width h (60 25) s", "D height v (50 35) s"}},
      {"line", "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\"/>", {"XY x1,y1 (1 2)", "XY x2,y2 (3 4)"}},
      {"use", "<use x=\"7\" y=\"8\"/>", {"XY x,y (7 8)"}},
      {"odd points", "<polygon points=\"1 2 3 4 5 6 7\"/>", {"Q0 (1 2)", "Q1 (3 4)", "Q2 (5 6)"}},
      {"polyline", "<polyline points=\"1 2 3 4\"/>", {"Q0 (1 2)", "Q1 (3 4)"}},
      {"no points", "<polygon/>", {}},
      {"H then close", "<path d=\"M 10 10 H 30 Z\"/>", {"P1 x (30 10)", "P0 x (10 10)"}},
      {"cubic", "<path d=\"M 0 0 C 10 0 20 10 30 10\"/>",
       {"P1 x1 (10 0) s", "P1 x2 (20 10) s", "P1 x (30 10)", "P0 x (0 0)"}},
      {"relative line", "<path d=\"M 10 10 l 5 5\"/>", {"P1 x (15 15)", "P0 x (10 10)"}},
      {"every kind", "<path d=\"M1 1 L2 2 H3 V4 S5 5 6 6 Q7 7 8 8 T9 9 A1 1 0 0 1 10 10 Z m1 1 v1 h1 c1 0 1 1 2 2\"/>",
       {"P12 x1 (4 3) s", "P12 x2 (4 4) s", "P12 x (5 5)", "P11 x (3 3)", "P10 x (2 3)", "P9 x (2 2)",
        "P7 x (10 10)", "P6 x (9 9)", "P5 x1 (7 7) s", "P5 x (8 8)", "P4 x2 (5 5) s", "P4 x (6 6)",
        "P3 x (3 4)", "P2 x (3 2)", "P1 x (2 2)", "P0 x (1 1)"}},
      {"empty d", "<path d=\"\"/>", {}},
      {"no handles", "<g><linearGradient><stop/></linearGradient></g><foo x=\"1\"/>", {}},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.content);
    EXPECT_EQ(list(), c.handles);
    stop();
  }
}

TEST_F(HandlesListTest, HandlesOfATransformedGroupSitWhereTheShapeIsDrawn) {
  open("<g transform=\"translate(10 20)\"><g transform=\"scale(2)\"><circle cx=\"3\" cy=\"4\" r=\"1\" "
       "transform=\"rotate(90)\"/></g></g>");
  ASSERT_EQ(manager->handles.size(), 2u);
  const Handle& centre = manager->handles[0];
  // The handle keeps the circle's own coordinates; the transforms enter only in handle_world_pos.
  EXPECT_EQ(centre.precise_pos, (DVec2{3, 4}));
  // rotate(90) takes (3, 4) to (-4, 3); scale(2) to (-8, 6); translate to (2, 26).
  const Vec2 world = manager->handle_world_pos(centre);
  EXPECT_NEAR(world.x, 2, 1e-4);
  EXPECT_NEAR(world.y, 26, 1e-4);
  // A change of an enclosing group moves the handles.
  element({0})->set_attribute("transform", "translate(0 0)");
  // Without the translation the point stays where rotate and scale put it, at (-8, 6).
  EXPECT_NEAR(manager->handle_world_pos(centre).x, -8, 1e-4);
}

TEST_F(HandlesListTest, AViewBoxScalesHandlesIntoWorldUnits) {
  open_doc("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" viewBox=\"0 0 100 100\">"
           "<circle cx=\"10\" cy=\"20\" r=\"1\"/></svg>");
  // 200 units of width over a viewBox of 100 give scale 2, so (10, 20) becomes (20, 40).
  const Vec2 world = manager->handle_world_pos(manager->handles[0]);
  EXPECT_NEAR(world.x, 20, 1e-4);
  EXPECT_NEAR(world.y, 40, 1e-4);
}

TEST_F(HandlesListTest, HandlesInsideANestedSvgFollowItsViewport) {
  // The nested viewport (20, 10, 60 x 30) fits its 10 x 10 viewBox at scale 3, centred
  // across: content (0, 0) lies at (35, 10), in a root drawn at twice its viewBox.
  open_doc("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" viewBox=\"0 0 100 100\">"
           "<svg x=\"20\" y=\"10\" width=\"60\" height=\"30\" viewBox=\"0 0 10 10\">"
           "<circle cx=\"5\" cy=\"5\" r=\"4\"/></svg></svg>");
  ASSERT_EQ(manager->handles.size(), 2u);
  const Handle& centre = manager->handles[0];
  // The centre (5, 5) lies at 35 + 3 * 5 = 50 and 10 + 3 * 5 = 25 in the root's viewBox, and twice
  // that in the world.
  Vec2 world = manager->handle_world_pos(centre);
  EXPECT_NEAR(world.x, 100, 1e-3);
  EXPECT_NEAR(world.y, 50, 1e-3);
  // The nested svg's own attributes move the handles.
  element({0})->set_attribute("preserveAspectRatio", "xMinYMin");
  // xMinYMin drops the centring offset of 15 and x="0" the other 20, so the centre's x becomes 15,
  // or 30 in the world; y is unchanged.
  element({0})->set_attribute("x", "0");
  world = manager->handle_world_pos(centre);
  EXPECT_NEAR(world.x, 30, 1e-3);
  EXPECT_NEAR(world.y, 50, 1e-3);
  // A drag writes the circle's own coordinates back through the viewport.
  drag(screen(world), screen({60, 80}));
  // World (60, 80) is (30, 40) in the root's viewBox; less the viewport's y of 10 that is (30,
  // 30), and divided by 3 it is (10, 10).
  EXPECT_EQ(attr({0, 0}, "cx"), "10");
  EXPECT_EQ(attr({0, 0}, "cy"), "10");
}

TEST_F(HandlesListTest, EditingAPathMovesItsHandlesToTheEndAndACircleReordersNothing) {
  open("<path d=\"M0 0 L1 1\"/><circle r=\"1\"/><polygon points=\"1 1 2 2\"/>");
  ASSERT_EQ(list(), (std::vector<std::string>{"P1 x (1 1)", "P0 x (0 0)", "XY cx,cy (0 0)", "D r h (1 0) s",
                                              "Q0 (1 1)", "Q1 (2 2)"}));
  const int motions = pointer_motions;
  element({1})->set_attribute("r", 3.0);
  // A circle's handles are updated in place: index 3 is still its radius, and no pointer motion is
  // counted. The path edit below takes the path's handles out and appends them anew, and does
  // raise the count.
  EXPECT_EQ(list()[3], "D r h (3 0) s");
  EXPECT_EQ(list()[0], "P1 x (1 1)");
  EXPECT_EQ(pointer_motions, motions);
  // Synchronously, in the change itself: the new command has its handle at once.
  element({0})->set_attribute("d", "M0 0 L1 1 L5 6");
  EXPECT_EQ(list(), (std::vector<std::string>{"XY cx,cy (0 0)", "D r h (3 0) s", "Q0 (1 1)", "Q1 (2 2)",
                                              "P2 x (5 6)", "P1 x (1 1)", "P0 x (0 0)"}));
  EXPECT_GT(pointer_motions, motions);
  // An attribute that places no handle leaves the end of the list as it was.
  element({2})->set_attribute("fill", "red");
  EXPECT_EQ(list().back(), "Q1 (2 2)");
}

TEST_F(HandlesListTest, RebuildsOncePerFrameOnStructureChangesAndNewDocuments) {
  open("<circle r=\"1\"/>");
  auto root = state->root_element;
  root->add_xnode(DB::element_with_setup("rect", {}), {1});
  root->add_xnode(DB::element_with_setup("line", {}), {2});
  // Both additions only mark the update as pending, so the list still has just the circle's two
  // handles.
  EXPECT_EQ(manager->handles.size(), 2u);  // not before the end of the frame
  EXPECT_TRUE(manager->_handles_update_pending);
  step();
  EXPECT_FALSE(manager->_handles_update_pending);
  EXPECT_EQ(list(), (std::vector<std::string>{"XY cx,cy (0 0)", "D r h (1 0) s", "XY x,y (0 0)",
                                              "D width h (1 0) s", "D height v (0 1) s", "XY x1,y1 (0 0)",
                                              "XY x2,y2 (1 0)"}));
  state->apply_svg_text(canvas_doc(10, 10, "<use x=\"3\"/>"));
  step();
  EXPECT_EQ(list(), (std::vector<std::string>{"XY x,y (3 0)"}));
}

// The full rebuild passes over a path inside a gradient, but a change of its d adds handles
// without regard to the parent.
TEST_F(HandlesListTest, AShapeAtAnInvalidPlaceGetsHandlesOnlyUntilTheNextRebuild) {
  open("<linearGradient><path d=\"M1 1\"/></linearGradient>");
  EXPECT_TRUE(manager->handles.empty());
  element({0, 0})->set_attribute("d", "M2 2");
  EXPECT_EQ(list(), (std::vector<std::string>{"P0 x (2 2)"}));
  manager->queue_update_handles();
  step();
  EXPECT_TRUE(manager->handles.empty());
}

TEST_F(HandlesListTest, AHeldPathHandleOutlivesTheListAndWritesNothingOnceItsCommandIsGone) {
  open("<path d=\"M0 0 L10 10\"/>");
  move(screen({10, 10}));
  press(screen({10, 10}));
  ASSERT_TRUE(manager->dragged_handle);
  // Replaces the handles in the list while one is held by the drag. Command 1 still exists here;
  // the next change leaves only command 0.
  element({0})->set_attribute("d", "M0 0 L20 20");
  EXPECT_EQ(list()[0], "P1 x (20 20)");
  element({0})->set_attribute("d", "M3 3");
  // The held handle still refers to command 1, so this motion must neither alter the text nor add
  // a command to the parsed data.
  move(screen({5, 5}), true);
  EXPECT_EQ(attr({0}, "d"), "M3 3");
  EXPECT_EQ(std::dynamic_pointer_cast<AttributePathdata>(element({0})->find_attribute("d"))->get_command_count(), 1);
  release(screen({5, 5}));
  // The release must end the drag even though the handle's command is gone.
  EXPECT_FALSE(manager->dragged_handle);
}

}  // namespace
}  // namespace skivra::testing
