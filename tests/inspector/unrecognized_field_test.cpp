/*
 * Builds inspector fields for attributes of a rect and checks when a change reaches the element
 * and when it takes a step. The viewBox field is a bare QLineEdit that stores its text through
 * set_value(). The last test goes through other attributes too and destroys the widget in the
 * middle of typing.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "field_fixture.h"

namespace skivra::testing {
namespace {

class UnrecognizedFieldTest : public FieldEnv {};

TEST_F(UnrecognizedFieldTest, StoresAsTypedAndDoesNotFollowChanges) {
  open(R"(<rect viewBox="0 0 1 1" width="3"/>)");
  AttributeField* field = make("viewBox");
  auto* edit = qobject_cast<QLineEdit*>(widget.get());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "0 0 1 1");
  EXPECT_TRUE(edit->toolTip().startsWith("viewBox\n("));

  const size_t before = steps();
  field->set_value("0 0 2 2", true);
  step();
  EXPECT_EQ(value("viewBox"), "0 0 2 2");
  EXPECT_EQ(steps(), before + 1);

  // Changes from elsewhere show only when the inspector rebuilds.
  el->set_attribute("viewBox", "1 1 1 1");
  EXPECT_EQ(edit->text(), "0 0 2 2");
}

TEST_F(UnrecognizedFieldTest, EmptyTextOnAbsentAttributeTakesNoStep) {
  open(R"(<rect width="3"/>)");
  AttributeField* field = make("viewBox");
  const size_t before = steps();
  // Empty text equals an absent attribute here, so nothing is created and nothing is counted.
  field->set_value("", true);
  step();
  EXPECT_FALSE(el->has_attribute("viewBox"));
  EXPECT_EQ(steps(), before);
}

}  // namespace
}  // namespace skivra::testing

namespace skivra::testing {
namespace {

TEST_F(UnrecognizedFieldTest, FieldDestroyedWhileEditingCommitsNothing) {
  for (const char* attribute : {"viewBox", "width", "id", "fill", "stroke-linecap"}) {
    open(R"(<rect viewBox="0 0 1 1" width="3" id="a" fill="red" stroke-linecap="round"/>)");
    make(attribute);
    widget->activateWindow();
    QApplication::setActiveWindow(widget.get());
    widget->setFocus();
    // Keys go to the widget that really took the focus, which may be a child of the one made.
    QWidget* typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr) << attribute;
    const std::string before = value(attribute);
    const size_t steps_before = steps();
    QTest::keyClick(typing, Qt::Key_End);
    QTest::keyClicks(typing, "7");
    // The typed 7 is still uncommitted here. Losing focus through destruction must not count as
    // finishing the edit; step() then gives any commit left waiting its chance to show.
    widget.reset();
    step();
    EXPECT_EQ(value(attribute), before) << attribute;
    EXPECT_EQ(steps(), steps_before) << attribute;
  }
}

}  // namespace
}  // namespace skivra::testing
