/*
 * Feeds synthetic pointer events, typed keys and menu presses to a handles manager over a real
 * document, and checks what comes out: attribute text, selection, hover, opened menus and history
 * steps. Positions start as world points and go through screen, so a case holds at whatever zoom
 * or view it sets. Attributes change at once during a drag, while text and history are compared
 * only after step has run a frame. The document is 100 x 100 at zoom 1 unless a case says
 * otherwise, so one world unit is then one pixel and a handle is grabbed from less than nine units
 * away.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/save_data.h"
#include "gui/frame/ui_scale.h"
#include "handles_fixture.h"
#include "model/attribute_pathdata.h"
#include "model/element.h"
#include "model/element_root.h"

namespace skivra::testing {
namespace {

using B = HandleInput::Button;

// The setters write to the live settings after the manager has started, so the cases also show
// that it picks up a new value without a restart.
class HandlesInteractionTest : public HandlesEnv {
protected:
  // A negative step leaves the rounding to the zoom alone, and zero leaves positions unrounded.
  void set_snap(double v) { data().set(SaveData::SNAP, v); }
  void set_handle_size(double v) { data().set(SaveData::HANDLE_SIZE, v); }
};

// The limit itself is outside: 8.9 pixels from the centre finds the handle, exactly 9 finds
// nothing. The radius is measured on screen, so at size 2 and zoom 4 it is 18 pixels, which is
// only 4.5 world units.
TEST_F(HandlesInteractionTest, TheGrabRadiusIsNinePixelsTimesTheHandleSize) {
  open("<circle cx=\"50\" cy=\"50\" r=\"20\"/>");
  const Handle* centre = &manager->handles[0];
  EXPECT_EQ(manager->find_nearest_handle(manager->pointer_to_world({58.9f, 50})), centre);
  EXPECT_EQ(manager->find_nearest_handle(manager->pointer_to_world({59.0f, 50})), nullptr);
  set_handle_size(2);
  state->set_zoom(4);
  const Vec2 s = screen({50, 50});
  EXPECT_EQ(manager->find_nearest_handle(manager->pointer_to_world(s + Vec2{0, 17.9f})), centre);
  EXPECT_EQ(manager->find_nearest_handle(manager->pointer_to_world(s + Vec2{0, 18.1f})), nullptr);
}

TEST_F(HandlesInteractionTest, TheGrabRadiusGrowsWithTheInterfaceScale) {
  open("<circle cx=\"50\" cy=\"50\" r=\"20\"/>");
  const Handle* centre = &manager->handles[0];
  // The radius handle lies 80 pixels to the right.
  state->set_zoom(4);
  // The expected radius is 9 times the handle size times the interface scale: 9 * 2 * 2 = 36 and 9
  // * 1 * 1.5 = 13.5.
  const struct {
    double handle_size, scale, radius;
  } cases[] = {{1, 2, 18}, {2, 2, 36}, {1, 1.5, 13.5}};
  // The interface scale is global and would outlive the fixture, so the destructor puts it back to
  // 1 for the tests that run later in the process.
  struct Restore {
    ~Restore() { UiScale::set(1.0); }
  } restore;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    set_handle_size(c.handle_size);
    UiScale::set(c.scale);
    const Vec2 s = screen({50, 50});
    const float r = static_cast<float>(c.radius);
    // The probes go straight up, so the radius handle to the right is never the nearer one and a
    // miss gives null.
    EXPECT_EQ(manager->find_nearest_handle(manager->pointer_to_world(s + Vec2{0, -(r - 0.1f)})), centre);
    EXPECT_EQ(manager->find_nearest_handle(manager->pointer_to_world(s + Vec2{0, -(r + 0.1f)})), nullptr);
  }
}

// The M point, both control points and the end of the curve, and the circle's centre all lie on
// (10, 10). The first control point of command 1 is expected, not the M point of command 0, so the
// list order is not plain command order.
TEST_F(HandlesInteractionTest, OfCoincidingHandlesTheEarlierInTheListWins) {
  open("<path d=\"M10 10 c0 0 0 0 0 0\"/><circle cx=\"10\" cy=\"10\" r=\"5\"/>");
  const Handle* found = manager->find_nearest_handle({10, 10});
  ASSERT_TRUE(found);
  ASSERT_EQ(found->kind, Handle::Kind::PATH);
  EXPECT_EQ(found->inner_index, 1);
  EXPECT_EQ(found->x_field, PathCommand::Field::X1);
  // The nearer one wins over the earlier one.
  EXPECT_EQ(manager->find_nearest_handle({15.5f, 10}), &manager->handles.back());
}

// One input, used for both x and y. It is a float, as pointer positions are, while the snapped
// result is a double.
struct SnapCase {
  double snap, zoom;
  float in;
  double out;
};

TEST_F(HandlesInteractionTest, SnappingRoundsToTheStepOrTheZoomsPrecision) {
  open("");
  // With a negative step the decimals grow with the zoom: none at 0.5, one at 4, two at 50, three
  // at 200. A positive step also depends on the zoom: 0.5 turns 1.26 into 1.0 at zoom 0.5 but into
  // 1.5 at zoom 4. The last two rows fix the ties, which go up: 1.5 becomes 2 and -1.5 becomes -1.
  const std::vector<SnapCase> cases = {
      {-0.5, 0.5, 1.26f, 1.0},   {-0.5, 4, 1.26f, 1.3},     {-0.5, 50, 1.2345f, 1.23}, {-0.5, 200, 1.23456f, 1.235},
      {0.5, 0.5, 1.26f, 1.0},    {0.1, 0.5, 1.26f, 1.3},    {0.05, 4, 1.26f, 1.3},     {0.5, 4, 1.26f, 1.5},
      {0, 1, 1.2345f, 1.2345f}, {-0.5, 1, 1.5f, 2.0},      {-0.5, 1, -1.5f, -1.0},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "snap " << c.snap << " zoom " << c.zoom << " " << c.in);
    set_snap(c.snap);
    state->set_zoom(c.zoom);
    const DVec2 out = manager->apply_snap({c.in, c.in});
    EXPECT_NEAR(out.x, c.out, 1e-6);
    EXPECT_NEAR(out.y, c.out, 1e-6);
  }
}

// A handle of a whole element sets hovered_xid, while a polygon point sets semi_hovered_xid and
// its index, and each clears the other. Over empty canvas the index goes back to -1.
TEST_F(HandlesInteractionTest, HoverFollowsThePointerAndNamesTheItem) {
  open("<circle cx=\"10\" cy=\"10\" r=\"5\"/><polygon points=\"40 40 60 40 50 60\"/>");
  move(screen({15, 10}));
  EXPECT_EQ(state->hovered_xid, (XID{0}));
  ASSERT_TRUE(manager->hovered_handle);
  EXPECT_TRUE(manager->hovered_handle->handle.same_point(manager->handles[1]));
  move(screen({60, 41}));
  EXPECT_TRUE(state->hovered_xid.empty());
  EXPECT_EQ(state->semi_hovered_xid, (XID{1}));
  EXPECT_EQ(state->inner_hovered, 1);
  move(screen({90, 90}));
  EXPECT_TRUE(state->semi_hovered_xid.empty());
  EXPECT_EQ(state->inner_hovered, -1);
  EXPECT_FALSE(manager->hovered_handle);
}

// The commands are numbered 0 to 4, and the second M, number 3, starts a new run. A double click
// on 4 therefore selects 3 and 4, and one on 0 selects 0 to 2. Ctrl on a selected point takes it
// out and leaves the rest.
TEST_F(HandlesInteractionTest, PressesSelectByModifiersAndDoubleClicksSelectTheRun) {
  open("<path d=\"M0 0 L10 0 L20 0 M50 50 L60 50\"/>");
  auto click = [this](Vec2 world, bool ctrl = false, bool shift = false, bool dbl = false) {
    move(screen(world));
    press(screen(world), B::LEFT, ctrl, shift, dbl);
    release(screen(world));
  };
  click({10, 0});
  EXPECT_EQ(state->semi_selected_xid, (XID{0}));
  EXPECT_EQ(state->inner_selections, (std::vector<int>{1}));
  click({20, 0}, false, true);
  EXPECT_EQ(state->inner_selections, (std::vector<int>{1, 2}));
  click({10, 0}, true);
  EXPECT_EQ(state->inner_selections, (std::vector<int>{2}));
  click({60, 50}, false, false, true);
  EXPECT_EQ(state->inner_selections, (std::vector<int>{3, 4}));
  click({0, 0}, false, false, true);
  EXPECT_EQ(state->inner_selections, (std::vector<int>{0, 1, 2}));
}

TEST_F(HandlesInteractionTest, ADoubleClickOnAPolygonPointSelectsEveryPoint) {
  open("<polygon points=\"0 0 10 0 10 10 0 10\"/><circle cx=\"50\" cy=\"50\" r=\"3\"/>");
  move(screen({10, 10}));
  press(screen({10, 10}), B::LEFT, false, false, true);
  release(screen({10, 10}));
  EXPECT_EQ(state->inner_selections, (std::vector<int>{0, 1, 2, 3}));
  // A handle without an inner index selects its element.
  move(screen({50, 50}));
  press(screen({50, 50}), B::LEFT, false, false, true);
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{1}}));
}

// The first press moves five pixels with the left button held before its release, so it counts as
// a drag and the selection stays.
TEST_F(HandlesInteractionTest, AClickOnEmptyCanvasClearsTheSelectionUnlessThePointerMoved) {
  open("<circle cx=\"10\" cy=\"10\" r=\"5\"/>");
  state->normal_select({0});
  press({80, 80});
  move({85, 80}, true);
  release({85, 80});
  EXPECT_EQ(state->selected_xids.size(), 1u);
  // Middle-button motion does not count.
  press({80, 80});
  // Built by hand because move can only set the left button. The manager returns false for it,
  // leaving the motion to others, and the release still counts as a click.
  HandleInput pan = event(HandleInput::Kind::MOTION, {90, 80});
  pan.middle_held = true;
  EXPECT_FALSE(manager->handle_input(pan));
  release({90, 80});
  EXPECT_TRUE(state->selected_xids.empty());
}

// At zoom 1 the position rounds to whole units, so (17.4, 13.6) is written as 17 and 14. The drag
// has two motions with a frame between them, yet adds a single history step on release.
TEST_F(HandlesInteractionTest, ADragOfARectCornerWritesItsAttributesAndCommitsOnce) {
  open("<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\"/>");
  const size_t before = steps();
  const std::string text_before = state->svg_text;
  move(screen({10, 10}));
  press(screen({10, 10}));
  EXPECT_TRUE(move(screen({15, 12}), true));  // consumed: the view does not pan
  EXPECT_EQ(attr({0}, "x"), "15");
  EXPECT_EQ(attr({0}, "y"), "12");
  step();
  EXPECT_EQ(steps(), before);  // nothing committed while dragging
  // The text already follows the drag here, ahead of the history.
  EXPECT_NE(state->svg_text, text_before);
  move(screen({17.4f, 13.6f}), true);
  release(screen({17.4f, 13.6f}));
  step();
  EXPECT_EQ(attr({0}, "x"), "17");
  EXPECT_EQ(attr({0}, "y"), "14");
  EXPECT_EQ(steps(), before + 1);
  EXPECT_NE(state->svg_text.find("x=\"17\" y=\"14\""), std::string::npos) << state->svg_text;
  EXPECT_FALSE(manager->dragged_handle);
  EXPECT_FALSE(manager->was_handle_moved);
}

// The press picks the width handle up, but with no motion before the release there is nothing to
// commit.
TEST_F(HandlesInteractionTest, AClickOnAHandleSelectsAndCommitsNothing) {
  open("<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\"/>");
  const size_t before = steps();
  move(screen({30, 10}));
  press(screen({30, 10}));
  release(screen({30, 10}));
  step();
  EXPECT_EQ(steps(), before);
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{0}}));
}

// The width is the distance from x, |5 - 10| = 5, and the pointer's y is ignored. The handle then
// lies at 10 + 5 = 15, on the other side of the anchor from the pointer.
TEST_F(HandlesInteractionTest, AWidthDraggedPastTheAnchorStaysPositive) {
  open("<rect x=\"10\" y=\"10\" width=\"20\" height=\"20\"/>");
  drag(screen({30, 10}), screen({5, 40}));
  EXPECT_EQ(attr({0}, "width"), "5");
  EXPECT_EQ(attr({0}, "y"), "10");
  EXPECT_EQ(manager->handles[1].precise_pos, (DVec2{15, 10}));
}

TEST_F(HandlesInteractionTest, DraggingTheRadiusOfAnEllipseWithoutRxWritesAnExplicitRx) {
  open("<ellipse cx=\"50\" cy=\"50\" ry=\"10\"/>");
  // The rx handle lies on the centre, under the centre handle, which comes first in the list.
  EXPECT_EQ(manager->handles[1].precise_pos, (DVec2{50, 50}));
  // A copy, because the write changes the element and the list then reads its own handles again.
  // Writing directly also gets round the centre handle, which a press here would pick; rx becomes
  // 58 - 50 = 8 and the 70 is ignored.
  Handle rx = manager->handles[1];
  rx.write(*element({0}), {58, 70});
  EXPECT_EQ(attr({0}, "rx"), "8");
  EXPECT_EQ(attr({0}, "cy"), "50");
  EXPECT_EQ(manager->handles[1].precise_pos, (DVec2{58, 50}));
}

TEST_F(HandlesInteractionTest, APathPointDragWritesTheCommandAndOneStep) {
  open("<path d=\"M10 10 l5 5 H30 Z\"/>");
  const size_t before = steps();
  // The l command starts at (10, 10), so its end at (20, 12) is written as the offset 10 2.
  drag(screen({15, 15}), screen({20, 12}));
  step();
  EXPECT_EQ(attr({0}, "d"), "M10 10l10 2H30Z");
  EXPECT_EQ(steps(), before + 1);
  // The H handle moves along x only and keeps the height of its start.
  drag(screen({30, 12}), screen({40, 30}));
  step();
  EXPECT_EQ(attr({0}, "d"), "M10 10l10 2H40Z");
  EXPECT_EQ(steps(), before + 2);
  EXPECT_EQ(state->inner_selections, (std::vector<int>{2}));
}

// Each motion rewrites points and so renews the polygon's handles in the list. A drag tied to an
// entry of the old list would lose its point after the first of the six motions.
TEST_F(HandlesInteractionTest, APolygonPointDragContinuesWhileItsHandlesAreRegenerated) {
  open("<polygon points=\"0 0 10 0 10 10\"/>");
  const size_t before = steps();
  drag(screen({10, 10}), screen({30, 40}), 6);
  step();
  EXPECT_EQ(attr({0}, "points"), "0 0 10 0 30 40");
  EXPECT_EQ(steps(), before + 1);
}

TEST_F(HandlesInteractionTest, ADragInARotatedGroupFollowsThePointer) {
  open("<g transform=\"rotate(90)\"><circle cx=\"10\" cy=\"-50\" r=\"1\"/></g>");
  // rotate(90) draws (10, -50) at (50, 10).
  const Vec2 at = manager->handle_world_pos(manager->handles[0]);
  EXPECT_NEAR(at.x, 50, 1e-4);
  EXPECT_NEAR(at.y, 10, 1e-4);
  // The rotation takes (x, y) to (-y, x), so the pointer at (60, 30) goes back to x = 30 and y =
  // -60 in the group.
  drag(screen({50, 10}), screen({60, 30}));
  EXPECT_EQ(attr({0, 0}, "cx"), "30");
  EXPECT_EQ(attr({0, 0}, "cy"), "-60");
}

// The viewBox draws the circle at (20, 20). The pointer is snapped in canvas units first, (23.2,
// 21) to (23, 21), and then halved to (11.5, 10.5); snapping after the conversion would give whole
// numbers.
TEST_F(HandlesInteractionTest, ASnapStepOfOneMovesInHalfUnitsUnderAViewBoxOfScaleTwo) {
  open_doc("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"200\" viewBox=\"0 0 100 100\">"
           "<circle cx=\"10\" cy=\"10\" r=\"1\"/></svg>");
  set_snap(1);
  drag(screen({20, 20}), screen({23.2f, 21.0f}));
  EXPECT_EQ(attr({0}, "cx"), "11.5");
  EXPECT_EQ(attr({0}, "cy"), "10.5");
}

// scale(0) puts the handle on the origin, so the press there does grab it. With no inverse there
// is no way back to element space, and the attributes stay as they were.
TEST_F(HandlesInteractionTest, AHandleOfAnUninvertibleTransformWritesNothing) {
  open("<circle cx=\"10\" cy=\"10\" r=\"1\" transform=\"scale(0)\"/>");
  drag(screen({0, 0}), screen({20, 20}));
  EXPECT_EQ(attr({0}, "cx"), "10");
  EXPECT_EQ(attr({0}, "cy"), "10");
}

// 50% of the 100 wide document is 50, where the drag starts. The result is written as a number,
// not turned back into a percentage.
TEST_F(HandlesInteractionTest, APercentageBecomesAPlainNumberWhenDragged) {
  open("<circle cx=\"50%\" cy=\"10\" r=\"1\"/>");
  drag(screen({50, 10}), screen({60, 10}));
  EXPECT_EQ(attr({0}, "cx"), "60");
}

TEST_F(HandlesInteractionTest, RightPressesOpenTheMenusAndKeepASelectedItemSelected) {
  open("<polygon points=\"0 0 10 0 10 10\"/>");
  state->normal_select({0}, 0);
  // Shift selects the range from point 0 to point 2, so point 1, pressed next, is already
  // selected.
  state->shift_select({0}, 2);
  move(screen({10, 0}));
  press(screen({10, 0}), B::RIGHT);
  EXPECT_EQ(state->inner_selections, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(selection_menus.size(), 1u);
  EXPECT_EQ(selection_menus[0], screen({10, 0}));
  // On empty canvas: the selection is cleared and the new-shape menu gets the canvas position.
  press(screen({30, 40}), B::RIGHT);
  EXPECT_TRUE(state->inner_selections.empty());
  ASSERT_EQ(shape_menus.size(), 1u);
  EXPECT_EQ(shape_menus[0], (DVec2{30, 40}));
  // An unselected handle becomes the selection.
  press(screen({10, 10}), B::RIGHT);
  EXPECT_EQ(state->inner_selections, (std::vector<int>{2}));
  EXPECT_EQ(selection_menus.size(), 2u);
}

// The right press opens its menu without ending the drag. Only the left release ends it, with one
// step for the whole movement.
TEST_F(HandlesInteractionTest, ARightPressDuringADragKeepsTheHandleHeld) {
  open("<circle cx=\"10\" cy=\"10\" r=\"1\"/>");
  const size_t before = steps();
  move(screen({10, 10}));
  press(screen({10, 10}));
  move(screen({20, 10}), true);
  press(screen({20, 10}), B::RIGHT);
  EXPECT_EQ(selection_menus.size(), 1u);
  EXPECT_TRUE(manager->dragged_handle);
  move(screen({30, 10}));  // no button: still follows
  release(screen({30, 10}));
  step();
  EXPECT_EQ(attr({0}, "cx"), "30");
  EXPECT_EQ(steps(), before + 1);
}

// The five handles are the rectangle's three and the new circle's two, so the list has taken in
// the added shape.
TEST_F(HandlesInteractionTest, AddingAShapeAppendsItSelectsItAndCommits) {
  open("<rect width=\"1\" height=\"1\"/>");
  const size_t before = steps();
  manager->add_shape_at_pos("circle", {3, 4});
  step();
  ASSERT_EQ(state->root_element->get_child_count(), 2);
  EXPECT_EQ(element({1})->name(), "circle");
  EXPECT_EQ(attr({1}, "cx"), "3");
  EXPECT_EQ(attr({1}, "cy"), "4");
  EXPECT_EQ(attr({1}, "r"), "1");
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{1}}));
  EXPECT_EQ(steps(), before + 1);
  EXPECT_EQ(manager->handles.size(), 5u);
}

// Hiding in the middle of a drag drops the held handle, so the next motion is not consumed and
// writes nothing. The old hover survives that motion, made with the button held, and goes with the
// next one, made without. A right press on the hidden handle then acts as one on empty canvas.
TEST_F(HandlesInteractionTest, HiddenHandlesTakeNoInputButTheNewShapeMenuStillOpens) {
  open("<circle cx=\"10\" cy=\"10\" r=\"1\"/>");
  move(screen({10, 10}));
  press(screen({10, 10}));
  state->toggle_show_handles();
  EXPECT_FALSE(manager->visible);
  EXPECT_FALSE(move(screen({20, 10}), true));
  EXPECT_FALSE(manager->dragged_handle);
  EXPECT_EQ(attr({0}, "cx"), "10");
  EXPECT_FALSE(state->hovered_xid.empty());
  move(screen({10, 10}));
  EXPECT_TRUE(state->hovered_xid.empty());
  state->normal_select({0});
  press(screen({10, 10}), B::RIGHT);
  EXPECT_TRUE(state->selected_xids.empty());
  EXPECT_EQ(shape_menus.size(), 1u);
  EXPECT_TRUE(selection_menus.empty());
}

// A typed command is held like a dragged handle but follows motions with no button down. L and C
// are typed one after the other and share a single history step, committed by the release. The
// letter L does not show in the text because coordinates after an M are read as lines.
TEST_F(HandlesInteractionTest, ATypedCommandFollowsThePointerUntilTheNextRelease) {
  open("<path d=\"M10 10\"/>");
  state->normal_select({0});
  const size_t before = steps();
  pointer = screen({40, 20});
  state->respond_to_key_input('L');
  EXPECT_EQ(attr({0}, "d"), "M10 10 40 20");
  // Set before any motion, so the release at the end has something to commit.
  EXPECT_TRUE(manager->was_handle_moved);
  EXPECT_EQ(state->inner_hovered, 1);
  move(screen({50, 25}));
  EXPECT_EQ(attr({0}, "d"), "M10 10 50 25");
  // A C command's first control point follows.
  state->respond_to_key_input('C');
  auto data = std::dynamic_pointer_cast<AttributePathdata>(element({0})->find_attribute("d"));
  ASSERT_EQ(data->get_command_count(), 3);
  ASSERT_TRUE(manager->dragged_handle);
  EXPECT_EQ(manager->dragged_handle->handle.x_field, PathCommand::Field::X1);
  press(screen({50, 25}));
  release(screen({50, 25}));
  step();
  EXPECT_EQ(steps(), before + 1);
  EXPECT_FALSE(manager->dragged_handle);
}

// With no pointer over the canvas the L has nothing to follow, so it keeps its end at 0 0 and is
// committed. Z has no point to place, so it commits at once even with the pointer inside.
TEST_F(HandlesInteractionTest, ATypedCloseOrAPointerOutsideCommitsAtOnce) {
  open("<path d=\"M10 10 L20 20\"/>");
  state->normal_select({0});
  const size_t before = steps();
  state->respond_to_key_input('L');  // pointer outside the canvas
  step();
  EXPECT_EQ(steps(), before + 1);
  EXPECT_FALSE(manager->dragged_handle);
  pointer = screen({50, 50});
  state->respond_to_key_input('Z');
  step();
  EXPECT_EQ(steps(), before + 2);
  EXPECT_FALSE(manager->dragged_handle);
  EXPECT_EQ(attr({0}, "d"), "M10 10 20 20 0 0Z");
}

// When the view moves under a still pointer, or the handles are hidden, what lies under the
// pointer can change with no event arriving. The manager asks for one motion each time so that the
// hover is worked out again.
TEST_F(HandlesInteractionTest, TheViewMovingAsksForAPointerMotion) {
  open("<circle r=\"1\"/>");
  const int before = pointer_motions;
  camera->unsnapped_position = {5, 5};
  camera->update();
  EXPECT_EQ(pointer_motions, before + 1);
  state->toggle_show_handles();
  EXPECT_EQ(pointer_motions, before + 2);
}

}  // namespace
}  // namespace skivra::testing
