/*
 * Opens shapes that carry points, drives the points field by pointer, keyboard and calls on the
 * state, and checks the attribute text, the selection and the count of new steps. The base fixture
 * supplies the pointer and typing helpers and the shared state. Rows show number boxes through
 * strips that serve the hovered or the focused row, so tests ask the field for the current strip
 * before using its boxes. After typing or a call on the state, step() runs before the attribute is
 * compared.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/mini_number_field.h"
#include "inspector/path/points_field.h"
#include "inner_rows_fixture.h"

namespace skivra {
namespace {

class PointsFieldTest : public testing::InnerRowsEnv<PointsField> {
protected:
  void open(const std::string& shape) { InnerRowsEnv::open(shape, 320); }
  std::string points() { return element(XID{0})->get_attribute_value("points"); }
};

TEST_F(PointsFieldTest, OddNumberHasNoStrip) {
  open(R"(<polygon points="10 20 30"/>)");
  // Three numbers make one whole pair, 10 and 20; the 30 left over stays in the text but counts as
  // no point.
  EXPECT_EQ(field->point_count(), 1);
  EXPECT_EQ(field->line_edit()->text(), "10 20 30");
  EXPECT_EQ(field->add_move_button(), nullptr);
  EXPECT_EQ(field->strip_area()->minimumHeight(), 22);
  hover(0);
  ASSERT_NE(field->hovered_strip(), nullptr);
  EXPECT_EQ(field->hovered_strip()->x_box->get_value(), 10.0);
  EXPECT_EQ(field->hovered_strip()->y_box->get_value(), 20.0);
  EXPECT_FALSE(field->hovered_strip()->menu_button->icon().isNull());
}

TEST_F(PointsFieldTest, PlusButtonAddsTheFirstPoint) {
  open(R"(<polyline fill="none"/>)");
  click_add_first("No points");
  EXPECT_EQ(points(), "0 0");
  EXPECT_EQ(new_steps(), 1u);
  EXPECT_EQ(field->add_move_button(), nullptr);
  EXPECT_EQ(field->point_count(), 1);
}

TEST_F(PointsFieldTest, EditingOneCoordinateChangesOnlyItsNumber) {
  open(R"(<polygon points="0 1 2 3 4 5 6 7 8 9"/>)");
  hover(2);
  ASSERT_NE(field->hovered_strip(), nullptr);
  ASSERT_EQ(field->hovered_strip()->idx, 2);
  MiniNumberField* y_box = field->hovered_strip()->y_box;
  // The box works out the expression, 2*21 = 42. The y of point 2 is number 2*2+1 = 5 counted from
  // zero, so the 5 becomes 42 and the other nine numbers stay.
  type(y_box, "2*21");
  step();
  EXPECT_EQ(points(), "0 1 2 3 4 42 6 7 8 9");
  EXPECT_EQ(new_steps(), 1u);
  // Focusing the box selected its point; Enter released the focus and the strip went back to
  // serving the hover.
  EXPECT_EQ(state->inner_selections, std::vector<int>{2});
  EXPECT_EQ(field->focused_idx(), -1);
  ASSERT_NE(field->hovered_strip(), nullptr);
  EXPECT_EQ(field->hovered_strip()->y_box->get_value(), 42.0);

  // The same value, and no number, change nothing.
  type(field->hovered_strip()->y_box, "42");
  step();
  // The strip is asked for again after each step, because focus and its release change which strip
  // serves the hover.
  ASSERT_NE(field->hovered_strip(), nullptr);
  type(field->hovered_strip()->x_box, "abc");
  step();
  EXPECT_EQ(points(), "0 1 2 3 4 42 6 7 8 9");
  EXPECT_EQ(new_steps(), 1u);
}

TEST_F(PointsFieldTest, FocusAndHoverStripsFollowPointerAndFocus) {
  open(R"(<polygon points="0 0 1 1 2 2 3 3 4 4 5 5"/>)");
  hover(3);
  field->hovered_strip()->x_box->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(field->focused_idx(), 3);
  // The strip that served the hover now serves the focus, so row 3 does not get a second one while
  // the pointer rests on it.
  EXPECT_EQ(field->hovered_strip(), nullptr);
  check_focus_strip_stays(3, 5);
}

TEST_F(PointsFieldTest, RowClicksSelectPoints) {
  open(R"(<polygon points="0 0 1 1 2 2 3 3 4 4"/>)");
  click(1);
  EXPECT_EQ(state->inner_selections, std::vector<int>{1});
  click(3, Qt::ShiftModifier);
  // A sorted copy is compared, so the test does not depend on the order in which a range is added,
  // and the state's own vector is left alone.
  auto sorted = state->inner_selections;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
  // Ctrl takes a selected point out again: 1, 2, 3 becomes 1, 3.
  click(2, Qt::ControlModifier);
  sorted = state->inner_selections;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 3}));
  EXPECT_EQ(field->current_selections().size(), 2u);
  // Hovering a row hovers the point in the document state.
  hover(2);
  EXPECT_EQ(state->inner_hovered, 2);
  EXPECT_EQ(field->current_hovered(), 2);
  QTest::mouseDClick(field->strip_area(), Qt::LeftButton, {}, row_pos(4));
  sorted = state->inner_selections;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(PointsFieldTest, InsertAndDeleteTakeOneStepEach) {
  open(R"(<polygon points="0 0 1 1 2 2 3 3 4 4"/>)");
  click(4);
  // Point 4 is the last of five, so the new 0 0 lands at index 5 and becomes the selection.
  state->insert_point_after_selection();
  step();
  EXPECT_EQ(points(), "0 0 1 1 2 2 3 3 4 4 0 0");
  EXPECT_EQ(state->inner_selections, std::vector<int>{5});
  EXPECT_EQ(field->point_count(), 6);
  EXPECT_EQ(new_steps(), 1u);

  click(1);
  click(3, Qt::ControlModifier);
  click(5, Qt::ControlModifier);
  // Points 1, 3 and 5 go together, leaving 0, 2 and 4. The step count rises from 1 to 2 although
  // three separate pairs are removed.
  state->delete_selected();
  step();
  EXPECT_EQ(points(), "0 0 2 2 4 4");
  EXPECT_TRUE(state->inner_selections.empty());
  EXPECT_EQ(field->point_count(), 3);
  EXPECT_EQ(new_steps(), 2u);
}

TEST_F(PointsFieldTest, TextLineCommitsOnceAndRefusesTextThatDoesNotReadCompletely) {
  open(R"(<polygon points="1 2"/>)");
  int focused = 0;
  field->focused.connect([&focused] { ++focused; });
  // Focus is dropped first, so the one count of the signal comes from the typing that follows.
  field->line_edit()->clearFocus();
  type(field->line_edit(), "5,6 7 8");
  EXPECT_EQ(focused, 1);
  step();
  EXPECT_EQ(points(), "5 6 7 8");
  EXPECT_EQ(field->point_count(), 2);
  EXPECT_EQ(new_steps(), 1u);

  // A bad number would pair the later coordinates anew; one too large for a double would be
  // written as hundreds of digits: both are refused and the stored points stay.
  for (const char* typed : {"1 2 x 4 5 6", "x", "1e400 2", "1,,2", "1 2,"}) {
    // No readable part is kept: "1 2 x 4 5 6" does not store its leading 1 2, and the line goes
    // back to the stored text.
    type(field->line_edit(), typed);
    step();
    EXPECT_EQ(points(), "5 6 7 8") << typed;
    EXPECT_EQ(field->line_edit()->text().toStdString(), "5 6 7 8") << typed;
  }
  EXPECT_EQ(new_steps(), 1u);

  // Empty text is accepted, unlike the refused ones above, and takes the second step.
  check_empty_text_drops("points");
  EXPECT_EQ(new_steps(), 2u);
}

TEST_F(PointsFieldTest, MenuButtonAndRightClickOpenTheSelectionMenu) {
  open_in_menu(R"(<svg width="16" height="16"><polygon points="0 0 1 1 2 2 3 3"/></svg>)", 320);
  check_row_menu();
}

}  // namespace
}  // namespace skivra
