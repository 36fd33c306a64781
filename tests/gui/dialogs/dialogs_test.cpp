/*
 * Drives the alert, confirmation, name and options dialogs on a real menu stack with clicks and
 * keys, and checks what the user would see and which callbacks ran. Each test puts a dialog on the
 * stack, fills it with setup, acts on it and then steps the frame loop. Closing takes a dialog off
 * the stack at once but frees it at the end of the frame, so tests hold a QPointer where they
 * check its lifetime, and step before expecting it to be gone. The UI scale and the validity
 * colours are shared between tests, so whoever changes them puts them back.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <optional>
#include <string>
#include <vector>

#include "editor/state.h"
#include "gui/dialogs/alert_dialog.h"
#include "gui/dialogs/choose_name_dialog.h"
#include "gui/dialogs/confirm_dialog.h"
#include "gui/dialogs/options_dialog.h"
#include "gui/frame/command_dispatcher.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/widgets/better_line_edit.h"
#include "../stack_fixture.h"

namespace skivra {

namespace {

// Joins the menu stack of the environment to a command dispatcher, so that a cancel key travels
// through the dispatcher to the stack.
class DialogsTest : public testing::PopupEnv {
protected:
  DialogsTest() {
    // The callbacks go by position: popups open, menus open, drag running, close the top popup,
    // close the top menu. Nothing is dragged in these tests, so the third is constantly false.
    dispatcher.set_context({[this] { return stack->has_popups(); }, [this] { return stack->has_menus(); },
                            [] { return false; }, [this] { stack->remove_popup(); },
                            [this] { stack->_remove_control(); }});
  }
  // Lays out what the dialogs added, as the event loop does before the user can click.
  void settle() { QCoreApplication::sendPostedEvents(); }
  // Settling comes first because the click is aimed at the button's place, which is not final
  // until the posted layout events have been delivered.
  void press(QPushButton* button) {
    settle();
    click(at(button));
  }
  // Returns whether the dispatcher consumed the key. The shortcut is dereferenced unchecked, so
  // ui_cancel must have a valid binding when this is called.
  bool cancel() {
    return dispatcher.dispatch(InputEvent::key_press(*ShortcutUtils::get_action_first_valid_shortcut("ui_cancel")));
  }
  // Whether the overlay of the widget is on screen.
  static bool shown(QWidget* content) {
    // The stack hides the overlay, which is the parent, and not the content itself. A null widget
    // or one without a parent counts as not shown.
    return content && content->parentWidget() && !content->parentWidget()->isHidden();
  }

  CommandDispatcher dispatcher;
};

}  // namespace

TEST_F(DialogsTest, AnAlertShowsItsMessageAndClosesOnOk) {
  QPointer<AlertDialog> alert = new AlertDialog;
  // The dialog goes on the stack while still empty and is filled afterwards, so setup has to work
  // on a dialog that is already placed.
  stack->add_menu(alert);
  alert->setup("The file could not be read.");
  EXPECT_EQ(alert->title_label()->text(), QStringLiteral("Alert!"));
  EXPECT_EQ(alert->message_label()->text(), QStringLiteral("The file could not be read."));
  EXPECT_EQ(alert->ok_button()->text(), QStringLiteral("OK"));
  EXPECT_GE(alert->message_label()->width(), ui_round(AlertDialog::MESSAGE_MIN_WIDTH));
  EXPECT_TRUE(alert->ok_button()->hasFocus());
  press(alert->ok_button());
  EXPECT_TRUE(alert);  // freed at the end of the frame
  step();
  EXPECT_FALSE(alert);
  EXPECT_FALSE(stack->has_menus());
}

TEST_F(DialogsTest, DialogsKeepRoomAroundTheirPartsAndAWideMessage) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    // The scale is set before the dialog is built, since its sizes are expected to follow the
    // scale in force at that time.
    ThemeUtils::apply_ui_scale(scale);
    auto* confirm = new ConfirmDialog;
    stack->add_menu(confirm);
    confirm->setup("Quit Skivra", "Do you want to quit Skivra? Open tabs and their edits stay for the next start.",
                   "Quit", {});
    settle();
    EXPECT_GE(confirm->message_label()->width(), ui_round(DialogPanel::MESSAGE_MIN_WIDTH));
    // The area left after taking the scaled margin off each side. A part that crosses it by a
    // single pixel fails the containment check below.
    const QRect inner = confirm->rect().adjusted(ui_round(DialogPanel::MARGIN), ui_round(DialogPanel::MARGIN),
                                                 -ui_round(DialogPanel::MARGIN), -ui_round(DialogPanel::MARGIN));
    std::vector<QWidget*> parts = {confirm->title_label(), confirm->message_label()};
    for (QPushButton* b : confirm->buttons()) parts.push_back(b);
    for (QWidget* part : parts) {
      EXPECT_TRUE(inner.contains(part->geometry())) << part->objectName().toStdString();
    }
    // Empties the stack and frees this dialog, so that the next scale starts with nothing left
    // from the previous one.
    stack->remove_all_menus();
    step();
  }
  // The scale outlives the test, and later tests measure against ui_round, so it returns to 1.
  ThemeUtils::apply_ui_scale(1.0);
}

TEST_F(DialogsTest, AConfirmationOverAMenuRunsItsActionWhileItStillExists) {
  QWidget* menu = testing::sized_widget(300, 200);
  stack->add_menu(menu);

  // Cancel returns to the menu and runs nothing.
  int runs = 0;
  auto* declined = new ConfirmDialog;
  // Unlike a menu that replaces what is open, a dialog added this way leaves the menu below it on
  // screen, as the next checks confirm.
  stack->add_dialog(declined);
  declined->setup("Quit Skivra", "Do you want to quit Skivra?", "Quit", [&] { ++runs; });
  EXPECT_TRUE(shown(menu));
  EXPECT_TRUE(declined->action_button()->hasFocus());
  EXPECT_EQ(declined->cancel_button()->text(), QStringLiteral("Cancel"));
  press(declined->cancel_button());
  step();
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(stack->top_menu(), menu);
  EXPECT_TRUE(shown(menu));

  // The action sees the dialog still there, and may replace every menu.
  QPointer<ConfirmDialog> confirm = new ConfirmDialog;
  stack->add_dialog(confirm);
  bool dialog_alive = false;
  QWidget* replacement = testing::sized_widget(100, 100);
  confirm->setup("Check for updates?", "Message", "OK", [&] {
    // Read inside the action, because the dialog is gone by the time the test could look. The
    // QPointer is captured by reference, so it would read null had the dialog been freed before
    // the action ran.
    dialog_alive = !confirm.isNull() && stack->top_menu() == confirm;
    // This also takes away the dialog whose action is running. Closing it after the action must
    // therefore not remove the new top menu by mistake, which the count of 1 below checks.
    stack->remove_all_menus();
    stack->add_menu(replacement);
  });
  // Enter presses the focused action button.
  QTest::keyClick(confirm->action_button(), Qt::Key_Return);
  EXPECT_TRUE(dialog_alive);
  step();
  EXPECT_FALSE(confirm);
  EXPECT_EQ(stack->menu_count(), 1);
  EXPECT_EQ(stack->top_menu(), replacement);
}

// A message that wraps at the dialog's smallest width still shows every line.
TEST_F(DialogsTest, AWrappedMessageGetsTheHeightOfAllItsLines) {
  auto* dialog = new ConfirmDialog;
  stack->add_dialog(dialog);
  dialog->setup("Quit Skivra", "Do you want to quit Skivra? Every tab and its history are kept for the next start.",
                "Quit", {});
  settle();
  QLabel* message = dialog->message_label();
  // On a label that does not wrap, the height comparison below would say nothing about several
  // lines, so the test stops here.
  ASSERT_TRUE(message->wordWrap());
  EXPECT_GE(message->height(), message->heightForWidth(message->width()));
  // The taller message must make the dialog grow and not push the button out of it.
  EXPECT_TRUE(dialog->rect().contains(dialog->action_button()->geometry()));
}

TEST_F(DialogsTest, TheCancelActionClosesTheTopDialogWithoutRunningIt) {
  int runs = 0;
  // With no options added, this dialog has no button, so the cancel action has to close it by
  // itself.
  QPointer<OptionsDialog> empty = new OptionsDialog;
  stack->add_menu(empty);
  empty->setup("Nothing to choose", "No buttons at all.");
  QPointer<ConfirmDialog> confirm = new ConfirmDialog;
  stack->add_dialog(confirm);
  confirm->setup("Title", "Message", "Go", [&] { ++runs; });
  // One cancel closes one dialog: the confirmation on top goes first and the options dialog below
  // stays until the second cancel.
  EXPECT_TRUE(cancel());
  step();
  EXPECT_FALSE(confirm);
  EXPECT_TRUE(empty);
  EXPECT_TRUE(cancel());
  step();
  EXPECT_FALSE(empty);
  EXPECT_EQ(runs, 0);
}

TEST_F(DialogsTest, TheNameDialogJudgesAndCreatesTheTrimmedName) {
  // One typed text, what the two judges answer, and the state the dialog should show for it.
  struct Case {
    const char* text;
    std::string error;
    std::string warning;
    bool enabled;
    std::string line;  // what the message line shows ("" : hidden)
    bool error_colour;
    std::string judged;
  };
  // An empty trimmed name disables Create even without an error, an error disables it and hides a
  // warning, and a warning alone leaves it enabled. In the fourth case "Taken" and "Odd" are both
  // returned, and the line shows "Taken" in the error colour.
  const Case cases[] = {
      {"   ", "", "", false, "", false, ""},
      {"   ", "Blank", "", false, "Blank", true, ""},
      {"  logo  ", "", "", true, "", false, "logo"},
      {"logo", "Taken", "Odd", false, "Taken", true, "logo"},
      {"logo", "", "Odd", true, "Odd", false, "logo"},
      {"logo", "Taken", "", false, "Taken", true, "logo"},
  };
  const ChooseNameDialog::ValidityColors custom{{1, 0, 0, 1}, {0, 0, 1, 1}};
  // The source is shared by the whole class and refers to a local here, so it must be cleared
  // before this test returns.
  ChooseNameDialog::set_validity_colors_source([&] { return custom; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto* dialog = new ChooseNameDialog;
    stack->add_menu(dialog);
    std::vector<std::string> judged;
    // The text is set before setup, so the judging counted below is the one setup does itself on
    // the text already there.
    dialog->name_edit()->setText(c.text);
    dialog->setup(
        "New palette", [](const std::string&) {},
        [&](const std::string& name) {
          judged.push_back(name);
          return c.error;
        },
        [&](const std::string& name) {
          judged.push_back(name);
          return c.warning;
        });
    // Both judges are asked once each, even when the first reports an error, and both get the
    // trimmed name: "  logo  " reaches them as "logo".
    EXPECT_EQ(judged, (std::vector<std::string>{c.judged, c.judged}));
    EXPECT_EQ(dialog->action_button()->isEnabled(), c.enabled);
    // A disabled Create button also gives up its hand cursor and its place in the focus order.
    EXPECT_EQ(dialog->action_button()->cursor().shape(), c.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    EXPECT_EQ(dialog->action_button()->focusPolicy(), c.enabled ? Qt::StrongFocus : Qt::NoFocus);
    EXPECT_EQ(dialog->message_line()->text().toStdString(), c.line);
    EXPECT_EQ(dialog->message_line()->isVisible(), !c.line.empty());
    if (!c.line.empty())
      EXPECT_EQ(dialog->message_line()->palette().color(QPalette::WindowText),
                StyleBoxPainter::to_qcolor(c.error_colour ? custom.error : custom.warning));
    stack->remove_all_menus();
    step();
  }
  // Drops the source that refers to the local colours.
  ChooseNameDialog::set_validity_colors_source({});

  // Typing judges every edit; Create hands over the name it judged.
  auto* dialog = new ChooseNameDialog;
  stack->add_menu(dialog);
  // Optional, so that a callback that never ran differs from one that ran with an empty name.
  std::optional<std::string> created;
  dialog->setup("New palette", [&](const std::string& name) { created = name; });
  EXPECT_EQ(dialog->action_button()->text(), QStringLiteral("Create"));
  EXPECT_TRUE(dialog->name_edit()->hasFocus());
  EXPECT_GE(dialog->name_edit()->width(), ui_round(ChooseNameDialog::FIELD_MIN_WIDTH));
  EXPECT_FALSE(dialog->action_button()->isEnabled());
  // The outer spaces are trimmed and the inner one stays, so " Warm tones " is handed over as
  // "Warm tones".
  QTest::keyClicks(dialog->name_edit(), " Warm tones ");
  EXPECT_TRUE(dialog->action_button()->isEnabled());
  // Return in the field moves the focus to Create; it takes a second Return, on the button, to
  // create.
  QTest::keyClick(dialog->name_edit(), Qt::Key_Return);
  EXPECT_TRUE(dialog->action_button()->hasFocus());
  QTest::keyClick(dialog->action_button(), Qt::Key_Return);
  EXPECT_EQ(created, "Warm tones");
  step();
  EXPECT_FALSE(stack->has_menus());
}

TEST_F(DialogsTest, EscapeInTheNameFieldClosesTheDialogWithoutCreating) {
  QPointer<ChooseNameDialog> dialog = new ChooseNameDialog;
  stack->add_menu(dialog);
  bool created = false;
  dialog->setup("New palette", [&](const std::string&) { created = true; });
  QTest::keyClicks(dialog->name_edit(), "Name");
  ASSERT_TRUE(dialog->name_edit()->hasFocus());
  // The key goes to the field itself and not through the dispatcher, so the way out of a focused
  // text field is tested here.
  QTest::keyClick(dialog->name_edit(), Qt::Key_Escape);
  step();
  EXPECT_FALSE(dialog);
  EXPECT_FALSE(created);
  EXPECT_FALSE(stack->has_menus());
}

TEST_F(DialogsTest, TheOptionsListAndCheckBoxShowOnlyWhenGiven) {
  // An empty list or check box text means that the part must stay hidden.
  struct Case {
    std::vector<std::string> list;
    std::string checkbox;
    double min_height;  // of the list panel; 0: as laid out
  };
  // The panel's least height grows by 22 units per entry in these cases, from 41 for two entries
  // to 63 for three. A height of 0 skips that check.
  const Case cases[] = {
      {{}, "", 0}, {{"a.png"}, "", 0}, {{"a.png", "b.txt"}, "Apply to all", 41}, {{"a", "b", "c"}, "", 63}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list.size());
    auto* dialog = new OptionsDialog;
    stack->add_menu(dialog);
    dialog->setup("Discarded files", "These files are not SVG files:", c.list, c.checkbox);
    EXPECT_EQ(dialog->list_panel()->isVisible(), !c.list.empty());
    EXPECT_EQ(dialog->checkbox()->isVisible(), !c.checkbox.empty());
    EXPECT_FALSE(dialog->checkbox()->isChecked());
    if (c.list.size() >= 2) {
      // Entries are joined by line breaks with none at the end, so three entries give two breaks.
      EXPECT_EQ(dialog->list_label()->text().count('\n'), static_cast<int>(c.list.size()) - 1);
    }
    if (c.min_height > 0) EXPECT_EQ(dialog->list_panel()->minimumHeight(), ui_round(c.min_height));
    stack->remove_all_menus();
    step();
  }
  auto* dialog = new OptionsDialog;
  stack->add_menu(dialog);
  dialog->setup("T", "M");
  // The width is given in unscaled units and works as a minimum for the message.
  dialog->set_text_width(360);
  EXPECT_GE(dialog->message_label()->width(), ui_round(360));
}

TEST_F(DialogsTest, OptionsRunTheirActionAndFollowTheCheckBox) {
  auto* dialog = new OptionsDialog;
  stack->add_dialog(dialog);
  dialog->setup("Close tabs", "Some tabs are not saved.", {}, "Apply to all");
  std::vector<std::string> ran;
  // The last callback takes the place of the first while the box is checked: the same button
  // records "keep" now and "keep all" later.
  QPushButton* keep = dialog->add_option("Keep", [&] { ran.push_back("keep"); }, false, false,
                                         [&] { ran.push_back("keep all"); });
  // This option is available only while the box is unchecked, and it has the focus at the start.
  QPushButton* follows = dialog->add_option("Save", [&] { ran.push_back("save"); }, true, true, {}, true);
  // This option stays enabled and takes the focus when the box is checked, since the focused one
  // is disabled at that moment.
  QPushButton* grabs = dialog->add_option("Discard", [&] { ran.push_back("discard"); }, false, true, {}, false, true);
  QPushButton* cancel_button = dialog->add_cancel_option();
  EXPECT_EQ(cancel_button->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(dialog->buttons(), (std::vector<QPushButton*>{keep, follows, grabs, cancel_button}));
  EXPECT_TRUE(follows->hasFocus());

  // An option that does not free the dialog runs and leaves it open.
  press(keep);
  // A dialog that had been closed by the press would be freed here, so finding it on top
  // afterwards shows it stayed open.
  step();
  EXPECT_EQ(ran, std::vector<std::string>{"keep"});
  EXPECT_EQ(stack->top_menu(), dialog);

  // Checking the box disables Save and Cancel together, moves the focus to Discard and switches
  // Keep to its second callback.
  dialog->checkbox()->setChecked(true);
  EXPECT_FALSE(follows->isEnabled());
  EXPECT_FALSE(cancel_button->isEnabled());
  EXPECT_EQ(follows->cursor().shape(), Qt::ArrowCursor);
  EXPECT_TRUE(grabs->hasFocus());
  press(keep);
  EXPECT_EQ(ran.back(), "keep all");
  // Had this click gone through, "save" would appear in the list compared below.
  press(follows);  // disabled: nothing
  dialog->checkbox()->setChecked(false);
  // Unchecking must undo what checking did, including the focus policy and not just the enabled
  // state.
  EXPECT_TRUE(follows->isEnabled());
  EXPECT_TRUE(cancel_button->isEnabled());
  EXPECT_EQ(follows->focusPolicy(), Qt::StrongFocus);
  step();
  EXPECT_EQ(ran, (std::vector<std::string>{"keep", "keep all"}));

  press(cancel_button);
  step();
  EXPECT_FALSE(stack->has_menus());
  // Cancel closes the dialog without adding an entry, so the count stays at the two Keep presses.
  EXPECT_EQ(ran.size(), 2u);
}

// The title, message and options come from one spec, and the dialog is pushed by the same call
// that builds it.
TEST_F(DialogsTest, TheLostDocumentDialogIsPushedOverTheMenusAndEachOptionClosesIt) {
  QWidget* menu = testing::sized_widget(300, 200);
  stack->add_menu(menu);
  OptionsDialogSpec spec;
  spec.title = "Alert!";
  spec.message = "The last edited state of this tab could not be found.";
  std::vector<std::string> ran;
  spec.options.push_back({"Close tab", [&] { ran.push_back("close"); }, false});
  // The last field asks for the focus, so Restore has it although it comes second.
  spec.options.push_back({"Restore", [&] { ran.push_back("restore"); }, true});
  QPointer<OptionsDialog> dialog = OptionsDialog::add_from_spec(*stack, spec);
  // The tests below index the second button, so a wrong count has to stop here.
  ASSERT_EQ(dialog->buttons().size(), 2u);
  EXPECT_TRUE(shown(menu));
  EXPECT_EQ(dialog->title_label()->text(), QStringLiteral("Alert!"));
  EXPECT_TRUE(dialog->buttons()[1]->hasFocus());
  // Filled after the push, it stays centred at its new size.
  settle();
  EXPECT_EQ(dialog->size(), MenuStack::minimum_size_of(dialog));
  // Centres are whole pixels, so odd sizes may round by one on each axis; the tolerance of 2
  // covers both.
  EXPECT_LE((dialog->geometry().center() - window.rect().center()).manhattanLength(), 2);
  press(dialog->buttons()[1]);
  step();
  EXPECT_EQ(ran, std::vector<std::string>{"restore"});
  EXPECT_FALSE(dialog);
  EXPECT_EQ(stack->top_menu(), menu);
}

}  // namespace skivra
