/*
 * Checks the geometry the handle overlay builds for a document: outlines, guide lines, handle
 * sprites and selection boxes. Items are sorted into groups by state, so hovering or selecting
 * moves them from one group to another, and the tests count and compare what each group holds.
 * Changes reach the overlay with the next frame, so the fixture's readers step before they read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas/element_outline.h"
#include "handles_fixture.h"
#include "model/element.h"

namespace skivra::testing {
namespace {

// Copies the points into a vector, so that a test can compare a whole outline with an expected
// list.
std::vector<Vec2> line(const HandleOverlay::Group& g, size_t i) {
  const auto points = g.outline(i);
  return {points.begin(), points.end()};
}

// The values are made to be added: an item both hovered and selected is in group 3.
constexpr int NONE = 0, HOVERED = 1, SELECTED = 2;

class HandleOverlayTest : public HandlesEnv {
protected:
  // Runs a frame on each call, and so do the helpers built on it. A test that counts rebuilds has
  // to read manager->overlay directly.
  const HandleOverlay& overlay() {
    step();
    return manager->overlay;
  }
  size_t outlines(int s) { return overlay().group(s).outline_count(); }
  size_t sprites(int s) { return overlay().group(s).sprites.size(); }
  // A guide is stored as two consecutive end points, hence the halving.
  size_t guides(int s) { return overlay().group(s).guides.size() / 2; }
  std::vector<Vec2> outline(int s, size_t i) { return line(overlay().group(s), i); }
  // The box's first and third corners, in world units.
  static void expect_corners(const HandleOverlay::Box& box, Vec2 first, Vec2 third) {
    EXPECT_NEAR(box[0].x, first.x, 1e-4);
    EXPECT_NEAR(box[0].y, first.y, 1e-4);
    EXPECT_NEAR(box[2].x, third.x, 1e-4);
    EXPECT_NEAR(box[2].y, third.y, 1e-4);
  }
};

// The radius handle lies at (60, 50), 10 to the right of the centre. Of the five sprites, the
// circle's two move to the hovered group and the rect's three stay behind.
TEST_F(HandleOverlayTest, HoveringACirclesRadiusHandleColoursTheWholeCircle) {
  open("<circle cx=\"50\" cy=\"50\" r=\"10\"/><rect x=\"1\" y=\"1\" width=\"5\" height=\"5\"/>");
  EXPECT_EQ(outlines(NONE), 2u);
  EXPECT_EQ(sprites(NONE), 5u);
  move(screen({60, 50}));
  EXPECT_EQ(outlines(HOVERED), 1u);
  EXPECT_EQ(guides(HOVERED), 1u);
  EXPECT_EQ(sprites(HOVERED), 2u);
  EXPECT_EQ(outline(HOVERED, 0).size(), 181u);
  EXPECT_EQ(outlines(NONE), 1u);
  EXPECT_EQ(sprites(NONE), 3u);
  // Read without a step, so that the moves and the selection below fall into the single frame that
  // follows.
  const size_t builds = manager->overlay.build_count;
  // Several changes in one frame make one rebuild.
  move(screen({50, 50}));
  move(screen({60, 50}));
  state->normal_select({1});
  step();
  EXPECT_EQ(manager->overlay.build_count, builds + 1);
}

TEST_F(HandleOverlayTest, AHoveredPolygonPointColoursTheSegmentThatEndsThere) {
  open("<polygon points=\"0 0 40 0 40 40\"/>");
  state->set_hovered({0}, 1);
  ASSERT_EQ(outlines(HOVERED), 1u);
  EXPECT_EQ(outline(HOVERED, 0), (std::vector<Vec2>{{0, 0}, {40, 0}}));
  // Point 0 has no point before it, so its segment is the closing one, from the last point (40,
  // 40) back to (0, 0).
  state->set_hovered({0}, 0);
  ASSERT_EQ(outlines(HOVERED), 1u);
  EXPECT_EQ(outline(HOVERED, 0), (std::vector<Vec2>{{40, 40}, {0, 0}}));
  EXPECT_EQ(sprites(HOVERED), 1u);
  EXPECT_EQ(outlines(NONE), 2u);
}

TEST_F(HandleOverlayTest, InnerItemsTakeTheSumOfHoverAndSelection) {
  open("<path d=\"M0 0 L10 0 L20 0\"/>");
  state->normal_select({0}, 1);
  state->set_hovered({0}, 1);
  // Hover 1 plus selection 2 gives group 3 for the first L command; the other segment stays in
  // group 0. Selecting a command inside a path gives the path no selection box.
  EXPECT_EQ(outlines(3), 1u);
  EXPECT_EQ(sprites(3), 1u);
  EXPECT_EQ(outlines(NONE), 1u);
  EXPECT_TRUE(overlay().selection_boxes().empty());
}

TEST_F(HandleOverlayTest, AGroupHoveredOrSelectedCountsForTheShapesInside) {
  open("<g><circle cx=\"10\" cy=\"10\" r=\"5\"/><rect x=\"20\" y=\"20\" width=\"5\" height=\"5\"/></g>");
  state->set_hovered({0});
  EXPECT_EQ(outlines(HOVERED), 2u);
  EXPECT_EQ(sprites(HOVERED), 5u);
  // Without this the shapes would be hovered and selected at once and land in group 3.
  state->clear_all_hovered();
  state->normal_select({0});
  EXPECT_EQ(outlines(SELECTED), 2u);
  // One box for each shape inside, not one around the group.
  EXPECT_EQ(overlay().selection_boxes().size(), 2u);
}

// With no starting point there is no outline to measure, so the selection box is missing as well;
// the two end points still get sprites.
TEST_F(HandleOverlayTest, APathNotStartingWithAMoveDrawsOnlyItsHandles) {
  open("<path d=\"L10 10 L20 20\"/>");
  state->normal_select({0});
  EXPECT_EQ(outlines(SELECTED), 0u);
  EXPECT_TRUE(overlay().selection_boxes().empty());
  EXPECT_EQ(sprites(SELECTED), 2u);
}

TEST_F(HandleOverlayTest, PathPiecesAndTangentsFollowTheCommands) {
  open("<path d=\"M0 0 C0 10 20 10 20 0 S40 -10 40 0 Q50 10 60 0 T80 0 Z\"/>");
  const HandleOverlay::Group g = overlay().group(NONE);
  // C, S, Q, T and Z give pieces; M none.
  ASSERT_EQ(g.outline_count(), 5u);
  // Two guides for each of the four curve commands C, S, Q and T. The first guide of S is
  // therefore the third, at indices 4 and 5.
  EXPECT_EQ(g.guides.size() / 2, 8u);
  EXPECT_EQ(line(g, 0).front(), (Vec2{0, 0}));
  EXPECT_EQ(line(g, 0).back(), (Vec2{20, 0}));
  // The implied control point of S mirrors (20, 10) through (20, 0).
  EXPECT_EQ(g.guides[4], (Vec2{20, 0}));
  EXPECT_EQ(g.guides[5], (Vec2{20, -10}));
  // Z runs from the current point (80, 0) back to the start of the path.
  EXPECT_EQ(line(g, 4), (std::vector<Vec2>{{80, 0}, {0, 0}}));
}

TEST_F(HandleOverlayTest, RectCornersFollowTheEffectiveRadii) {
  open("<rect x=\"0\" y=\"0\" width=\"20\" height=\"10\" rx=\"3\"/><rect width=\"20\" height=\"10\" rx=\"0\" ry=\"3\"/>");
  const HandleOverlay::Group g = overlay().group(NONE);
  ASSERT_EQ(g.outline_count(), 2u);
  ASSERT_EQ(line(g, 0).size(), 186u);
  // The missing ry follows rx, so the outline starts 3 in from the corner and ends on the same
  // point to close. The top edge ends at 20 - 3 = 17.
  EXPECT_EQ(line(g, 0)[0], (Vec2{3, 0}));
  EXPECT_EQ(line(g, 0)[185], (Vec2{3, 0}));
  EXPECT_NEAR(line(g, 0)[2].x, 17, 1e-4);  // the top right corner at 270 degrees
  EXPECT_NEAR(line(g, 0)[2].y, 0, 1e-4);
  // An rx of 0 squares the corners despite the ry of 3: four corners and the first one again.
  EXPECT_EQ(line(g, 1).size(), 5u);
}

TEST_F(HandleOverlayTest, ArcsAreSplitIntoQuarterPiPieces) {
  using O = ElementOutline;
  // Equal end points give no arc at all, and a zero radius gives a straight line.
  EXPECT_TRUE(O::arc_points({5, 5}, {5, 5}, 3, 3, 0, 0, 1).empty());
  EXPECT_EQ(O::arc_points({0, 0}, {10, 5}, 0, 3, 0, 0, 1), (std::vector<Vec2>{{0, 0}, {10, 5}}));
  // A semicircle: four pieces.
  EXPECT_EQ(O::arc_piece_count({0, 0}, {10, 0}, 5, 5, 0, 0, 1), 4);
  // 100 degrees: two full pieces and a remainder.
  const double a = 100 * std::numbers::pi / 180;
  // 100 degrees is 45 + 45 + 10, so the remainder takes a third piece.
  EXPECT_EQ(O::arc_piece_count({10, 0}, {10 * std::cos(a), 10 * std::sin(a)}, 10, 10, 0, 0, 1), 3);
  // Radii too small are scaled up: half a circle through both ends.
  const auto points = O::arc_points({0, 0}, {10, 0}, 1, 1, 0, 0, 1);
  ASSERT_GT(points.size(), 4u);
  // The ends are 10 apart, so a radius of 1 has to grow to 5, which puts the centre at (5, 0).
  for (Vec2 p : points) EXPECT_NEAR(std::hypot(p.x - 5, p.y), 5, 0.05);
  EXPECT_NEAR(points.front().x, 0, 1e-4);
  EXPECT_NEAR(points.back().x, 10, 1e-4);
}

TEST_F(HandleOverlayTest, SelectionBoxesLieFourPixelsOutsideTheShape) {
  open("<line x1=\"0\" y1=\"10\" x2=\"50\" y2=\"10\"/><line x1=\"0\" y1=\"0\" x2=\"10\" y2=\"10\"/>"
       "<g transform=\"scale(2)\"><rect x=\"10\" y=\"10\" width=\"10\" height=\"10\"/></g>"
       "<g transform=\"translate(0 100) scale(1 -1)\"><rect x=\"10\" y=\"10\" width=\"10\" height=\"10\"/></g>",
       2.0);
  state->normal_select({0});
  // A horizontal line has no height, and so gets no box.
  EXPECT_TRUE(overlay().selection_boxes().empty());
  state->normal_select({1});
  ASSERT_EQ(overlay().selection_boxes().size(), 1u);
  EXPECT_NEAR(overlay().selection_boxes()[0][0].x, -2, 1e-4);  // 4 pixels at zoom 2
  state->normal_select({2});
  ASSERT_EQ(overlay().selection_boxes().size(), 1u);
  // The rect spans 20 to 40 after its scale, and the margin of 2 is added after that scale, not
  // doubled by it.
  expect_corners(overlay().selection_boxes()[0], {18, 18}, {42, 42});
  // Mirrored: outside at the left and right, inside at the top and bottom.
  state->normal_select({3});
  // The flip maps y to 100 - y, so the first corner (10, 10) lands at (10, 90). The margin is
  // taken off y there, giving 88, and added at the third corner, where 80 becomes 82.
  expect_corners(overlay().selection_boxes()[0], {8, 88}, {22, 82});
}

TEST_F(HandleOverlayTest, AStretchedRootKeepsOutlinesAndBoxesOnTheDrawing) {
  // "none" scales the axes apart: 20 across, 10 down.
  open_doc("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\" viewBox=\"0 0 10 10\" "
           "preserveAspectRatio=\"none\"><rect x=\"2\" y=\"2\" width=\"2\" height=\"2\"/></svg>");
  state->normal_select({0});
  ASSERT_EQ(overlay().selection_boxes().size(), 1u);
  // The rect spans 40 to 80 across and 20 to 40 down; the margin is 4 on both axes, not stretched
  // with the drawing.
  expect_corners(overlay().selection_boxes()[0], {36, 16}, {84, 44});
  const Vec2 corner = manager->handle_world_pos(manager->handles[0]);
  EXPECT_NEAR(corner.x, 40, 1e-4);
  EXPECT_NEAR(corner.y, 20, 1e-4);
}

TEST_F(HandleOverlayTest, HiddenHandlesDrawNothing) {
  open("<circle cx=\"50\" cy=\"50\" r=\"10\"/>");
  state->toggle_show_handles();
  EXPECT_EQ(outlines(NONE), 0u);
  EXPECT_EQ(sprites(NONE), 0u);
  // The list stays current meanwhile.
  element({0})->set_attribute("r", 20.0);
  // The radius handle follows to 50 + 20 = 70 although nothing is drawn.
  EXPECT_EQ(manager->handles[1].precise_pos, (DVec2{70, 50}));
}

TEST_F(HandleOverlayTest, AnUpdateTellsWhichItemsItChangedAndAWholeBuildDoesNot) {
  open("<path d=\"M10 10 L30 10 L50 10 L70 10 L90 10\"/><circle cx=\"50\" cy=\"80\" r=\"5\"/>");
  // The first build has no earlier geometry to differ from, so there is no change to report.
  EXPECT_EQ(overlay().last_change(), nullptr);
  move(screen({50, 10}));
  press(screen({50, 10}));
  step();
  move(screen({50, 30}), true);
  // The pointer leads into the overlay's own data, so its checks come before the next step.
  const HandleOverlay::Change* change = overlay().last_change();
  ASSERT_NE(change, nullptr);
  // Edges count as inside, and an empty extent holds nothing.
  auto holds = [](const HandleOverlay::Extent& e, Vec2 p) {
    return !e.empty() && e.min.x <= p.x && p.x <= e.max.x && e.min.y <= p.y && p.y <= e.max.y;
  };
  // The two segments at the moved point, as they were and as they are, and its sprite: from
  // the neighbours at 30 and 70 to the point's new place.
  EXPECT_EQ(change->lines.min, (Vec2{30, 10}));
  EXPECT_EQ(change->lines.max, (Vec2{70, 30}));
  for (Vec2 p : {Vec2{10, 10}, Vec2{90, 10}}) EXPECT_FALSE(holds(change->lines, p));
  EXPECT_EQ(change->sprites.min, (Vec2{50, 10}));
  EXPECT_EQ(change->sprites.max, (Vec2{50, 30}));
  // Nothing of the circle changed.
  EXPECT_FALSE(holds(change->lines, {50, 80}));
  release(screen({50, 30}));
  state->normal_select({1});
  // Selecting the circle causes a whole build, which clears the change reported by the drag.
  EXPECT_EQ(overlay().last_change(), nullptr);
}

}  // namespace
}  // namespace skivra::testing
