/*
 * Exercises the stacks of popups and menus that lie over a window, using real widgets and Qt
 * events. Each popup sits in a catcher that covers the window and takes clicks beside it, and each
 * menu or dialog sits in an overlay that dims the window and centres it. Closing takes a widget
 * off its stack at once but frees it at the end of the frame, so tests hold a QPointer and call
 * step() before expecting null. The recorder named below stands for the window's contents and
 * counts what gets through.
 */
#include "gui/frame/menu_stack.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "base/action_map.h"
#include "editor/shortcut_utils.h"
#include "gui/frame/command_dispatcher.h"
#include "gui/widgets/panel_widget.h"
#include "../stack_fixture.h"

namespace skivra {

using testing::sized_widget;

namespace {

class MenuStackTest : public testing::StackEnv {};

// Whether the overlay holding the widget is on screen (not hidden on its own).
bool shown(QWidget* content) { return content && content->parentWidget() && !content->parentWidget()->isHidden(); }

}  // namespace

TEST_F(MenuStackTest, ButtonsBesideAPopupCloseItAndReachNothingBelow) {
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
    SCOPED_TRACE(button);
    QPointer<QWidget> popup = sized_widget(100, 50);
    stack->popup_under_pos(popup, {10, 10});
    // Adding the popup may itself cause events below, so the counts start afresh just before the
    // press.
    below->counts.clear();
    QTest::mousePress(handle(), button, {}, QPoint(400, 300));
    EXPECT_EQ(stack->popup_count(), 0);
    EXPECT_EQ(below->count(QEvent::MouseButtonPress), 0);
    EXPECT_TRUE(popup);  // freed at the end of the frame, not at once
    step();
    EXPECT_FALSE(popup);
    // Pairs the press with its release so that the next button starts with none held down.
    QTest::mouseRelease(handle(), button, {}, QPoint(400, 300));
  }
}

TEST_F(MenuStackTest, AReleaseOnTheCatcherClosesTheTopPopupLikeAPress) {
  stack->add_popup(sized_widget(100, 50));
  stack->add_popup(sized_widget(100, 50));
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(400, 300), QPointF(400, 300), QPointF(400, 300),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  // The event goes straight to the top catcher without a press before it. Of two popups one
  // remains, so one release closes one popup.
  QCoreApplication::sendEvent(stack->popup_stack().back().data(), &release);
  EXPECT_EQ(stack->popup_count(), 1);
}

TEST_F(MenuStackTest, WheelAndMotionOverACatcherCloseNothingAndAreConsumed) {
  stack->popup_under_pos(sized_widget(100, 50), {10, 10});
  below->counts.clear();
  QTest::mouseMove(handle(), QPoint(400, 300));
  QTest::mouseMove(handle(), QPoint(420, 310));
  QWheelEvent wheel(QPointF(400, 300), QPointF(window.mapToGlobal(QPoint(400, 300))), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(stack->popup_stack().back().data(), &wheel);
  // Still accepted after delivery means that the catcher kept the wheel event and Qt did not offer
  // it to a parent.
  EXPECT_TRUE(wheel.isAccepted());
  EXPECT_EQ(stack->popup_count(), 1);
  EXPECT_EQ(below->pointer_events(), 0);
}

TEST_F(MenuStackTest, AClickOnThePopupItselfKeepsItOpen) {
  // A plain widget consumes no press: what it passes up must not count as a click beside it.
  QWidget* popup = sized_widget(100, 50);
  stack->popup_under_pos(popup, {10, 10});
  // The popup covers x 10 to 110 and y 10 to 60, so (30, 30) is on it and (300, 300) is beside it.
  click(QPoint(30, 30));
  EXPECT_EQ(stack->popup_count(), 1);
  click(QPoint(300, 300));
  EXPECT_EQ(stack->popup_count(), 0);
}

TEST_F(MenuStackTest, CancelClosesTheTopPopupThenTheTopMenuThenGoesOn) {
  // The action map is shared, so it is emptied and filled with the default bindings to be sure of
  // the key that ui_cancel has.
  ActionMap::main().clear();
  ShortcutUtils::install_default_bindings();
  CommandDispatcher dispatcher;
  // The dispatcher learns about popups and menus through these callbacks, which here ask and
  // change the real stack.
  dispatcher.set_context({[this] { return stack->has_popups(); }, [this] { return stack->has_menus(); },
                          [] { return false; }, [this] { stack->remove_popup(); },
                          [this] { stack->_remove_control(); }});
  int cleared = 0;
  dispatcher.set_command("ui_cancel", [&] { ++cleared; });
  auto cancel = ShortcutUtils::get_action_first_valid_shortcut("ui_cancel");
  ASSERT_TRUE(cancel);

  QPointer<QWidget> menu = sized_widget(200, 100);
  stack->add_menu(menu);
  stack->add_popup(sized_widget(50, 50));
  stack->add_popup(sized_widget(50, 50));
  EXPECT_TRUE(dispatcher.dispatch(InputEvent::key_press(*cancel)));
  EXPECT_EQ(stack->popup_count(), 1);
  EXPECT_TRUE(dispatcher.dispatch(InputEvent::key_press(*cancel)));
  EXPECT_EQ(stack->popup_count(), 0);
  EXPECT_EQ(stack->menu_count(), 1);
  EXPECT_TRUE(dispatcher.dispatch(InputEvent::key_press(*cancel)));
  EXPECT_EQ(stack->menu_count(), 0);
  EXPECT_EQ(cleared, 0);
  // Four presses in all: popups go from 2 to 1 to 0, then the menu goes, then the command runs.
  // For that last one dispatch() returns false although the command was called.
  EXPECT_FALSE(dispatcher.dispatch(InputEvent::key_press(*cancel)));
  EXPECT_EQ(cleared, 1);
  step();
  EXPECT_FALSE(menu);
}

TEST_F(MenuStackTest, PushingAMenuEndsTheDragFirstThenClosesEveryPopup) {
  // Starts at -1, a count no stack can have, so a hook that did not run would show. The value 2
  // proves that it ran while both popups were still open.
  int popups_at_hook = -1;
  stack->before_control_added = [&] { popups_at_hook = stack->popup_count(); };
  QPointer<QWidget> first = sized_widget(50, 50);
  stack->add_popup(first);
  stack->add_popup(sized_widget(50, 50));
  stack->add_dialog(sized_widget(200, 100));
  EXPECT_EQ(popups_at_hook, 2);
  EXPECT_EQ(stack->popup_count(), 0);
  EXPECT_EQ(stack->menu_count(), 1);
  step();
  EXPECT_FALSE(first);

  // A popup pushed over a menu keeps the menu and lies above its overlay.
  QWidget* popup = sized_widget(50, 50);
  stack->popup_under_pos(popup, {10, 10});
  EXPECT_EQ(stack->menu_count(), 1);
  // The catcher fills the window, so a point away from the popup finds the catcher and not the
  // dialog's overlay. (20, 20) lies on the popup itself.
  EXPECT_EQ(window.childAt(QPoint(400, 300)), stack->popup_stack().back().data());
  EXPECT_EQ(window.childAt(QPoint(20, 20)), popup);
}

TEST_F(MenuStackTest, MenusHideWhatIsBelowAndDialogsDoNot) {
  QWidget* a = sized_widget(200, 100);
  stack->add_menu(a);
  QWidget* b = sized_widget(200, 100);
  stack->add_menu(b);
  EXPECT_FALSE(shown(a));
  EXPECT_TRUE(shown(b));
  stack->_remove_control();
  EXPECT_TRUE(shown(a));
  step();

  QWidget* d = sized_widget(200, 100);
  stack->add_dialog(d);
  EXPECT_TRUE(shown(a));
  EXPECT_TRUE(shown(d));
  QWidget* c = sized_widget(200, 100);
  stack->add_menu(c);
  // The stack is now a, d, c. The new menu hides the overlay directly beneath it, the dialog d,
  // and leaves a as it was. Taking c off shows d again over a.
  EXPECT_TRUE(shown(a));
  EXPECT_FALSE(shown(d));
  stack->_remove_control();
  EXPECT_TRUE(shown(d));
  EXPECT_TRUE(shown(a));
  EXPECT_EQ(stack->top_menu(), d);
}

TEST_F(MenuStackTest, AMenuThatFreesItselfLeavesTheMiddleOfTheStack) {
  QPointer<QWidget> a = sized_widget(200, 100);
  stack->add_menu(a);
  QWidget* d = sized_widget(200, 100);
  stack->add_dialog(d);
  a->deleteLater();
  // Delivers the deferred deletion to this one widget now, without waiting for the event loop. The
  // stack must notice by itself that the menu has died.
  QCoreApplication::sendPostedEvents(a, QEvent::DeferredDelete);
  ASSERT_FALSE(a);
  ASSERT_EQ(stack->menu_count(), 1);
  EXPECT_EQ(stack->top_menu(), d);
  EXPECT_TRUE(shown(d));
  // Ending the frame must not remove a second entry on account of the menu that has already left.
  step();
  EXPECT_EQ(stack->menu_count(), 1);
}

// Closing a menu gives the keyboard back to the widget that had it, not to the next field of
// the window; with nothing to give it back to, no widget gets it.
TEST_F(MenuStackTest, ClosingAMenuGivesTheKeyboardBackToWhereItWas) {
  auto* first = new QLineEdit(&window);
  // The second field is there to catch a wrong hand-over: when a focused widget goes away, Qt may
  // move the focus to the next one in the tab order.
  auto* second = new QLineEdit(&window);
  first->setGeometry(10, 10, 100, 24);
  second->setGeometry(10, 40, 100, 24);
  first->show();
  second->show();
  first->setFocus();
  ASSERT_TRUE(first->hasFocus());

  auto* menu = new QWidget;
  auto* button = new QPushButton("OK", menu);
  menu->setMinimumSize(100, 40);
  stack->add_menu(menu);
  button->setFocus();
  ASSERT_TRUE(button->hasFocus());
  stack->_remove_control();
  EXPECT_TRUE(first->hasFocus());
  step();

  // Pushed while nothing had the keyboard.
  first->clearFocus();
  auto* dialog = new QWidget;
  auto* ok = new QPushButton("OK", dialog);
  dialog->setMinimumSize(100, 40);
  stack->add_dialog(dialog);
  ok->setFocus();
  stack->remove_all_menus();
  EXPECT_FALSE(second->hasFocus());
  EXPECT_FALSE(first->hasFocus());
  step();
  delete first;
  delete second;
}

TEST_F(MenuStackTest, TheKeyboardStaysOnTheTopMenuOrDialog) {
  auto* behind = new QLineEdit(&window);
  behind->setGeometry(10, 10, 100, 24);
  behind->show();
  behind->setFocus();
  ASSERT_TRUE(behind->hasFocus());
  // A menu without anything to focus still takes the keyboard from the field beneath.
  auto* menu = sized_widget(200, 100);
  stack->add_menu(menu);
  QWidget* overlay = menu->parentWidget();
  EXPECT_FALSE(behind->hasFocus());
  // The menu has nothing focusable, so its overlay holds the focus, and Tab finds no other place
  // to go.
  EXPECT_EQ(QApplication::focusWidget(), overlay);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), overlay);
  // Nothing beneath can take it while the menu is open.
  behind->setFocus();
  EXPECT_FALSE(behind->hasFocus());
  // A dialog over it: Tab and Shift+Tab go round the dialog's own fields.
  auto* dialog = new QWidget;
  dialog->setMinimumSize(200, 100);
  auto* first = new QLineEdit(dialog);
  auto* second = new QPushButton("OK", dialog);
  second->move(0, 40);
  stack->add_dialog(dialog);
  first->setFocus();
  const std::pair<Qt::Key, QWidget*> steps[] = {
      {Qt::Key_Tab, second}, {Qt::Key_Tab, first}, {Qt::Key_Backtab, second}, {Qt::Key_Backtab, first}};
  for (const auto& [key, expected] : steps) {
    // Qt reports Shift+Tab as the key Backtab, so Shift is sent along with it. Two steps in each
    // direction pass both fields and wrap around once.
    QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(QApplication::focusWidget(), expected);
  }
  stack->remove_all_menus();
  step();
  delete behind;
}

TEST_F(MenuStackTest, MenusFreedByRemoveAllLeaveTheMenuPushedAfterThem) {
  QPointer<QWidget> old_menu = sized_widget(200, 100);
  QPointer<QWidget> old_dialog = sized_widget(200, 100);
  stack->add_menu(old_menu);
  stack->add_dialog(old_dialog);
  stack->remove_all_menus();
  EXPECT_EQ(stack->menu_count(), 0);
  QPointer<QWidget> fresh = sized_widget(200, 100);
  // The new menu is pushed while the old ones still wait to be freed. Their deletion in step()
  // must take out their own entries, if any, and not whichever menu is on top by then.
  stack->add_menu(fresh);
  step();
  EXPECT_FALSE(old_menu);
  EXPECT_FALSE(old_dialog);
  EXPECT_TRUE(fresh);
  EXPECT_EQ(stack->top_menu(), fresh);
  EXPECT_TRUE(shown(fresh));
}

TEST_F(MenuStackTest, OverlaysDimAndEatClicksAndCentreTheirWidget) {
  QWidget* menu = sized_widget(200, 100);
  stack->add_menu(menu);
  // The window is 800 by 600, so the menu starts at (800 - 200) / 2 = 300 and (600 - 100) / 2 =
  // 250.
  EXPECT_EQ(menu->geometry(), QRect(300, 250, 200, 100));
  below->counts.clear();
  click(QPoint(10, 10));
  EXPECT_EQ(below->pointer_events(), 0);
  const QImage image = window.grab().toImage();
  EXPECT_EQ(image.pixelColor(10, 10).alpha(), 255);
  // The grabbed pixel is opaque and darker than the plain window colour, which shows that the
  // overlay dims what is below and does not blot it out with nothing.
  EXPECT_LT(image.pixelColor(10, 10).lightness(), window.palette().window().color().lightness());
}

TEST_F(MenuStackTest, ResizingTheWindowClosesPopupsAndKeepsMenusCentred) {
  QWidget* menu = sized_widget(200, 100);
  stack->add_menu(menu);
  stack->add_popup(sized_widget(50, 50));
  window.resize(1000, 700);
  EXPECT_EQ(stack->popup_count(), 0);
  EXPECT_EQ(stack->menu_stack().back()->geometry(), QRect(0, 0, 1000, 700));
  // The overlay follows the window's new size and centres again: (1000 - 200) / 2 = 400 and (700 -
  // 100) / 2 = 300.
  EXPECT_EQ(menu->geometry(), QRect(400, 300, 200, 100));
}

// How a popup goes away while another popup lies above it.
enum class Leaving { FREED, HIDDEN, MOVED_OUT };

TEST_F(MenuStackTest, APopupGoneWhileNotOnTopLeavesNoCatcherBehind) {
  for (Leaving how : {Leaving::FREED, Leaving::HIDDEN, Leaving::MOVED_OUT}) {
    SCOPED_TRACE(static_cast<int>(how));
    QPointer<QWidget> lower = sized_widget(100, 50);
    stack->popup_under_pos(lower, {10, 10});
    stack->popup_under_pos(sized_widget(100, 50), {300, 300});
    // Becomes the owner of the popup in the MOVED_OUT round and deletes it when the round ends,
    // after the last check has used it.
    QWidget elsewhere;
    switch (how) {
      case Leaving::FREED: delete lower.data(); break;
      case Leaving::HIDDEN: lower->hide(); break;
      case Leaving::MOVED_OUT: lower->setParent(&elsewhere); break;
    }
    // The lower catcher has to go together with its popup, before any click, which leaves the
    // upper popup as the one entry.
    EXPECT_EQ(stack->popup_count(), 1);
    click(QPoint(600, 100));  // closes the top one
    EXPECT_EQ(stack->popup_count(), 0);
    step();
    below->counts.clear();
    // Repeats the click at the same point once both popups are gone. A catcher left behind would
    // swallow it and the count below would be 0.
    click(QPoint(600, 100));
    EXPECT_EQ(below->count(QEvent::MouseButtonPress), 1);
    if (how == Leaving::MOVED_OUT) EXPECT_TRUE(lower);  // no longer the stack's to free
  }
}

TEST_F(MenuStackTest, RemovingACatcherThatIsNotOnTopDoesNothing) {
  stack->add_popup(sized_widget(50, 50));
  // The catcher is picked up while it is on top, because the next push puts another one at the
  // back of the list.
  PopupCatcher* lower = stack->popup_stack().back();
  stack->add_popup(sized_widget(50, 50));
  stack->remove_popup(lower);
  EXPECT_EQ(stack->popup_count(), 2);
  stack->remove_popup(stack->popup_stack().back());
  EXPECT_EQ(stack->popup_count(), 1);
  // Removing from empty stacks is quiet.
  stack->remove_all_popups();
  stack->remove_popup();
  stack->_remove_control();
  stack->remove_all_menus();
  EXPECT_FALSE(stack->has_popups() || stack->has_menus());
}

TEST_F(MenuStackTest, PanelsGetAShadowAndEveryPopupItsMinimumSize) {
  auto* panel = new PanelWidget;
  panel->setMinimumSize(120, 40);
  // Given a size far from its minimum so that the result of 120 by 40 shows the stack set it.
  panel->resize(500, 500);
  stack->add_popup(panel);
  EXPECT_EQ(panel->size(), QSize(120, 40));
  ASSERT_TRUE(panel->has_panel_box_override());
  EXPECT_EQ(panel->panel_box().shadow_size, MenuStack::POPUP_SHADOW_SIZE);
  EXPECT_NEAR(panel->panel_box().shadow_color.a, 0.1, 0.01);
  EXPECT_NEAR(panel->panel_box().shadow_color.r, 0.0, 1e-6);
}

// A popup whose contents ask for more room than they accept at the least.
class HintedContent : public QWidget {
public:
  // Public and changeable, so a test can let the contents grow while the popup is open. Qt learns
  // of a new hint through updateGeometry().
  QSize hint{200, 150};
  QSize sizeHint() const override { return hint; }
  QSize minimumSizeHint() const override { return {40, 20}; }
};

TEST_F(MenuStackTest, PopupsTakeTheirSizeHintInsideTheWindowAndFollowTheirContents) {
  auto* popup = new QWidget;
  auto* layout = new QVBoxLayout(popup);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* content = new HintedContent;
  layout->addWidget(content);
  stack->popup_under_pos(popup, QPointF(700, 500));
  // The hint decides and not the smaller minimum of 40 by 20, which would have fitted at (700,
  // 500). At 200 by 150 the popup is moved back to 800 - 200 = 600 and 600 - 150 = 450.
  EXPECT_EQ(popup->size(), QSize(200, 150));
  EXPECT_EQ(popup->pos(), QPoint(600, 450));
  // The contents grow (another page shown): the popup grows with them and stays inside.
  content->hint = QSize(300, 400);
  content->updateGeometry();
  // updateGeometry() posts a layout request, so it has to be delivered here before the size can
  // change. The new corner is 800 - 300 = 500 and 600 - 400 = 200.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(popup->size(), QSize(300, 400));
  EXPECT_EQ(popup->pos(), QPoint(500, 200));
  // Never larger than the window.
  content->hint = QSize(2000, 1000);
  content->updateGeometry();
  QCoreApplication::sendPostedEvents();
  // A hint of 2000 by 1000 is cut to the window's size, which leaves (0, 0) as the one place that
  // fits.
  EXPECT_EQ(QRect(popup->pos(), popup->size()), QRect(0, 0, 800, 600));
  stack->remove_all_popups();
  step();
}

struct Placement {
  const char* name;
  enum { RECT, RECT_CENTER, POS } how;
  QRectF rect;  // or the point, as its top-left corner
  QSize popup;
  bool in_view;  // given in the coordinates of a view at (200, 100), 300 by 200
  QPoint expected;
};

TEST_F(MenuStackTest, PopupsArePlacedBesideTheirRectangleOrPointInsideTheView) {
  // The rows trace the rules in a window of 800 by 600. From y 560, below would end at 580 + 50 =
  // 630, so the popup goes above at 560 - 50 = 510. A rectangle whose centre is exactly at 300
  // still counts as upper half: its popup starts at 310 and is pushed up to 600 - 400 = 200.
  // Centring gives 100 + 20 - 50 = 70. In the view, which ends at (500, 300), the point (490, 290)
  // is pulled back to (400, 250).
  const Placement cases[] = {
      {"below a rectangle", Placement::RECT, {10, 10, 40, 20}, {100, 50}, false, {10, 30}},
      {"below, fits in the lower half", Placement::RECT, {10, 500, 40, 20}, {100, 50}, false, {10, 520}},
      {"above when it does not fit low", Placement::RECT, {10, 560, 40, 20}, {100, 50}, false, {10, 510}},
      {"centre at half height goes below", Placement::RECT, {10, 290, 40, 20}, {100, 400}, false, {10, 200}},
      {"centred under a rectangle", Placement::RECT_CENTER, {100, 10, 40, 20}, {100, 50}, false, {70, 30}},
      {"centred, clamped at the left", Placement::RECT_CENTER, {0, 10, 20, 20}, {100, 50}, false, {0, 30}},
      {"at a point", Placement::POS, {30, 40, 0, 0}, {100, 50}, false, {30, 40}},
      {"clamped at the right and bottom", Placement::POS, {780, 590, 0, 0}, {100, 50}, false, {700, 550}},
      {"taller than the window: bottom on bottom", Placement::POS, {10, 50, 0, 0}, {100, 700}, false, {10, -100}},
      {"taller, starting above: top on top", Placement::POS, {10, -20, 0, 0}, {100, 700}, false, {10, 0}},
      {"in a view", Placement::POS, {10, 10, 0, 0}, {100, 50}, true, {210, 110}},
      {"clamped into the view", Placement::POS, {290, 190, 0, 0}, {100, 50}, true, {400, 250}},
      {"under a rectangle in a view", Placement::RECT, {0, 150, 40, 20}, {100, 50}, true, {200, 200}},
  };
  QWidget view(below);
  view.setGeometry(200, 100, 300, 200);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* popup = sized_widget(c.popup.width(), c.popup.height());
    // Null means the whole window, in whose coordinates the rectangle is then given. Expected
    // positions are in window coordinates in both cases.
    QWidget* vp = c.in_view ? &view : nullptr;
    switch (c.how) {
      case Placement::RECT: stack->popup_under_rect(popup, c.rect, vp); break;
      case Placement::RECT_CENTER: stack->popup_under_rect_center(popup, c.rect, vp); break;
      case Placement::POS: stack->popup_under_pos(popup, c.rect.topLeft(), vp); break;
    }
    EXPECT_EQ(popup->pos(), c.expected);
    EXPECT_EQ(popup->size(), c.popup);
    // Clears the stack so that each case places its popup with no other one open.
    stack->remove_all_popups();
  }
}

TEST_F(MenuStackTest, HoverRefreshMovesThePointerWhereItIsButNotAtTheCorner) {
  auto* target = new testing::EventRecorder(below);
  target->setGeometry(100, 100, 100, 100);
  target->setMouseTracking(true);
  target->show();
  QCursor::setPos(window.mapToGlobal(QPoint(150, 150)));
  // Lets the real pointer movement arrive first; the counts cleared afterwards then hold just what
  // the stack itself causes.
  QCoreApplication::processEvents();
  step();
  target->counts.clear();
  stack->add_popup(sized_widget(50, 50));
  // Opening and closing both change what is under the pointer, yet together they must lead to one
  // refresh.
  stack->remove_popup();
  EXPECT_EQ(target->count(QEvent::MouseMove), 0);  // queued for the end of the frame
  step();
  EXPECT_EQ(target->count(QEvent::MouseMove), 1);  // one refresh for the frame
  EXPECT_EQ(target->count(QEvent::Enter), 1);

  QCursor::setPos(window.mapToGlobal(QPoint(0, 0)));
  QCoreApplication::processEvents();
  step();
  stack->throw_mouse_motion_event();
  // With the pointer at (0, 0) the request is dropped at once, so nothing is left waiting for the
  // end of the frame.
  EXPECT_FALSE(scoped.loop.has_pending_work());
}

}  // namespace skivra
