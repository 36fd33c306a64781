/*
 * Opens the path command picker by right-clicking a strip of the inspector's path field, picks
 * commands by key and by click, and reads the result back from the "d" attribute. Control runs in
 * a chain: open_path loads the document, open_strip_menu returns the menu, and choose clicks one
 * of its entries and returns the picker. These helpers settle after their input, because the
 * popups and path data are looked up right afterwards. A null menu passes through choose to the
 * test's ASSERT.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>

#include "editor/tab_data.h"
#include "editor/undo_redo_ref.h"
#include "gui/frame/menu_stack.h"
#include "gui/widgets/context_popup.h"
#include "inspector/path/path_command_button.h"
#include "inspector/path/path_field.h"
#include "inspector/path/path_popup.h"
#include "model/attribute_pathdata.h"
#include "model/element_root.h"
#include "program_fixture.h"

namespace skivra::testing {
namespace {

// The path command picker as the program's own wiring installs it, reached through the path
// field's strip menu.
class PathPickerTest : public ProgramEnv {
protected:
  void open_path() {
    start({});
    // Three commands, M at 0 and L at 1 and 2, so a strip's row is also the index of its command.
    state().apply_svg_text(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><path d="M10 10 L50 50 L90 10"/></svg>)",
        true);
    settle();
  }
  MenuStack& stack() { return gui().menu_stack(); }
  std::shared_ptr<AttributePathdata> pathdata() {
    auto path = state().root_element->get_element(XID{0});
    return path ? std::dynamic_pointer_cast<AttributePathdata>(path->find_attribute("d")) : nullptr;
  }
  // Gives 0 when the tab has no undo history, so a test compares the value before and after an
  // edit.
  size_t steps() {
    TabData& tab = *data().get_active_tab();
    return tab.undo_redo() ? tab.undo_redo()->get_position() : 0;
  }
  PathField* path_field() {
    for (QWidget* w : inspector().findChildren<QWidget*>())
      if (auto* field = dynamic_cast<PathField*>(w)) return field;
    return nullptr;
  }
  // Right-clicks row `row` of the path field's strips: the strip menu opens at the pointer.
  ContextPopup* open_strip_menu(int row) {
    PathField* field = path_field();
    if (!field) return nullptr;
    // The middle of the row: with strips 22 high, row 1 gives y = 22 + 11 = 33.
    const QPoint at(field->strip_area()->width() / 2, PathField::strip_height() * row + PathField::strip_height() / 2);
    QTest::mousePress(field->strip_area(), Qt::RightButton, {}, at);
    settle();
    return dynamic_cast<ContextPopup*>(stack().top_popup());
  }
  // Chooses an entry of the menu; the picker it opens, if any.
  PathPopup* choose(ContextPopup* menu, const QString& text) {
    if (!menu) return nullptr;
    for (QAbstractButton* e : menu->entries()) {
      // The text must match exactly. The function returns right after the click, so the entries
      // are not walked further once the menu may have closed.
      if (ContextPopup::entry_text(e) != text) continue;
      e->click();
      settle();
      return dynamic_cast<PathPopup*>(stack().top_popup());
    }
    return nullptr;
  }
};

TEST_F(PathPickerTest, InsertAfterOpensThePickerAndInsertsTheCommand) {
  open_path();
  ASSERT_TRUE(path_field());
  const size_t before = steps();

  PathPopup* picker = choose(open_strip_menu(1), "Insert After");
  ASSERT_TRUE(picker) << "no command picker was shown";
  EXPECT_TRUE(picker->isVisible());
  EXPECT_TRUE(picker->relative_toggle()->isVisible());
  // After a line, smooth curves are warned of; nothing is disabled.
  EXPECT_TRUE(picker->entry('S')->warned());
  EXPECT_TRUE(picker->entry('T')->warned());
  EXPECT_FALSE(picker->entry('C')->warned());
  for (PathCommandButton* button : picker->entries()) EXPECT_TRUE(button->isEnabled()) << button->command_char();

  QTest::keyClick(picker, Qt::Key_V);
  settle();
  EXPECT_FALSE(stack().has_popups());
  ASSERT_TRUE(pathdata());
  // Inserting after row 1 gives M, L, V, L: the new command sits at index 2, becomes the selection
  // and costs exactly one undo step.
  ASSERT_EQ(pathdata()->get_command_count(), 4);
  EXPECT_EQ(pathdata()->get_command(2).get_command_char(), 'V');
  EXPECT_EQ(state().inner_selections, std::vector<int>{2});
  EXPECT_EQ(steps(), before + 1);
}

TEST_F(PathPickerTest, RelativeChoiceCarriesOverAndConvertToKeepsTheCommandsCase) {
  open_path();
  PathPopup* picker = choose(open_strip_menu(2), "Insert After");
  ASSERT_TRUE(picker);
  picker->relative_toggle()->click();
  EXPECT_TRUE(data().get_bool(SaveData::PATH_COMMAND_RELATIVE));
  // Entries are looked up by their capital letter whatever the toggle says; command_char() carries
  // the case that will be inserted.
  EXPECT_EQ(picker->entry('L')->command_char(), 'l');
  picker->entry('L')->click();
  settle();
  ASSERT_EQ(pathdata()->get_command_count(), 4);
  EXPECT_EQ(pathdata()->get_command(3).get_command_char(), 'l');

  // The next insertion picker opens relative; a conversion picker takes the command's case.
  picker = choose(open_strip_menu(0), "Insert After");
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->entry('C')->command_char(), 'c');
  stack().remove_all_popups();
  settle();

  // Row 1 is still the absolute L, since the relative l went in at index 3. The picker must
  // therefore show capitals although the saved choice is relative.
  picker = choose(open_strip_menu(1), "Convert To");
  ASSERT_TRUE(picker);
  EXPECT_FALSE(picker->relative_toggle()->isVisible());
  EXPECT_EQ(picker->entry('Q')->command_char(), 'Q');
  EXPECT_FALSE(picker->entry('L')->isEnabled());
  QTest::keyClick(picker, Qt::Key_L);  // a disabled letter picks nothing
  settle();
  EXPECT_EQ(stack().top_popup(), picker);
  QTest::keyClick(picker, Qt::Key_Q);
  settle();
  EXPECT_EQ(pathdata()->get_command(1).get_command_char(), 'Q');
}

}  // namespace
}  // namespace skivra::testing
