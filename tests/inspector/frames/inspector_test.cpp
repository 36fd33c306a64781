/*
 * Drives the inspector panel over small SVG documents and compares its frames with the document,
 * the selection, the drag state and the undo history. Each test opens its content, acts through
 * pointer events sent straight to widgets or through calls on the state and the container, then
 * looks frames up by XID, the path of child indexes from the top level. After a change to the
 * document, settle has to run before frames are read, since they are replaced and laid out while
 * the frame loop runs. Frame pointers taken before such a change must be fetched again.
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
#include "inspector/path/path_field.h"
#include "inspector_fixture.h"
#include "model/element_root.h"
#include "model/xid_utils.h"

namespace skivra::testing {
namespace {

class InspectorTest : public InspectorEnv {};

// The XIDs used below follow from this order: the outer g is {0}, its circle {0, 0}, the comment
// {0, 1}, the inner g {0, 2} with its rect {0, 2, 0}, and the path is {1}. Comments count as nodes
// and take an index of their own.
const char* const NESTED =
    "<g><circle cx=\"5\" cy=\"5\" r=\"2\"/><!--note--><g><rect width=\"3\" height=\"3\"/></g></g>"
    "<path d=\"M0 0L5 5\"/>";

TEST_F(InspectorTest, FramesMirrorTheDocument) {
  open(std::string(NESTED) + "<![CDATA[raw]]>");
  // The CDATA section appended to NESTED becomes the third top-level node, {2}, so non-element
  // nodes get frames as well.
  ASSERT_EQ(container().frames().size(), 3u);
  auto* group = dynamic_cast<ElementFrame*>(frame({0}));
  ASSERT_TRUE(group);
  EXPECT_EQ(group->element()->name(), "g");
  ASSERT_EQ(group->child_frames().size(), 3u);
  EXPECT_TRUE(dynamic_cast<ElementFrame*>(frame({0, 0})));
  auto* comment = dynamic_cast<BasicXNodeFrame*>(frame({0, 1}));
  ASSERT_TRUE(comment);
  EXPECT_EQ(comment->text_edit()->toPlainText().toStdString(), "note");
  auto* inner_rect = dynamic_cast<ElementFrame*>(frame({0, 2, 0}));
  ASSERT_TRUE(inner_rect);
  EXPECT_EQ(inner_rect->element()->name(), "rect");
  // An element without children has no container for them, so callers must expect null here.
  EXPECT_FALSE(inner_rect->child_xnodes_container());
  EXPECT_TRUE(dynamic_cast<ElementFrame*>(frame({1})));
  auto* cdata = dynamic_cast<BasicXNodeFrame*>(frame({2}));
  ASSERT_TRUE(cdata);
  EXPECT_EQ(cdata->xnode()->get_type(), NodeType::CDATA);
  // Frames lie one below the other in document order, children inside their parents.
  const QRect g = container().get_xnode_editor_rect({0});
  const QRect circle = container().get_xnode_editor_rect({0, 0});
  const QRect path = container().get_xnode_editor_rect({1});
  EXPECT_TRUE(g.contains(circle));
  // QRect::bottom() is the last row inside the rectangle, top + height - 1, so a frame placed
  // directly below would start one past it.
  EXPECT_GE(path.top(), g.bottom());
  // A path that leads to no node gives an empty rectangle instead of failing: {5} is past the
  // three top-level frames, and {1, 0} asks for a child of the childless path.
  EXPECT_TRUE(container().get_xnode_editor_rect({5}).isEmpty());
  EXPECT_TRUE(container().get_xnode_editor_rect({1, 0}).isEmpty());
  // Deeper frames are tinted.
  EXPECT_NE(group->color, inner_rect->color);
}

TEST_F(InspectorTest, UnlistedAttributesGetTheirOwnRow) {
  open("<circle fill=\"red\" data-x=\"1\" r=\"2\"/><blob x=\"1\" fill=\"blue\"/>");
  auto* circle = dynamic_cast<ElementFrame*>(frame({0}));
  ASSERT_TRUE(circle && circle->unlisted_row());
  EXPECT_TRUE(field_in(circle->unlisted_row(), "data-x"));
  EXPECT_FALSE(field_in(circle->unlisted_row(), "fill"));
  EXPECT_TRUE(field_in(circle->content(), "fill"));
  // The tag blob is not recognized, so even fill, which the circle shows in its content, falls to
  // the unlisted row, and the content holds no widgets at all.
  auto* blob = dynamic_cast<ElementFrame*>(frame({1}));
  ASSERT_TRUE(blob && blob->unlisted_row());
  EXPECT_TRUE(field_in(blob->unlisted_row(), "x"));
  EXPECT_TRUE(field_in(blob->unlisted_row(), "fill"));
  EXPECT_EQ(blob->content()->kind(), ElementContent::Kind::UNRECOGNIZED);
  EXPECT_TRUE(blob->content()->findChildren<QWidget*>().empty());
}

TEST_F(InspectorTest, RebuildsOnEveryStructuralChangeAndReparse) {
  open("<rect width=\"3\" height=\"3\"/>");
  // A QPointer becomes null when its widget is destroyed, so it can show that the old frame was
  // really freed and not just taken out of the list.
  QPointer<QWidget> old = frame({0});
  ASSERT_EQ(container().frames().size(), 1u);
  state->apply_svg_text(doc("<circle r=\"1\"/><!--x--><ellipse rx=\"1\" ry=\"2\"/>"));
  settle();
  ASSERT_EQ(container().frames().size(), 3u);
  EXPECT_EQ(dynamic_cast<ElementFrame*>(frame({2}))->element()->name(), "ellipse");
  EXPECT_FALSE(old) << "replaced frames are freed at the end of the frame";
  // Index 1 is the comment between the circle and the ellipse. The layout signal is what tells the
  // panel to rebuild, taking the three frames down to two.
  state->root_element->remove_child(1);
  state->root_element->xnode_layout_changed.emit();
  settle();
  EXPECT_EQ(container().frames().size(), 2u);
}

TEST_F(InspectorTest, PointerSelectsAndHovers) {
  open("<circle r=\"1\"/><rect width=\"1\" height=\"1\"/><!--c--><ellipse rx=\"1\" ry=\"1\"/>");
  click({1});
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{1}}));
  click({3}, Qt::ControlModifier);
  EXPECT_EQ(state->selected_xids.size(), 2u);
  // With {1} and {3} already selected, Shift on {2} must leave at least those three. The exact
  // number is kept in count, because the following press is compared with it.
  click({2}, Qt::ShiftModifier);
  EXPECT_TRUE(state->is_selected({2}));
  const size_t count = state->selected_xids.size();
  ASSERT_GE(count, 3u);
  // A press on a selected node keeps the multi-selection; the release narrows it.
  mouse(frame({1}), QEvent::MouseButtonPress, Qt::LeftButton);
  // A drag carries the whole selection, so narrowing it on the press would make it impossible to
  // drag several nodes by one of them.
  EXPECT_EQ(state->selected_xids.size(), count);
  mouse(frame({1}), QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{1}}));
  // Hover follows the pointer; the selected look differs from the hovered one.
  mouse(frame({0}), QEvent::MouseMove, Qt::NoButton);
  EXPECT_EQ(state->hovered_xid, XID{0});
  auto* hovered = dynamic_cast<ElementFrame*>(frame({0}));
  auto* selected = dynamic_cast<ElementFrame*>(frame({1}));
  EXPECT_NE(hovered->color, selected->color);
  // A left press on the empty list clears the selection, not with Shift.
  QWidget* list = container().list_widget();
  // The point is measured up from the list's lower edge, so it does not depend on how tall the
  // four frames turn out to be.
  const QPoint below(10, list->height() - 5);
  // The Shift press comes first, while there is still a selection to keep; after the plain press
  // the check would prove nothing.
  mouse(list, QEvent::MouseButtonPress, Qt::LeftButton, below, Qt::ShiftModifier);
  EXPECT_FALSE(state->selected_xids.empty());
  mouse(list, QEvent::MouseButtonPress, Qt::LeftButton, below);
  EXPECT_TRUE(state->selected_xids.empty());
}

TEST_F(InspectorTest, HoverStaysOnTheInnermostFrame) {
  open("<g><circle r=\"1\"/></g>");
  mouse(frame({0, 0}), QEvent::MouseMove, Qt::NoButton);
  EXPECT_EQ(state->hovered_xid, (XID{0, 0}));
  // The group frame sees the motion too once it bubbles up: the child keeps the hover.
  mouse(frame({0}), QEvent::MouseMove, Qt::NoButton);
  EXPECT_EQ(state->hovered_xid, (XID{0, 0}));
}

TEST_F(InspectorTest, RightPressSelectsAndOpensTheSelectionMenu) {
  open("<circle r=\"1\"/><rect width=\"1\" height=\"1\"/>");
  // No release is sent: the press alone has to select the node and open the menu.
  mouse(frame({1}), QEvent::MouseButtonPress, Qt::RightButton);
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{1}}));
  EXPECT_TRUE(gui->menu_stack().has_popups());
  gui->remove_all_popups();
  settle();
}

TEST_F(InspectorTest, AddElementMenusInsertWithOneHistoryStep) {
  open("<circle r=\"1\"/><rect width=\"1\" height=\"1\"/><ellipse rx=\"1\" ry=\"1\"/>");
  const size_t before = steps();
  inspector->add_element("path");
  settle();
  // The new path goes after the three existing nodes, at index 3.
  EXPECT_EQ(state->root_element->get_child_count(), 4);
  EXPECT_EQ(element({3})->name(), "path");
  EXPECT_EQ(steps(), before + 1);
  inspector->add_element("radialGradient");
  settle();
  // A gradient goes to the front instead, which shifts the others by one: radialGradient, circle,
  // rect, ellipse, path.
  EXPECT_EQ(element({0})->name(), "radialGradient");
  EXPECT_EQ(container().frames().size(), 5u);
  EXPECT_EQ(steps(), before + 2);

  // "Add element" opens the eleven tags under the button.
  inspector->open_add_menu();
  auto* add_menu = dynamic_cast<ContextPopup*>(gui->menu_stack().top_popup());
  ASSERT_TRUE(add_menu);
  ASSERT_EQ(add_menu->entries().size(), 11u);
  EXPECT_EQ(ContextPopup::entry_text(add_menu->entries()[8]).toStdString(), "linearGradient");
  gui->remove_all_popups();
  settle();

  // Right-clicking between the second and third top-level frames inserts as the third.
  const QRect second = container().get_xnode_editor_rect({1});
  // The rectangle is in list coordinates while the menu takes a height in the visible area, so the
  // scroll offset is subtracted. Two pixels past the bottom of {1} is the gap before {2}, hence
  // the insertion at index 2.
  const double gap_y = second.bottom() + 2 - container().scroll_area()->verticalScrollBar()->value();
  ContextPopup* menu = container().create_new_element_menu(gap_y);
  ASSERT_EQ(menu->entries().size(), 11u);
  // Entry 9 follows linearGradient at 8 and is radialGradient. From this menu it lands where the
  // pointer was, not at the front as with add_element.
  menu->entries()[9]->click();
  settle();
  // The menu was not handed to the GUI's popup stack, so the test owns it and deletes it once the
  // click has been handled.
  delete menu;
  settle();
  EXPECT_EQ(element({2})->name(), "radialGradient");
  EXPECT_EQ(steps(), before + 3);
}

TEST_F(InspectorTest, ProposalFromPointerHeightOverRealFrames) {
  open("<circle r=\"1\"/><!--c--><g><rect width=\"1\" height=\"1\"/></g>");
  const QRect circle = container().get_xnode_editor_rect({0});
  // The frame has to be tall enough for the three offsets below, 3, half the height and height -
  // 2, to fall into different bands.
  ASSERT_GT(circle.height(), 20);
  container().update_proposed_xid_at(height_in({0}, 3));
  EXPECT_EQ(state->proposed_drop_xid, XID{0});
  container().update_proposed_xid_at(height_in({0}, circle.height() / 2.0));
  // The middle band means into the node: the circle has no children, so the place proposed is its
  // first child, {0, 0}. The top band gives the node's own index and the bottom band the next one.
  EXPECT_EQ(state->proposed_drop_xid, (XID{0, 0}));
  container().update_proposed_xid_at(height_in({0}, circle.height() - 2));
  EXPECT_EQ(state->proposed_drop_xid, XID{1});
  const QRect comment = container().get_xnode_editor_rect({1});
  container().update_proposed_xid_at(height_in({1}, comment.height() - 2));
  EXPECT_EQ(state->proposed_drop_xid, XID{2});
  const QRect rect = container().get_xnode_editor_rect({2, 0});
  container().update_proposed_xid_at(height_in({2, 0}, 2));
  EXPECT_EQ(state->proposed_drop_xid, (XID{2, 0}));
  // The group's bottom band reaches over its last child: after the child, inside the group.
  container().update_proposed_xid_at(height_in({2, 0}, rect.height() - 2));
  EXPECT_EQ(state->proposed_drop_xid, (XID{2, 1}));
  // Near the end of the list the proposal is one past the last top-level index, which appends:
  // three nodes give {3}.
  container().update_proposed_xid_at(container().list_widget()->height() - 3);
  EXPECT_EQ(state->proposed_drop_xid, XID{3});
}

TEST_F(InspectorTest, DropMovesNodesWithOneHistoryStep) {
  open("<circle r=\"1\"/><rect width=\"1\" height=\"1\"/><ellipse rx=\"1\" ry=\"1\"/><line x2=\"1\"/>");
  const size_t before = steps();
  state->normal_select({0});
  state->ctrl_select({2});
  // The proposed place is counted before the dragged nodes are taken out. Here 4 is the end of
  // circle, rect, ellipse, line; with circle and ellipse removed, rect and line move up to 0 and
  // 1, and the dragged pair follows at 2 and 3.
  state->set_proposed_drop_xid({4});
  const std::vector<XID> dragged = XIDUtils::filter_descendants(state->selected_xids);
  ASSERT_TRUE(container().can_drop(dragged));
  container().drop(dragged);
  settle();
  EXPECT_EQ(element({0})->name(), "rect");
  EXPECT_EQ(element({1})->name(), "line");
  EXPECT_EQ(element({2})->name(), "circle");
  EXPECT_EQ(element({3})->name(), "ellipse");
  EXPECT_EQ(steps(), before + 1);
  EXPECT_EQ(dynamic_cast<ElementFrame*>(frame({2}))->element()->name(), "circle");
  // Into the middle of a childless circle: accepted, it becomes the circle's child.
  state->normal_select({0});
  // The order is now rect, line, circle, ellipse. Taking the rect from index 0 moves the circle
  // from 2 to 1, so the rect ends up at {1, 0} although the drop was aimed at {2, 0}.
  state->set_proposed_drop_xid({2, 0});
  container().drop(XIDUtils::filter_descendants(state->selected_xids));
  settle();
  EXPECT_EQ(element({1, 0})->name(), "rect");
  EXPECT_EQ(steps(), before + 2);
}

TEST_F(InspectorTest, DropIntoADraggedNodeIsRefused) {
  open("<g><circle r=\"1\"/></g><rect width=\"1\" height=\"1\"/>");
  state->normal_select({0});
  const std::vector<XID> dragged{{0}};
  // The place {0, 0, 0} lies inside the dragged group, so accepting it would make the group its
  // own descendant. An empty proposal, tested next, is refused too.
  state->set_proposed_drop_xid({0, 0, 0});
  EXPECT_FALSE(container().can_drop(dragged));
  state->clear_proposed_drop_xid();
  EXPECT_FALSE(container().can_drop(dragged));
  state->set_proposed_drop_xid({2});
  EXPECT_TRUE(container().can_drop(dragged));
  // A drop at the nodes' own place changes nothing and takes no step.
  const size_t before = steps();
  state->set_proposed_drop_xid({0});
  // The group already sits at {0}, so the result equals the present order, and the history must
  // not gain an entry that undoes nothing.
  container().drop(dragged);
  settle();
  EXPECT_EQ(steps(), before);
}

TEST_F(InspectorTest, DragModeShowsOverlayDimsAndClearsAtEnd) {
  open("<circle r=\"1\"/><rect width=\"1\" height=\"1\"/>");
  state->normal_select({0});
  DragManager& drag = gui->drag_manager();
  auto* circle = dynamic_cast<ElementFrame*>(frame({0}));
  // start_drag takes the address of the frame's flag and gives no data when the flag is set. On
  // success it also marks the selection as dragged, which is what dims the frames before any
  // overlay is shown.
  std::optional<DragData> data = circle->core().start_drag(&circle->suppress_drag);
  ASSERT_TRUE(data);
  EXPECT_EQ(std::any_cast<std::vector<XID>>(data->payload), (std::vector<XID>{{0}}));
  EXPECT_TRUE(state->is_xnode_selection_dragged);
  EXPECT_TRUE(circle->core().is_dimmed());
  EXPECT_FALSE(dynamic_cast<ElementFrame*>(frame({1}))->core().is_dimmed());
  // Puts the GUI in drag mode directly, with no pointer motion, and the container reacts by
  // showing its overlay.
  drag.force_drag(circle, *data);
  EXPECT_TRUE(container().is_dragging());
  EXPECT_TRUE(container().overlay()->isVisible());
  state->set_proposed_drop_xid({2});
  // Opening a dialog mid-drag ends it: overlay hidden, indicators and dimming gone.
  gui->add_menu(new QWidget);
  EXPECT_FALSE(container().is_dragging());
  EXPECT_FALSE(container().overlay()->isVisible());
  EXPECT_TRUE(state->proposed_drop_xid.empty());
  EXPECT_FALSE(state->is_xnode_selection_dragged);
  EXPECT_FALSE(circle->core().is_dimmed());
  gui->remove_all_menus();
  settle();
  // No drag without a selection, nor while the title button is held.
  state->clear_all_selections();
  EXPECT_FALSE(circle->core().start_drag(&circle->suppress_drag));
  state->normal_select({0});
  // The selection was restored just above, so only the flag can be the cause of the refusal here.
  circle->suppress_drag = true;
  EXPECT_FALSE(circle->core().start_drag(&circle->suppress_drag));
  circle->suppress_drag = false;
}

TEST_F(InspectorTest, IndicatorMarksAndValidity) {
  open("<circle r=\"1\"/><g><rect width=\"1\" height=\"1\"/></g>");
  state->normal_select({1, 0});
  // The rect {1, 0} plays the dragged node. Place {0, 0} is inside the circle, so the circle's
  // whole frame is marked, in the color for a drop that is not valid.
  state->set_proposed_drop_xid({0, 0});
  auto* circle = dynamic_cast<ElementFrame*>(frame({0}));
  ASSERT_TRUE(circle->core().indicator());
  EXPECT_EQ(circle->core().indicator()->mark, DropProposal::Mark::ALL);
  const QColor warning = circle->core().indicator()->color;
  state->set_proposed_drop_xid({1});
  // Place {1} comes right after the circle, so the mark moves to the circle's bottom edge.
  EXPECT_EQ(circle->core().indicator()->mark, DropProposal::Mark::BOTTOM);
  EXPECT_NE(circle->core().indicator()->color, warning) << "a rect may sit at the top level";
  // Dragged frames and their insides show nothing.
  state->set_proposed_drop_xid({1, 1});
  auto* rect = dynamic_cast<ElementFrame*>(frame({1, 0}));
  // Both no indicator and one with the mark NONE count as showing nothing; the first test also
  // keeps the second from reading an empty indicator.
  EXPECT_TRUE(!rect->core().indicator() || rect->core().indicator()->mark == DropProposal::Mark::NONE);
}

TEST_F(InspectorTest, DragPreviewShowsNodesInDocumentOrder) {
  open("<g><circle r=\"1\"/></g><rect width=\"1\" height=\"1\"/><!--c-->");
  // The caller owns the preview, hence the unique_ptr. The XIDs are passed as {2}, {0} and come
  // out as group, then comment; the rect at {1} was not asked for and is left out.
  std::unique_ptr<QWidget> preview(XNodeChildrenBuilder::generate_drag_preview(*state, {{2}, {0}}));
  // Only direct children are counted, because the group's frame contains the circle's frame, which
  // a recursive search would find as well.
  auto frames = preview->findChildren<TitledPanel*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(frames.size(), 2u);
  auto* group = dynamic_cast<ElementFrame*>(frames[0]);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->child_frames().size(), 1u);
  EXPECT_TRUE(dynamic_cast<BasicXNodeFrame*>(frames[1]));
}

TEST_F(InspectorTest, CommentEditingValidatesAndCommitsOnFocusLoss) {
  open("<!--old--><circle r=\"1\"/>");
  auto* comment = dynamic_cast<BasicXNodeFrame*>(frame({0}));
  ASSERT_TRUE(comment);
  auto node = comment->xnode();
  const size_t before = steps();
  // XML does not allow "--" inside a comment, so this text stays in the editor only and the node
  // keeps "old".
  comment->text_edit()->setPlainText("bad -- text");
  EXPECT_FALSE(comment->text_valid());
  EXPECT_EQ(node->get_text(), "old");
  comment->text_edit()->setPlainText("new");
  EXPECT_TRUE(comment->text_valid());
  // Valid text reaches the node at once, but the history step waits for the focus to leave, so a
  // run of typing becomes a single step.
  EXPECT_EQ(node->get_text(), "new");
  // Sending the event directly makes the commit independent of whether the window really holds the
  // keyboard focus.
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(comment->text_edit(), &out);
  settle();
  EXPECT_EQ(steps(), before + 1);
  EXPECT_NE(state->svg_text.find("<!--new-->"), std::string::npos);
  // Focus lost without a change takes no step.
  QCoreApplication::sendEvent(comment->text_edit(), &out);
  settle();
  EXPECT_EQ(steps(), before + 1);
}

TEST_F(InspectorTest, ACommentEditEndingOnARefusedTextShowsTheStoredTextAgain) {
  open("<!--old--><circle r=\"1\"/>");
  auto* comment = dynamic_cast<BasicXNodeFrame*>(frame({0}));
  ASSERT_TRUE(comment);
  const size_t before = steps();
  comment->text_edit()->setPlainText("newer");
  comment->text_edit()->setPlainText("newer -- bad");
  EXPECT_FALSE(comment->text_valid());
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(comment->text_edit(), &out);
  settle();
  // The document holds the last text that was valid, and the frame shows it.
  EXPECT_EQ(comment->xnode()->get_text(), "newer");
  EXPECT_EQ(comment->text_edit()->toPlainText().toStdString(), "newer");
  EXPECT_TRUE(comment->text_valid());
  // Going from "old" to "newer" is still a change to save, so the refused ending does not cost the
  // user that step.
  EXPECT_EQ(steps(), before + 1);
}

TEST_F(InspectorTest, ScrollsANodeIntoViewOnRequest) {
  std::string content;
  for (int i = 0; i < 30; ++i) content += "<circle r=\"1\"/>";
  // The window is kept low so that thirty frames overflow it; without a scroll range the checks
  // below would hold trivially.
  open(content, {400, 300});
  QScrollBar* bar = container().scroll_area()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  state->view_in_inspector({20});
  EXPECT_EQ(bar->value(), 0) << "waits one frame";
  settle();
  settle();
  const QRect r = container().get_xnode_editor_rect({20});
  // The node is placed a fifth of the area's height below its top, limited by the end of the
  // range. With an area 300 high, a frame at 1000 gives a scroll value of 940.
  EXPECT_EQ(bar->value(), std::min(bar->maximum(), r.top() - container().scroll_area()->height() / 5));
  container().scroll_to_view_element_editor({99});
  // No node has the index 99, and the list then returns to the top instead of staying where it
  // was.
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(InspectorTest, FocusingAFieldSelectsItsElement) {
  open("<g><circle r=\"1\"/></g>");
  auto* circle = dynamic_cast<ElementFrame*>(frame({0, 0}));
  auto* field = field_in(circle->content(), "r");
  ASSERT_TRUE(field);
  // Focus alone must move the selection, as no pointer event goes to the frame.
  field->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(state->selected_xids, (std::vector<XID>{{0, 0}}));
}

}  // namespace
}  // namespace skivra::testing

namespace skivra::testing {
namespace {

class InspectorInnerTest : public InspectorEnv {};

TEST_F(InspectorInnerTest, PolygonPointRectsComeFromThePointsEditorInTheContent) {
  open("<polygon data-x=\"1\" points=\"0 0 10 0 10 10 0 10\"/><circle r=\"1\"/>");
  auto* polygon = dynamic_cast<ElementFrame*>(frame({0}));
  // The data-x attribute adds an unlisted row to the frame, so the points' place has to be worked
  // out from where the editor really sits.
  ASSERT_TRUE(polygon && polygon->unlisted_row());
  QWidget* points = polygon->content()->inner_editor();
  ASSERT_TRUE(points);
  const QRect frame_rect = container().get_xnode_editor_rect({0});
  // The second argument is a zero-based index inside the node: 2 is the third of the four points,
  // "10 10".
  const QRect point = container().get_xnode_editor_rect({0}, 2);
  // mapTo gives the editor's place within the frame; adding the frame's top left turns it into
  // list coordinates, the ones get_xnode_editor_rect uses.
  const QPoint editor_top = points->mapTo(polygon, QPoint(0, 0)) + frame_rect.topLeft();
  EXPECT_GE(point.top(), editor_top.y());
  EXPECT_LE(point.bottom(), frame_rect.bottom());
  EXPECT_GT(point.top(), container().get_xnode_editor_rect({0}, 0).top());
  // Other tags give the frame's place with no size.
  const QRect circle = container().get_xnode_editor_rect({1}, 3);
  EXPECT_EQ(circle.topLeft(), container().get_xnode_editor_rect({1}).topLeft());
  EXPECT_TRUE(circle.size().isEmpty());
}

TEST_F(InspectorInnerTest, PathCommandRectsComeFromThePathEditorInTheContent) {
  open("<path d=\"M0 0 L10 0 L10 10 Z\"/>");
  auto* path = dynamic_cast<ElementFrame*>(frame({0}));
  ASSERT_TRUE(path);
  ASSERT_TRUE(dynamic_cast<PathField*>(path->content()->inner_editor()));
  const QRect first = container().get_xnode_editor_rect({0}, 0);
  // Index 2 is the third command, "L10 10", after M and the first L.
  const QRect third = container().get_xnode_editor_rect({0}, 2);
  EXPECT_FALSE(third.isEmpty());
  EXPECT_GT(third.top(), first.top());
  EXPECT_LE(third.bottom(), container().get_xnode_editor_rect({0}).bottom());
}

TEST_F(InspectorInnerTest, RootEditorSitsAtTheTop) {
  open("<circle r=\"1\"/>");
  ASSERT_TRUE(inspector->root_editor());
  EXPECT_TRUE(inspector->root_editor_area()->isAncestorOf(inspector->root_editor()));
  // Both positions are mapped to the inspector, since y values relative to different parents could
  // not be compared.
  EXPECT_LT(inspector->root_editor()->mapTo(inspector, QPoint(0, 0)).y(),
            inspector->container()->mapTo(inspector, QPoint(0, 0)).y());
  EXPECT_EQ(inspector->add_button()->text().toStdString(), "Add element");
}

}  // namespace
}  // namespace skivra::testing
