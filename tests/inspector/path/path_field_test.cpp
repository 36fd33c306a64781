/*
 * Drives a PathField over the first element's path in a shown window and checks three things
 * against each other: the stored commands, the rows with their strips of boxes, and the text line.
 * Edits go in through the widgets, through the state or straight into the path attribute, and the
 * other views have to follow, mostly after a step(). A strip belongs to the hovered or the focused
 * row, so tests hover a row first and ask for its boxes again after an edit. History counts show
 * that an accepted edit is one step and a refused one none.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

#include "gui/theme/style_box_painter.h"
#include "gui/widgets/better_line_edit.h"
#include "gui/widgets/mini_number_field.h"
#include "gui/widgets/validity_color.h"
#include "inspector/path/flag_field.h"
#include "inspector/path/path_field.h"
#include "model/attribute_pathdata.h"
#include "inner_rows_fixture.h"

namespace skivra {
namespace {

class PathFieldTest : public testing::InnerRowsEnv<PathField> {
protected:
  // Rows are hit between the last value box of an arc and the menu button.
  PathFieldTest() { row_x = 313; }
  // Hides the base class's two-argument open() and fixes the width at 360, where x = 313 lies
  // right of an arc's last box, which ends at 305.
  void open(const std::string& shape) { InnerRowsEnv::open(shape, 360); }
  std::string d() { return element(XID{0})->get_attribute_value("d"); }
  // Hands out a copy, so a list taken before an edit keeps the old values. Without a d attribute
  // the cast gives null and the list is empty.
  std::vector<PathCommand> commands() {
    auto attr = std::dynamic_pointer_cast<AttributePathdata>(element(XID{0})->find_attribute("d"));
    return attr ? attr->get_commands() : std::vector<PathCommand>{};
  }
  // Needs a hovered strip, and looks the box up at each call, so no pointer is kept across a
  // step(). The result is null if box i is a flag, and at() throws if the row has fewer boxes.
  MiniNumberField* number_box(size_t i) {
    return qobject_cast<MiniNumberField*>(field->hovered_strip()->value_boxes.at(i));
  }
  // Sorts a copy, so tests compare which rows are selected without depending on the order in which
  // they were added.
  std::vector<int> sorted_selection() const {
    auto sorted = state->inner_selections;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
};

TEST_F(PathFieldTest, OneRowPerCommandWithTheBoxesOfItsLetter) {
  open(R"(<path d="M1 2 l3 4 A5 6 30 1 0 7 8 H9 Z"/>)");
  EXPECT_EQ(field->command_count(), 5);
  EXPECT_EQ(field->add_move_button(), nullptr);
  EXPECT_EQ(field->strip_area()->minimumHeight(), 5 * 22);

  struct Case {
    int row;
    QString letter;
    std::vector<QString> tips;
    std::vector<double> values;
  };
  // Tips and values run in parallel, one pair per box, in the order the numbers have in the path
  // text. Z takes no numbers and so has no boxes.
  const std::vector<Case> cases = {
      {0, "M", {"x", "y"}, {1, 2}},
      {1, "l", {"x", "y"}, {3, 4}},
      {2, "A", {"rx", "ry", "rot", "large_arc_flag", "sweep_flag", "x", "y"}, {5, 6, 30, 1, 0, 7, 8}},
      {3, "H", {"x"}, {9}},
      {4, "Z", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    hover(c.row);
    ASSERT_NE(field->hovered_strip(), nullptr);
    const PathField::Strip& strip = *field->hovered_strip();
    EXPECT_EQ(strip.idx, c.row);
    EXPECT_EQ(strip.letter_box->text(), c.letter);
    ASSERT_EQ(strip.value_boxes.size(), c.tips.size());
    for (size_t i = 0; i < c.tips.size(); ++i) {
      QWidget* box = strip.value_boxes[i];
      EXPECT_EQ(box->toolTip(), c.tips[i]);
      // A row is 22 high and a box 18, which leaves 2 above and 2 below: the boxes of row 2 start
      // at 46.
      EXPECT_EQ(box->y(), 22 * c.row + 2);
      if (auto* flag = qobject_cast<FlagField*>(box)) {
        EXPECT_EQ(box->size(), QSize(19, 18));
        EXPECT_EQ(flag->get_value(), static_cast<int>(c.values[i]));
        EXPECT_EQ(flag->text(), flag->get_value() ? "1" : "0");
      } else {
        EXPECT_EQ(box->size(), QSize(44, 18));
        EXPECT_EQ(qobject_cast<MiniNumberField*>(box)->get_value(), c.values[i]);
      }
    }
  }
  // Points stand 3 apart, different points 4; an arc's strip ends at 305.
  EXPECT_EQ(PathField::box_positions('C'), (std::vector<int>{25, 72, 120, 167, 215, 262}));
  // Number boxes are 44 wide and flags 19. From 25, ry comes at 25+44+3 = 72, the rotation at
  // 72+44+4 = 120, the flags at 168 and 168+19+4 = 191, x at 214 and y at 261, which ends at 305.
  EXPECT_EQ(PathField::box_positions('A'), (std::vector<int>{25, 72, 120, 168, 191, 214, 261}));
  EXPECT_EQ(PathField::box_positions('Z'), std::vector<int>{});
}

TEST_F(PathFieldTest, PlusButtonAddsTheFirstCommand) {
  // The path has no d attribute at all, so the button has to create it; the command it adds is M
  // at 0,0.
  open(R"(<path fill="none"/>)");
  click_add_first("No path data");
  ASSERT_EQ(commands().size(), 1u);
  EXPECT_EQ(commands()[0].get_command_char(), 'M');
  EXPECT_EQ(commands()[0].x, 0.0);
  EXPECT_EQ(commands()[0].y, 0.0);
  EXPECT_EQ(new_steps(), 1u);
  EXPECT_EQ(field->add_move_button(), nullptr);
  EXPECT_EQ(field->command_count(), 1);
  EXPECT_EQ(field->line_edit()->text().toStdString(), d());
}

TEST_F(PathFieldTest, EditingOneNumberChangesOnlyIt) {
  open(R"(<path d="M1 2 L3 4 A3 6 30 0 1 7 8"/>)");
  const std::vector<PathCommand> before = commands();
  hover(1);
  ASSERT_NE(field->hovered_strip(), nullptr);
  // Box 1 of this row is the y of L3 4, and 2*21 is stored as 42.
  type(number_box(1), "2*21");
  step();
  std::vector<PathCommand> after = commands();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[1].y, 42.0);
  EXPECT_EQ(after[1].x, 3.0);
  EXPECT_EQ(after[0].x, 1.0);
  EXPECT_EQ(after[0].y, 2.0);
  EXPECT_EQ(after[2].rx, before[2].rx);
  EXPECT_EQ(new_steps(), 1u);
  EXPECT_EQ(state->inner_selections, std::vector<int>{1});
  EXPECT_EQ(field->focused_idx(), -1);
  // The strip has to be there again after the commit, since the next number_box() call reads from
  // it.
  ASSERT_NE(field->hovered_strip(), nullptr);
  EXPECT_EQ(number_box(1)->get_value(), 42.0);

  // The same value, and no number, write nothing.
  type(number_box(1), "42");
  step();
  ASSERT_NE(field->hovered_strip(), nullptr);
  type(number_box(0), "abc");
  step();
  EXPECT_EQ(commands()[1].x, 3.0);
  EXPECT_EQ(new_steps(), 1u);

  // The arc's radii stay positive, its rotation within a half turn.
  struct Case {
    size_t box;
    QString typed;
    double rx, ry, rot;
  };
  // The cases build on each other, so each expects the results of those before: a radius of -5
  // becomes 5, a radius of 0 becomes 1e-6 and stays so, 270 becomes 270-180 = 90 and -190 becomes
  // -190+180 = -10. An ellipse turned by 180 degrees is the same ellipse.
  const std::vector<Case> cases = {{0, "-5", 5, 6, 30}, {1, "0", 5, 1e-6, 30}, {2, "270", 5, 1e-6, 90},
                                   {2, "-190", 5, 1e-6, -10}};
  // Starts at 1 for the edit of the L row above; each case has to add exactly one more.
  size_t steps = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    hover(2);
    ASSERT_NE(field->hovered_strip(), nullptr);
    type(number_box(c.box), c.typed);
    step();
    const PathCommand arc = commands()[2];
    EXPECT_DOUBLE_EQ(arc.rx, c.rx);
    EXPECT_DOUBLE_EQ(arc.ry, c.ry);
    EXPECT_DOUBLE_EQ(arc.rot, c.rot);
    EXPECT_EQ(new_steps(), ++steps);
  }
}

TEST_F(PathFieldTest, LetterBoxAndFlagsToggleWithOneStepEach) {
  open(R"(<path d="M10 10 l5 5 A5 5 0 0 1 30 30"/>)");
  hover(1);
  ASSERT_NE(field->hovered_strip(), nullptr);
  QTest::mouseClick(field->hovered_strip()->letter_box, Qt::LeftButton);
  step();
  ASSERT_EQ(commands().size(), 3u);
  EXPECT_EQ(commands()[1].get_command_char(), 'L');
  // The relative l5 5 starts at 10,10, so as an absolute L it must say 15 15 to end at the same
  // point.
  EXPECT_EQ(commands()[1].x, 15.0);
  EXPECT_EQ(commands()[1].y, 15.0);
  EXPECT_EQ(new_steps(), 1u);
  ASSERT_NE(field->hovered_strip(), nullptr);
  EXPECT_EQ(field->hovered_strip()->letter_box->text(), "L");

  hover(2);
  ASSERT_NE(field->hovered_strip(), nullptr);
  // Boxes 3 and 4 of an arc are its two flags, large_arc_flag and sweep_flag, after both radii and
  // the rotation.
  auto* flag = qobject_cast<FlagField*>(field->hovered_strip()->value_boxes.at(3));
  ASSERT_NE(flag, nullptr);
  QTest::mouseClick(flag, Qt::LeftButton);
  step();
  EXPECT_EQ(commands()[2].large_arc_flag, 1);
  EXPECT_EQ(new_steps(), 2u);

  // The second half of a double click on a flag flips it once more and selects nothing new;
  // the release that follows does nothing.
  state->normal_select(element(XID{0})->xid, 0);
  // This single click takes the sweep flag from 1 to 0 as the third step; the double click below
  // takes it back to 1 as the fourth.
  QTest::mouseClick(field->hovered_strip()->value_boxes.at(4), Qt::LeftButton);
  step();
  EXPECT_EQ(commands()[2].sweep_flag, 0);
  ASSERT_NE(field->hovered_strip(), nullptr);
  // Looked up again, as the step() after the click may have given the strip other boxes.
  flag = qobject_cast<FlagField*>(field->hovered_strip()->value_boxes.at(4));
  const QPointF at(5, 5);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, flag->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(flag, &dbl);
  QMouseEvent release(QEvent::MouseButtonRelease, at, flag->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
  QApplication::sendEvent(flag, &release);
  step();
  EXPECT_EQ(commands()[2].sweep_flag, 1);
  // The flag sits in row 2, yet the selection is still row 0: the double click did not reach the
  // row beneath.
  EXPECT_EQ(state->inner_selections, std::vector<int>{0});
  EXPECT_EQ(new_steps(), 4u);
}

TEST_F(PathFieldTest, HoverAndSelectionFollowTheDocumentState) {
  // Rows 0 to 3 are the first subpath, closed by Z, and rows 4 to 6 the second.
  open(R"(<path d="M0 0 L1 1 L2 2 Z M5 5 L6 6 L7 7"/>)");
  const XID xid = element(XID{0})->xid;
  click(1);
  EXPECT_EQ(state->inner_selections, std::vector<int>{1});
  // Shift extends from the row clicked before, 1, to row 3; Control then takes row 2 out of the
  // range alone.
  click(3, Qt::ShiftModifier);
  EXPECT_EQ(sorted_selection(), (std::vector<int>{1, 2, 3}));
  click(2, Qt::ControlModifier);
  EXPECT_EQ(sorted_selection(), (std::vector<int>{1, 3}));
  EXPECT_EQ(field->current_selections().size(), 2u);

  hover(2);
  EXPECT_EQ(state->inner_hovered, 2);
  EXPECT_EQ(field->current_hovered(), 2);
  // Hovering from elsewhere (the canvas) shows on the rows.
  state->set_hovered(xid, 5);
  EXPECT_EQ(field->current_hovered(), 5);
  state->normal_select(xid, 6);
  EXPECT_EQ(field->current_selections(), std::vector<int>{6});

  // A double click selects exactly the subpath of the row.
  QTest::mouseDClick(field->strip_area(), Qt::LeftButton, {}, row_pos(5));
  QTest::mouseRelease(field->strip_area(), Qt::LeftButton, {}, row_pos(5));
  EXPECT_EQ(sorted_selection(), (std::vector<int>{4, 5, 6}));

  // Deleting the hovered last commands takes the hover strip away.
  hover(6);
  ASSERT_NE(field->hovered_strip(), nullptr);
  // Rows 4 to 6 are still selected from the double click, as hovering does not select. Four of
  // seven commands remain, so row 6, under the pointer, no longer exists.
  state->delete_selected();
  step();
  EXPECT_EQ(field->command_count(), 4);
  EXPECT_EQ(field->hovered_strip(), nullptr);
  // The hovered index may be none or a row that is left, but not one of the deleted rows.
  EXPECT_LT(field->hovered_idx(), 4);
}

// A drag on the canvas writes a point's x and y one after the other: the field shows the path
// as it is at the end of the frame, taking the text once.
TEST_F(PathFieldTest, ChangesFromElsewhereShowOncePerFrame) {
  open(R"(<path d="M0 0 L1 1 L2 2"/>)");
  auto data = std::dynamic_pointer_cast<AttributePathdata>(element(XID{0})->find_attribute("d"));
  ASSERT_TRUE(data);
  // Made after open(), so the text set while the field was built is not counted.
  QSignalSpy texts(field->line_edit(), &QLineEdit::textChanged);
  data->set_command_property(1, "x", 4);
  data->set_command_property(1, "y", 5);
  step();
  EXPECT_EQ(field->line_edit()->text().toStdString(), d());
  EXPECT_EQ(commands().at(1).get_field(PathCommand::Field::X), 4);
  EXPECT_EQ(commands().at(1).get_field(PathCommand::Field::Y), 5);
  // Two writes before one step() give one change of the text, which already holds both numbers.
  EXPECT_EQ(texts.count(), 1);
  // A command more gives its row.
  data->insert_command(3, 'L');
  step();
  EXPECT_EQ(field->command_count(), 4);
  EXPECT_EQ(field->line_edit()->text().toStdString(), d());
}

TEST_F(PathFieldTest, ALongPathShowsFromItsStartUnlessItIsBeingTyped) {
  std::string long_d = "M1 2";
  for (int i = 0; i < 200; ++i) long_d += " l" + std::to_string(i) + " 3";
  open("<path d=\"" + long_d + "\"/>");
  BetterLineEdit* line = field->line_edit();
  // Only a text wider than the line can be scrolled, so a shorter path would prove nothing about
  // which part shows.
  ASSERT_GT(line->fontMetrics().horizontalAdvance(line->text()), line->width());
  // The line may have taken the keyboard when the window became active, and the rule for a focused
  // line is a different one, checked further down.
  line->clearFocus();
  auto data = std::dynamic_pointer_cast<AttributePathdata>(element(XID{0})->find_attribute("d"));
  ASSERT_TRUE(data);
  data->set_command_property(150, "x", 7);
  step();
  EXPECT_EQ(line->text().toStdString(), d());
  EXPECT_EQ(line->cursorPosition(), 0);
  // While typed in, a change from elsewhere leaves the cursor where the text puts it.
  line->setFocus(Qt::TabFocusReason);
  // Moves the cursor to the end without selecting, so that a jump back to the start would be
  // noticed.
  line->end(false);
  data->set_command_property(150, "x", 8);
  step();
  EXPECT_EQ(line->text().toStdString(), d());
  EXPECT_EQ(line->cursorPosition(), line->text().size());
}

// A paint of a part of the rows draws there what a paint of them all draws, also where a
// row lies only partly in the part.
TEST_F(PathFieldTest, APaintOfSomeRowsDrawsThemAsAPaintOfAllDoes) {
  std::string d = "M0 0";
  for (int i = 1; i < 60; ++i) d += " L" + std::to_string(i) + " " + std::to_string(i % 7);
  open("<path d=\"" + d + "\"/>");
  // Row 7 is selected so that the second part below, from the middle of row 5 to the middle of row
  // 8, also covers a row drawn as selected.
  state->normal_select({0}, 7);
  step();
  QWidget* area = field->strip_area();
  const QImage all = area->grab().toImage();
  const int h = PathField::strip_height();
  // The parts are the first row, a stretch that cuts the rows at both ends, two pixels across the
  // border of rows 39 and 40, and the last row.
  for (const QRect part : {QRect(0, 0, area->width(), h), QRect(0, 5 * h + h / 2, area->width(), 3 * h),
                           QRect(0, 40 * h - 1, area->width(), 2), QRect(0, 59 * h, area->width(), h)}) {
    SCOPED_TRACE(part.y());
    const QImage some = area->grab(part).toImage();
    // The grabbed image is in device pixels and the part in widget units, so the part is scaled
    // before it is cut out of the full picture.
    EXPECT_TRUE(some == all.copy(QRect(part.topLeft() * all.devicePixelRatio(), part.size() * all.devicePixelRatio())));
  }
}

// Scrolled out of sight, the text line is not laid out again for every change of a drag; it
// shows the path as it is when it comes into view or takes the keyboard.
TEST_F(PathFieldTest, AFieldOutOfSightShowsTheCurrentPathWhenItComesBack) {
  open(R"(<path d="M0 0 L1 1 L2 2"/>)");
  auto* scroll = new QScrollArea(window);
  scroll->resize(360, 120);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  // 1000 of space above the field in a view only 120 high puts it well out of sight at the start.
  column->addSpacing(1000);
  // The field moves from the window to the scrolled content. The scroll area owns that content and
  // is itself a child of the window, so deleting the window still frees them all.
  field->setParent(content);
  column->addWidget(field);
  scroll->setWidget(content);
  scroll->setWidgetResizable(true);
  scroll->show();
  QApplication::processEvents();
  // The rest of the test rests on this: a field partly in view would be right to update its text.
  ASSERT_TRUE(field->visibleRegion().isEmpty());
  auto data = std::dynamic_pointer_cast<AttributePathdata>(element(XID{0})->find_attribute("d"));
  ASSERT_TRUE(data);
  // Found through Qt, so that the field itself is not called between the changes and the checks.
  BetterLineEdit* line = field->findChild<BetterLineEdit*>();
  ASSERT_TRUE(line);
  QSignalSpy texts(line, &QLineEdit::textChanged);
  for (int i = 1; i <= 3; ++i) {
    data->set_command_property(1, "x", 4 + i);
    step();
  }
  EXPECT_EQ(texts.count(), 0);
  scroll->ensureWidgetVisible(field);
  QApplication::processEvents();
  // Grabbing forces a paint of the view, now with the field in it.
  scroll->grab();
  EXPECT_EQ(line->text().toStdString(), d());
  // The three changes made out of sight arrive as a single one, with the last x, 7.
  EXPECT_EQ(texts.count(), 1);
  // Out of sight again: the keyboard brings the text too.
  scroll->verticalScrollBar()->setValue(0);
  QApplication::processEvents();
  data->set_command_property(1, "y", 9);
  step();
  // There is no step() before the check: taking the keyboard must itself bring the text up to
  // date.
  line->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(line->text().toStdString(), d());
}

TEST_F(PathFieldTest, FocusStripStaysWhileThePointerMoves) {
  open(R"(<path d="M0 0 L1 1 L2 2 L3 3 L4 4 L5 5"/>)");
  hover(3);
  ASSERT_NE(field->hovered_strip(), nullptr);
  // Focus on a box makes its row both the focused and the selected one, without a click on the
  // row.
  field->hovered_strip()->value_boxes[0]->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(field->focused_idx(), 3);
  EXPECT_EQ(state->inner_selections, std::vector<int>{3});
  check_focus_strip_stays(3, 5);
}

TEST_F(PathFieldTest, TextLineCommitsOnceAndRefusesTextThatDoesNotReadCompletely) {
  open(R"(<path d="M1 2"/>)");
  int focused = 0;
  field->focused.connect([&focused] { ++focused; });
  // type() sets the focus, and that only counts as taking it if the line did not have it before.
  field->line_edit()->clearFocus();
  type(field->line_edit(), "M5 6 L7 8");
  EXPECT_EQ(focused, 1);
  step();
  EXPECT_EQ(field->command_count(), 2);
  EXPECT_EQ(new_steps(), 1u);
  // Read back from the document, so the refusals are compared with the path as stored, not as
  // typed.
  const std::string kept = d();

  // A slip anywhere keeps every stored command: the typed text is refused whole.
  for (const char* typed : {"M0 0 L 10 10 Q 5 x 20 20 L 30 30", "M1 1 L2 2 ?", "x", "M 1e400 0", "5 M0 0", "M0 0 L"}) {
    field->line_edit()->setFocus(Qt::TabFocusReason);
    field->line_edit()->selectAll();
    // Keys are sent here and not through type(), because the colour has to be checked between the
    // typing and the Return.
    QTest::keyClicks(field->line_edit(), typed);
    EXPECT_EQ(field->line_edit()->palette().color(QPalette::Text), StyleBoxPainter::to_qcolor(ValidityColor::get(true)))
        << typed;
    QTest::keyClick(field->line_edit(), Qt::Key_Return);
    step();
    EXPECT_EQ(d(), kept) << typed;
    // Return has to put the stored path back in the line, and with it the normal text colour.
    EXPECT_EQ(field->line_edit()->text().toStdString(), kept) << typed;
    EXPECT_NE(field->line_edit()->palette().color(QPalette::Text), StyleBoxPainter::to_qcolor(ValidityColor::get(true)))
        << typed;
    EXPECT_EQ(field->command_count(), 2) << typed;
  }
  // Still the one step of the first commit, after six refused texts.
  EXPECT_EQ(new_steps(), 1u);

  // The empty text still removes the attribute.
  check_empty_text_drops("d");
}

TEST_F(PathFieldTest, MenuButtonAndRightClickOpenTheRowMenu) {
  // The shared check clicks rows 0 to 2 of four and needs the menu stack that only this way of
  // opening creates. base_steps is not taken here, so new_steps() would count the whole history.
  open_in_menu(R"(<svg width="16" height="16"><path d="M0 0 L1 1 L2 2 L3 3"/></svg>)", 360);
  check_row_menu();
}

}  // namespace
}  // namespace skivra
