#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "../../editor/state_fixture.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/mini_number_field.h"
#include "inspector/path/points_field.h"

namespace skivra {
namespace {

class PointsFieldTest : public testing::StateEnv {
protected:
  PointsFieldTest() {
    static const bool themed = [] {
      ThemeUtils::generate_and_apply_theme();
      return true;
    }();
    (void)themed;
  }
  ~PointsFieldTest() override {
    delete window;
    step();
  }

  void open(const std::string& shape) {
    boot();
    load(R"(<svg width="16" height="16" xmlns="http://www.w3.org/2000/svg">)" + shape + "</svg>");
    window = new QWidget;
    window->resize(320, 400);
    auto* column = new QVBoxLayout(window);
    field = new PointsField(*state, window);
    field->set_element(*element(XID{0}));
    field->setup();
    column->addWidget(field);
    column->addStretch();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    base_steps = history_steps(active_tab());
  }
  size_t new_steps() { return history_steps(active_tab()) - base_steps; }
  std::string points() { return element(XID{0})->get_attribute_value("points"); }
  QPoint row_pos(int row, int x = 150) const { return QPoint(x, static_cast<int>(PointsField::STRIP_HEIGHT * row) + 11); }
  void hover(int row) { QTest::mouseMove(field->strip_area(), row_pos(row)); }
  void click(int row, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(field->strip_area(), Qt::LeftButton, mods, row_pos(row));
  }
  static void type(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  QWidget* window = nullptr;
  PointsField* field = nullptr;
  size_t base_steps = 0;
};

TEST_F(PointsFieldTest, OddNumberHasNoStrip) {
  open(R"(<polygon points="10 20 30"/>)");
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
  EXPECT_EQ(field->point_count(), 0);
  EXPECT_EQ(field->line_edit()->placeholderText(), "No points");
  ASSERT_NE(field->add_move_button(), nullptr);
  field->add_move_button()->click();
  step();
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
  EXPECT_EQ(field->hovered_strip(), nullptr);
  hover(5);
  ASSERT_NE(field->hovered_strip(), nullptr);
  EXPECT_EQ(field->hovered_strip()->idx, 5);
  ASSERT_NE(field->focused_strip(), nullptr);
  EXPECT_EQ(field->focused_strip()->idx, 3);
  field->line_edit()->setFocus(Qt::TabFocusReason);
  step();
  EXPECT_EQ(field->focused_idx(), -1);
  EXPECT_EQ(field->focused_strip(), nullptr);
  EXPECT_EQ(field->hovered_idx(), 5);
}

TEST_F(PointsFieldTest, RowClicksSelectPoints) {
  open(R"(<polygon points="0 0 1 1 2 2 3 3 4 4"/>)");
  click(1);
  EXPECT_EQ(state->inner_selections, std::vector<int>{1});
  click(3, Qt::ShiftModifier);
  auto sorted = state->inner_selections;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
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
  state->insert_point_after_selection();
  step();
  EXPECT_EQ(points(), "0 0 1 1 2 2 3 3 4 4 0 0");
  EXPECT_EQ(state->inner_selections, std::vector<int>{5});
  EXPECT_EQ(field->point_count(), 6);
  EXPECT_EQ(new_steps(), 1u);

  click(1);
  click(3, Qt::ControlModifier);
  click(5, Qt::ControlModifier);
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
    type(field->line_edit(), typed);
    step();
    EXPECT_EQ(points(), "5 6 7 8") << typed;
    EXPECT_EQ(field->line_edit()->text().toStdString(), "5 6 7 8") << typed;
  }
  EXPECT_EQ(new_steps(), 1u);

  type(field->line_edit(), "");
  step();
  EXPECT_FALSE(element(XID{0})->has_attribute("points"));
  EXPECT_EQ(field->point_count(), 0);
  EXPECT_NE(field->add_move_button(), nullptr);
  EXPECT_EQ(new_steps(), 2u);
}

TEST_F(PointsFieldTest, MenuButtonAndRightClickOpenTheSelectionMenu) {
  boot();
  load(R"(<svg width="16" height="16"><polygon points="0 0 1 1 2 2 3 3"/></svg>)");
  window = new QWidget;
  window->resize(400, 400);
  MenuStack stack(window);
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto* menu = new QWidget;
  menu->setMinimumSize(320, 200);
  auto* column = new QVBoxLayout(menu);
  field = new PointsField(*state, menu);
  field->set_element(*element(XID{0}));
  field->setup();
  column->addWidget(field);
  stack.add_menu(menu);
  step();

  click(0);
  click(2, Qt::ShiftModifier);
  // A right click inside the selection keeps it.
  QTest::mouseClick(field->strip_area(), Qt::RightButton, {}, row_pos(1));
  step();
  EXPECT_EQ(state->inner_selections.size(), 3u);
  EXPECT_EQ(stack.popup_count(), 1);
  stack.remove_all_popups();
  step();

  // The menu button reduces the selection to its own point.
  hover(1);
  ASSERT_NE(field->hovered_strip(), nullptr);
  QTest::mouseClick(field->hovered_strip()->menu_button, Qt::LeftButton);
  step();
  EXPECT_EQ(state->inner_selections, std::vector<int>{1});
  EXPECT_EQ(stack.popup_count(), 1);
  stack.remove_all_popups();
  stack.remove_all_menus();
  step();
}

}  // namespace
}  // namespace skivra
