/*
 * Tests the line edit's life of an edit: it begins when the field gains focus and ends in a
 * submission, a cancel or silent destruction. A log attached to the field records its signals in
 * order, and most checks compare that list, since the order of submission and focus loss is part
 * of the behaviour. The window keeps its own list of keys that reached it, which shows whether the
 * field consumed a key or passed it on. A second fixture puts the field into a dialog on the popup
 * stack to test its context menu together with the edit in progress.
 */
#include "gui/widgets/better_line_edit.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QPointer>
#include <QVBoxLayout>

#include "gui/frame/key_event_adapter.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"
#include "widget_fixture.h"

namespace skivra {
namespace {

using widget_test::WidgetEnv;

// What a field announced, in order.
struct FieldLog {
  // The handlers keep a pointer to this log while the connections belong to the field, so the log
  // must stay at one address and outlive any signal from the field. The fixtures hold it through a
  // unique_ptr for that reason.
  explicit FieldLog(BetterLineEdit* field) {
    QObject::connect(field, &BetterLineEdit::text_submitted, field,
                     [this](const QString& text) { events.push_back("submitted:" + text.toStdString()); });
    QObject::connect(field, &BetterLineEdit::text_change_canceled, field,
                     [this] { events.push_back("canceled"); });
    QObject::connect(field, &BetterLineEdit::focus_exited, field, [this] { events.push_back("focus_exited"); });
  }
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

class BetterLineEditTest : public WidgetEnv {
protected:
  BetterLineEditTest() {
    field = new BetterLineEdit(QStringLiteral("10"), &window);
    field->setGeometry(10, 10, 150, 24);
    other = new BetterLineEdit(&window);
    other->setGeometry(10, 50, 150, 24);
    show();
    // Attached last, so that nothing announced while the window is being set up gets into the log.
    log = std::make_unique<FieldLog>(field);
  }

  // Focus from the keyboard, then replace the selected text.
  void type_into_field(const QString& text) {
    // The Tab reason matters: it selects the whole text at once, so the first typed character
    // replaces "10". A click would select only at the release.
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, text);
  }

  BetterLineEdit* field = nullptr;
  BetterLineEdit* other = nullptr;
  std::unique_ptr<FieldLog> log;
};

// Enter gives up the focus itself, and losing focus normally submits too. The list must still hold
// a single submission, and here it comes after focus_exited, the reverse of an ordinary focus
// loss.
TEST_F(BetterLineEditTest, EnterReleasesFocusThenSubmitsOnce) {
  type_into_field("25");
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_FALSE(field->hasFocus());
  EXPECT_EQ(log->events, (Events{"focus_exited", "submitted:25"}));
  EXPECT_TRUE(window.keys.empty()) << "Enter is the field's own key";
}

TEST_F(BetterLineEditTest, FocusLossSubmitsEvenUnchangedTextBeforeFocusHandlers) {
  struct Case {
    const char* name;
    bool type;
    bool by_click;  // else focus moves to another field by the program
    Events expected;
  };
  const Case cases[] = {
      {"click elsewhere, unchanged", false, true, {"submitted:10", "focus_exited"}},
      {"click elsewhere, typed", true, true, {"submitted:7", "focus_exited"}},
      {"focus moved by the program", true, false, {"submitted:7", "focus_exited"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from "10" and an empty log. Typing "7" replaces the selected text, so the
    // typed cases submit "7", not "107".
    field->setText("10");
    log->events.clear();
    field->setFocus(Qt::TabFocusReason);
    if (c.type) QTest::keyClicks(field, "7");
    if (c.by_click) {
      // Both fields end at x = 160 and y = 74, so this point hits neither of them.
      click(QPoint(300, 250));  // the window's empty area takes no focus
    } else {
      other->setFocus(Qt::TabFocusReason);
    }
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(log->events, c.expected);
  }
}

// The text to restore is the one held when focus came, "10", so both the typed "abc" and the later
// text set by the program are dropped. A cancel also ends in a focus loss, yet no submission may
// appear in the list.
TEST_F(BetterLineEditTest, EscapeRestoresTextFromFocusAndAnnouncesCancel) {
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(field, "abc");
  field->setText("set by the program while focused");
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_FALSE(field->hasFocus());
  EXPECT_EQ(field->text(), "10");
  EXPECT_EQ(log->events, (Events{"canceled", "focus_exited"}));
  EXPECT_TRUE(window.keys.empty()) << "the cancel key stops at the field";
}

TEST_F(BetterLineEditTest, CancelFollowsTheActionMap) {
  ActionMap::main().action_erase_events(ShortcutUtils::CANCEL_ACTION);
  // The old bindings are erased first, so F9 alone can cause the cancel here.
  ActionMap::main().action_add_event(ShortcutUtils::CANCEL_ACTION, KeyBinding::plain(Key::F9));
  type_into_field("5");
  QTest::keyClick(field, Qt::Key_F9);
  EXPECT_EQ(field->text(), "10");
  EXPECT_EQ(log->events, (Events{"canceled", "focus_exited"}));
}

TEST_F(BetterLineEditTest, DestroyedOrHiddenWhileFocusedCommitsNothing) {
  struct Case {
    const char* name;
    int how;  // 0: deleted, 1: parent deleted, 2: parent hidden then deleted, 3: hidden
  };
  const Case cases[] = {{"deleted", 0}, {"parent deleted", 1}, {"parent hidden, then deleted", 2}, {"hidden", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* panel = new QWidget(&window);
    panel->setGeometry(0, 100, 300, 40);
    auto* doomed = new BetterLineEdit(QStringLiteral("old"), panel);
    doomed->setGeometry(5, 5, 100, 24);
    // A child added to a window that is already visible stays hidden until shown, and a hidden
    // field could not take the focus the test needs.
    panel->show();
    int submissions = 0;
    QObject::connect(doomed, &BetterLineEdit::text_submitted, &window, [&submissions] { ++submissions; });
    doomed->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(doomed->hasFocus());
    QTest::keyClicks(doomed, "new");
    switch (c.how) {
      case 0:
        delete doomed;
        // Deleting the field took it out of the panel's children, so the panel does not delete it
        // a second time.
        delete panel;
        break;
      case 1:
        delete panel;
        break;
      case 2:
        // Hiding the parent takes the focus away while the field still exists, a focus loss that
        // must not count as a commit.
        panel->hide();
        delete panel;
        break;
      default:
        doomed->hide();
        EXPECT_FALSE(doomed->hasFocus());
        delete panel;
        break;
    }
    EXPECT_EQ(submissions, 0);
  }
}

TEST_F(BetterLineEditTest, AnotherWindowTakingTheKeyboardForAWhileDoesNotEndTheEdit) {
  type_into_field("42");
  // The events are sent straight to the field, so it remains the application's focus widget
  // throughout; the focus reason alone tells it that the window, not the user's edit, lost the
  // keyboard.
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(field, &out);
  QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(field, &in);
  EXPECT_TRUE(log->events.empty());
  EXPECT_TRUE(field->is_editing());
  // Had the returning focus begun a new edit, this would be "42" and Escape would have nothing to
  // restore.
  EXPECT_EQ(field->text_before_focus(), "10") << "still the edit that began before";
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(field->text(), "10");
}

TEST_F(BetterLineEditTest, FocusSelectsAllByKeyboardAtOnceAndByClickAtRelease) {
  field->setText("hello");
  field->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(field->selectedText(), "hello");
  // Moves focus away, so the press below is a fresh gain of focus and counts as the first click.
  other->setFocus(Qt::TabFocusReason);

  const QPoint inside = at(field, QPoint(20, 12));
  press(inside);
  EXPECT_TRUE(field->hasFocus());
  EXPECT_TRUE(field->first_click());
  EXPECT_FALSE(field->hasSelectedText()) << "nothing selected before the release";
  release(inside);
  EXPECT_FALSE(field->first_click());
  EXPECT_EQ(field->selectedText(), "hello");
}

// A first click selects everything at the release unless the drag has already selected something.
// Starting near the left edge, the drag must leave a proper prefix of the text.
TEST_F(BetterLineEditTest, ClickWithDragKeepsTheDraggedSelection) {
  field->setText("hello world");
  const QPoint start = at(field, QPoint(4, 12));
  press(start);
  QTest::mouseMove(handle(), at(field, QPoint(30, 12)));
  release(at(field, QPoint(30, 12)));
  EXPECT_TRUE(field->hasSelectedText());
  EXPECT_NE(field->selectedText(), "hello world");
  EXPECT_TRUE(QString("hello world").startsWith(field->selectedText()));
}

TEST_F(BetterLineEditTest, EditingKeysFollowTheUserBindings) {
  ActionMap& map = ActionMap::main();
  // Erasing before adding leaves Ctrl+U as the only undo binding, so Ctrl+Z must stop working in
  // the field.
  map.action_erase_events("ui_undo");
  map.action_add_event("ui_undo", KeyBinding::ctrl(Key::U));
  map.action_erase_events("select_all");
  map.action_add_event("select_all", KeyBinding::ctrl(Key::G));

  type_into_field("abc");
  ASSERT_EQ(field->text(), "abc");
  QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(field->text(), "abc") << "the toolkit's own undo key is not the user's";
  EXPECT_EQ(window.keys, (std::vector<int>{Qt::Key_Z})) << "it goes on to the program's bindings";
  QTest::keyClick(field, Qt::Key_U, Qt::ControlModifier);
  // Asks only that the text changed, not how far back one undo goes.
  EXPECT_NE(field->text(), "abc");

  field->setText("xyz");
  field->deselect();
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  EXPECT_FALSE(field->hasSelectedText());
  QTest::keyClick(field, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(field->selectedText(), "xyz");
  // Ctrl+U and Ctrl+G are missing from the list because the field consumed them; only the keys it
  // has no binding for went on to the window.
  EXPECT_EQ(window.keys, (std::vector<int>{Qt::Key_Z, Qt::Key_A}));
}

TEST_F(BetterLineEditTest, KeysTheFieldDoesNotUseReachTheWindowUntyped) {
  type_into_field("ab");
  QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_F5);
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(window.keys, (std::vector<int>{Qt::Key_S, Qt::Key_F5}));
  // Without focus a field takes no key at all.
  other->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(other, "q");
  EXPECT_EQ(field->text(), "ab");
}

TEST_F(BetterLineEditTest, ReadOnlyFieldSubmitsUnchangedAndUsesTheDisabledSelection) {
  field->set_editable(false);
  EXPECT_EQ(field->palette().color(QPalette::Highlight),
            StyleBoxPainter::to_qcolor(ThemeUtils::common_disabled_selection_color));
  // Switched on and off again, so the selection colour is shown to follow the state both ways and
  // not just the first change.
  field->set_editable(true);
  EXPECT_EQ(field->palette().color(QPalette::Highlight),
            StyleBoxPainter::to_qcolor(ThemeUtils::common_selection_color));
  field->set_editable(false);

  QTest::mouseMove(handle(), at(field, QPoint(20, 12)));
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(field, "99");
  other->setFocus(Qt::TabFocusReason);
  // The typed "99" is refused, but the focus loss still submits the unchanged text, as it does for
  // an editable field.
  EXPECT_EQ(log->events, (Events{"submitted:10", "focus_exited"}));
}

TEST_F(BetterLineEditTest, HoverMarkFollowsThePointer) {
  // Qt drops a motion to where the pointer already is.
  QTest::mouseMove(handle(), QPoint(301, 251));
  QTest::mouseMove(handle(), at(field, QPoint(21, 13)));
  EXPECT_TRUE(field->is_hovered());
  // One pixel off the first position in both directions, still outside the field, so every move in
  // this test goes to a new place.
  QTest::mouseMove(handle(), QPoint(300, 250));
  EXPECT_FALSE(field->is_hovered());
}

TEST(BetterLineEditTooltip, MonospaceTooltipShowsTheTextAsWritten) {
  const QString html = BetterLineEdit::mono_tooltip_html("<b>a & b</b>\nnext");
  // The markup characters are escaped while the line break becomes a real <br>. The escaping has
  // to come before that replacement, or the inserted tag would be shown as text.
  EXPECT_TRUE(html.contains("&lt;b&gt;a &amp; b&lt;/b&gt;<br>next")) << html.toStdString();
  EXPECT_FALSE(html.contains("<b>"));
  EXPECT_TRUE(html.startsWith("<font face=\"" + ThemeUtils::mono_font().family().toHtmlEscaped() + "\">"));
}

// A field inside a dialog of the menu stack, so its menu opens on the popup stack.
class BetterLineEditMenuTest : public WidgetEnv {
protected:
  BetterLineEditMenuTest() {
    auto* dialog = new QWidget;
    dialog->setMinimumSize(300, 120);
    field = new BetterLineEdit(QStringLiteral("text"), dialog);
    field->setGeometry(10, 10, 150, 24);
    show();
    stack->add_dialog(dialog);
    step();
    // Opening the dialog may have focused the field. Clearing that focus would submit its text, so
    // it is done before the log is attached and each test starts unfocused with an empty log.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    log = std::make_unique<FieldLog>(field);
  }

  std::vector<std::string> entry_texts() const {
    std::vector<std::string> texts;
    auto* popup = dynamic_cast<ContextPopup*>(stack->top_popup());
    // Gives an empty list when no popup is open or the top one is not a context menu, so a missing
    // menu shows as a failed comparison and not as a crash.
    if (!popup) return texts;
    for (QAbstractButton* entry : popup->entries())
      texts.push_back(ContextPopup::entry_text(entry).toStdString() + (entry->isEnabled() ? "" : " (off)"));
    return texts;
  }

  BetterLineEdit* field = nullptr;
  std::unique_ptr<FieldLog> log;
};

TEST_F(BetterLineEditMenuTest, RightClickOpensTheActionMenuForTheEditableState) {
  // Gives Paste something to insert; the editable cases expect that entry to be enabled.
  QGuiApplication::clipboard()->setText("pasteable");
  struct Case {
    const char* name;
    bool editable;
    QString text;
    std::vector<std::string> entries;
  };
  // Cut and Copy depend on there being text, and a read-only field offers Copy alone. Undo and
  // Redo are off in the editable cases because setText clears the undo history.
  const Case cases[] = {
      {"editable", true, "text", {"Undo (off)", "Redo (off)", "Cut", "Copy", "Paste"}},
      {"editable, empty", true, "", {"Undo (off)", "Redo (off)", "Cut (off)", "Copy (off)", "Paste"}},
      {"read-only", false, "text", {"Copy"}},
      {"read-only, empty", false, "", {"Copy (off)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field->set_editable(c.editable);
    field->setText(c.text);
    click(field, Qt::RightButton);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(stack->popup_count(), 1);
    EXPECT_EQ(entry_texts(), c.entries);
    // The menu must be gone before the next case, which again expects exactly one open popup.
    stack->remove_all_popups();
    step();
  }
}

TEST_F(BetterLineEditMenuTest, ClicksWhileItsMenuIsOpenDoNotEndTheEdit) {
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(field, "abc");
  click(field, Qt::RightButton);
  ASSERT_EQ(stack->popup_count(), 1);
  auto* popup = dynamic_cast<ContextPopup*>(stack->top_popup());
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->entries().empty());
  QAbstractButton* undo = popup->entries().front();
  // Typing "abc" left something to undo, so unlike in the test above the first entry is enabled
  // and can be clicked.
  ASSERT_TRUE(undo->isEnabled());
  click(undo);
  EXPECT_TRUE(field->hasFocus());
  // Neither the right click nor the click on the entry, which lies outside the field, may submit
  // or drop the focus.
  EXPECT_TRUE(log->events.empty());
  EXPECT_EQ(stack->popup_count(), 0);
  step();  // the entry injects its action at the end of the frame
  // This fixture's injector only records the action, so the text stays "abc", as the submission
  // further down shows.
  EXPECT_EQ(injected, (std::vector<std::string>{"ui_undo"}));

  // Once the menu is gone, a click outside ends the edit again.
  click(QPoint(5, 5));
  EXPECT_FALSE(field->hasFocus());
  EXPECT_EQ(log->events, (Events{"submitted:abc", "focus_exited"}));
}

// Carries out the step the recording injector leaves out: the key of the undo binding goes
// directly to the focused field. It must restore "text" in one undo and leave the edit open.
TEST_F(BetterLineEditMenuTest, InjectedEditingKeyActsOnTheFocusedField) {
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(field, "abc");
  // What the dispatcher feeds for an injected "ui_undo": its first binding, pressed.
  auto press = KeyEventAdapter::to_qt_event(ActionMap::main().action_get_events("ui_undo").front(), true);
  QApplication::sendEvent(field, press.get());
  EXPECT_EQ(field->text(), "text");
  EXPECT_TRUE(field->hasFocus());
}

}  // namespace
}  // namespace skivra
