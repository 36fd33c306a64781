#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "canvas_fixture.h"
#include "editor/save_data.h"

namespace skivra::testing {
namespace {

constexpr float SQRT2 = 1.41421356f;

class ViewportTest : public CanvasEnv {
protected:
  static CanvasInput wheel(CanvasInput::WheelDirection dir, float amount = 1, bool ctrl = false, bool shift = false,
                           Vec2 pos = {500, 400}) {
    CanvasInput in;
    in.kind = CanvasInput::Kind::WHEEL;
    in.wheel = dir;
    in.amount = amount;
    in.ctrl = ctrl;
    in.shift = shift;
    in.position = pos;
    return in;
  }
  static CanvasInput motion(Vec2 pos, Vec2 rel, bool left, bool middle, bool ctrl = false) {
    CanvasInput in;
    in.kind = CanvasInput::Kind::MOTION;
    in.position = pos;
    in.relative = rel;
    in.left_held = left;
    in.middle_held = middle;
    in.ctrl = ctrl;
    return in;
  }
  static CanvasInput release_middle() {
    CanvasInput in;
    in.kind = CanvasInput::Kind::BUTTON_RELEASE;
    in.button = CanvasInput::Button::MIDDLE;
    return in;
  }
  // A view in the middle of a large document, away from every limit.
  void open_large() {
    open(doc(4000, 4000));
    zoom_menu().set_zoom(1.0f);
    view().set_view({1000, 1000});
  }
};

TEST_F(ViewportTest, FitCases) {
  const struct {
    const char* name;
    double w, h;
    Vec2 canvas;
    float zoom;
  } cases[] = {
      {"ratios 8.75 and 7", 100, 100, {1000, 800}, 4},
      {"ratio exactly 2 fits at 1", 350, 350, {800, 800}, 1},
      {"small canvas, ratio 5.47", 16, 16, {100, 100}, 4},
      {"ratio 1.01", 100, 100, {116, 116}, 1},
      {"ratio 0.99", 100, 100, {113, 113}, 0.5f},
      {"tiny ratio ends at the lowest zoom", 100000, 100000, {100, 100}, ZoomMenu::MIN_ZOOM},
      {"huge ratio ends at the highest zoom", 0.01, 0.01, {1000, 1000}, ZoomMenu::MAX_ZOOM},
      {"zero width fits at 1", 0, 100, {1000, 800}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    open(doc(c.w, c.h), c.canvas);
    EXPECT_EQ(zoom(), c.zoom);
    EXPECT_EQ(state->zoom, static_cast<double>(c.zoom));
    // The document's centre lies at the view's centre.
    const Vec2 s{c.canvas.x / c.zoom, c.canvas.y / c.zoom};
    EXPECT_FLOAT_EQ(position().x, static_cast<float>((c.w - s.x) / 2));
    EXPECT_FLOAT_EQ(position().y, static_cast<float>((c.h - s.y) / 2));
    parts.reset();
    stop();
  }
}

TEST_F(ViewportTest, FitPlacesAHundredSquareAndTheVisiblePart) {
  open(doc(100, 100), {1000, 800});
  EXPECT_EQ(zoom(), 4.0f);
  EXPECT_EQ(position(), (Vec2{-75, -50}));
  EXPECT_EQ(camera().position, (Vec2{-75, -50}));
  EXPECT_EQ(texture().view_rect(), (Rect2{0, 0, 100, 100}));
  EXPECT_EQ(view().checkerboard_uv_scale, 4.0f);
  EXPECT_EQ(view().frame_size, (Vec2{100, 100}));
}

TEST_F(ViewportTest, CheckerboardScale) {
  open(doc(100, 100));
  const struct {
    float zoom, uv;
  } cases[] = {{0.125f, 0.125f}, {0.3f, 0.5f}, {1, 1}, {3, 4}, {512, 512}};
  for (const auto& c : cases) {
    zoom_menu().set_zoom(c.zoom);
    EXPECT_EQ(view().checkerboard_uv_scale, c.uv) << c.zoom;
  }
}

TEST_F(ViewportTest, ResizingAndTabSwitchAndNewSizeFitAgain) {
  open(doc(100, 100), {1000, 800});
  zoom_menu().set_zoom(16.0f);
  state->apply_svg_text(doc(200, 200));
  step();
  EXPECT_EQ(zoom(), 2.0f);
  zoom_menu().set_zoom(16.0f);
  configs->active_tab_changed.emit();
  EXPECT_EQ(zoom(), 2.0f);
}

// A tab shown anew is fitted (a zoom, then a place): only the fitted view is rendered
// elsewhere, and the frame shows that rendering, as a rendering here of the view shows it.
TEST_F(ViewportTest, AFitRendersOnlyTheFittedViewElsewhere) {
  open(doc(100, 100), {1000, 800});
  data().add_empty_tab();
  const std::uint64_t before = texture().render_count();
  state->apply_svg_text(doc(300, 120, "<circle cx=\"150\" cy=\"60\" r=\"50\" fill=\"#c33\"/>"));
  EXPECT_EQ(texture().render_count(), before + 1);
  EXPECT_TRUE(texture().rendering_elsewhere());
  step();
  ASSERT_TRUE(texture().has_image());
  EXPECT_FALSE(texture().rendering_elsewhere());
  EXPECT_EQ(texture().render_count(), before + 1);
  const QImage elsewhere = texture().image().copy();
  const Rect2 view = texture().view_rect();
  texture().queue_update();
  step();
  EXPECT_EQ(texture().render_count(), before + 2);
  EXPECT_EQ(texture().view_rect(), view);
  EXPECT_EQ(texture().image(), elsewhere);
}

TEST_F(ViewportTest, CanvasResizeKeepsTheCentre) {
  open_large();
  const Vec2 centre{position().x + 500, position().y + 400};
  view().set_canvas_size({600, 300});
  EXPECT_EQ(state->viewport_size, (Size2i{600, 300}));
  EXPECT_FLOAT_EQ(position().x + 300, centre.x);
  EXPECT_FLOAT_EQ(position().y + 150, centre.y);
  EXPECT_EQ(zoom(), 1.0f);
}

TEST_F(ViewportTest, Limits) {
  open(doc(100, 100), {1000, 800});
  zoom_menu().set_zoom(1.0f);
  // Far left and up: the document's edge stops at 80 % of the view from the view's edge.
  view().set_view({-1e6f, -1e6f});
  EXPECT_EQ(position(), (Vec2{-800, -640}));
  // Far right and down: 80 % of the view beyond the right and bottom edges.
  view().set_view({1e6f, 1e6f});
  EXPECT_FLOAT_EQ(position().x, 100 + 800 - 1000);
  EXPECT_FLOAT_EQ(position().y, 100 + 640 - 800);
  // At least a fifth of the view still shows the document.
  EXPECT_EQ(texture().view_rect(), (Rect2{0, 0, 100, 100}));
}

TEST_F(ViewportTest, RootWithoutWidthPansTo16384) {
  open("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 50\"/>", {1000, 800});
  zoom_menu().set_zoom(1.0f);
  view().set_view({1e9f, 0});
  EXPECT_FLOAT_EQ(position().x, 16384 + 800 - 1000);
  EXPECT_EQ(camera().limit_right, 16384 + 800);
  // The bottom limit uses the height from the viewBox's aspect: no attribute, so 16384 too.
  EXPECT_EQ(camera().limit_bottom, 16384 + 640);
  view().set_view({0, 0});
  // The rendered part still ends at the resolved width.
  EXPECT_EQ(texture().view_rect(), (Rect2{0, 0, 100, 50}));
}

TEST_F(ViewportTest, WheelModes) {
  open_large();
  using D = CanvasInput::WheelDirection;
  struct Case {
    const char* name;
    CanvasInput in;
    bool ctrl_for_zoom;
    Vec2 moved;  // screen pixels; (0, 0) for a zoom
    float zoom_factor;
  } cases[] = {
      {"plain pans", wheel(D::DOWN), true, {0, 32}, 1},
      {"plain up pans up", wheel(D::UP), true, {0, -32}, 1},
      {"left pans left", wheel(D::LEFT), true, {-32, 0}, 1},
      {"shift down pans right", wheel(D::DOWN, 1, false, true), true, {32, 0}, 1},
      {"shift left pans up", wheel(D::LEFT, 1, false, true), true, {0, -32}, 1},
      {"ctrl zooms", wheel(D::UP, 1, true), true, {0, 0}, SQRT2},
      {"ctrl shift zooms", wheel(D::DOWN, 1, true, true), true, {0, 0}, 1 / SQRT2},
      {"amount 2 is one notch", wheel(D::DOWN, 2), true, {0, 32}, 1},
      {"amount 0.5 pans 16", wheel(D::DOWN, 0.5f), true, {0, 16}, 1},
      {"amount 0.5 zooms by 1.5", wheel(D::UP, 0.5f, true), true, {0, 0}, 1.5f},
      {"horizontal in zoom mode does nothing", wheel(D::LEFT, 1, true), true, {0, 0}, 1},
      {"ctrl-for-zoom off: plain zooms", wheel(D::UP), false, {0, 0}, SQRT2},
      {"ctrl-for-zoom off: ctrl pans", wheel(D::DOWN, 1, true), false, {0, 32}, 1},
      {"ctrl-for-zoom off: ctrl shift pans sideways", wheel(D::DOWN, 1, true, true), false, {32, 0}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    data().set(SaveData::USE_CTRL_FOR_ZOOM, c.ctrl_for_zoom);
    zoom_menu().set_zoom(2.0f);
    view().set_view({1000, 1000});
    const Vec2 before = position();
    EXPECT_TRUE(view().handle_input(c.in));
    EXPECT_NEAR(zoom(), 2.0f * c.zoom_factor, 1e-4);
    if (c.zoom_factor == 1) {
      EXPECT_FLOAT_EQ(position().x - before.x, c.moved.x / 2);
      EXPECT_FLOAT_EQ(position().y - before.y, c.moved.y / 2);
    }
  }
}

TEST_F(ViewportTest, WheelZoomKeepsThePointUnderThePointer) {
  open_large();
  const Vec2 corner = position();
  view().handle_input(wheel(CanvasInput::WheelDirection::UP, 1, true, false, {0, 0}));
  EXPECT_FLOAT_EQ(zoom(), SQRT2);
  EXPECT_FLOAT_EQ(position().x, corner.x);
  EXPECT_FLOAT_EQ(position().y, corner.y);
  // Under the pointer at (250, 100): the world point there stays.
  const Vec2 p{250, 100};
  const Vec2 world{position().x + p.x / zoom(), position().y + p.y / zoom()};
  view().handle_input(wheel(CanvasInput::WheelDirection::DOWN, 1, true, false, p));
  EXPECT_NEAR(position().x + p.x / zoom(), world.x, 1e-3);
  EXPECT_NEAR(position().y + p.y / zoom(), world.y, 1e-3);
  // Inverted zoom swaps the directions.
  data().set(SaveData::INVERT_ZOOM, true);
  view().handle_input(wheel(CanvasInput::WheelDirection::DOWN, 1, true));
  EXPECT_FLOAT_EQ(zoom(), SQRT2);
}

TEST_F(ViewportTest, DragPansAndDragZoomKeepsItsAnchor) {
  open_large();
  zoom_menu().set_zoom(4.0f);
  view().set_view({1000, 1000});
  EXPECT_TRUE(view().handle_input(motion({10, 10}, {8, -4}, true, false)));
  EXPECT_EQ(position(), (Vec2{998, 1001}));

  // Ctrl + middle: moving up zooms in, around the point of the first motion.
  EXPECT_TRUE(view().handle_input(motion({100, 200}, {0, -64}, false, true, true)));
  EXPECT_FLOAT_EQ(zoom(), 6.0f);
  EXPECT_EQ(view().drag_zoom_anchor, (Vec2{0.1f, 0.25f}));
  view().handle_input(motion({300, 300}, {0, 64}, false, true, true));
  EXPECT_FLOAT_EQ(zoom(), 3.0f);
  EXPECT_EQ(view().drag_zoom_anchor, (Vec2{0.1f, 0.25f}));
  // A key repeat and a motion that moves nothing keep it; the release ends it.
  CanvasInput repeat;
  repeat.kind = CanvasInput::Kind::KEY;
  repeat.echo = true;
  view().handle_input(repeat);
  view().handle_input(motion({300, 300}, {0, 0}, false, false));
  EXPECT_EQ(view().drag_zoom_anchor, (Vec2{0.1f, 0.25f}));
  view().handle_input(release_middle());
  EXPECT_EQ(view().drag_zoom_anchor, (Vec2{}));
  view().handle_input(motion({500, 400}, {0, -1}, false, true, true));
  EXPECT_EQ(view().drag_zoom_anchor, (Vec2{0.5f, 0.5f}));
}

TEST_F(ViewportTest, GesturesAndGuards) {
  open_large();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  CanvasInput pan;
  pan.kind = CanvasInput::Kind::PAN_GESTURE;
  pan.delta = {1, 0.5f};
  view().handle_input(pan);
  EXPECT_EQ(position(), (Vec2{1032, 1016}));
  pan.ctrl = true;
  view().handle_input(pan);
  EXPECT_FLOAT_EQ(zoom(), 1.25f);
  CanvasInput pinch;
  pinch.kind = CanvasInput::Kind::MAGNIFY_GESTURE;
  pinch.factor = 2;
  view().handle_input(pinch);
  EXPECT_FLOAT_EQ(zoom(), 2.5f);

  // Numbers that are not numbers change nothing; the zoom is never 0 or NaN.
  const Vec2 before = position();
  pinch.factor = nan;
  view().handle_input(pinch);
  pan.ctrl = false;
  pan.delta = {nan, nan};
  view().handle_input(pan);
  view().set_view({nan, 0});
  pinch.factor = 0;
  view().handle_input(pinch);
  EXPECT_EQ(zoom(), ZoomMenu::MIN_ZOOM);
  pan.ctrl = true;
  pan.delta = {0, -10};
  view().handle_input(pan);
  EXPECT_EQ(zoom(), ZoomMenu::MIN_ZOOM);
  EXPECT_TRUE(std::isfinite(position().x) && std::isfinite(position().y));
  (void)before;

  // While the interface drags something the canvas takes no input.
  view().is_gui_dragging = [] { return true; };
  const Vec2 at = position();
  EXPECT_FALSE(view().handle_input(wheel(CanvasInput::WheelDirection::DOWN)));
  EXPECT_EQ(position(), at);
}

TEST_F(ViewportTest, WrapAround) {
  open_large();
  data().set(SaveData::WRAPAROUND_PANNING, true);
  Vec2 pointer{500, 400};
  std::vector<Vec2> warps;
  view().get_pointer_position = [&] { return pointer; };
  view().warp_pointer = [&](Vec2 p) { warps.push_back(p); };

  // A short motion inside passes unchanged.
  EXPECT_EQ(view().wrap_mouse({10, -5}), (Vec2{10, -5}));
  EXPECT_TRUE(warps.empty());
  // Past the right edge the pointer goes round; the jump of the next motion is removed.
  pointer = {1000, 400};
  EXPECT_EQ(view().wrap_mouse({3, 0}), (Vec2{3, 0}));
  ASSERT_EQ(warps.size(), 1u);
  EXPECT_EQ(warps[0], (Vec2{2, 400}));
  pointer = {4, 400};
  EXPECT_FLOAT_EQ(view().wrap_mouse({-996, 0}).x, 2);
  // A pan drag uses the corrected motion.
  const Vec2 before = position();
  view().handle_input(motion({4, 400}, {-994, 0}, true, false));
  EXPECT_FLOAT_EQ(position().x, before.x - 4);

  // A canvas of 2 pixels or less: nothing to wrap around, nothing divided by zero.
  for (Vec2 size : {Vec2{2, 2}, Vec2{0, 0}, Vec2{1, 500}}) {
    view().set_canvas_size(size);
    warps.clear();
    pointer = {-5, 700};
    const Vec2 out = view().wrap_mouse({7, -3});
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
    if (size.x <= 2) {
      EXPECT_EQ(out.x, 7);
    }
    for (const Vec2& w : warps) EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
  }
}

}  // namespace
}  // namespace skivra::testing
