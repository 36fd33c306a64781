/*
 * Tests number fields, with and without a slider, over a real document: how typed text is
 * evaluated, clamped or refused, how the field follows outside changes, and when a history step is
 * taken. A slider gesture writes the attribute live from press to release, and a step is recorded
 * if the final value differs from the start. Cancelling puts the start back, even when that was no
 * attribute at all. The last tests send pointer and key events through the side button in place of
 * calling the slider methods. Step counts are read after step(), once the frame has run.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPalette>

#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QPushButton>
#include <QTest>

#include <cmath>

#include "../field_fixture.h"
#include "gui/theme/style_box_painter.h"
#include "gui/widgets/better_line_edit.h"
#include "inspector/fields/number_field.h"
#include "inspector/fields/number_field_with_slider.h"

namespace skivra::testing {
namespace {

class NumberFieldTest : public FieldEnv {
protected:
  BetterLineEdit* edit() { return qobject_cast<BetterLineEdit*>(widget.get()); }
  QColor warning() { return StyleBoxPainter::to_qcolor(data().get_validity_color(false, true)); }
};

TEST_F(NumberFieldTest, TypedTextsOnRadius) {
  struct Case {
    const char* typed;
    const char* stored;  // nullptr: the attribute is removed
    bool step;
  };
  // The start value is 4, so a refused text leaves "4" and takes no step. Expressions are
  // evaluated, a decimal comma is read as a point, and a radius below 0 becomes 0. "1/0" and
  // "1e400" have no finite value and are refused. In "2*10%" the part before the percent sign is
  // worked out first, giving "20%".
  const Case cases[] = {
      {"-5", "0", true},      {"2*3", "6", true},     {"1,5", "1.5", true}, {"abc", "4", false},
      {"1/0", "4", false},    {"50 %", "50%", true},  {"4", "4", false},    {"", nullptr, true},
      {"1e400", "4", false},
      // A percentage is clamped by its fraction; one whose number does not read is refused.
      {"-50%", "0%", true},   {"abc%", "4", false},   {"%", "4", false},    {"2*10%", "20%", true},
  };
  for (const auto& c : cases) {
    open(R"(<circle r="4"/>)");
    AttributeField* field = make("r");
    const size_t before = steps();
    Q_EMIT edit()->text_submitted(QString::fromUtf8(c.typed));
    step();
    if (c.stored) {
      EXPECT_EQ(value("r"), c.stored) << c.typed;
      EXPECT_EQ(edit()->text().toStdString(), c.stored) << c.typed;
    } else {
      EXPECT_FALSE(el->has_attribute("r")) << c.typed;
      EXPECT_EQ(edit()->text(), "");
      // With the attribute gone the edit is empty and the default radius appears as the
      // placeholder.
      EXPECT_EQ(edit()->placeholderText(), "0");
    }
    EXPECT_EQ(steps(), before + (c.step ? 1 : 0)) << c.typed;
    (void)field;
    widget.reset();
    stop();
  }
}

TEST_F(NumberFieldTest, RangeFollowsAttribute) {
  open(R"(<rect x="1" width="2"/>)");
  auto* field = dynamic_cast<NumberField*>(make("x"));
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(std::isinf(field->cached_min_value()) && field->cached_min_value() < 0);
  field->set_value("-5", true);
  EXPECT_EQ(value("x"), "-5");
  // Changing the name on a living field must also refresh its limits: x may be negative, a width
  // may not.
  field->set_attribute_name("width");
  EXPECT_EQ(field->cached_min_value(), 0.0);
  EXPECT_TRUE(std::isinf(field->cached_max_value()));
}

TEST_F(NumberFieldTest, DefaultValueShownInWarningColour) {
  open(R"(<circle r="0"/><circle r="2"/>)");
  make("r");
  EXPECT_EQ(edit()->palette().color(QPalette::Text), warning());
  // Gaining focus removes the warning colour, so the text is edited in its usual colour.
  Q_EMIT edit()->focus_entered();
  EXPECT_NE(edit()->palette().color(QPalette::Text), warning());

  make("r", {1});
  EXPECT_NE(edit()->palette().color(QPalette::Text), warning());
}

TEST_F(NumberFieldTest, OutsideChangesAreClampedWithoutHistoryStep) {
  open(R"(<circle r="3"/>)");
  make("r");
  const size_t before = steps();
  el->set_attribute("r", "-7");
  // The field writes the clamped value back to the element, but as a correction outside the
  // history, so the step count stays.
  EXPECT_EQ(value("r"), "0");
  EXPECT_EQ(edit()->text(), "0");
  step();
  EXPECT_EQ(steps(), before);
  el->set_attribute("r", "9");
  EXPECT_EQ(edit()->text(), "9");
}

TEST_F(NumberFieldTest, AbsentAttributeEmptyTextChangesNothing) {
  open(R"(<circle/>)");
  AttributeField* field = make("r");
  const size_t before = steps();
  // There is nothing to remove, so even a final commit must not create the attribute or a step.
  field->set_value("", true);
  step();
  EXPECT_FALSE(el->has_attribute("r"));
  EXPECT_EQ(steps(), before);
}

TEST_F(NumberFieldTest, PlaceholderFollowsInheritedDefault) {
  // The second group's rect has no stroke width of its own and inherits 5, which the placeholder
  // shows.
  open(R"(<g opacity="1"><rect stroke-width="2"/></g><g stroke-width="5"><rect/></g>)");
  make("stroke-width", {1, 0});
  EXPECT_EQ(edit()->placeholderText(), "5");
  // The change is made on the parent, not on the field's element, and the placeholder must still
  // follow it.
  element({1})->set_attribute("stroke-width", "7");
  EXPECT_EQ(edit()->placeholderText(), "7");
}

class SliderFieldTest : public FieldEnv {
protected:
  NumberFieldWithSlider* slider(const std::string& content) {
    open(content);
    auto* field = dynamic_cast<NumberFieldWithSlider*>(make("opacity"));
    EXPECT_NE(field, nullptr);
    return field;
  }
};

TEST_F(SliderFieldTest, TypedValuesClampToUnit) {
  auto* field = slider(R"(<rect opacity="0.5"/>)");
  const size_t before = steps();
  Q_EMIT field->text_submitted("1.7");
  EXPECT_EQ(value("opacity"), "1");
  Q_EMIT field->text_submitted("-1");
  EXPECT_EQ(value("opacity"), "0");
  EXPECT_EQ(field->text(), "0");
  step();
  // Both submissions happen before the frame runs, so the two changes from 0.5 to 1 and to 0 are
  // recorded as one step.
  EXPECT_EQ(steps(), before + 1);
  Q_EMIT field->text_submitted("x+");
  EXPECT_EQ(value("opacity"), "0");
  Q_EMIT field->text_submitted("150%");
  // Percentages are clamped by their fraction: 150% is 1.5 and becomes 100%, while -5% becomes 0%.
  // The percent form is kept.
  EXPECT_EQ(value("opacity"), "100%");
  Q_EMIT field->text_submitted("-5 %");
  EXPECT_EQ(value("opacity"), "0%");
  Q_EMIT field->text_submitted("abc%");
  EXPECT_EQ(value("opacity"), "0%");
}

TEST_F(SliderFieldTest, ValueAtY) {
  auto* field = slider(R"(<rect/>)");
  const double h = field->height();
  // The range starts 4 pixels below the top, where the value is 1, and falls to 0 at the bottom
  // edge. At a height of 22, y = 13 lies halfway and gives 0.5.
  EXPECT_DOUBLE_EQ(field->get_slider_value_at_y(4), 1.0);
  EXPECT_DOUBLE_EQ(field->get_slider_value_at_y(h), 0.0);
  EXPECT_NEAR(field->get_slider_value_at_y(4 + (h - 4) / 2), 0.5, 1e-9);
}

TEST_F(SliderFieldTest, ClickAtTopOnAbsentAttributeStoresOneWithOneStep) {
  auto* field = slider(R"(<rect/>)");
  const size_t before = steps();
  // A y of 0 lies above the range and must be clamped, as the straight line would give more than
  // 1.
  field->slider_press(0);
  EXPECT_TRUE(field->slider_dragged());
  EXPECT_EQ(value("opacity"), "1");
  field->slider_release(0);
  EXPECT_FALSE(field->slider_dragged());
  step();
  EXPECT_EQ(value("opacity"), "1");
  EXPECT_EQ(steps(), before + 1);
}

TEST_F(SliderFieldTest, DragBackToStartTakesNoStep) {
  auto* field = slider(R"(<rect opacity="0.5"/>)");
  // The position for 0.5, so the release returns to the stored value.
  const double mid = 4 + (field->height() - 4) / 2.0;
  const size_t before = steps();
  field->slider_press(mid);
  field->slider_motion(4);
  EXPECT_EQ(value("opacity"), "1");
  field->slider_release(mid);
  step();
  // The motion had already written "1", so the release has to write the old value back and then
  // find nothing to record.
  EXPECT_EQ(value("opacity"), "0.5");
  EXPECT_EQ(steps(), before);
}

TEST_F(SliderFieldTest, CancelRestoresAbsentAttribute) {
  auto* field = slider(R"(<rect/>)");
  const size_t before = steps();
  field->slider_press(4);
  field->slider_motion(10);
  EXPECT_TRUE(el->has_attribute("opacity"));
  // Cancelling restores the absence of the attribute and not some default number. It returns true
  // when a drag was stopped; the last check, with no drag running, expects false.
  EXPECT_TRUE(field->slider_cancel());
  EXPECT_FALSE(field->slider_dragged());
  EXPECT_FALSE(el->has_attribute("opacity"));
  field->slider_release(4);  // after a cancel the release does nothing
  step();
  EXPECT_FALSE(el->has_attribute("opacity"));
  EXPECT_EQ(steps(), before);
  EXPECT_FALSE(field->slider_cancel());
}

}  // namespace
}  // namespace skivra::testing

namespace skivra::testing {
namespace {

class SliderInputTest : public SliderFieldTest {};

TEST_F(SliderInputTest, PointerOnTheSideButtonDragsAndEscapeCancels) {
  auto* field = slider(R"(<rect/>)");
  // The side button is created when the pointer enters the field, so the event has to come before
  // temp_button() is asked for.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(field, &enter);
  QPushButton* button = field->temp_button();
  ASSERT_NE(button, nullptr);
  const size_t before = steps();
  // The position is relative to the button, and y = 4 is the top of the range, so the press writes
  // 1 at once.
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(2, 4));
  EXPECT_TRUE(field->slider_dragged());
  EXPECT_EQ(value("opacity"), "1");
  QTest::keyClick(field->temp_line_edit(), Qt::Key_Escape);
  EXPECT_FALSE(field->slider_dragged());
  EXPECT_FALSE(el->has_attribute("opacity"));
  // The mouse button is still held when Escape ends the drag; its later release must not store the
  // value again.
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(2, 4));
  step();
  EXPECT_FALSE(el->has_attribute("opacity"));
  EXPECT_EQ(steps(), before);

  // The same press and release without Escape must work again after a cancelled drag and take one
  // step.
  QTest::mousePress(button, Qt::LeftButton, {}, QPoint(2, 4));
  QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(2, 4));
  step();
  EXPECT_EQ(value("opacity"), "1");
  EXPECT_EQ(steps(), before + 1);
}

// Counts the presses and menus that reach the field's parent.
class PressCounter : public QWidget {
public:
  int presses = 0;
  int menus = 0;

protected:
  // Qt passes a mouse or menu event that a child ignores on to its parent, so a count above 0
  // means that the field did not keep the event.
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
};

TEST_F(SliderInputTest, RightPressOnSideButtonStaysThere) {
  open(R"(<rect/>)");
  el = element({0});
  PressCounter parent;
  // The parent owns this field, so it is not put in the fixture's widget. The parent is a local
  // and deletes the field at the end of the test, while the element and the state still exist.
  QWidget* w = AttributeFieldBuilder::create("opacity", *el, *state, &parent);
  w->resize(120, 22);
  parent.resize(200, 40);
  parent.show();
  // The field is 120 pixels wide, so x = 115 falls on the side button and x = 10, used further
  // down, on the text.
  QTest::mousePress(w, Qt::RightButton, {}, QPoint(115, 10));
  QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(115, 10), w->mapToGlobal(QPoint(115, 10)));
  QApplication::sendEvent(w, &menu);
  EXPECT_EQ(parent.presses, 0);
  EXPECT_EQ(parent.menus, 0);
  QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(115, 10));
  // Elsewhere on the field the frame still gets them.
  QTest::mousePress(w, Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_EQ(parent.presses, 1);
  // No button stays held for the tests that follow.
  QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(10, 10));
}

}  // namespace
}  // namespace skivra::testing
