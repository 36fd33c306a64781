// Undo and redo typed on the window, as the program wires them: a step that changed an
// attribute changes that element in place, and the code editor, the tree and the tab's text
// agree with reading the tab's text whole.
#include <gtest/gtest.h>

#include <QTest>

#include "canvas/code_editor.h"
#include "editor/tab_data.h"
#include "editor/undo_redo_ref.h"
#include "model/element.h"
#include "model/element_root.h"
#include "model/same_tree.h"
#include "model/svg_parser.h"
#include "program_fixture.h"

namespace skivra {
namespace {

class UndoKeysTest : public testing::ProgramEnv {
protected:
  void type(Qt::Key key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(&window(), key, mods);
    settle();
  }
  ::testing::AssertionResult reads_as_tab_text() {
    auto parsed = SVGParser::text_to_root(data().get_active_tab()->get_svg_text());
    if (!parsed.svg) return ::testing::AssertionFailure() << "the tab's text does not parse";
    if (!same_tree(*state().root_element, *parsed.svg)) return ::testing::AssertionFailure() << "the tree differs";
    const std::string editor_text = SVGParser::root_to_editor_text(parsed.svg);
    if (state().svg_text != editor_text) return ::testing::AssertionFailure() << "the editor text differs";
    // What the code editor shows once its panel is shown, as its toggle shows it.
    CodeEditor* code_editor = program->code_editor();
    const bool hidden = code_editor->isHidden();
    code_editor->show();
    const bool same = code_editor->field_text() == QString::fromStdString(editor_text);
    if (hidden) code_editor->hide();
    if (!same) return ::testing::AssertionFailure() << "the code editor shows another text";
    return ::testing::AssertionSuccess();
  }
};

TEST_F(UndoKeysTest, UndoAndRedoKeysOfAnAttributeEditChangeTheElementInPlace) {
  start({testing::fixture_path("shapes_and_gradient.svg")});
  auto circle = state().root_element->get_element({2});
  ASSERT_TRUE(circle);
  ASSERT_EQ(circle->name(), "circle");
  const std::string cx = circle->get_attribute_value("cx");
  circle->set_attribute("cx", "33");
  state().queue_svg_save();
  settle();
  int whole_reads = 0;
  auto watch = state().svg_unknown_change.connect([&] { ++whole_reads; });

  type(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(whole_reads, 0);
  EXPECT_EQ(state().root_element->get_element({2}), circle);
  EXPECT_EQ(circle->get_attribute_value("cx"), cx);
  EXPECT_TRUE(reads_as_tab_text());
  // The undo made no step of its own.
  EXPECT_TRUE(data().get_active_tab()->undo_redo()->has_redo());

  type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(whole_reads, 0);
  EXPECT_EQ(circle->get_attribute_value("cx"), "33");
  EXPECT_TRUE(reads_as_tab_text());
  EXPECT_FALSE(data().get_active_tab()->undo_redo()->has_redo());
  watch.disconnect();
}

}  // namespace
}  // namespace skivra
