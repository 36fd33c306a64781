/*
 * Drives a multi-line text field inside a real, activated window and checks what a user would see:
 * caret shape and blinking, overtype, undo keys, marked occurrences, focus release and the context
 * menu. Input goes in through QTest or the field's own cursor calls, and the results are read back
 * from the field, from the menu stack or from the window's count of leftover keys. Time is driven
 * by hand: frame-bound effects show up after step() or advance(), while focus changes and key
 * handling are checked at once. The action map is global, so the fixture refills it before a test
 * and clears it afterwards, which keeps a rebinding from leaking into the next test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>

#include <memory>

#include "base/action_map.h"
#include "base/frame_loop.h"
#include "editor/shortcut_utils.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_text_edit.h"
#include "gui/widgets/context_popup.h"

namespace skivra {
namespace {

// Counts the key presses (other than modifier keys) that reach the window, past the field.
class KeyRecorder : public QWidget {
public:
  int presses = 0;

protected:
  // Qt passes a key press that the focused child ignores on to its parent, which is how keys
  // arrive here. QTest sends a separate press for each modifier of a key click, so without the
  // filter an ignored Ctrl in Ctrl+Z would count as a leftover key.
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Control:
      case Qt::Key_Shift:
      case Qt::Key_Alt:
      case Qt::Key_Meta:
        break;
      default:
        ++presses;
    }
    event->accept();
  }
};

class BetterTextEditTest : public ::testing::Test {
protected:
  // The map is cleared before the defaults are installed, so bindings left by earlier code cannot
  // add to them.
  BetterTextEditTest() {
    ActionMap::main().clear();
    ShortcutUtils::install_default_bindings();
    window = std::make_unique<KeyRecorder>();
    window->resize(400, 300);
    auto* layout = new QVBoxLayout(window.get());
    field = new BetterTextEdit(window.get());
    other = new QLineEdit(window.get());
    layout->addWidget(field);
    layout->addWidget(other);
    menus = std::make_unique<MenuStack>(window.get());
    field->set_menu_stack(menus.get());
    window->show();
    window->activateWindow();
    // A widget has focus in Qt's sense only while its window is active, so the focus checks would
    // be unreliable without this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  ~BetterTextEditTest() override {
    // Left to themselves, members die in reverse order of declaration, which would destroy menus
    // before window. The field holds a pointer to the stack and dies with the window, so the
    // window has to go first.
    window.reset();
    menus.reset();
    ActionMap::main().clear();
  }

  void focus() {
    field->setFocus(Qt::MouseFocusReason);
    step();
  }
  void step(int frames = 1) { scoped.loop.step(frames); }
  // Width of one character of the monospace font at the field's size. A Qt font sized in pixels
  // reports a point size of -1, so the point size is copied only when positive, and a pixel size,
  // if set, overrides it.
  double mono_width() const {
    QFont mono = ThemeUtils::mono_font();
    mono.setPointSizeF(field->font().pointSizeF() > 0 ? field->font().pointSizeF() : mono.pointSizeF());
    if (field->font().pixelSize() > 0) mono.setPixelSize(field->font().pixelSize());
    return QFontMetricsF(mono).horizontalAdvance(QChar(69));
  }
  double mono_height() const {
    QFont mono = ThemeUtils::mono_font();
    mono.setPointSizeF(field->font().pointSizeF() > 0 ? field->font().pointSizeF() : mono.pointSizeF());
    if (field->font().pixelSize() > 0) mono.setPixelSize(field->font().pixelSize());
    return QFontMetricsF(mono).height();
  }
  // Without KeepAnchor the anchor moves along with the position, so this also drops a selection.
  void move_caret(int position) {
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(position);
    field->setTextCursor(cursor);
  }

  // Declared first, so the manual loop exists before the constructor body creates a widget and
  // outlives the window and the stack.
  ScopedManualFrameLoop scoped;
  std::unique_ptr<KeyRecorder> window;
  std::unique_ptr<MenuStack> menus;
  // Both inputs are children of the window, which deletes them.
  BetterTextEdit* field = nullptr;
  QLineEdit* other = nullptr;
};

TEST_F(BetterTextEditTest, CaretIsAVerticalLineAtTheCaretThatBlinksAndRestartsOnMoves) {
  field->initialize_text("abc\ndef");
  focus();
  move_caret(2);
  step();
  auto line = field->caret_line();
  ASSERT_TRUE(line.has_value());
  const QRectF at = field->cursorRect(field->textCursor());
  EXPECT_DOUBLE_EQ(line->p1().x(), at.left() + 1.0);
  EXPECT_DOUBLE_EQ(line->p2().x(), line->p1().x());
  // y grows downwards and the difference is positive, so p1 is the lower end of the line and p2
  // the upper one.
  EXPECT_DOUBLE_EQ(line->p1().y() - line->p2().y(), mono_height() + 1.0);
  EXPECT_TRUE(field->caret_blink_shown());

  // Blinks every 0.6 s; a move shows it at once for a whole period.
  scoped.loop.advance(0.5);
  EXPECT_TRUE(field->caret_blink_shown());
  move_caret(5);
  step();
  // The move came 0.5 s into the period. Without a restart the caret would now be about 1.0 s in
  // and hidden; restarted, it is 0.5 s in and shown. Another 0.2 s makes 0.7 s, past the 0.6 s
  // switch, and 0.6 s more makes 1.3 s, past the second switch at 1.2 s.
  scoped.loop.advance(0.5);
  EXPECT_TRUE(field->caret_blink_shown());
  scoped.loop.advance(0.2);
  EXPECT_FALSE(field->caret_blink_shown());
  scoped.loop.advance(0.6);
  EXPECT_TRUE(field->caret_blink_shown());

  // Several moves in one frame give one redraw at the last place.
  move_caret(1);
  move_caret(6);
  step();
  EXPECT_DOUBLE_EQ(field->caret_line()->p1().x(), field->cursorRect(field->textCursor()).left() + 1.0);
}

TEST_F(BetterTextEditTest, CaretAtColumnZeroStandsOnePixelRightOfTheContentMargin) {
  StyleBox box = StyleBox::flat(ThemeUtils::line_edit_background_color);
  box.set_border(ThemeUtils::line_edit_normal_border_color, 2).set_margin(Side::LEFT, 5);
  field->set_normal_box_override(box);
  field->initialize_text("abc\ndef");
  focus();
  move_caret(4);  // column 0 of the second line
  step();
  ASSERT_TRUE(field->caret_line().has_value());
  // caret_line() is in viewport coordinates, so the viewport's offset is added to get a position
  // within the field. The expected 6 is the left margin of 5 plus 1; the border width of 2 does
  // not add to it.
  const QPointF p = field->caret_line()->p1() + QPointF(field->viewport()->geometry().topLeft());
  EXPECT_DOUBLE_EQ(p.x(), 6.0);
  const QRectF at = field->cursorRect(field->textCursor());
  EXPECT_DOUBLE_EQ(field->caret_line()->p1().y(), at.top() + at.height() - 2.0);
}

TEST_F(BetterTextEditTest, LosingFocusClearsTheCaretAtOnce) {
  field->initialize_text("abc");
  focus();
  ASSERT_TRUE(field->caret_line().has_value());
  other->setFocus(Qt::MouseFocusReason);
  // Checked before a frame has passed: the line has to go with the focus change itself, not with
  // the next redraw.
  EXPECT_FALSE(field->caret_line().has_value());
  step();
  EXPECT_FALSE(field->caret_line().has_value());
  // No blinking without focus.
  scoped.loop.advance(2.0);
  EXPECT_FALSE(field->caret_line().has_value());
}

TEST_F(BetterTextEditTest, OvertypeShowsALineUnderTheCharacterAndReplacesTyping) {
  field->initialize_text("abc");
  focus();
  move_caret(1);
  QTest::keyClick(field, Qt::Key_Insert);
  EXPECT_TRUE(field->overwriteMode());
  step();
  EXPECT_TRUE(field->overtype_mode());
  auto line = field->caret_line();
  ASSERT_TRUE(line.has_value());
  EXPECT_DOUBLE_EQ(line->p1().y(), line->p2().y());
  // A copy of the cursor, used to find the left edge of the following character without moving the
  // caret. The distance between the two edges is the width of the "b" being underlined.
  QTextCursor next = field->textCursor();
  next.setPosition(2);
  EXPECT_NEAR(line->length(), field->cursorRect(next).left() - field->cursorRect(field->textCursor()).left(), 0.01);

  // At the end of a line the line is one monospace character wide.
  move_caret(3);
  step();
  EXPECT_NEAR(field->caret_line()->length(), mono_width(), 0.01);

  move_caret(1);
  QTest::keyClicks(field, "XY");
  // The typed letters take the place of "b" and "c"; inserting would have given "aXYbc".
  EXPECT_EQ(field->toPlainText(), "aXY");

  QTest::keyClick(field, Qt::Key_Insert);
  step();
  EXPECT_FALSE(field->overtype_mode());
  EXPECT_DOUBLE_EQ(field->caret_line()->p1().x(), field->caret_line()->p2().x());
}

TEST_F(BetterTextEditTest, UndoKeysActOnTheFieldOnlyAndFollowTheBindings) {
  field->initialize_text("start");
  focus();
  // Nothing to undo after initialize_text; the key is still consumed.
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field->toPlainText(), "start");
  EXPECT_EQ(window->presses, 0);

  field->moveCursor(QTextCursor::End);
  QTest::keyClicks(field, "X");
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field->toPlainText(), "start");
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(field->toPlainText(), "startX");
  // A redo with nothing to redo must still be consumed, as the unchanged press count below shows.
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);  // nothing left to redo
  EXPECT_EQ(field->toPlainText(), "startX");
  EXPECT_EQ(window->presses, 0);

  // Rebound: the new key undoes, the toolkit's own key does not.
  ActionMap::main().action_erase_events("ui_undo");
  ActionMap::main().action_add_event("ui_undo", KeyBinding::ctrl(Key::U));
  // The typed "X" can still be undone here, so unchanged text means the old key was really ignored
  // and not that the history was empty.
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field->toPlainText(), "startX");
  QTest::keyClick(field, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(field->toPlainText(), "start");
}

TEST_F(BetterTextEditTest, EscapeReleasesFocusAndGoesOn) {
  field->initialize_text("abc");
  focus();
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_FALSE(field->hasFocus());
  // Unlike the undo keys, Escape is not consumed: the field gives up focus and the window receives
  // the key too.
  EXPECT_EQ(window->presses, 1);
  EXPECT_EQ(field->toPlainText(), "abc");
}

TEST_F(BetterTextEditTest, SelectAllActionSelectsEverything) {
  field->initialize_text("one\ntwo");
  focus();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  // QTextCursor::selectedText() separates lines with the Unicode paragraph separator instead of a
  // newline.
  EXPECT_EQ(field->textCursor().selectedText(), QString("one") + QChar::ParagraphSeparator + "two");
}

TEST_F(BetterTextEditTest, OccurrencesOfTheSelectionAreMarkedWhileFocused) {
  field->initialize_text("ab cd ab\nxab");
  focus();
  QTextCursor cursor(field->document());
  cursor.setPosition(0);
  cursor.setPosition(2, QTextCursor::KeepAnchor);
  field->setTextCursor(cursor);
  // The matches start at 0, 6 and 10: the selected text itself counts, and so does a match inside
  // the longer word "xab".
  EXPECT_EQ(field->extraSelections().size(), 3);
  other->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(field->extraSelections().isEmpty());
  // The selection outlives the loss of focus, so the marks return without selecting again.
  focus();
  EXPECT_EQ(field->extraSelections().size(), 3);
  field->moveCursor(QTextCursor::End);
  EXPECT_TRUE(field->extraSelections().isEmpty());
}

TEST_F(BetterTextEditTest, PressOutsideReleasesFocusUnlessAPopupIsOpen) {
  field->initialize_text("abc");
  focus();
  auto* popup = new ContextPopup();
  popup->setup({ContextPopup::create_button("Entry", [] {})});
  menus->add_popup(popup);
  ASSERT_TRUE(menus->has_popups());
  // The press lands on the popup's catcher, which closes the popup.
  QWidget* catcher = menus->popup_stack().back();
  QTest::mousePress(catcher, Qt::LeftButton, {}, QPoint(2, 2));
  QTest::mouseRelease(catcher, Qt::LeftButton, {}, QPoint(2, 2));
  // The press closed the popup, so it must not cost the field its focus as well. The next press,
  // with no popup open, does.
  EXPECT_TRUE(field->hasFocus());
  menus->remove_all_popups();
  step();
  ASSERT_FALSE(menus->has_popups());
  QTest::mousePress(window.get(), Qt::MiddleButton, {}, QPoint(1, 1));
  EXPECT_FALSE(field->hasFocus());
}

TEST_F(BetterTextEditTest, RightClickTakesFocusOpensTheMenuAndMovesTheCaret) {
  field->initialize_text("abc def");
  other->setFocus(Qt::MouseFocusReason);
  ASSERT_FALSE(field->hasFocus());
  // The centre of the caret rectangle at position 5, between "d" and "e", in the viewport
  // coordinates that the mouse press needs.
  const QPoint at = field->cursorRect([&] {
                           QTextCursor c(field->document());
                           c.setPosition(5);
                           return c;
                         }())
                        .center();
  // No release follows: taking focus, moving the caret and opening the menu all happen at the
  // press.
  QTest::mousePress(field->viewport(), Qt::RightButton, {}, at);
  EXPECT_TRUE(field->hasFocus());
  ASSERT_TRUE(menus->has_popups());
  ContextPopup* popup = field->context_popup();
  ASSERT_NE(popup, nullptr);
  std::vector<QString> texts;
  for (auto* entry : popup->entries()) texts.push_back(ContextPopup::entry_text(entry));
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(texts[0], "Undo");
  EXPECT_EQ(texts[1], "Redo");
  EXPECT_EQ(texts[3], "Copy");
  // Nothing to undo or redo yet.
  EXPECT_FALSE(popup->entries()[0]->isEnabled());
  EXPECT_FALSE(popup->entries()[1]->isEnabled());
  // "Copy" is enabled although the test has selected nothing.
  EXPECT_TRUE(popup->entries()[3]->isEnabled());
  EXPECT_EQ(field->textCursor().position(), 5);
  menus->remove_all_popups();
  step();

  // A field that is not editable offers only "Copy".
  field->setReadOnly(true);
  QTest::mousePress(field->viewport(), Qt::RightButton, {}, at);
  ASSERT_NE(field->context_popup(), nullptr);
  ASSERT_EQ(field->context_popup()->entries().size(), 1u);
  EXPECT_EQ(ContextPopup::entry_text(field->context_popup()->entries()[0]), "Copy");
  menus->remove_all_popups();
  step();
}

}  // namespace
}  // namespace skivra
