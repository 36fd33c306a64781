/*
 * Runs a frame loop from the Qt event loop and counts its frames, checking that it ticks during
 * animation and rests when nothing is due. Each test pumps events for a while and compares the
 * frame count before and after.
 */
#include "gui/frame/frame_driver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

namespace skivra {

namespace {
// Processes Qt events for `ms` milliseconds.
void pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
}  // namespace

TEST(FrameDriver, IdleLoopRunsNoFrames) {
  FrameLoop loop;
  FrameDriver driver(loop);
  // Lets start-up frames pass before the count is taken.
  pump(50);
  auto before = loop.frame_count();
  pump(200);
  EXPECT_EQ(loop.frame_count(), before);
}

TEST(FrameDriver, QueuedWorkRunsInTheNextFrameThenIdles) {
  FrameLoop loop;
  FrameDriver driver(loop);
  int runs = 0;
  loop.call_deferred([&] { ++runs; });
  pump(50);
  EXPECT_EQ(runs, 1);
  auto after = loop.frame_count();
  pump(100);
  EXPECT_EQ(loop.frame_count(), after);
}

TEST(FrameDriver, TimersWakeTheLoopWithoutTicking) {
  FrameLoop loop;
  FrameDriver driver(loop);
  int fired = 0;
  loop.start_timer(0.1, [&] { ++fired; });
  pump(250);
  EXPECT_EQ(fired, 1);
  // Waiting for one timer takes a handful of frames, not a 60 Hz tick.
  EXPECT_LT(loop.frame_count(), 6u);
}

TEST(FrameDriver, AnimationTicksUntilItEnds) {
  FrameLoop loop;
  FrameDriver driver(loop);
  loop.begin_animation();
  pump(200);
  auto ticking = loop.frame_count();
  // A low bound, as a busy machine may run far fewer frames than 60 Hz would give.
  EXPECT_GE(ticking, 5u);
  loop.end_animation();
  // Lets a frame that is already scheduled finish before counting.
  pump(50);
  auto stopped = loop.frame_count();
  pump(150);
  EXPECT_EQ(loop.frame_count(), stopped);
}

}  // namespace skivra
