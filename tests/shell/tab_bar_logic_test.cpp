/*
 * Checks the geometry and rules of the tab strip as plain numbers, without any widget. Each layout
 * test sets a size and the tabs, then reads back rectangles, hit areas, drop positions and the
 * scroll offset, all in strip coordinates. The usual strip is 500 x 30: a 30 wide "+" square
 * leaves 470 for tabs, and once they no longer fit, two 20 wide scroll areas leave 430. The last
 * two tests cover static helpers that need no strip: tooltip texts and the disabled entries of the
 * tab menu.
 */
#include "shell/tab_bar_logic.h"

#include <gtest/gtest.h>

#include <string>

namespace skivra {
namespace {

using Box = TabBarLogic::Box;
using Area = TabBarLogic::Area;

// The offset starts at 0 and stays there even when the active tab is out of view; a test that
// wants it shown calls scroll_to_active itself.
TabBarLogic strip(int tabs, int active = 0, bool transient = false, double w = 500, double h = 30) {
  TabBarLogic logic;
  logic.set_size(w, h);
  logic.set_tabs(tabs, transient, active);
  return logic;
}

TEST(TabBarLogic, FewTabsAreFullWidthWithoutScrolling) {
  TabBarLogic logic = strip(3);
  EXPECT_FALSE(logic.has_scroll_areas());
  EXPECT_FALSE(logic.backwards_area());
  EXPECT_DOUBLE_EQ(logic.tab_width(), TabBarLogic::DEFAULT_TAB_WIDTH);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(logic.tab_rect(i)) << i;
    EXPECT_EQ(*logic.tab_rect(i), (Box{140.0 * i, 0, 140, 30})) << i;
  }
  EXPECT_EQ(logic.add_rect(), (Box{420, 0, 30, 30}));
  // The setters of the offset return whether it changed. Three tabs need 420 of 470, so the limit
  // is 0 and 50 is clamped away.
  EXPECT_FALSE(logic.set_scroll(50));
  EXPECT_EQ(logic.current_scroll(), 0.0);
  ASSERT_TRUE(logic.close_rect());
  // The square keeps 2 from the tab's edges: its side is 30 - 4 = 26 and its left edge 140 - 2 -
  // 26 = 112.
  EXPECT_EQ(*logic.close_rect(), (Box{112, 2, 26, 26}));
}

TEST(TabBarLogic, DropPositionsOfThreeTabs) {
  const TabBarLogic logic = strip(3);
  // The index changes at each tab's middle (70, 210, 350), with the middle itself counting for the
  // next position. Past the last tab, 3 holds up to and including 470, the end of the tab area;
  // beyond it there is no drop.
  const std::pair<double, int> cases[] = {{0, 0},   {69.9, 0}, {70, 1},    {209.9, 1},  {210, 2},
                                          {349, 2}, {350, 3},  {470, 3},   {470.1, -1}, {499, -1}};
  for (const auto& [x, drop] : cases) EXPECT_EQ(logic.get_drop_index_at(x), drop) << x;
  // Onto itself or just after it changes nothing.
  EXPECT_FALSE(TabBarLogic::drop_moves_tab(0, 0));
  EXPECT_FALSE(TabBarLogic::drop_moves_tab(0, 1));
  // Positions are gaps counted before the tab is taken out, so 3 means after the last of three
  // tabs.
  EXPECT_TRUE(TabBarLogic::drop_moves_tab(0, 3));
  EXPECT_TRUE(TabBarLogic::drop_moves_tab(2, 1));
  EXPECT_FALSE(TabBarLogic::drop_moves_tab(0, -1));
  // The marker stands at the end of the tab before, else at the start of the tab.
  EXPECT_EQ(logic.drop_marker_x(0), 0.0);
  EXPECT_EQ(logic.drop_marker_x(2), 280.0);
  EXPECT_EQ(logic.drop_marker_x(3), 420.0);
  EXPECT_FALSE(logic.drop_marker_x(4));
}

TEST(TabBarLogic, ManyTabsScrollAtMinimumWidth) {
  TabBarLogic logic = strip(8);
  ASSERT_TRUE(logic.has_scroll_areas());
  EXPECT_EQ(*logic.backwards_area(), (Box{0, 0, 20, 30}));
  EXPECT_EQ(*logic.forwards_area(), (Box{450, 0, 20, 30}));
  EXPECT_DOUBLE_EQ(logic.tab_width(), TabBarLogic::MIN_TAB_WIDTH);
  // Eight tabs at 70 take 560, and 430 is visible, which leaves 130 to scroll.
  EXPECT_DOUBLE_EQ(logic.get_scroll_limit(), 130);
  EXPECT_EQ(logic.add_rect().x, 470);
  EXPECT_EQ(*logic.tab_rect(0), (Box{20, 0, 70, 30}));
  // Rectangles are cut to the visible part: tab 6 would span 440 to 510 but ends at the forwards
  // area, 450. Tab 7 would start at 510 and so has none.
  EXPECT_EQ(*logic.tab_rect(6), (Box{440, 0, 10, 30}));
  EXPECT_FALSE(logic.tab_rect(7));
  EXPECT_FALSE(logic.can_scroll_backwards());
  EXPECT_TRUE(logic.can_scroll_forwards());

  EXPECT_TRUE(logic.set_scroll(1000));
  EXPECT_DOUBLE_EQ(logic.current_scroll(), 130);
  EXPECT_FALSE(logic.can_scroll_forwards());
  EXPECT_FALSE(logic.tab_rect(0));  // scrolled out behind the backwards area
  EXPECT_EQ(*logic.tab_rect(7), (Box{380, 0, 70, 30}));
  EXPECT_TRUE(logic.set_scroll(-5));
  EXPECT_EQ(logic.current_scroll(), 0.0);
  // One unit of scrolling is 10 pixels, so 2.5 gives 25, and the default of one unit back gives
  // 15.
  EXPECT_TRUE(logic.scroll_forwards(2.5));
  EXPECT_DOUBLE_EQ(logic.current_scroll(), 25);
  EXPECT_TRUE(logic.scroll_backwards());
  EXPECT_DOUBLE_EQ(logic.current_scroll(), 15);

  // Growing the strip until everything fits drops the offset.
  logic.set_size(2000, 30);
  EXPECT_FALSE(logic.has_scroll_areas());
  EXPECT_EQ(logic.current_scroll(), 0.0);
}

TEST(TabBarLogic, ScrollingToTheActiveTabShowsJustThatTab) {
  TabBarLogic logic = strip(8, 7);
  EXPECT_TRUE(logic.scroll_to_active());
  EXPECT_DOUBLE_EQ(logic.current_scroll(), 130);  // right end at the forwards area
  EXPECT_DOUBLE_EQ(logic.tab_rect(7)->end(), 450);

  logic.set_tabs(8, false, 3);
  // At offset 130 tab 3 spans 100 to 170, wholly between the scroll areas.
  EXPECT_FALSE(logic.scroll_to_active());  // already in view: the offset stays

  logic.set_tabs(8, false, 1);
  EXPECT_TRUE(logic.scroll_to_active());
  EXPECT_DOUBLE_EQ(logic.current_scroll(), 70);  // left end at the backwards area
  EXPECT_DOUBLE_EQ(logic.tab_rect(1)->x, 20);

  // A tab cut to a sliver, or hidden behind the backwards area, has no close square.
  TabBarLogic cut = strip(8, 6);
  // Tab 6 shows only 10 of its 70 pixels at offset 0.
  EXPECT_FALSE(cut.close_rect());
  cut.set_tabs(8, false, 0);
  cut.set_scroll(130);
  EXPECT_FALSE(cut.close_rect());
  cut.set_scroll(0);
  EXPECT_TRUE(cut.close_rect());
}

TEST(TabBarLogic, HitTestsSkipTheCloseSquareAndTheTransientTab) {
  const TabBarLogic logic = strip(3, 1);
  EXPECT_EQ(logic.get_tab_index_at(10, 15), 0);
  EXPECT_EQ(logic.get_tab_index_at(150, 15), 1);
  // The close square belongs to no tab, so a press there does not count as a press on the tab
  // around it.
  EXPECT_EQ(logic.get_tab_index_at(270, 15), -1);  // close square of tab 1 (252..278)
  EXPECT_EQ(logic.area_at(270, 15), Area::CLOSE);
  EXPECT_EQ(logic.get_tab_index_at(279, 15), 1);
  EXPECT_EQ(logic.get_tab_index_at(300, 15), 2);
  EXPECT_EQ(logic.get_tab_index_at(430, 15), -1);
  EXPECT_EQ(logic.area_at(430, 15), Area::ADD);
  EXPECT_EQ(logic.area_at(480, 15), Area::NONE);

  const TabBarLogic with_transient = strip(3, 0, true);
  EXPECT_EQ(with_transient.get_proper_tab_count(), 4);
  EXPECT_EQ(with_transient.shown_active_index(), 3);
  // The transient tab comes after the saved ones and takes its share of the width: 470 / 4 =
  // 117.5, still above the minimum, so nothing scrolls.
  EXPECT_DOUBLE_EQ(with_transient.tab_width(), 117.5);
  ASSERT_TRUE(with_transient.tab_rect(3));
  const Box last = *with_transient.tab_rect(3);
  // The transient tab is drawn as active and has a close square, yet it has no index among the
  // saved tabs, so hits on it give -1.
  EXPECT_EQ(with_transient.get_tab_index_at(last.x + 5, 15), -1);
  ASSERT_TRUE(with_transient.close_rect());
  EXPECT_DOUBLE_EQ(with_transient.close_rect()->end(), last.end() - 2);
  EXPECT_EQ(with_transient.add_rect().x, 470);
  // The saved tabs' drop positions never pass the saved tabs.
  EXPECT_EQ(with_transient.get_drop_index_at(last.x + 50), 3);

  const TabBarLogic scrolling = strip(8);
  EXPECT_EQ(scrolling.area_at(5, 15), Area::SCROLL_BACKWARDS);
  EXPECT_EQ(scrolling.area_at(455, 15), Area::SCROLL_FORWARDS);
  EXPECT_EQ(scrolling.get_drop_index_at(10), -1);
  EXPECT_EQ(scrolling.get_drop_index_at(455), -1);
  // The whole slot, 440 to 510, decides, not the visible sliver: its middle is 475, so 445 still
  // means before tab 6.
  EXPECT_EQ(scrolling.get_drop_index_at(445), 6);  // tab 6's slot middle lies beyond the edge
}

TEST(TabBarLogic, ContinuousScrollingFollowsThePointer) {
  TabBarLogic logic = strip(8);
  // Between the scroll areas a step does nothing. Elsewhere each step moves 10, and the return
  // value tells whether the offset changed.
  EXPECT_FALSE(logic.continuous_scroll_step(200));
  EXPECT_TRUE(logic.continuous_scroll_step(460));
  EXPECT_DOUBLE_EQ(logic.current_scroll(), 10);
  EXPECT_TRUE(logic.continuous_scroll_step(900));  // over the "+" square and beyond too
  EXPECT_DOUBLE_EQ(logic.current_scroll(), 20);
  EXPECT_TRUE(logic.continuous_scroll_step(-40));
  EXPECT_DOUBLE_EQ(logic.current_scroll(), 10);
  EXPECT_TRUE(logic.continuous_scroll_step(3));
  EXPECT_FALSE(logic.continuous_scroll_step(3));  // at the start

  TabBarLogic few = strip(3);
  // Without scroll areas even a pointer near the end scrolls nothing.
  EXPECT_FALSE(few.continuous_scroll_step(490));
}

TEST(TabBarLogic, ScaleMultipliesTheWidths) {
  TabBarLogic logic;
  logic.set_scale(2.0);
  logic.set_size(1000, 60);
  logic.set_tabs(3, false, 0);
  EXPECT_FALSE(logic.has_scroll_areas());
  EXPECT_DOUBLE_EQ(logic.tab_width(), 280);
  EXPECT_EQ(logic.add_rect().x, 840);
  EXPECT_EQ(*logic.close_rect(), (Box{280 - 4 - 52, 4, 52, 52}));
  // Minimum width and scroll step grow with the scale too: 940 / 8 = 117.5 is below the scaled
  // minimum of 140, so the strip scrolls, by 20 a unit.
  logic.set_tabs(8, false, 0);
  EXPECT_TRUE(logic.scroll_forwards());
  EXPECT_DOUBLE_EQ(logic.current_scroll(), 20);
}

TEST(TabBarLogic, TinyStripsStayWellDefined) {
  // The "+" square alone is wider than this strip, so no room is left for tabs. The offset must
  // still not go negative, and no tab may get a rectangle or a hit.
  TabBarLogic logic = strip(5, 4, false, 20, 30);
  logic.scroll_to_active();
  EXPECT_GE(logic.current_scroll(), 0.0);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(logic.tab_rect(i)) << i;
  EXPECT_EQ(logic.get_tab_index_at(5, 5), -1);
  EXPECT_FALSE(logic.close_rect());
}

TEST(TabBarLogic, TooltipTextsSplitAtTheLastSeparator) {
  EXPECT_EQ(TabBarLogic::tab_tooltip_text("~/a.svg", true, 4), "~/a.svg*active");
  EXPECT_EQ(TabBarLogic::tab_tooltip_text("", false, 12), "*12");

  struct Case {
    std::string text;
    bool parsed;
    std::string label;
    bool active;
    int id;
  };
  // The last "*" splits the text, so a path may contain one itself. A tail that is neither
  // "active" nor a whole non-negative number still parses, but with id -1; only a text without "*"
  // is no tab tooltip.
  const Case cases[] = {
      {"~/pics/a*b.svg*12", true, "~/pics/a*b.svg", false, 12},
      {"~/a.svg*active", true, "~/a.svg", true, -1},
      {"*7", true, "", false, 7},
      {"x*-3", true, "x", false, -1},
      {"x*", true, "x", false, -1},
      {"x*1z", true, "x", false, -1},
      {"Scroll forwards", false, "", false, -1},
  };
  for (const Case& c : cases) {
    const auto parts = TabBarLogic::parse_tooltip_text(c.text);
    ASSERT_EQ(parts.has_value(), c.parsed) << c.text;
    if (!parts) continue;
    EXPECT_EQ(parts->label, c.label) << c.text;
    EXPECT_EQ(parts->active, c.active) << c.text;
    EXPECT_EQ(parts->id, c.id) << c.text;
  }
}

TEST(TabBarLogic, MenuEntriesDisabledByTheTabs) {
  using Facts = TabBarLogic::MenuFacts;
  struct Case {
    Facts facts;
    std::array<bool, 8> disabled;
  };
  // The flags follow the menu's order: close, all others, left, right, empty, saved, open
  // externally, show in file manager. Tab count and index settle the first four; the three
  // booleans enable, in turn, closing empty tabs, closing saved tabs, and the last two entries
  // together. In the last row tab 2 of three has nothing to its right, and all three booleans are
  // false, so everything from the fourth entry on is disabled.
  const Case cases[] = {
      {{1, 0, true, false, false}, {false, true, true, true, false, true, true, true}},
      {{3, 0, false, true, true}, {false, false, true, false, true, false, false, false}},
      {{3, 1, true, true, false}, {false, false, false, false, false, false, true, true}},
      {{3, 2, false, false, false}, {false, false, false, true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TabBarLogic::menu_disabled(c.facts), c.disabled) << c.facts.tab_count << " " << c.facts.index;
  }
}

}  // namespace
}  // namespace skivra
