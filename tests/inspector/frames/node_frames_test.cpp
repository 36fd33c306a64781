/*
 * Exercises what single node frames do with their titles: the button that appears on hover, the
 * selection and menu behind it, the dimming during a drag and the width of the title at several
 * scales. Enter, leave and press events are built by hand and sent to the widgets, so no real
 * pointer is involved. An element frame has its title button only between enter and leave, so a
 * test must send the enter event before asking for it. A comment frame offers its button without
 * that.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "gui/theme/proxy_style.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_text_edit.h"
#include "gui/widgets/context_popup.h"
#include "inspector/frames/element_content.h"
#include "inspector/frames/move_to_overlay.h"
#include "inspector/frames/root_element_editor.h"
#include "inspector/frames/xnode_children_builder.h"
#include "inspector_fixture.h"
#include "model/element_root.h"
#include "model/xid_utils.h"

namespace skivra::testing {
namespace {

class HoverButtonTest : public InspectorEnv {};

TEST_F(HoverButtonTest, TitleButtonSelectsAloneOpensTheMenuAndBlocksDrags) {
  open("<circle r=\"1\"/><rect width=\"1\" height=\"1\"/>");
  state->normal_select({0});
  state->ctrl_select({1});
  auto* rect = dynamic_cast<ElementFrame*>(frame({1}));
  // The button does not exist until the frame gets an enter event, so one is sent first.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(rect->mapToGlobal(QPoint(5, 5))));
  QCoreApplication::sendEvent(rect, &enter);
  QAbstractButton* button = rect->hover_title_button();
  ASSERT_TRUE(button);
  EXPECT_TRUE(rect->title_bar()->geometry().contains(button->geometry().center()));
  mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_TRUE(rect->suppress_drag);
  // Both nodes were selected; the press narrows the selection to this one, so the menu acts on it
  // alone.
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{1}}));
  EXPECT_TRUE(gui->menu_stack().has_popups());
  // A node is selected, so the refusal comes from suppress_drag, which the press has set.
  EXPECT_FALSE(rect->core().start_drag(&rect->suppress_drag));
  gui->remove_all_popups();
  // Leaving removes the button, ends the suppression and this node's hover.
  state->set_hovered({1});
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(rect, &leave);
  EXPECT_FALSE(rect->hover_title_button());
  EXPECT_FALSE(rect->suppress_drag);
  EXPECT_TRUE(state->hovered_xid.empty());
  settle();
}

// The hover button is a flat button: at rest it draws nothing over the title's icon and name.
TEST_F(HoverButtonTest, TheHoverButtonLeavesTheTitleAsDrawn) {
  ThemeUtils::generate_and_apply_theme();
  open("<circle r=\"1\"/>");
  auto* circle = dynamic_cast<ElementFrame*>(frame({0}));
  // Taken before the enter event, as the reference the title bar must match pixel by pixel once
  // the button lies over it.
  const QImage before = circle->title_bar()->grab().toImage();
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(circle->mapToGlobal(QPoint(5, 5))));
  QCoreApplication::sendEvent(circle, &enter);
  QAbstractButton* button = circle->hover_title_button();
  ASSERT_TRUE(button);
  EXPECT_EQ(ProxyStyle::themed(button).type, "FlatButton");
  EXPECT_EQ(circle->title_bar()->grab().toImage(), before);
  settle();
}

// Showing the hover widgets can make Qt send the frame another enter event (under an overlay):
// it keeps the widgets it has, so the frame never recreates them in a loop.
TEST_F(HoverButtonTest, AnotherEnterKeepsTheHoverWidgets) {
  open("<rect width=\"1\" height=\"1\"/>");
  auto* rect = dynamic_cast<ElementFrame*>(frame({0}));
  const QPointF global(rect->mapToGlobal(QPoint(5, 5)));

  // Stands in for Qt: each hover button shown sends the frame an enter event (bounded).
  struct EnterOnShow : QObject {
    ElementFrame* frame;
    QPointF global;
    int shows = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
      // The counter goes up only for the hover button's show events, because the earlier
      // conditions are tested first. The limit of 20 stops the recursion if each enter created a
      // new button.
      if (event->type() == QEvent::Show && watched->objectName() == "hover_title_button" && ++shows < 20) {
        QEnterEvent again(QPointF(5, 5), QPointF(5, 5), global);
        QCoreApplication::sendEvent(frame, &again);
      }
      // Returning false lets the event go on to the widget, so showing works as usual.
      return false;
    }
  } filter;
  filter.frame = rect;
  filter.global = global;
  // The filter sits on the application because the button it watches for is not created yet.
  qApp->installEventFilter(&filter);
  QEnterEvent first(QPointF(5, 5), QPointF(5, 5), global);
  QCoreApplication::sendEvent(rect, &first);
  // The filter is a local object, so it is taken off as soon as the event has been handled and
  // counts nothing later.
  qApp->removeEventFilter(&filter);

  EXPECT_EQ(filter.shows, 1);
  ASSERT_TRUE(rect->hover_title_button());
  // The count also shows that no second button was left in the title bar beside the current one.
  EXPECT_EQ(rect->title_bar()->findChildren<QAbstractButton*>("hover_title_button").size(), 1);
  settle();
}

}  // namespace
}  // namespace skivra::testing

namespace skivra::testing {
namespace {

class NodeFrameTest : public InspectorEnv {};

TEST_F(NodeFrameTest, DragFromANodeFrameDimsEverySelectedFrame) {
  open("<!--c--><circle r=\"1\"/><rect width=\"1\" height=\"1\"/>");
  state->normal_select({0});
  state->ctrl_select({1});
  auto* comment = dynamic_cast<BasicXNodeFrame*>(frame({0}));
  // Null stands for no suppression flag, so only the selection decides whether the drag starts.
  auto data = comment->core().start_drag(nullptr);
  ASSERT_TRUE(data);
  // The nodes were selected as {0}, then {1}, but the payload lists the later one first; the
  // comparison depends on that order.
  EXPECT_EQ(std::any_cast<std::vector<XID>>(data->payload), (std::vector<XID>{{1}, {0}}));
  EXPECT_TRUE(comment->core().is_dimmed());
  EXPECT_TRUE(core({1})->is_dimmed());
  EXPECT_FALSE(core({2})->is_dimmed());
  // Clearing the shared drag state is enough to end the dimming on the frames.
  state->set_selection_dragged(false);
  EXPECT_FALSE(core({1})->is_dimmed());
}

TEST_F(NodeFrameTest, TitleButtonSelectsTheNodeAloneAndOpensTheMenu) {
  ThemeUtils::generate_and_apply_theme();
  open("<!--c--><circle r=\"1\"/>");
  // Another node is selected beforehand, so the check below proves that the press replaces the
  // selection.
  state->normal_select({1});
  auto* comment = dynamic_cast<BasicXNodeFrame*>(frame({0}));
  EXPECT_EQ(ProxyStyle::themed(comment->title_button()).type, "FlatButton");
  mouse(comment->title_button(), QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{0}}));
  EXPECT_TRUE(gui->menu_stack().has_popups());
  gui->remove_all_popups();
  settle();
}

TEST_F(NodeFrameTest, TitlesShowTheWholeTagAtEveryScale) {
  // Sixty letters, to exceed the longest title width at each scale tried.
  const std::string long_tag(60, 'q');
  open("<linearGradient><stop/></linearGradient><radialGradient/><circle r=\"1\"/><polyline/><" + long_tag + "/>");
  const std::vector<std::pair<XID, std::string>> frames = {{{0}, "linearGradient"}, {{0, 0}, "stop"},
                                                            {{1}, "radialGradient"}, {{2}, "circle"},
                                                            {{3}, "polyline"}};
  for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    SCOPED_TRACE(scale);
    ThemeUtils::apply_ui_scale(scale);
    settle();
    for (const auto& [xid, tag] : frames) {
      // Looked up anew for each scale, so the test does not rely on frames surviving the change.
      auto* f = dynamic_cast<ElementFrame*>(frame(xid));
      ASSERT_TRUE(f) << tag;
      EXPECT_EQ(f->shown_title().toStdString(), tag);
      // A title bar narrower than its minimum size hint would squeeze the name even though
      // shown_title still returned all of it.
      EXPECT_GE(f->title_bar()->width(), f->title_bar()->minimumSizeHint().width()) << tag;
    }
    // A name beyond the longest title width is cut.
    auto* long_frame = dynamic_cast<ElementFrame*>(frame({4}));
    ASSERT_TRUE(long_frame);
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(long_frame->shown_title().endsWith(QChar(0x2026)));
  }
}

}  // namespace
}  // namespace skivra::testing
