#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <string>

#include "inspector/frames/frame_highlight.h"
#include "inspector_fixture.h"
#include "model/element_root.h"

namespace skivra::testing {
namespace {

// Frames are built only near the part of the list on screen, whatever the document's size.
class LazyFramesTest : public InspectorEnv {
protected:
  // groups top-level groups of per_group children each, a comment now and then.
  static std::string many(int groups, int per_group) {
    std::string s;
    s.reserve(static_cast<size_t>(groups) * static_cast<size_t>(per_group) * 40);
    for (int g = 0; g < groups; ++g) {
      s += "<g>";
      for (int i = 0; i < per_group; ++i) {
        const std::string n = std::to_string((g + i) % 97);
        s += i % 2 ? "<circle cx=\"" + n + "\" r=\"2\"/>" : "<rect x=\"" + n + "\" width=\"3\" height=\"4\"/>";
      }
      s += "</g>";
      if (g % 100 == 0) s += "<!--every hundred-->";
    }
    return s;
  }
  QScrollBar* bar() { return container().scroll_area()->verticalScrollBar(); }
  // The frame widgets alive, built or waiting to be freed.
  int live_frames() {
    int n = 0;
    for (QWidget* w : container().findChildren<QWidget*>())
      n += dynamic_cast<ElementFrame*>(w) || dynamic_cast<BasicXNodeFrame*>(w);
    return n;
  }
  // The first top-level node whose frame is built and starts in view, or -1.
  int first_shown() {
    for (int i = 0; i < static_cast<int>(container().frames().size()); ++i) {
      if (frame({i}) && in_view({i})) return i;
    }
    return -1;
  }
  // The top of a frame lies in the scrolling area's view.
  bool in_view(const XID& xid) {
    const QRect r = container().get_xnode_editor_rect(xid);
    const int top = r.top() - bar()->value();
    return !r.isEmpty() && top >= 0 && top < container().scroll_area()->viewport()->height();
  }
};

// 20,000 groups of 9 elements (plus 200 comments): 200,000 elements.
constexpr int GROUPS = 20'000;
constexpr int PER_GROUP = 9;
// Far more than a 700-pixel view needs, far fewer than the document has.
constexpr int BOUND = 150;

TEST_F(LazyFramesTest, ALargeDocumentBuildsOnlyTheFramesInViewWhereverTheViewGoes) {
  open(many(GROUPS, PER_GROUP));
  ASSERT_EQ(container().frames().size(), static_cast<size_t>(GROUPS + GROUPS / 100));
  const int opened = container().built_frame_count();
  EXPECT_GT(opened, 10);
  EXPECT_LT(opened, BOUND);
  step();
  EXPECT_EQ(live_frames(), opened);
  ASSERT_TRUE(frame({0, 0}));
  EXPECT_TRUE(in_view({0}));
  // Unbuilt frames still take their room: the list scrolls over the whole document.
  EXPECT_GT(bar()->maximum(), 100 * GROUPS);

  // Scrolling to the end builds the frames there and frees those far above.
  bar()->setValue(bar()->maximum());
  settle();
  const XID last{static_cast<int>(container().frames().size()) - 1};
  ASSERT_TRUE(frame(last));
  ASSERT_TRUE(frame({last[0], PER_GROUP - 1}));
  EXPECT_FALSE(frame({0})) << "frames far above are freed";
  EXPECT_LT(container().built_frame_count(), BOUND);
  step();
  EXPECT_EQ(live_frames(), container().built_frame_count());
  const QRect r = container().get_xnode_editor_rect(last);
  EXPECT_EQ(r.top() + r.height() + ui_round(4), bar()->value() + container().scroll_area()->viewport()->height());

  // And back to the top: the first frames come again, where they were.
  bar()->setValue(0);
  settle();
  ASSERT_TRUE(frame({0, 0}));
  EXPECT_TRUE(in_view({0}));
  EXPECT_EQ(container().get_xnode_editor_rect({0}).top(), ui_round(4));
  EXPECT_LT(container().built_frame_count(), BOUND);

  // A node chosen elsewhere (a click on the canvas, then "View in Inspector") gets its frame, a
  // fifth down the view, showing the selection.
  struct Case {
    XID xid;
  };
  for (const Case& c : {Case{{12'345}}, Case{{15'000, 4}}, Case{{101}}, Case{{last[0], 8}}}) {
    state->normal_select(c.xid);
    state->view_in_inspector(c.xid);
    settle();
    settle();
    auto* f = dynamic_cast<ElementFrame*>(frame(c.xid));
    ASSERT_TRUE(f) << c.xid[0];
    EXPECT_EQ(f->element(), state->root_element->get_element(c.xid));
    EXPECT_TRUE(in_view(c.xid)) << c.xid[0];
    const QRect at = container().get_xnode_editor_rect(c.xid);
    EXPECT_EQ(bar()->value(), std::min(bar()->maximum(), at.top() - container().scroll_area()->height() / 5));
    const auto colors = FrameHighlight::colors(true, false, c.xid.size());
    EXPECT_EQ(f->color, FrameHighlight::to_color(colors.panel));
    EXPECT_LT(container().built_frame_count(), BOUND);
  }
}

TEST_F(LazyFramesTest, ADeepDocumentBuildsOnlyTheFramesOnTheWayAndInView) {
  // One group holding everything: the column inside its frame is built a screenful at a time.
  open(many(1, 20'000));
  EXPECT_LT(container().built_frame_count(), BOUND);
  ASSERT_TRUE(frame({0, 0}));
  state->view_in_inspector({0, 16'000});
  settle();
  settle();
  ASSERT_TRUE(frame({0, 16'000}));
  EXPECT_TRUE(in_view({0, 16'000}));
  EXPECT_FALSE(frame({0, 0}));
  EXPECT_LT(container().built_frame_count(), BOUND);
}

TEST_F(LazyFramesTest, TheDropProposalCountsTheFramesNotBuilt) {
  open(many(2'000, 3));
  bar()->setValue(bar()->maximum() / 2);
  settle();
  // The first built top-level frame in view: the pointer in its top band proposes its place.
  const int shown = first_shown();
  ASSERT_GT(shown, 0);
  container().update_proposed_xid_at(height_in({shown}, 3));
  EXPECT_EQ(state->proposed_drop_xid, (XID{shown}));
  container().update_proposed_xid_at(height_in({shown}, container().get_xnode_editor_rect({shown}).height() - 3));
  EXPECT_EQ(state->proposed_drop_xid, (XID{shown + 1}));
  state->clear_proposed_drop_xid();
}

TEST_F(LazyFramesTest, AStructuralChangeKeepsTheViewOnTheSameFrames) {
  open(many(2'000, PER_GROUP));
  bar()->setValue(bar()->maximum() / 3);
  settle();
  const int shown = first_shown();
  ASSERT_GT(shown, 0);
  const int top_before = container().get_xnode_editor_rect({shown}).top() - bar()->value();
  // Deleting a node below the view rebuilds every frame.
  state->root_element->delete_xnodes({{shown + 20}});
  state->queue_svg_save();
  settle();
  ASSERT_TRUE(frame({shown}));
  EXPECT_EQ(container().get_xnode_editor_rect({shown}).top() - bar()->value(), top_before);
}

TEST_F(LazyFramesTest, TabGoesThroughTheFramesInDocumentOrderWhateverOrderTheyWereBuiltIn) {
  std::string content;
  for (int i = 0; i < 60; ++i) content += "<circle r=\"1\"/>";
  open(content, {400, 300});
  // Tab from the last field of frame k lands in frame k + 1.
  auto tab_from = [&](int k) {
    if (!frame({k}) || !frame({k + 1})) return false;
    QWidget* last = nullptr;
    for (QWidget* w : frame({k})->findChildren<QWidget*>())
      if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible()) last = w;
    if (!last) return false;
    last->setFocus(Qt::OtherFocusReason);
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    QWidget* now = QApplication::focusWidget();
    return now && frame({k + 1}) && frame({k + 1})->isAncestorOf(now);
  };
  // Frames at the end first, then one in the middle and those around it, then the rest from
  // the bottom up.
  bar()->setValue(bar()->maximum());
  settle();
  container().scroll_to_view_element_editor({30});
  settle();
  for (const int k : {28, 29, 30}) EXPECT_TRUE(tab_from(k)) << k;
  while (bar()->value() > 0) {
    bar()->setValue(bar()->value() - 150);
    settle();
  }
  for (const int k : {0, 1, 2, 3}) EXPECT_TRUE(tab_from(k)) << k;
}

}  // namespace
}  // namespace skivra::testing
