#pragma once
// A path or points editor on a real state, in a shown window of the given width, with the
// helpers both editors' tests drive it by.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "../../editor/state_fixture.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/theme_utils.h"

namespace skivra::testing {

template <class Field>
class InnerRowsEnv : public StateEnv {
protected:
  InnerRowsEnv() {
    static const bool themed = [] {
      ThemeUtils::generate_and_apply_theme();
      return true;
    }();
    (void)themed;
  }
  ~InnerRowsEnv() override {
    stack.reset();
    delete window;
    step();
  }

  // The editor of the document's first element, alone in a window.
  void open(const std::string& shape, int width) {
    boot();
    load(R"(<svg width="16" height="16" xmlns="http://www.w3.org/2000/svg">)" + shape + "</svg>");
    window = new QWidget;
    window->resize(width, 400);
    auto* column = new QVBoxLayout(window);
    add_field(window, column);
    column->addStretch();
    show_window();
    base_steps = history_steps(active_tab());
  }

  // The editor of the document's first element inside a menu on the window's menu stack.
  void open_in_menu(const std::string& document, int width) {
    boot();
    load(document);
    window = new QWidget;
    window->resize(400, 400);
    stack = std::make_unique<MenuStack>(window);
    show_window();
    auto* menu = new QWidget;
    menu->setMinimumSize(width, 200);
    auto* column = new QVBoxLayout(menu);
    add_field(menu, column);
    stack->add_menu(menu);
    step();
  }

  size_t new_steps() { return history_steps(active_tab()) - base_steps; }

  // A point on a row's strip, at row_x unless given.
  QPoint row_pos(int row, int x = -1) const {
    return QPoint(x < 0 ? row_x : x, Field::strip_height() * row + Field::strip_height() / 2);
  }
  // Two moves, so that a pointer already at the target still sends a motion.
  void hover(int row) {
    QTest::mouseMove(field->strip_area(), row_pos(row, row_x - 3));
    QTest::mouseMove(field->strip_area(), row_pos(row));
  }
  void click(int row, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(field->strip_area(), Qt::LeftButton, mods, row_pos(row));
  }

  // With no rows the text line shows the placeholder and a button adds the first item.
  void click_add_first(const QString& placeholder) {
    EXPECT_EQ(field->row_count(), 0);
    EXPECT_EQ(field->line_edit()->placeholderText(), placeholder);
    ASSERT_NE(field->add_move_button(), nullptr);
    field->add_move_button()->click();
    step();
  }

  // An empty text line drops the attribute, leaving no rows and the button that adds the first.
  void check_empty_text_drops(const std::string& attribute) {
    type(field->line_edit(), "");
    step();
    EXPECT_FALSE(element(XID{0})->has_attribute(attribute));
    EXPECT_EQ(field->row_count(), 0);
    EXPECT_NE(field->add_move_button(), nullptr);
  }

  // With row `focused`'s strip holding the keyboard, hovering row `hovered` shows a strip of its
  // own while the focused one stays; the text line taking the keyboard ends the focused strip.
  void check_focus_strip_stays(int focused, int hovered) {
    hover(hovered);
    ASSERT_NE(field->hovered_strip(), nullptr);
    EXPECT_EQ(field->hovered_strip()->idx, hovered);
    ASSERT_NE(field->focused_strip(), nullptr);
    EXPECT_EQ(field->focused_strip()->idx, focused);
    field->line_edit()->setFocus(Qt::TabFocusReason);
    step();
    EXPECT_EQ(field->focused_idx(), -1);
    EXPECT_EQ(field->focused_strip(), nullptr);
    EXPECT_EQ(field->hovered_idx(), hovered);
  }

  // With the editor open in a menu (open_in_menu) over four rows: a right click inside the
  // selection keeps it and opens the row menu; a row's menu button narrows the selection to its row.
  void check_row_menu() {
    click(0);
    click(2, Qt::ShiftModifier);
    QTest::mouseClick(field->strip_area(), Qt::RightButton, {}, row_pos(1));
    step();
    EXPECT_EQ(state->inner_selections.size(), 3u);
    EXPECT_EQ(stack->popup_count(), 1);
    stack->remove_all_popups();
    step();

    hover(1);
    ASSERT_NE(field->hovered_strip(), nullptr);
    QTest::mouseClick(field->hovered_strip()->menu_button, Qt::LeftButton);
    step();
    EXPECT_EQ(state->inner_selections, std::vector<int>{1});
    EXPECT_EQ(stack->popup_count(), 1);
    stack->remove_all_popups();
    stack->remove_all_menus();
    step();
  }

  static void type(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  QWidget* window = nullptr;
  Field* field = nullptr;
  std::unique_ptr<MenuStack> stack;
  size_t base_steps = 0;
  int row_x = 150;

private:
  void add_field(QWidget* parent, QVBoxLayout* column) {
    field = new Field(*state, parent);
    field->set_element(*element(XID{0}));
    field->setup();
    column->addWidget(field);
  }
  void show_window() {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
};

}  // namespace skivra::testing
