/*
 * Sends hand-made mouse events to a source widget and checks when a drag starts, which target is
 * asked, and how the drag ends. A press is only remembered; a move past the threshold asks the
 * source for data, later moves ask the target whether it takes them, and the release drops or
 * gives up. The fixture's callbacks record each of these calls, and flags let a test make the
 * source or the target refuse. The frame loop is stepped by hand, as the preview is freed at the
 * end of a frame.
 */
#include "gui/frame/drag_manager.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/frame_loop.h"

namespace skivra {
namespace {

// A window with a source at the left and a target at the right; pointer events are sent to
// the source, as the widget pressed keeps the pointer during a drag.
class DragTest : public ::testing::Test {
protected:
  // The target starts at x = 200, so a window point (240, 50) is (40, 50) for it.
  DragTest() {
    window.resize(400, 200);
    source = new QWidget(&window);
    source->setGeometry(0, 0, 100, 100);
    target = new QWidget(&window);
    target->setGeometry(200, 0, 100, 100);
    drag = std::make_unique<DragManager>(&window);
    // The source hands over its preview from inside this callback, before the drag has been
    // announced. Returning nothing means there is nothing to drag from that point.
    drag->add_source(source, [this](QPoint press) -> std::optional<DragData> {
      presses.push_back(press);
      if (!give_data) return std::nullopt;
      preview = new QLabel("preview");
      drag->set_drag_preview(preview);
      return DragData{"node", 7};
    });
    // The three callbacks are, in order: may it drop here, drop it, and the pointer has left.
    drag->add_target(target, {[this](QPoint pos, const DragData& data) {
                                asked.push_back(pos);
                                return accept && data.kind == "node";
                              },
                              [this](QPoint pos, const DragData& data) {
                                drops.push_back(pos);
                                dropped_payload = std::any_cast<int>(data.payload);
                              },
                              [this] { ++leaves; }});
    QObject::connect(drag.get(), &DragManager::drag_began, [this] { ++began; });
    QObject::connect(drag.get(), &DragManager::drag_ended, [this](bool d) { ended.push_back(d); });
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  ~DragTest() override {
    // The manager goes first, while the window and widgets it works with still exist; the step
    // then runs what it left for the end of the frame.
    drag.reset();
    scoped.loop.step();
  }

  // Sends a pointer event to the source at a point of the window.
  void send(QEvent::Type type, QPoint in_window, Qt::MouseButtons held) {
    // Going through global coordinates gives the source a position that may lie outside it, as
    // happens when a pressed widget keeps the pointer.
    const QPoint global = window.mapToGlobal(in_window);
    QMouseEvent e(type, QPointF(source->mapFromGlobal(global)), QPointF(global),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(source, &e);
  }
  void press(QPoint p) { send(QEvent::MouseButtonPress, p, Qt::LeftButton); }
  void move(QPoint p) { send(QEvent::MouseMove, p, Qt::LeftButton); }
  void release(QPoint p) { send(QEvent::MouseButtonRelease, p, Qt::NoButton); }

  // Declared first and so destroyed last: the loop must outlive the window and the drag manager.
  ScopedManualFrameLoop scoped;
  QWidget window;
  QWidget* source = nullptr;
  QWidget* target = nullptr;
  std::unique_ptr<DragManager> drag;
  QPointer<QLabel> preview;
  bool give_data = true;
  bool accept = true;
  std::vector<QPoint> presses;
  std::vector<QPoint> asked;
  std::vector<QPoint> drops;
  int dropped_payload = 0;
  int leaves = 0;
  int began = 0;
  std::vector<bool> ended;
};

TEST_F(DragTest, BeginsOnlyPastTheThreshold) {
  press({10, 10});
  // 6 units each way is a distance of about 8.5, still below the threshold of 10.
  move({16, 16});  // 8.5 units away
  EXPECT_FALSE(drag->is_dragging());
  EXPECT_TRUE(presses.empty());
  // A distance of exactly 10 does not start the drag; the next move, at 11, does.
  move({20, 10});  // exactly at the threshold
  EXPECT_FALSE(drag->is_dragging());
  move({21, 10});
  EXPECT_TRUE(drag->is_dragging());
  EXPECT_EQ(began, 1);
  // The source is asked at the point where it was pressed.
  EXPECT_EQ(presses, std::vector<QPoint>{QPoint(10, 10)});
  ASSERT_TRUE(preview);
  EXPECT_TRUE(preview->isVisible());
  EXPECT_EQ(preview->parentWidget(), &window);
  EXPECT_EQ(preview->pos(), QPoint(21, 10));
  // The preview sits under the pointer, so it must let mouse events through to what lies below.
  EXPECT_TRUE(preview->testAttribute(Qt::WA_TransparentForMouseEvents));
  move({60, 50});
  EXPECT_EQ(preview->pos(), QPoint(60, 50));
}

TEST_F(DragTest, ReleaseOverATargetThatTakesTheDataDrops) {
  press({10, 10});
  move({50, 10});
  move({230, 40});
  EXPECT_EQ(drag->hovered_target(), target);
  release({240, 50});
  ASSERT_EQ(drops.size(), 1u);
  // The drop point is relative to the target: 240 - 200 = 40.
  EXPECT_EQ(drops[0], QPoint(40, 50));
  EXPECT_EQ(dropped_payload, 7);
  EXPECT_EQ(ended, std::vector<bool>{true});
  EXPECT_TRUE(drag->is_drag_successful());
  EXPECT_FALSE(drag->is_dragging());
  // The target is told that the pointer left after a drop too, so it can clear its highlight in
  // one place.
  EXPECT_EQ(leaves, 1);
  // The preview goes at the end of the frame.
  ASSERT_TRUE(preview);
  EXPECT_FALSE(preview->isVisible());
  scoped.loop.step();
  EXPECT_FALSE(preview);
}

TEST_F(DragTest, ReleaseElsewhereOrOnARefusingTargetDropsNothing) {
  press({10, 10});
  move({50, 10});
  release({150, 150});
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(ended, std::vector<bool>{false});
  EXPECT_FALSE(drag->is_drag_successful());

  accept = false;
  press({10, 10});
  move({50, 10});
  move({230, 40});
  // A target that refuses does not count as hovered.
  EXPECT_EQ(drag->hovered_target(), nullptr);
  release({230, 40});
  EXPECT_TRUE(drops.empty());
  EXPECT_EQ(ended, (std::vector<bool>{false, false}));
  // Shows that the target was asked and refused, and was not simply missed.
  EXPECT_FALSE(asked.empty());
}

TEST_F(DragTest, LeavingATargetTellsIt) {
  press({10, 10});
  move({230, 40});
  EXPECT_EQ(leaves, 0);
  move({150, 40});
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(drag->hovered_target(), nullptr);
  drag->cancel();
  // The target was told when the pointer left, so cancelling afterwards must not tell it again.
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(ended, std::vector<bool>{false});
}

TEST_F(DragTest, ASourceWithNothingToDragIsAskedOncePerPress) {
  give_data = false;
  press({10, 10});
  move({50, 10});
  // Also past the threshold, but the source has already answered for this press; a new press is
  // needed before it is asked again.
  move({80, 10});
  EXPECT_FALSE(drag->is_dragging());
  EXPECT_EQ(presses.size(), 1u);
  release({80, 10});
  give_data = true;
  press({10, 10});
  move({50, 10});
  EXPECT_TRUE(drag->is_dragging());
  EXPECT_EQ(presses.size(), 2u);
}

TEST_F(DragTest, MotionWithoutTheButtonStartsNothing) {
  press({10, 10});
  // Far enough to start a drag, but with no button held, as when the release went unseen.
  send(QEvent::MouseMove, {60, 10}, Qt::NoButton);
  EXPECT_FALSE(drag->is_dragging());
  EXPECT_TRUE(presses.empty());
}

TEST_F(DragTest, DeletingTheSourceEndsTheDrag) {
  press({10, 10});
  move({50, 10});
  ASSERT_TRUE(drag->is_dragging());
  // Deleting the widget also takes it out of the window, so the window will not delete it a second
  // time.
  delete source;
  source = nullptr;
  EXPECT_FALSE(drag->is_dragging());
  EXPECT_EQ(ended, std::vector<bool>{false});
}

TEST_F(DragTest, ForcedDragDropsLikeAnyOther) {
  auto* label = new QLabel("x");
  // No press or move comes before this, and the data is given directly, so the source callback is
  // not used. The payload is 3 and not its 7.
  drag->force_drag(source, DragData{"node", 3}, label);
  EXPECT_TRUE(drag->is_dragging());
  EXPECT_EQ(began, 1);
  EXPECT_EQ(drag->preview(), label);
  // No move has reached the target yet, so the release has to find it by itself.
  release({250, 50});
  EXPECT_EQ(dropped_payload, 3);
  EXPECT_EQ(ended, std::vector<bool>{true});
}

}  // namespace
}  // namespace skivra
