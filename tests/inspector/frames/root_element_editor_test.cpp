/*
 * Drives a RootElementEditor on a real document state with clicks and typed keys, then compares
 * the root element's attributes with what the buttons and number boxes show. A test begins with
 * open(), which loads a document and notes the length of the history, so that new_steps() can tell
 * how many steps the actions after it added. A refused action has to leave the attributes, the
 * widgets and that count as they were. Most checks come after step(); those made without it expect
 * the editor to answer at once.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

#include "../../editor/state_fixture.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_button.h"
#include "gui/widgets/number_edit.h"
#include "inspector/fields/attribute_field.h"
#include "inspector/fields/attribute_field_builder.h"
#include "inspector/frames/root_element_editor.h"

namespace skivra {
namespace {

const char* const NEW_DOC = R"(<svg width="16" height="16" xmlns="http://www.w3.org/2000/svg"></svg>)";

class RootEditorTest : public testing::StateEnv {
protected:
  // The static makes the theme once per process, at the first fixture built, and before any widget
  // of a test exists.
  RootEditorTest() {
    static const bool themed = [] {
      ThemeUtils::generate_and_apply_theme();
      return true;
    }();
    (void)themed;
  }
  ~RootEditorTest() override {
    // The editor is a child of the window and goes with it. A test that never opened anything
    // deletes a null pointer, which does nothing.
    delete window;
    step();
  }

  // The first call builds the window; later calls in the same test only load another text, so the
  // existing editor has to follow the state to the new document. Both paths take base_steps last,
  // which keeps the loading itself out of new_steps(). A failed ASSERT in here leaves only this
  // helper, not the test that called it.
  void open(const std::string& text) {
    if (window) {
      load(text);
      base_steps = history_steps(active_tab());
      return;
    }
    boot();
    load(text);
    window = new QWidget;
    window->resize(500, 300);
    auto* column = new QVBoxLayout(window);
    editor = new RootElementEditor(*state, window);
    column->addWidget(editor);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    base_steps = history_steps(active_tab());
  }
  // The difference is unsigned: a history shorter than at open() would give a huge number, not a
  // negative one.
  size_t new_steps() { return history_steps(active_tab()) - base_steps; }
  std::string attr(const char* name) { return state->root_element->get_attribute_value(name); }
  static void type(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    // Selecting everything first makes the typed keys replace the old text; Return then commits
    // it.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }

  QWidget* window = nullptr;
  RootElementEditor* editor = nullptr;
  size_t base_steps = 0;
};

TEST_F(RootEditorTest, NewDocumentShowsSizeAndRefusesToLoseIt) {
  open(NEW_DOC);
  EXPECT_TRUE(editor->width_button()->isChecked());
  EXPECT_TRUE(editor->height_button()->isChecked());
  EXPECT_FALSE(editor->viewbox_button()->isChecked());
  // Order is x, y, width, height. The document has no viewBox, so these numbers come from its
  // width and height, and the boxes stay locked.
  const double shown[4] = {0, 0, 16, 16};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(editor->viewbox_edit(i)->get_value(), shown[i]);
    EXPECT_FALSE(editor->viewbox_edit(i)->is_editable());
  }
  // No viewBox gives the proportions: width and height spring back on, viewBox too.
  for (BetterButton* button : {editor->width_button(), editor->height_button()}) {
    button->click();
    step();
    EXPECT_TRUE(button->isChecked());
  }
  EXPECT_EQ(attr("width"), "16");
  EXPECT_EQ(attr("height"), "16");
  EXPECT_EQ(new_steps(), 0u);
}

TEST_F(RootEditorTest, ViewBoxOnThenWidthOffKeepsASize) {
  open(NEW_DOC);
  editor->viewbox_button()->click();
  step();
  EXPECT_EQ(attr("viewBox"), "0 0 16 16");
  EXPECT_EQ(new_steps(), 1u);
  EXPECT_TRUE(editor->viewbox_edit(2)->is_editable());

  editor->width_button()->click();
  step();
  EXPECT_FALSE(state->root_element->has_attribute("width"));
  EXPECT_FALSE(editor->width_button()->isChecked());
  // The box goes on showing a width of 16 with the attribute gone, but it is locked until the
  // button is on again.
  EXPECT_EQ(editor->width_edit()->get_value(), 16.0);
  EXPECT_FALSE(editor->width_edit()->is_editable());
  EXPECT_EQ(new_steps(), 2u);

  // Now width is missing, so the viewBox cannot go.
  editor->viewbox_button()->click();
  step();
  EXPECT_TRUE(editor->viewbox_button()->isChecked());
  EXPECT_EQ(attr("viewBox"), "0 0 16 16");
  EXPECT_EQ(new_steps(), 2u);

  // Width back on takes the resolved width.
  editor->width_button()->click();
  step();
  EXPECT_EQ(attr("width"), "16");
  EXPECT_EQ(new_steps(), 3u);
}

// One click on one button. The toggle is the index into the buttons array of the test and has to
// stand for the same thing as the attribute name; removed says whether the click may take the
// attribute away.
struct ToggleCase {
  const char* doc;
  int toggle;  // 0 width, 1 height, 2 viewBox
  const char* attribute;
  bool removed;
};

TEST_F(RootEditorTest, SwitchingOffFollowsTheSizeRules) {
  // The first three cases differ in the viewBox: with five numbers it gives no proportions, so
  // width and height must stay, while with four the height may go. In the last two the viewBox may
  // go only if both width and height are there.
  const ToggleCase cases[] = {
      {R"(<svg viewBox="0 0 10 20 5" width="10" height="20"></svg>)", 0, "width", false},
      {R"(<svg viewBox="0 0 10 20 5" width="10" height="20"></svg>)", 1, "height", false},
      {R"(<svg viewBox="0 0 10 20" width="10" height="20"></svg>)", 1, "height", true},
      {R"(<svg viewBox="0 0 10 20" width="10" height="20"></svg>)", 2, "viewBox", true},
      {R"(<svg viewBox="0 0 10 20" height="20"></svg>)", 2, "viewBox", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.doc) + " " + c.attribute);
    open(c.doc);
    BetterButton* buttons[3] = {editor->width_button(), editor->height_button(), editor->viewbox_button()};
    // A button that started off would be switched on by the click, and the case would then test
    // the opposite of what it says.
    ASSERT_TRUE(buttons[c.toggle]->isChecked());
    // A five-number viewBox still counts as present.
    EXPECT_TRUE(editor->viewbox_button()->isChecked());
    buttons[c.toggle]->click();
    step();
    EXPECT_EQ(state->root_element->has_attribute(c.attribute), !c.removed);
    EXPECT_EQ(buttons[c.toggle]->isChecked(), !c.removed);
    // open() has set the base anew for this case, so a removal counts as exactly one step and a
    // refusal as none.
    EXPECT_EQ(new_steps(), c.removed ? 1u : 0u);
  }
}

TEST_F(RootEditorTest, TypedValuesCommitOnceEach) {
  open(R"(<svg width="16" height="16" viewBox="0 0 16 16"></svg>)");
  // The box works out sums: 2*50 is stored as 100, in one step.
  type(editor->width_edit(), "2*50");
  step();
  EXPECT_EQ(attr("width"), "100");
  EXPECT_EQ(new_steps(), 1u);

  // The same number again, and a text that is no number: nothing.
  type(editor->viewbox_edit(2), "16");
  step();
  type(editor->height_edit(), "abc");
  step();
  EXPECT_EQ(attr("viewBox"), "0 0 16 16");
  EXPECT_EQ(attr("height"), "16");
  EXPECT_EQ(editor->height_edit()->text(), "16");
  EXPECT_EQ(new_steps(), 1u);

  type(editor->viewbox_edit(0), "-3");
  step();
  // Only the first of the four numbers is replaced; the other three are written back unchanged.
  EXPECT_EQ(attr("viewBox"), "-3 0 16 16");
  EXPECT_EQ(new_steps(), 2u);
}

TEST_F(RootEditorTest, SizesOfZeroOrBelowAreRefused) {
  open(R"(<svg width="16" height="16" viewBox="0 0 16 16"></svg>)");
  struct Case {
    NumberEdit* box;
    const char* typed;
  };
  // The list holds pointers to the editor's boxes, so it can only be built after open(). The entry
  // 8-8 comes to 0, which shows that the result is judged and not the typed characters.
  const Case cases[] = {
      {editor->width_edit(), "0"},       {editor->width_edit(), "-5"},      {editor->height_edit(), "0"},
      {editor->height_edit(), "-1"},     {editor->viewbox_edit(2), "0"},    {editor->viewbox_edit(3), "-2"},
      {editor->viewbox_edit(2), "8-8"},
  };
  for (const auto& c : cases) {
    type(c.box, c.typed);
    step();
    EXPECT_EQ(attr("width"), "16") << c.typed;
    EXPECT_EQ(attr("height"), "16") << c.typed;
    EXPECT_EQ(attr("viewBox"), "0 0 16 16") << c.typed;
    EXPECT_EQ(c.box->text(), "16") << c.typed;
  }
  // As every entry is refused, the document stays the same through the loop and one count at its
  // end covers all seven.
  EXPECT_EQ(new_steps(), 0u);
  // The position of the viewBox may be 0 or below.
  type(editor->viewbox_edit(1), "-4");
  step();
  EXPECT_EQ(attr("viewBox"), "0 -4 16 16");
}

TEST_F(RootEditorTest, PercentageWidthShowsResolvedAndStoresTyped) {
  open(R"(<svg width="50%" height="16" viewBox="0 0 16 16"></svg>)");
  // 512 is half of 1024, so the percentage is not taken of the viewBox width, which would give 8.
  EXPECT_EQ(editor->width_edit()->get_value(), 512.0);
  type(editor->width_edit(), "600");
  step();
  EXPECT_EQ(attr("width"), "600");
  EXPECT_EQ(new_steps(), 1u);
}

TEST_F(RootEditorTest, FollowsOutsideChangesAndReparses) {
  open(NEW_DOC);
  // Set on the element directly and checked without step(): the box has to follow the change at
  // once.
  state->root_element->set_attribute("width", 40.0);
  EXPECT_EQ(editor->width_edit()->get_value(), 40.0);
  // Width, height and xmlns are all this document has, so there is no row for further attributes.
  EXPECT_EQ(editor->attribute_row(), nullptr);

  state->apply_svg_text(R"(<svg width="8" height="9" viewBox="0 0 4 5" fill="red" foo="bar" xmlns="http://www.w3.org/2000/svg"></svg>)");
  step();
  EXPECT_EQ(editor->width_edit()->get_value(), 8.0);
  EXPECT_EQ(editor->viewbox_edit(3)->get_value(), 5.0);
  EXPECT_TRUE(editor->viewbox_button()->isChecked());
  ASSERT_NE(editor->attribute_row(), nullptr);
  // fill and foo; xmlns never gets a field.
  ASSERT_EQ(editor->attribute_fields().size(), 2u);
  AttributeField* fill = AttributeField::of(editor->attribute_fields()[0]);
  AttributeField* foo = AttributeField::of(editor->attribute_fields()[1]);
  ASSERT_TRUE(fill && foo);
  EXPECT_EQ(fill->attribute_name(), "fill");
  EXPECT_EQ(foo->attribute_name(), "foo");
  EXPECT_EQ(AttributeFieldBuilder::kind_for("fill"), AttributeFieldKind::COLOR);
  EXPECT_EQ(AttributeFieldBuilder::kind_for("foo"), AttributeFieldKind::UNRECOGNIZED);

  // A field of the row commits through the document state, one step per commit.
  base_steps = history_steps(active_tab());
  auto* foo_edit = qobject_cast<QLineEdit*>(editor->attribute_fields()[1]);
  ASSERT_NE(foo_edit, nullptr);
  type(foo_edit, "baz");
  step();
  EXPECT_EQ(attr("foo"), "baz");
  EXPECT_EQ(new_steps(), 1u);
}

TEST_F(RootEditorTest, FocusAndTogglesClearTheSelection) {
  open(R"(<svg width="16" height="16" foo="1"><rect width="2" height="2"/></svg>)");
  state->normal_select(XID{0});
  // Without a selection to begin with, the checks for an empty one would pass whatever the editor
  // did.
  ASSERT_FALSE(state->selected_xids.empty());
  editor->height_edit()->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(state->selected_xids.empty());
  // The focus change has just cleared the selection, so it is made again before each further
  // action.
  state->normal_select(XID{0});
  editor->viewbox_button()->click();
  EXPECT_TRUE(state->selected_xids.empty());
  state->normal_select(XID{0});
  ASSERT_EQ(editor->attribute_fields().size(), 1u);
  editor->attribute_fields()[0]->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(state->selected_xids.empty());
}

}  // namespace
}  // namespace skivra
