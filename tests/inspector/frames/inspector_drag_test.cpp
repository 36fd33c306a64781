/*
 * Runs drags in the inspector's element list, covering scrolling near its edges and dropping nodes
 * through the overlay. A drag starts from a frame's core, is handed to the drag manager, and then
 * receives mouse events that set state->proposed_drop_xid. The release performs the move if the
 * overlay accepts the place, and settle() must run before results are read.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollBar>
#include <QTest>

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

class AutoscrollTest : public InspectorEnv {};

TEST_F(AutoscrollTest, ScrollsNearTheEdgesOnlyWithAProposal) {
  std::string content;
  // Thirty frames overflow the 300-pixel window, so the bar has room to move both ways from 200.
  for (int i = 0; i < 30; ++i) content += "<circle r=\"1\"/>";
  open(content, {400, 300});
  QScrollBar* bar = container().scroll_area()->verticalScrollBar();
  bar->setValue(200);
  QScrollArea* area = container().scroll_area();
  const QPoint bottom_edge = area->mapToGlobal(QPoint(10, area->height() - 1));
  container().set_dragging(true);
  EXPECT_TRUE(scoped.loop.is_animating());
  QCursor::setPos(bottom_edge);
  if (QCursor::pos() != bottom_edge) GTEST_SKIP() << "the platform doesn't move the pointer";
  container().autoscroll(1.0 / 60.0);
  EXPECT_EQ(bar->value(), 200) << "no proposal, no scrolling";
  state->set_proposed_drop_xid({3});
  container().autoscroll(1.0 / 60.0);
  // At the edge a tick of 1/60 second scrolls about 25 pixels, so 200 goes to roughly 225.
  EXPECT_GT(bar->value(), 220);
  const int after_edge = bar->value();
  // Mid-height lies outside both edge bands, so the bar must stay put even with a proposal.
  QCursor::setPos(area->mapToGlobal(QPoint(10, area->height() / 2)));
  container().autoscroll(1.0 / 60.0);
  EXPECT_EQ(bar->value(), after_edge);
  QCursor::setPos(area->mapToGlobal(QPoint(10, 0)));
  container().autoscroll(1.0 / 60.0);
  EXPECT_LT(bar->value(), after_edge);
  container().set_dragging(false);
  EXPECT_FALSE(scoped.loop.is_animating());
}

}  // namespace
}  // namespace skivra::testing

namespace skivra::testing {
namespace {

class DragDropTest : public InspectorEnv {
protected:
  // A pointer event on the drag's source at a height of the container.
  void send(QWidget* source, QEvent::Type type, double y) {
    // The height is given in the container but the event goes to the dragged widget, so the point
    // is mapped to global and back into the source. The result may lie far outside the source.
    const QPoint global = container().mapToGlobal(QPoint(20, static_cast<int>(y)));
    QMouseEvent e(type, QPointF(source->mapFromGlobal(global)), QPointF(global), Qt::LeftButton,
                  type == QEvent::MouseMove ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(source, &e);
  }
};

TEST_F(DragDropTest, DraggingOverTheListDropsThroughTheOverlay) {
  open("<circle r=\"1\"/><rect width=\"1\" height=\"1\"/><ellipse rx=\"1\" ry=\"1\"/>");
  const size_t before = steps();
  state->normal_select({0});
  auto* circle = dynamic_cast<ElementFrame*>(frame({0}));
  auto data = circle->core().start_drag(&circle->suppress_drag);
  ASSERT_TRUE(data);
  // Starts the drag directly, with no press or first movement needed.
  gui->drag_manager().force_drag(circle, *data);
  ASSERT_TRUE(container().overlay()->isVisible());
  // Into the bottom band of the ellipse: after it.
  const QRect ellipse = container().get_xnode_editor_rect({2});
  // Three pixels above the lower edge is well inside the bottom band, so the place is {3}, the end
  // of the three siblings.
  send(circle, QEvent::MouseMove, height_in({2}, ellipse.height() - 3));
  EXPECT_EQ(state->proposed_drop_xid, XID{3});
  EXPECT_EQ(gui->drag_manager().hovered_target(), container().overlay());
  send(circle, QEvent::MouseButtonRelease, height_in({2}, ellipse.height() - 3));
  settle();
  EXPECT_EQ(element({0})->name(), "rect");
  // The place {3} was counted with the circle still at {0}. Taking it out shifts the others up by
  // one, so it ends at {2}.
  EXPECT_EQ(element({2})->name(), "circle");
  EXPECT_EQ(steps(), before + 1);
  EXPECT_FALSE(container().is_dragging());
  EXPECT_TRUE(state->proposed_drop_xid.empty());
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{2}})) << "the selection moves with the node";
}

TEST_F(DragDropTest, DropIntoItselfIsRefusedAndChangesNothing) {
  open("<g><circle r=\"1\"/><rect width=\"1\" height=\"1\"/></g>");
  const std::string text = state->svg_text;
  state->normal_select({0});
  auto* group = dynamic_cast<ElementFrame*>(frame({0}));
  auto data = group->core().start_drag(&group->suppress_drag);
  ASSERT_TRUE(data);
  gui->drag_manager().force_drag(group, *data);
  const QRect circle = container().get_xnode_editor_rect({0, 0});
  // The middle of a childless element proposes its first child place, {0, 0, 0}, which lies inside
  // the dragged {0}.
  send(group, QEvent::MouseMove, height_in({0, 0}, circle.height() / 2.0));
  EXPECT_EQ(state->proposed_drop_xid, (XID{0, 0, 0}));
  // The proposal is set all the same; the refusal shows in that no target is hovered, so the
  // release has nowhere to drop.
  EXPECT_EQ(gui->drag_manager().hovered_target(), nullptr);
  send(group, QEvent::MouseButtonRelease, height_in({0, 0}, circle.height() / 2.0));
  settle();
  EXPECT_EQ(state->svg_text, text);
  EXPECT_FALSE(container().is_dragging());
}

}  // namespace
}  // namespace skivra::testing
