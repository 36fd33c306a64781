/*
 * Checks how the camera turns the wanted view position into one that falls on whole screen pixels,
 * and how it reports moves, grid looks and redraws. Tests set unsnapped_position and call
 * update(), or go through the view, zoom menu, state and settings. Redraw requests are held back
 * until the next step() of the manual frame loop.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "editor/save_data.h"

namespace skivra::testing {
namespace {

class CameraTest : public CanvasEnv {};

TEST_F(CameraTest, SnapsToWholeScreenPixelsAndAnnouncesRealMoves) {
  open(doc(100, 100));
  zoom_menu().set_zoom(1.0f);
  step();
  int moves = 0;
  ConnectionSet c;
  c += state->view_changed.connect([&] { ++moves; });
  Camera& cam = camera();
  cam.unsnapped_position = {-10.5f, -20.25f};
  cam.update();
  EXPECT_EQ(cam.position, (Vec2{-10, -20}));
  EXPECT_EQ(moves, 1);
  // The axes: 10 pixels from the left edge, 20 from the top.
  EXPECT_EQ(cam.world_to_screen({0, 0}), (Vec2{10, 20}));
  // The same nearest pixel: nothing moves, nothing is announced.
  cam.unsnapped_position = {-10.2f, -19.8f};
  cam.update();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(cam.position, (Vec2{-10, -20}));

  // At zoom 4 the position snaps to quarters.
  zoom_menu().set_zoom(4.0f);
  cam.unsnapped_position = {1.3f, -0.374f};
  cam.update();
  // 1.3 * 4 = 5.2 rounds to 5, and 5 / 4 = 1.25; -0.374 * 4 = -1.496 rounds to -1, giving -0.25.
  EXPECT_EQ(cam.position, (Vec2{1.25f, -0.25f}));
  EXPECT_EQ(cam.screen_to_world(cam.world_to_screen({7, 9})), (Vec2{7, 9}));
}

TEST_F(CameraTest, GridColourAndVisibility) {
  open(doc(100, 100));
  data().set_color(SaveData::GRID_COLOR, Color{1, 0, 0, 1});
  const Camera& cam = camera();
  // The three line kinds share the chosen colour and differ only in opacity.
  EXPECT_EQ(cam.axis_line_color, (Color{1, 0, 0, 0.75f}));
  EXPECT_EQ(cam.major_grid_color, (Color{1, 0, 0, 0.35f}));
  EXPECT_EQ(cam.minor_grid_color, (Color{1, 0, 0, 0.15f}));
  EXPECT_TRUE(cam.visible);
  state->toggle_show_grid();
  EXPECT_FALSE(cam.visible);
  // The view transform still follows the view.
  const Vec2 before = cam.position;
  view().set_view({position().x + 10, position().y});
  EXPECT_NE(cam.position, before);
}

TEST_F(CameraTest, RedrawAtMostOnceAFrame) {
  open(doc(100, 100));
  int redraws = 0;
  ConnectionSet c;
  c += camera().redraw_requested.connect([&] { ++redraws; });
  zoom_menu().zoom_in();
  view().set_view({0, 0});
  state->toggle_show_grid();
  data().set_color(SaveData::GRID_COLOR, Color{0, 1, 0, 1});
  // Four changes have been made, but none asks for a redraw before the frame runs; together they
  // cause one, and an idle frame adds none.
  EXPECT_EQ(redraws, 0);
  step();
  EXPECT_EQ(redraws, 1);
  step();
  EXPECT_EQ(redraws, 1);
}

TEST_F(CameraTest, GridOfTheView) {
  open(doc(100, 100), {256, 64});
  zoom_menu().set_zoom(1.0f);
  view().set_view({0, 0});
  const auto grid = camera().build_grid();
  // The view is 256 x 64 world units from (0, 0).
  EXPECT_EQ(grid.major_x, (std::vector<double>{0, 64, 128, 192, 256}));
  // The line at y = 64 falls on the bottom edge and is left out, while x = 256 on the right edge
  // is kept.
  EXPECT_EQ(grid.major_y, (std::vector<double>{0}));
}

}  // namespace
}  // namespace skivra::testing
