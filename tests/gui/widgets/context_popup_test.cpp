/*
 * Checks the popup panel and the entries its static factories build: how they look, when they
 * close the panel and when their commands run. A test creates entries, hands them to a panel, puts
 * the panel on the fixture's menu stack, then clicks and steps the frame loop. The central
 * contract is timing: clicking a button entry takes the popup off the stack at once, but its
 * command or injected action follows at the end of the frame. Code that looks at a command's
 * effect therefore needs a step() after the click. Check box entries differ in that they leave the
 * popup open.
 */
#include "gui/widgets/context_popup.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QShortcut>

#include "base/log.h"
#include "editor/translation_utils.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "../stack_fixture.h"

namespace skivra {

namespace {

// Adds shortcuts for showing a panel and reading its entries to the shared popup environment,
// which supplies the window, the stack, the clicks and the list of injected actions.
class ContextPopupTest : public testing::PopupEnv {
protected:
  // Sets up a panel with the entries and shows it at the top-left of the window.
  ContextPopup* show(const std::vector<QAbstractButton*>& entries, bool align_left = false) {
    auto* popup = new ContextPopup;
    popup->setup(entries, align_left);
    stack->popup_under_pos(popup, {20, 20});
    return popup;
  }
  // Gives null for an entry without dim text, which tests use to tell the two kinds of entry
  // apart.
  QLabel* dim_label(QAbstractButton* entry) { return entry->findChild<QLabel*>("context_entry_dim"); }
};

}  // namespace

TEST_F(ContextPopupTest, AnEntryClosesThePopupAtOnceAndRunsItsCommandAtTheEndOfTheFrame) {
  int runs = 0;
  // Starts at -1 so that a command that did not run cannot be mistaken for one that saw an empty
  // stack.
  int popups_when_run = -1;
  QWidget* opened = nullptr;
  auto* entry = ContextPopup::create_button("Open", [&] {
    ++runs;
    popups_when_run = stack->popup_count();
    opened = testing::sized_widget(40, 40);
    stack->add_popup(opened);
  });
  // QPointer turns null when its object is deleted, so the check after the step shows that the
  // closed popup was really freed.
  QPointer<ContextPopup> popup = show({entry});
  click(at(entry));
  // Between click and step the popup has left the stack but the command is still pending. That gap
  // lets a command open its own popup without it being closed along with the old one.
  EXPECT_EQ(stack->popup_count(), 0);
  EXPECT_EQ(runs, 0);
  step();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(popups_when_run, 0);
  EXPECT_FALSE(popup);
  // A command that opens another popup opens it after this one has gone.
  EXPECT_EQ(stack->popup_count(), 1);
  EXPECT_EQ(stack->top_popup(), opened);
}

TEST_F(ContextPopupTest, ClicksOnThePanelBesideItsEntriesKeepItOpen) {
  auto* popup = new ContextPopup;
  // A minimum width of 300 makes the panel much wider than "One" needs. The click then goes 2
  // pixels inside the bottom right corner, away from the entry.
  popup->setup({ContextPopup::create_button("One", {})}, false, 300.0);
  stack->popup_under_pos(popup, {20, 20});
  ASSERT_GE(popup->width(), 300);
  click(popup->mapTo(&window, QPoint(popup->width() - 2, popup->height() - 2)));
  EXPECT_EQ(stack->popup_count(), 1);
}

// The widget whose menu it is keeps the keyboard: an entry's command may act on it.
TEST_F(ContextPopupTest, ClicksOnThePopupLeaveTheFocusWhereItWas) {
  auto* field = new QLineEdit(&window);
  field->setGeometry(400, 400, 100, 24);
  field->show();
  field->setFocus();
  ASSERT_TRUE(field->hasFocus());
  bool focused_when_run = false;
  // Focus is sampled inside the command, at the end of the frame, because that is the moment a
  // command would act on the focused widget.
  auto* entry = ContextPopup::create_button("One", [&] { focused_when_run = field->hasFocus(); });
  show({entry});
  click(at(entry));
  step();
  EXPECT_TRUE(focused_when_run);
  EXPECT_TRUE(field->hasFocus());
  delete field;
}

TEST_F(ContextPopupTest, DisabledEntriesRunNothingAndDimTheirDimText) {
  int runs = 0;
  // The third argument disables the entry. The fifth gives it dim text, which turns the entry into
  // a row with an inner button and a label.
  auto* plain = ContextPopup::create_button("Plain", [&] { ++runs; }, true);
  auto* dimmed = ContextPopup::create_button("With keys", [&] { ++runs; }, true, {}, "Ctrl+K");
  auto* enabled = ContextPopup::create_button("Enabled", [&] { ++runs; }, false, {}, "Ctrl+K");
  show({plain, dimmed, enabled});
  for (QAbstractButton* entry : {plain, dimmed}) {
    click(at(entry));
    // Without this step a wrongly queued command would not have run yet, and the count of runs
    // would miss it.
    step();
    EXPECT_EQ(stack->popup_count(), 1);
    EXPECT_FALSE(entry->isEnabled());
    EXPECT_EQ(entry->cursor().shape(), Qt::ArrowCursor);
  }
  EXPECT_EQ(runs, 0);
  // The inner button has an enabled state of its own, which has to follow that of the row.
  auto* inner = dimmed->findChild<QAbstractButton*>("context_entry_inner");
  ASSERT_TRUE(inner);
  EXPECT_FALSE(inner->isEnabled());
  const double subtle = StyleBoxPainter::to_qcolor(ThemeUtils::common_subtle_text_color).alphaF();
  // Disabling scales the label's opacity by three quarters: a subtle alpha of 0.4, for instance,
  // would become 0.3.
  EXPECT_NEAR(dim_label(dimmed)->palette().color(QPalette::WindowText).alphaF(), subtle * 0.75, 0.01);
  EXPECT_NEAR(dim_label(enabled)->palette().color(QPalette::WindowText).alphaF(), subtle, 0.01);
  EXPECT_EQ(enabled->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(enabled->focusPolicy(), Qt::NoFocus);
}

TEST_F(ContextPopupTest, ActionEntriesShowTheDescriptionAndTheBindingAndInjectAfterClosing) {
  auto* entry = ContextPopup::create_shortcut_button("duplicate");
  ASSERT_TRUE(entry);
  EXPECT_EQ(ContextPopup::entry_text(entry).toStdString(), TranslationUtils::get_action_description("duplicate", true));
  EXPECT_EQ(ContextPopup::entry_dim_text(entry).toStdString(), ShortcutUtils::get_action_showcase_text("duplicate"));
  EXPECT_EQ(ContextPopup::entry_dim_text(entry), QStringLiteral("Ctrl+D"));
  // A text passed by the caller replaces the action's description, while the dim text still comes
  // from the binding.
  auto* custom = ContextPopup::create_shortcut_button_without_icon("delete", false, "Remove");
  EXPECT_EQ(ContextPopup::entry_text(custom), QStringLiteral("Remove"));
  EXPECT_EQ(ContextPopup::entry_dim_text(custom), QStringLiteral("Delete"));  // the first binding
  show({entry, custom});
  click(at(entry));
  EXPECT_TRUE(injected.empty());
  step();
  ASSERT_EQ(injected, std::vector<std::string>{"duplicate"});
  // Injection sees an empty stack, so an action that opens a popup is not affected by this one
  // closing.
  EXPECT_EQ(popups_at_injection.front(), 0);
}

TEST_F(ContextPopupTest, TheBindingOfAnActionEntryPressesItWhileShown) {
  auto* entry = ContextPopup::create_shortcut_button("duplicate");
  show({entry});
  // The key goes to the window and not to the entry, so it is the entry's shortcut that has to
  // pick it up. From there it takes the same path as a click: close now, inject at the end of the
  // frame.
  QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(stack->popup_count(), 0);
  step();
  EXPECT_EQ(injected, std::vector<std::string>{"duplicate"});
}

TEST_F(ContextPopupTest, AnActionWithoutAValidBindingGivesAPlainEntryAndAnUnknownOneNone) {
  ActionMap::main().action_erase_events("duplicate");
  auto* entry = ContextPopup::create_shortcut_button("duplicate");
  ASSERT_TRUE(entry);
  // With no binding to show, the entry is a bare button: no label, no shortcut object and no row
  // layout.
  EXPECT_FALSE(dim_label(entry));
  EXPECT_TRUE(entry->findChildren<QShortcut*>().empty());
  EXPECT_FALSE(entry->layout());
  // The entry was never given to a popup, so nothing else owns it.
  delete entry;

  LogCapture log;
  EXPECT_EQ(ContextPopup::create_shortcut_button("no_such_action"), nullptr);
  EXPECT_EQ(ContextPopup::create_shortcut_checkbox("no_such_action", false), nullptr);
  EXPECT_TRUE(log.contains("Non-existent shortcut was passed."));
  // One message for each of the two failed calls. Callers get null for an unknown action and have
  // to allow for it.
  EXPECT_EQ(log.count(), 2);
}

TEST_F(ContextPopupTest, CheckBoxEntriesToggleAndLeaveThePopupOpen) {
  int plain_toggles = 0, row_toggles = 0;
  auto* plain = ContextPopup::create_checkbox("Plain", [&] { ++plain_toggles; }, true);
  auto* row = ContextPopup::create_checkbox("Row", [&] { ++row_toggles; }, false, "Ctrl+G");
  show({plain, row});
  // Without dim text the entry is the check box itself and toggles within the click. With dim text
  // it is a row holding a check box, and that one flips a step later.
  ASSERT_TRUE(qobject_cast<QCheckBox*>(plain));
  EXPECT_TRUE(plain->isChecked());
  click(at(plain));
  EXPECT_EQ(plain_toggles, 1);
  EXPECT_FALSE(plain->isChecked());

  auto* box = row->findChild<QCheckBox*>();
  ASSERT_TRUE(box);
  click(at(row));
  EXPECT_EQ(row_toggles, 0);  // the row flips its box at the end of the frame
  step();
  EXPECT_EQ(row_toggles, 1);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(stack->popup_count(), 1);
}

TEST_F(ContextPopupTest, ActionCheckBoxesInjectOnEveryToggle) {
  auto* grid = ContextPopup::create_shortcut_checkbox("view_show_grid", true);
  show({grid});
  EXPECT_EQ(ContextPopup::entry_dim_text(grid), QStringLiteral("Ctrl+Shift+G"));
  click(at(grid));
  step();
  click(at(grid));
  step();
  // Switching on and switching off each inject the action, so the receiver has to treat it as a
  // toggle.
  EXPECT_EQ(injected, (std::vector<std::string>{"view_show_grid", "view_show_grid"}));
  EXPECT_EQ(stack->popup_count(), 1);
}

TEST_F(ContextPopupTest, MaxHeightLimitsOnlyWhenBelowTheNaturalHeight) {
  // Builds a fresh set per popup, since a widget can have just one parent.
  auto entries = [] {
    std::vector<QAbstractButton*> list;
    for (int i = 0; i < 12; ++i) list.push_back(ContextPopup::create_button("Entry " + std::to_string(i), {}));
    return list;
  };
  auto* natural = new ContextPopup;
  natural->setup(entries());
  stack->add_popup(natural);
  const int natural_height = natural->height();
  ASSERT_GT(natural_height, 100);

  auto* roomy = new ContextPopup;
  // The -1 sets no minimum width. The maximum lies 50 above the natural height, so it changes
  // nothing and the scroll bar stays off.
  roomy->setup(entries(), false, -1.0, natural_height + 50.0);
  stack->add_popup(roomy);
  EXPECT_EQ(roomy->height(), natural_height);
  EXPECT_EQ(roomy->scroll_area()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

  auto* limited = new ContextPopup;
  limited->setup(entries(), false, 250.0, 100.0);
  stack->add_popup(limited);
  EXPECT_EQ(limited->height(), 100);
  EXPECT_GE(limited->width(), 250);
  EXPECT_EQ(limited->scroll_area()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

  // With a title the limits hold at once.
  ContextPopup titled;
  titled.setup_with_title(entries(), "Title", false, -1.0, 100.0);
  // This popup is never put on the stack, so the test reads the minimum height that setup has
  // already fixed instead of a laid-out height.
  EXPECT_EQ(titled.minimumHeight(), 100);
}

TEST_F(ContextPopupTest, SeparatorsGoBeforeTheirEntriesBelowTheTitle) {
  // Turns the panel's layout into a readable list from top to bottom: "-" for a separator, "title"
  // for the row holding the title label, and otherwise the entry's text.
  auto rows = [](ContextPopup& popup) {
    std::vector<std::string> kinds;
    QLayout* list = popup.scroll_area()->widget()->layout();
    for (int i = 0; i < list->count(); ++i) {
      QWidget* w = list->itemAt(i)->widget();
      if (w->property(ProxyStyle::VARIATION_PROPERTY).toString() == "SmallHSeparator")
        kinds.push_back("-");
      else if (w->findChild<QLabel*>("context_popup_title"))
        kinds.push_back("title");
      else
        kinds.push_back(ContextPopup::entry_text(qobject_cast<QAbstractButton*>(w)).toStdString());
    }
    return kinds;
  };
  ContextPopup titled;
  titled.setup_with_title({ContextPopup::create_button("a", {}), ContextPopup::create_button("b", {})}, "T", false,
                          -1.0, -1.0, {0, 1, 5});
  // Indices count entries, not rows, so 0 puts a separator between the title and "a". Index 5 lies
  // past the two entries and has no effect.
  EXPECT_EQ(rows(titled), (std::vector<std::string>{"title", "-", "a", "-", "b"}));
  EXPECT_EQ(titled.findChild<QLabel*>("context_popup_title")->text(), QStringLiteral("T"));

  ContextPopup plain;
  plain.setup({ContextPopup::create_button("a", {}), ContextPopup::create_button("b", {})}, false, -1.0, -1.0, {1});
  EXPECT_EQ(rows(plain), (std::vector<std::string>{"a", "-", "b"}));

  ContextPopup empty;
  empty.setup_with_title({}, "T");
  // Without entries the title is left out too.
  EXPECT_FALSE(empty.findChild<QLabel*>("context_popup_title"));
  EXPECT_TRUE(empty.entries().empty());
}

TEST_F(ContextPopupTest, LeftAlignedEntriesKeepTheDimTextAtTheRight) {
  auto* wide = ContextPopup::create_button("A much longer entry text", {});
  auto* entry = ContextPopup::create_button("Short", {}, false, {}, "Ctrl+K");
  auto* popup = show({wide, entry}, true);
  auto* inner = entry->findChild<QAbstractButton*>("context_entry_inner");
  QLabel* dim = dim_label(entry);
  ASSERT_TRUE(inner && dim);
  EXPECT_EQ(entry->width(), wide->width());
  // The text has to start in the left quarter and the dim text to end in the right quarter: on a
  // panel 200 wide, before 50 and after 150.
  EXPECT_LT(inner->mapTo(popup, QPoint(0, 0)).x(), popup->width() / 4);
  EXPECT_GT(dim->mapTo(popup, QPoint(dim->width(), 0)).x(), popup->width() * 3 / 4);
  EXPECT_TRUE(dim->alignment() & Qt::AlignRight);
}

}  // namespace skivra
