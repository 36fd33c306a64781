/*
 * Checks how a screen size and a scale setting become a factor, window sizes and fonts, and how a
 * file name becomes a window title. The ScaleRules and WindowTitle tests feed tables of plain
 * values to static functions. The WindowTest tests boot the GUI service on a real window, change a
 * setting, a tab or the window state, and read the outcome from the window. Settings and tab
 * changes take effect in a frame, so step() has to run between the change and the check. Expected
 * window sizes there come from ScaleRules itself, whose numbers the tables pin down.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>

#include "editor/tab_data.h"
#include "gui/frame/scale_rules.h"
#include "gui/frame/window_title.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_utils.h"
#include "../gui_fixture.h"

namespace skivra {
namespace {

using S = SaveData::ScalingApproach;
// The default window size at factor 1. The tighter side of a screen decides its largest factor:
// for 1920 by 1040 that is 1040 / 600 = 1.733, not 1920 / 1024 = 1.875, hence the 1.73 expected
// below.
constexpr PixelSize D{1024, 600};

// Halves go up, not away from zero as with std::round: 0.125 / 0.25 is 0.5 and gives one step,
// 0.25, while -0.125 / 0.25 is -0.5 and gives 0.
TEST(ScaleRules, SnapRoundsHalvesUp) {
  struct Case {
    double v, step, expected;
  };
  const Case cases[] = {{1.7283, 0.01, 1.73}, {0.995, 0.01, 1.0}, {0.125, 0.25, 0.25}, {-0.125, 0.25, 0.0},
                        {1.198, 0.25, 1.25}, {1.124, 0.25, 1.0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ScaleRules::snap(c.v, c.step), c.expected) << c.v << " by " << c.step;
}

TEST(ScaleRules, RangeAndAutomaticFactorOfAScreen) {
  struct Case {
    PixelSize usable;
    double max, min, automatic;
  };
  const Case cases[] = {
      {{1920, 1040}, 1.73, 0.75, 1.25},
      {{3840, 2120}, 3.53, 1.75, 2.5},
      // At most three quarters of the default size: everything is 0.75.
      {{768, 450}, 0.75, 0.75, 0.75},
      {{500, 2000}, 0.75, 0.75, 0.75},
      // Very large screens stop at 4.
      {{10000, 6000}, 4.0, 2.0, 2.5},
      // A side of 0 gives 1 as the automatic factor.
      {{0, 1040}, 0.75, 0.75, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.usable.x) + "x" + std::to_string(c.usable.y));
    EXPECT_DOUBLE_EQ(ScaleRules::get_max_ui_scale(c.usable, D), c.max);
    EXPECT_DOUBLE_EQ(ScaleRules::get_min_ui_scale(c.usable, D), c.min);
    EXPECT_DOUBLE_EQ(ScaleRules::get_auto_ui_scale(c.usable, D), c.automatic);
    // The automatic factor is left out of this comparison because it may lie outside the range: a
    // screen with a side of 0 gives 1.0 while its maximum is 0.75.
    EXPECT_LE(ScaleRules::get_min_ui_scale(c.usable, D), ScaleRules::get_max_ui_scale(c.usable, D));
  }
  // Android asks for a tenth more before snapping.
  EXPECT_DOUBLE_EQ(ScaleRules::get_auto_ui_scale({1920, 1040}, D, true), 1.25);
  // The extra tenth shows only if it reaches the next step of 0.25: here 2.5 becomes 2.75, while
  // the smaller screen above stays at 1.25.
  EXPECT_DOUBLE_EQ(ScaleRules::get_auto_ui_scale({3840, 2120}, D, true), 2.75);
}

// A fixed choice is a wish that the screen can override in both directions: 4 falls to 1.73 on
// 1920 by 1040, and 1 rises to 1.75 on 3840 by 2120. Where the range is the single value 0.75,
// even 4 ends there.
TEST(ScaleRules, ChoicesAreClampedToTheScreensRange) {
  struct Case {
    S approach;
    PixelSize usable;
    double expected;
  };
  const Case cases[] = {
      {S::AUTO, {1920, 1040}, 1.25},      {S::CONSTANT_100, {1920, 1040}, 1.0},
      {S::CONSTANT_400, {1920, 1040}, 1.73}, {S::MAX, {1920, 1040}, 1.73},
      {S::CONSTANT_075, {1920, 1040}, 0.75}, {S::CONSTANT_100, {3840, 2120}, 1.75},
      {S::CONSTANT_250, {3840, 2120}, 2.5},  {S::MAX, {3840, 2120}, 3.53},
      {S::CONSTANT_400, {768, 450}, 0.75},   {S::CONSTANT_075, {10000, 6000}, 2.0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(ScaleRules::chosen_factor(c.approach, c.usable, D), c.expected) << static_cast<int>(c.approach);
}

TEST(ScaleRules, WindowSizes) {
  // The size grows by new factor over old factor, so 1024 * 1.25 / 1.0 = 1280. The reverse step
  // further down, 1280 * 1.0 / 1.25, returns to 1024.
  EXPECT_EQ(ScaleRules::rescaled_window_size({1024, 600}, 1.0, 1.25, {1920, 1040}), (PixelSize{1280, 750}));
  // Cut to whole pixels, never beyond the usable size.
  EXPECT_EQ(ScaleRules::rescaled_window_size({1001, 601}, 1.0, 1.5, {1920, 1040}), (PixelSize{1501, 901}));
  // Doubling would give 2048 by 1200; each side is cut to the usable size on its own, so the
  // proportions are not kept.
  EXPECT_EQ(ScaleRules::rescaled_window_size({1024, 600}, 1.0, 2.0, {1920, 1040}), (PixelSize{1920, 1040}));
  EXPECT_EQ(ScaleRules::rescaled_window_size({1280, 750}, 1.25, 1.0, {1920, 1040}), (PixelSize{1024, 600}));
  EXPECT_EQ(ScaleRules::minimum_window_size(D, 1.25), (PixelSize{1280, 750}));
  // 1024 * 0.77 is 788.48 and is cut to 788.
  EXPECT_EQ(ScaleRules::minimum_window_size(D, 0.77), (PixelSize{788, 462}));
  // With nothing known: most of the screen, at least the minimum, at most the screen.
  EXPECT_EQ(ScaleRules::restored_window_size({1920, 1040}, {1280, 750}), (PixelSize{1440, 780}));
  // Three quarters of the screen would be 600 by 450, below the minimum, so the minimum wins. In
  // the next case the screen is smaller than the minimum, and then the screen wins.
  EXPECT_EQ(ScaleRules::restored_window_size({800, 600}, {788, 462}), (PixelSize{788, 462}));
  EXPECT_EQ(ScaleRules::restored_window_size({700, 400}, {788, 462}), (PixelSize{700, 400}));
}

// The path decides whether a name appears: with an empty path the placeholder names are ignored.
// make() leaves a marker such as [*] as it is, since doubling it is the task of escape_for_qt().
TEST(WindowTitle, FollowsTheBoundFileWhenTheSettingIsOn) {
  struct Case {
    bool setting;
    const char* path;
    const char* name;
    const char* expected;
  };
  const Case cases[] = {
      {true, "/docs/logo.svg", "logo.svg", "logo.svg - Skivra"},
      {true, "", "[Unsaved]", "Skivra"},
      {true, "", "[Empty]", "Skivra"},
      {false, "/docs/logo.svg", "logo.svg", "Skivra"},
      {true, "/docs/a[*]b.svg", "a[*]b.svg", "a[*]b.svg - Skivra"},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowTitle::make(c.setting, c.path, c.name), c.expected) << c.path;
  EXPECT_EQ(WindowTitle::make(true, nullptr), "Skivra");
}

// Qt reads [*] in a window title as the place of its "modified" mark and shows a doubled one as
// literal text. Markers standing side by side are doubled one by one, so two become four; an
// incomplete "[*" means nothing to Qt and stays.
TEST(WindowTitle, EveryMarkerIsDoubledForQt) {
  EXPECT_EQ(WindowTitle::escape_for_qt("Skivra"), "Skivra");
  EXPECT_EQ(WindowTitle::escape_for_qt("a[*]b - Skivra"), "a[*][*]b - Skivra");
  EXPECT_EQ(WindowTitle::escape_for_qt("[*][*]"), "[*][*][*][*]");
  EXPECT_EQ(WindowTitle::escape_for_qt("[*"), "[*");
}

class WindowTest : public testing::GuiEnv {
protected:
  // Reads the title of the native window, in which Qt has already resolved the [*] markers;
  // windowTitle() would still return the escaped text. Needs boot_gui() first, as there is no
  // window handle before the window is shown.
  QString shown_title() { return window->windowHandle()->title(); }
  PixelSize size() { return {window->width(), window->height()}; }
  PixelSize minimum() { return {window->minimumWidth(), window->minimumHeight()}; }
  // Stores the choice as the integer the setting holds, then runs the one frame in which the
  // service picks it up.
  void set_scale(S approach) {
    data().set(SaveData::UI_SCALE, static_cast<std::int64_t>(approach));
    step();
  }
};

TEST_F(WindowTest, TitleFollowsTheActiveTab) {
  boot_gui();
  EXPECT_EQ(shown_title(), "Skivra");
  // The marker in the name tests the escaping on the whole path to the window: passed on
  // unescaped, it would vanish from the shown title.
  active_tab().set_svg_file_path(folder.path + "/odd [*] name.svg");
  step();
  EXPECT_EQ(shown_title(), "odd [*] name.svg - Skivra");
  // A new unsaved tab.
  data().add_empty_tab();
  step();
  EXPECT_EQ(shown_title(), "Skivra");
  data().set_active_tab_index(0);
  step();
  EXPECT_EQ(shown_title(), "odd [*] name.svg - Skivra");
  data().set(SaveData::USE_FILENAME_FOR_WINDOW_TITLE, false);
  step();
  EXPECT_EQ(shown_title(), "Skivra");
}

TEST_F(WindowTest, FirstFrameAppliesTheScaleToTheWindow) {
  boot_gui();
  // The offscreen screen allows 0.75 to 0.77; the automatic choice is 0.75.
  const PixelSize usable = gui->get_usable_rect();
  // Asserted, not just expected, because the numbers below hold only on a screen with this range.
  ASSERT_DOUBLE_EQ(HandlerGUI::get_max_ui_scale(usable), 0.77);
  EXPECT_DOUBLE_EQ(UiScale::get(), 0.75);
  // boot_gui() gives the window its default size before the service starts, so the first frame
  // rescales from factor 1.0: 1024 by 600 becomes 768 by 450.
  EXPECT_EQ(size(), ScaleRules::rescaled_window_size(D, 1.0, 0.75, usable));
  EXPECT_EQ(minimum(), ScaleRules::minimum_window_size(D, 0.75));
  EXPECT_EQ(QApplication::font().pixelSize(), ui_round(13));
}

TEST_F(WindowTest, ScaleChangeResizesAWindowedWindowAndUpdatesFonts) {
  boot_gui();
  // Attached after boot_gui(), so the scale applied in the first frame is not counted.
  QSignalSpy applied(gui.get(), &HandlerGUI::ui_scale_applied);
  const PixelSize before = size();
  const PixelSize usable = gui->get_usable_rect();
  set_scale(S::CONSTANT_400);
  EXPECT_DOUBLE_EQ(UiScale::get(), 0.77);
  ASSERT_EQ(applied.count(), 1);
  EXPECT_DOUBLE_EQ(applied.at(0).at(0).toDouble(), 0.77);
  EXPECT_EQ(size(), ScaleRules::rescaled_window_size(before, 0.75, 0.77, usable));
  EXPECT_EQ(minimum(), ScaleRules::minimum_window_size(D, 0.77));
  EXPECT_EQ(QApplication::font().pixelSize(), ThemeUtils::font(ThemeFont::REGULAR, 13).pixelSize());
  // The same factor again changes nothing.
  set_scale(S::MAX);
  EXPECT_EQ(applied.count(), 1);
}

TEST_F(WindowTest, MaximizedWindowKeepsItsSizeWhenTheScaleChanges) {
  boot_gui();
  // The window starts at 0.75, so it must first go to another factor; otherwise the later choice
  // of 0.75 would change nothing and the test would prove nothing.
  set_scale(S::MAX);
  window->setWindowState(Qt::WindowMaximized);
  QTest::qWait(20);
  const PixelSize maximized = size();
  set_scale(S::CONSTANT_075);
  EXPECT_DOUBLE_EQ(UiScale::get(), 0.75);
  EXPECT_EQ(size(), maximized);
  EXPECT_EQ(minimum(), ScaleRules::minimum_window_size(D, 0.75));
}

TEST_F(WindowTest, FullscreenToggleRestoresTheWindowedGeometry) {
  boot_gui();
  // Larger than the minimum of 768 by 450 at factor 0.75, so the minimum does not alter the
  // requested size.
  window->resize(780, 500);
  window->move(5, 7);
  QTest::qWait(20);
  // Read back instead of assuming 5, 7, since the platform may place the window elsewhere.
  const QPoint pos = window->pos();
  gui->toggle_fullscreen();
  EXPECT_TRUE(window->isFullScreen());
  EXPECT_FALSE(gui->was_window_maximized());
  ASSERT_TRUE(gui->window_old_rect());
  EXPECT_EQ(*gui->window_old_rect(), QRect(pos, QSize(780, 500)));
  gui->toggle_fullscreen();
  EXPECT_FALSE(window->isFullScreen());
  EXPECT_FALSE(window->isMaximized());
  EXPECT_EQ(size(), (PixelSize{780, 500}));
  // The size is expected at once, the position only after the restore frames; one more step puts
  // the check past the last of them.
  step(HandlerGUI::FULLSCREEN_RESTORE_FRAMES + 1);
  EXPECT_EQ(window->pos(), pos);
}

TEST_F(WindowTest, FullscreenFromMaximizedReturnsToMaximized) {
  boot_gui();
  window->setWindowState(Qt::WindowMaximized);
  QTest::qWait(20);
  gui->toggle_fullscreen();
  EXPECT_TRUE(window->isFullScreen());
  EXPECT_TRUE(gui->was_window_maximized());
  gui->toggle_fullscreen();
  EXPECT_TRUE(window->isMaximized());
  EXPECT_FALSE(window->isFullScreen());
}

TEST_F(WindowTest, LeavingFullscreenEnteredElsewhereGivesAUsableWindow) {
  boot_gui();
  window->resize(790, 520);
  QTest::qWait(20);
  window->showFullScreen();
  QTest::qWait(20);
  // Only toggle_fullscreen() records the old geometry, so after a direct showFullScreen() there is
  // none, and leaving has to work without it.
  EXPECT_FALSE(gui->window_old_rect());
  gui->toggle_fullscreen();
  EXPECT_FALSE(window->isFullScreen());
  step(HandlerGUI::FULLSCREEN_RESTORE_FRAMES + 1);
  EXPECT_EQ(size(), (PixelSize{790, 520}));
  EXPECT_GT(window->width(), 0);
  EXPECT_GE(window->height(), window->minimumHeight());
}

TEST_F(WindowTest, ResizingTheWindowClosesPopups) {
  boot_gui();
  gui->add_popup(new QWidget);
  window->resize(window->width() + 10, window->height() + 10);
  QTest::qWait(20);
  EXPECT_EQ(gui->menu_stack().popup_count(), 0);
}

}  // namespace
}  // namespace skivra
