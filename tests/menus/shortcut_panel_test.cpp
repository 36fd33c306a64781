/*
 * Tests a movable panel of action buttons on two levels: its placement and slot rules as tables
 * without a window, then the real panel and its configuration menu over the GUI frame. Panel and
 * menu meet in the saved settings: the menu writes the slots and the layout number there, and the
 * panel follows at once, without waiting for a frame. Its place is kept as fractions of the free
 * room, so pixel positions are worked out again when the window or the panel changes size. Button
 * presses, in contrast, run their action only in the next step().
 */
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <limits>

#include "../gui/gui_fixture.h"
#include "gui/widgets/dropdown.h"
#include "menus/shortcut_panel.h"
#include "menus/shortcut_panel_config.h"

namespace skivra {
namespace {

using Logic = ShortcutPanelLogic;
using Layout = ShortcutPanelLayout;

// A stored number can be anything, so those outside 0 to 2, negative or as large as 64 bits allow,
// fall back to the horizontal strip instead of becoming an invalid enum value.
TEST(ShortcutPanelLogicTest, LayoutsFromStoredNumbers) {
  const struct {
    std::int64_t number;
    Layout layout;
  } cases[] = {{0, Layout::HORIZONTAL_STRIP},
               {1, Layout::HORIZONTAL_TWO_ROWS},
               {2, Layout::VERTICAL_STRIP},
               {3, Layout::HORIZONTAL_STRIP},
               {-1, Layout::HORIZONTAL_STRIP},
               {std::numeric_limits<std::int64_t>::max(), Layout::HORIZONTAL_STRIP}};
  for (const auto& c : cases) EXPECT_EQ(Logic::layout_from_number(c.number), c.layout) << c.number;
  EXPECT_EQ(Logic::get_preset_value_text_map().size(), 3u);
  EXPECT_EQ(Logic::get_preset_value_text_map().at(Layout::HORIZONTAL_TWO_ROWS), "Horizontal with two rows");
}

// The free room is the window's size less the panel's, so it turns negative when the panel is
// larger. Fractions 0.5 and 0.9 of 400 by 100 give the point 200, 90; the other way, point 100, 25
// gives 0.25 and 0.25. Both ways clamp: a point at 900 stops at 400, fraction 1.
TEST(ShortcutPanelLogicTest, PlacementByFractionsAndByPoint) {
  using P = Logic::Point;
  using S = Logic::Size;
  const struct {
    const char* what;
    bool absolute;
    P input;
    S free;
    P position;
    P fractions;
  } cases[] = {
      {"fractions", false, {0.5, 0.9}, {400, 100}, {200, 90}, {0.5, 0.9}},
      {"fractions clamped", false, {-1, 2}, {400, 100}, {0, 100}, {0, 1}},
      {"no room across", false, {0.5, 0.9}, {0, 100}, {0, 90}, {0.5, 0.9}},
      {"panel larger than the window", false, {0.5, 0.9}, {-30, -5}, {0, 0}, {0.5, 0.9}},
      {"point", true, {100, 25}, {400, 100}, {100, 25}, {0.25, 0.25}},
      {"point past the edges", true, {900, -40}, {400, 100}, {400, 0}, {1, 0}},
      {"point without room keeps the fraction", true, {100, 50}, {0, -20}, {0, 0}, {0.5, 0.9}},
  };
  for (const auto& c : cases) {
    Logic logic;
    // Gives the logic a known place first. The case of a point without room needs it: a fraction
    // can't be computed from no room, so the earlier 0.5 and 0.9 must remain.
    logic.set_position_relative({0.5, 0.9}, {1, 1});
    const P pos = c.absolute ? logic.set_position_absolute(c.input, c.free) : logic.set_position_relative(c.input, c.free);
    EXPECT_EQ(pos, c.position) << c.what;
    EXPECT_EQ(logic.position_window_relative(), c.fractions) << c.what;
    // Dividing by a free room of 0 would give infinity or NaN, which would spoil later placements
    // too.
    EXPECT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y)) << c.what;
  }
}

TEST(ShortcutPanelLogicTest, ButtonsOfSetSlotsInOrderAndTheirCells) {
  // With 6 slots only keys 0 to 5 count, so 6 and -1 are dropped, as is the empty action in slot
  // 2. What remains is ordered by slot number: undo from 0, then redo from 3.
  const std::map<int, std::string> slots{{3, "ui_redo"}, {0, "ui_undo"}, {2, ""}, {6, "delete"}, {-1, "find"}};
  EXPECT_EQ(Logic::button_actions(slots, 6), (std::vector<std::string>{"ui_undo", "ui_redo"}));
  using C = Logic::Cell;
  // Cells are row, then column. The two-row layout fills three columns before it starts the next
  // row, so index 3 lands in row 1, column 0. The index counts the buttons shown, not the slots.
  const std::vector<C> two_rows{{0, 0}, {0, 1}, {0, 2}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Logic::grid_cell(Layout::HORIZONTAL_TWO_ROWS, i), two_rows[i]) << i;
    EXPECT_EQ(Logic::grid_cell(Layout::HORIZONTAL_STRIP, i), (C{0, i}));
    EXPECT_EQ(Logic::grid_cell(Layout::VERTICAL_STRIP, i), (C{i, 0}));
  }
}

// The panel over the GUI frame's window, as the start-up option shows it.
class ShortcutPanelTest : public testing::GuiEnv {
protected:
  // A failed assertion here also keeps the test body from running, so the tests can use the panel
  // without checking it again.
  void SetUp() override {
    boot_gui(true);
    panel = ShortcutPanel::show_in(*gui);
    ASSERT_TRUE(panel);
  }
  void set_slots(const std::map<std::int64_t, std::string>& slots) { data().set_shortcut_panel_slots(slots); }
  // Brings widgets with different parents into the window's coordinates, so that their edges can
  // be compared.
  QRect in_window(QWidget* w) { return QRect(w->mapTo(window.get(), QPoint()), w->size()); }
  // Grabs the handle by its middle and drags it to a point in the window, which may lie outside
  // it. The panel moves under the pointer during the drag, so the release point is mapped to the
  // handle again after the move.
  void drag_handle_to(QPoint window_pos) {
    QWidget* handle = panel->drag_handle();
    const QPoint grab(handle->width() / 2, handle->height() / 2);
    QTest::mousePress(handle, Qt::LeftButton, {}, grab);
    // Built by hand to state what a drag looks like to the handle: no button caused the move, but
    // the left one is held. The global position is given as well, since the local one shifts with
    // the handle.
    QMouseEvent move(QEvent::MouseMove, QPointF(handle->mapFrom(window.get(), window_pos)),
                     QPointF(handle->mapToGlobal(handle->mapFrom(window.get(), window_pos))), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFrom(window.get(), window_pos));
  }
  // The menu is looked for after a frame. The result is null if another menu, or none, is on top,
  // so callers check it.
  ShortcutPanelConfig* open_config() {
    panel->config_button()->click();
    step();
    return dynamic_cast<ShortcutPanelConfig*>(gui->menu_stack().top_menu());
  }

  ShortcutPanel* panel = nullptr;
};

TEST_F(ShortcutPanelTest, ButtonsFollowTheSlotsAndTheLayout) {
  set_slots({});
  EXPECT_TRUE(panel->buttons().empty());
  // One margin is rounded and then doubled, because rounding 8 in one go can give another number
  // at some scales.
  EXPECT_EQ(panel->button_area()->minimumSizeHint(), QSize(2 * ui_round(4), 2 * ui_round(4))) << "an empty area of its margins";

  set_slots({{0, "ui_undo"}, {3, "ui_redo"}});
  ASSERT_EQ(panel->buttons().size(), 2u);
  const QRect a = in_window(panel->buttons()[0]), b = in_window(panel->buttons()[1]);
  EXPECT_EQ(a.top(), b.top());
  EXPECT_LT(b.left() - a.right(), 10) << "a free slot leaves no gap";

  data().set(SaveData::SHORTCUT_PANEL_LAYOUT, std::int64_t{1});
  // Slot 3 is free, so the button of slot 4 is the fourth one shown, index 3, and takes row 1,
  // column 0. Placed by its slot number it would stand one column further right, which the check
  // of the left edges would catch.
  set_slots({{0, "ui_undo"}, {1, "ui_redo"}, {2, "delete"}, {4, "find"}});
  ASSERT_EQ(panel->buttons().size(), 4u);
  std::vector<int> tops;
  for (QPushButton* button : panel->buttons()) tops.push_back(in_window(button).top());
  EXPECT_EQ(tops[0], tops[1]);
  EXPECT_EQ(tops[1], tops[2]);
  EXPECT_GT(tops[3], tops[0]) << "the fourth button starts the second row";
  EXPECT_EQ(in_window(panel->buttons()[3]).left(), in_window(panel->buttons()[0]).left());

  data().set(SaveData::SHORTCUT_PANEL_LAYOUT, std::int64_t{2});
  EXPECT_EQ(panel->panel_layout(), Layout::VERTICAL_STRIP);
  EXPECT_GT(in_window(panel->buttons()[1]).top(), in_window(panel->buttons()[0]).top());
  data().set(SaveData::SHORTCUT_PANEL_LAYOUT, std::int64_t{7});
  EXPECT_EQ(panel->panel_layout(), Layout::HORIZONTAL_STRIP) << "out of range gives the strip";
}

TEST_F(ShortcutPanelTest, DraggingStopsAtTheEdgeAndTheRelativePlaceSurvivesResizeAndRelayout) {
  const QPointF start = panel->position_window_relative();
  EXPECT_DOUBLE_EQ(start.x(), 0.5);
  EXPECT_DOUBLE_EQ(start.y(), 0.9);
  drag_handle_to(QPoint(window->width() + 500, window->height() / 2));
  // QRect::right() is left plus width minus 1, so a panel flush with the edge ends at the window's
  // width minus 1.
  EXPECT_EQ(panel->geometry().right(), window->width() - 1) << "stopped at the right edge";
  EXPECT_DOUBLE_EQ(panel->position_window_relative().x(), 1.0);
  window->resize(window->width() + 200, window->height() + 100);
  EXPECT_EQ(panel->geometry().right(), window->width() - 1) << "kept at the right edge";

  const QPointF kept = panel->position_window_relative();
  // The vertical strip has another width, so keeping the old pixel position would leave the right
  // edge. Only working it out again from the fraction 1.0 keeps the panel there.
  data().set(SaveData::SHORTCUT_PANEL_LAYOUT, std::int64_t{2});
  EXPECT_EQ(panel->position_window_relative(), kept) << "a new layout keeps the fractions";
  EXPECT_EQ(panel->geometry().right(), window->width() - 1);
}

TEST_F(ShortcutPanelTest, AButtonFiresItsActionOnceWithOrWithoutABinding) {
  set_slots({{0, "ui_undo"}, {1, "delete"}});
  int undos = 0, deletes = 0;
  gui->dispatcher().set_command("ui_undo", [&undos] { ++undos; });
  gui->dispatcher().set_command("delete", [&deletes] { ++deletes; });
  panel->buttons()[0]->click();
  step();
  EXPECT_EQ(undos, 1) << "through the injected key";
  // Without a valid binding: the bare action.
  data().action_modify_shortcuts("delete", {});
  panel->buttons()[1]->click();
  // The click only queues the action, and nothing may run inside the click itself. The count of
  // undo is read once more at the end to show that its earlier press isn't repeated by the second
  // frame.
  EXPECT_EQ(deletes, 0) << "at the end of the frame";
  step();
  EXPECT_EQ(deletes, 1);
  EXPECT_EQ(undos, 1);
}

TEST_F(ShortcutPanelTest, ConfigurationIsStoredAndSurvivesARestart) {
  ShortcutPanelConfig* config = open_config();
  ASSERT_TRUE(config);
  ASSERT_EQ(config->slot_dropdowns().size(), 6u);
  // The list has one entry per slot, and the entry is null where the slot is empty, so the index
  // stays the slot number.
  EXPECT_TRUE(config->clear_buttons()[0]) << "fresh settings hold undo in slot 0";
  EXPECT_FALSE(config->clear_buttons()[2]);
  const auto& disabled = config->slot_dropdowns()[2]->disabled_values();
  EXPECT_NE(std::find(disabled.begin(), disabled.end(), FieldValue(std::string("ui_undo"))), disabled.end())
      << "an action in a slot is disabled in every slot";

  // Setting a value rebuilds the rows, so dropdowns and clear buttons are fetched from the menu
  // again after each change instead of being held.
  config->slot_dropdowns()[2]->set_value(FieldValue(std::string("find")));
  EXPECT_EQ(data().get_shortcut_panel_slot(2), "find");
  ASSERT_TRUE(config->clear_buttons()[2]);
  EXPECT_TRUE(config->slot_dropdowns()[5]->isVisible() && config->clear_buttons()[2]->isVisible()) << "rebuilt rows show";
  // Undo and redo from the fresh settings plus the new find.
  EXPECT_EQ(panel->buttons().size(), 3u) << "the panel follows while the menu is open";
  config->clear_buttons()[0]->click();
  EXPECT_EQ(data().get_shortcut_panel_slot(0), "");
  config->layout_dropdown()->set_value(FieldValue(std::int64_t{1}));
  EXPECT_EQ(panel->panel_layout(), Layout::HORIZONTAL_TWO_ROWS);
  // Frees the widgets that the rebuilds left to deleteLater() while the window they belong to
  // still exists.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Acts out a restart. Pending work is finished while the old frame stands, the frame goes before
  // the window it works on, and the panel pointer is cleared because the panel dies with its
  // window. What the new frame reports can then only come from storage.
  gui->run_end_of_frame_work();
  panel = nullptr;
  gui.reset();
  window.reset();
  boot_gui(true);
  // The cleared slot 0 is missing from the map altogether, while asking for that slot alone gives
  // an empty string.
  EXPECT_EQ(data().get_shortcut_panel_slots(), (std::map<int, std::string>{{1, "ui_redo"}, {2, "find"}}));
  EXPECT_EQ(data().get_int(SaveData::SHORTCUT_PANEL_LAYOUT), 1);
}

TEST_F(ShortcutPanelTest, MenusCoverThePanel) {
  auto* menu = new QWidget;
  gui->add_menu(menu);
  step();
  const auto children = window->children();
  // Qt paints later children over earlier ones, so a lower index means lying underneath.
  EXPECT_LT(children.indexOf(panel), children.indexOf(gui->menu_stack().menu_stack().front().data()));
  // A panel made while a menu is open goes under it too.
  ShortcutPanel* second = ShortcutPanel::show_in(*gui);
  const auto now = window->children();
  EXPECT_LT(now.indexOf(second), now.indexOf(gui->menu_stack().menu_stack().front().data()));
}

}  // namespace
}  // namespace skivra
