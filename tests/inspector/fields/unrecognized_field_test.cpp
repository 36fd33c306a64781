/*
 * Checks when text typed into an attribute field is stored, refused or dropped, mainly for the
 * plain line edit that viewBox gets on a rect. A test opens a document and has make() build the
 * field into widget; set_value(text, true) then submits, and the attribute, the shown text and the
 * step count are compared. step() runs before the counts are compared.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "../field_fixture.h"
#include "gui/theme/style_box_painter.h"
#include "gui/widgets/validity_color.h"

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
  // The edit keeps the text last submitted through it, although the element now holds 1 1 1 1.
  EXPECT_EQ(edit->text(), "0 0 2 2");
}

TEST_F(UnrecognizedFieldTest, TextTheKindReadsOnlyInPartIsRefused) {
  struct Case {
    const char* element;
    const char* attribute;
    const char* typed;
  };
  // Path data and lists keep what they read before a slip; the plain field refuses the slip.
  const Case cases[] = {
      {R"(<path d="M0 0 L5 5"/>)", "d", "hello"},
      {R"(<path d="M0 0 L5 5"/>)", "d", "M0 0 L 10 10 Q 5 x 20 20 L 30 30"},
      {R"(<svg viewBox="0 0 1 1"/>)", "viewBox", "0 0 x 2"},
      {R"(<svg viewBox="0 0 1 1"/>)", "viewBox", "0 0 1e400 2"},
  };
  for (const auto& c : cases) {
    open(c.element);
    AttributeField* field = make(c.attribute);
    auto* edit = qobject_cast<QLineEdit*>(widget.get());
    const std::string stored = value(c.attribute);
    const size_t before = steps();
    // Typed: the error colour.
    edit->setFocus();
    edit->selectAll();
    // Real key presses replace the selected text, so the colour is checked before anything is
    // submitted.
    QTest::keyClicks(edit, c.typed);
    EXPECT_EQ(edit->palette().color(QPalette::Text), StyleBoxPainter::to_qcolor(ValidityColor::get(true))) << c.typed;
    field->set_value(c.typed, true);
    step();
    EXPECT_EQ(value(c.attribute), stored) << c.typed;
    // A refusal puts the stored text back and clears the error colour.
    EXPECT_EQ(edit->text().toStdString(), stored) << c.typed;
    EXPECT_NE(edit->palette().color(QPalette::Text), StyleBoxPainter::to_qcolor(ValidityColor::get(true))) << c.typed;
    EXPECT_EQ(steps(), before) << c.typed;
  }
  // Text of no known kind is stored as typed.
  open(R"(<rect data-x="1"/>)");
  make("data-x")->set_value("hello", true);
  EXPECT_EQ(value("data-x"), "hello");
}

TEST_F(UnrecognizedFieldTest, EmptyTextOnAbsentAttributeTakesNoStep) {
  open(R"(<rect width="3"/>)");
  AttributeField* field = make("viewBox");
  const size_t before = steps();
  field->set_value("", true);
  step();
  // Asks for the attribute itself, since an empty value would look the same as an absent one.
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
    // The keys go to whichever widget really has the focus, which may be a child of the field.
    QWidget* typing = QApplication::focusWidget();
    ASSERT_NE(typing, nullptr) << attribute;
    const std::string before = value(attribute);
    const size_t steps_before = steps();
    QTest::keyClick(typing, Qt::Key_End);
    QTest::keyClicks(typing, "7");
    // Destroys the field with focus and an unsubmitted 7 in it; losing the focus this way must not
    // count as a commit.
    widget.reset();
    // Gives a late commit the chance to show up before the checks.
    step();
    EXPECT_EQ(value(attribute), before) << attribute;
    EXPECT_EQ(steps(), steps_before) << attribute;
  }
}

}  // namespace
}  // namespace skivra::testing
