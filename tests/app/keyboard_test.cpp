/*
 * Drives the running program with synthetic clicks and keys to check where keyboard input lands:
 * on the selected element, the action dispatcher or an open dialog. Each test opens the same
 * drawing, finds a circle's field in the inspector and clicks it, so the keyboard starts inside a
 * field rather than on the canvas. Results are then read from the shared editor state: element
 * order, selection and SVG text.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "editor/tab_data.h"
#include "gui/dialogs/dialog_panel.h"
#include "gui/frame/menu_stack.h"
#include "inspector/fields/attribute_field.h"
#include "inspector/frames/element_container.h"
#include "inspector/frames/element_frame.h"
#include "model/element.h"
#include "model/element_root.h"
#include "program_fixture.h"

namespace skivra::testing {
namespace {

class KeyboardTest : public ProgramEnv {
protected:
  // Searches all descendants of one top-level element's frame and returns the first match, or
  // null. The pointer lasts only as long as its frame, so look it up again after a move.
  QWidget* field_of(int top_index, const std::string& name) {
    QWidget* frame = inspector().container()->frames().at(static_cast<size_t>(top_index));
    for (QWidget* w : frame->findChildren<QWidget*>()) {
      AttributeField* f = AttributeField::of(w);
      if (f && f->attribute_name() == name) return w;
    }
    return nullptr;
  }
  std::string tag_at(int index) {
    // A node that is not an Element fails the cast and gives an empty string, so a comparison
    // fails instead of crashing.
    auto element = std::dynamic_pointer_cast<Element>(state().root_element->get_xnode(XID{index}));
    return element ? element->name() : std::string();
  }
  // A key typed where the keyboard is, as the user types it.
  void type(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    // No widget may hold the focus; the key then goes to the window.
    QWidget* to = QApplication::focusWidget();
    QTest::keyClick(to ? to : &window(), key, mods);
    settle();
  }
};

TEST_F(KeyboardTest, MoveKeysAfterAClickIntoAnInspectorFieldMoveTheElement) {
  start({fixture_path("shapes_and_gradient.svg")});
  ASSERT_EQ(tag_at(2), "circle");
  QWidget* cx = field_of(2, "cx");
  ASSERT_TRUE(cx);
  QTest::mouseClick(cx, Qt::LeftButton, {}, QPoint(5, 5));
  settle();
  ASSERT_TRUE(QApplication::focusWidget());
  // The focus may sit on the field itself or on a child widget within it.
  EXPECT_TRUE(cx == QApplication::focusWidget() || cx->isAncestorOf(QApplication::focusWidget()));
  EXPECT_EQ(state().selected_xids, (std::vector<XID>{{2}}));
  // The circle goes from index 2 to 1 and pushes the rect from 1 to 2.
  type(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(tag_at(1), "circle");
  EXPECT_EQ(tag_at(2), "rect");
  // The frames were rebuilt: focus the circle's field again, then move it back down.
  QWidget* again = field_of(1, "cx");
  ASSERT_TRUE(again);
  QTest::mouseClick(again, Qt::LeftButton, {}, QPoint(5, 5));
  settle();
  type(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(tag_at(2), "circle");
  // A click on a frame itself, outside its fields.
  auto* frame = dynamic_cast<ElementFrame*>(inspector().container()->frames().at(1));
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->element()->name(), "rect");
  QTest::mouseClick(frame->title_bar(), Qt::LeftButton, {}, QPoint(3, 3));
  settle();
  EXPECT_EQ(state().selected_xids, (std::vector<XID>{{1}}));
  type(Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(tag_at(0), "rect");
}

TEST_F(KeyboardTest, ActionsFromTheSelectionMenuReachTheDispatcherWhereverTheKeyboardIs) {
  start({fixture_path("shapes_and_gradient.svg")});
  QWidget* cx = field_of(2, "cx");
  ASSERT_TRUE(cx);
  QTest::mouseClick(cx, Qt::LeftButton, {}, QPoint(5, 5));
  settle();
  ASSERT_EQ(state().selected_xids, (std::vector<XID>{{2}}));
  // Thrown directly, with no key event, while the focus is still in the field.
  gui().throw_action_event("move_up");
  settle();
  EXPECT_EQ(tag_at(1), "circle");
}

TEST_F(KeyboardTest, TabInsideTheQuitDialogStaysInItAndTypingEditsNothingBeneath) {
  start({fixture_path("shapes_and_gradient.svg")});
  QWidget* cx = field_of(2, "cx");
  ASSERT_TRUE(cx);
  QTest::mouseClick(cx, Qt::LeftButton, {}, QPoint(5, 5));
  settle();
  // Taken after the click, so the final comparison covers only what is typed from here on.
  const std::string before = state().svg_text;
  type(Qt::Key_Q, Qt::ControlModifier);
  auto* dialog = dynamic_cast<DialogPanel*>(gui().menu_stack().top_menu());
  ASSERT_TRUE(dialog);
  ASSERT_EQ(dialog->buttons().size(), 2u);
  // Each round goes one step forward and one back, so reaching both buttons needs the two forward
  // steps in a row further down.
  for (int i = 0; i < 5; ++i) {
    for (const bool back : {false, true}) {
      // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with a modifier.
      type(back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
      QWidget* focus = QApplication::focusWidget();
      ASSERT_TRUE(focus);
      EXPECT_TRUE(dialog->isAncestorOf(focus)) << "Tab " << i << " went to " << focus->metaObject()->className();
    }
  }
  // Both buttons are reached.
  type(Qt::Key_Tab);
  QWidget* first = QApplication::focusWidget();
  type(Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), first);
  type(Qt::Key_7);
  type(Qt::Key_Return);  // on a dialog button: presses it, not a field beneath
  EXPECT_EQ(state().svg_text, before);
}

}  // namespace
}  // namespace skivra::testing
