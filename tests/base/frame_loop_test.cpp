/*
 * Steps a manually driven frame loop and checks what runs in which frame: process_frame first,
 * then deferred calls in queue order, while next_frame work waits for the following step.
 * Callbacks record into a local string or counter, so no real time passes.
 */
#include "base/frame_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "base/log.h"

namespace skivra {

TEST(FrameLoop, DeferredCallsRunAtEndOfFrameInOrderIncludingRequeued) {
  ManualFrameLoop loop;
  std::string trace;
  loop.process_frame.connect([&](double) { trace += "p"; });
  loop.call_deferred([&] {
    trace += "a";
    loop.call_deferred([&] { trace += "c"; });
  });
  loop.call_deferred([&] { trace += "b"; });
  EXPECT_EQ(trace, "");
  loop.step();
  EXPECT_EQ(trace, "pabc");
  EXPECT_FALSE(loop.has_pending_work());
}

TEST(FrameLoop, NextFrameRunsAtStartOfTheFollowingFrame) {
  ManualFrameLoop loop;
  std::string trace;
  loop.call_deferred([&] {
    trace += "d";
    loop.next_frame([&] { trace += "n"; });
  });
  loop.step();
  EXPECT_EQ(trace, "d");
  loop.step();
  EXPECT_EQ(trace, "dn");
}

TEST(FrameLoop, EndlessRequeueingIsCutAndReported) {
  ManualFrameLoop loop;
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    loop.call_deferred(again);
  };
  loop.call_deferred(again);
  LogCapture log;
  loop.step();
  // A call that always requeues itself ends the frame after MAX_DEFERRED_ROUNDS runs, with one log
  // entry and the last requeued call still pending.
  EXPECT_EQ(runs, FrameLoop::MAX_DEFERRED_ROUNDS);
  EXPECT_EQ(log.count(), 1);
  EXPECT_TRUE(loop.has_pending_work());
}

TEST(FrameLoop, TimersFireOnceOrRepeatAndCanBeStopped) {
  ManualFrameLoop loop;
  int once = 0, repeat = 0;
  loop.start_timer(0.5, [&] { ++once; });
  auto id = loop.start_timer(0.25, [&] { ++repeat; }, true);
  loop.advance(1.0, 0.05);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeat, 4);
  loop.stop_timer(id);
  loop.advance(1.0, 0.05);
  EXPECT_EQ(repeat, 4);
  // The one-shot timer has fired and the repeating one is stopped; a negative time means that no
  // timer is left.
  EXPECT_LT(loop.time_to_next_timer(), 0);
}

TEST(FrameLoop, TimerStoppedByAnEarlierTimerInTheSameFrameDoesNotFire) {
  ManualFrameLoop loop;
  int fired = 0;
  // Declared before the first timer, whose callback reads the id by reference when it fires.
  FrameLoop::TimerId second = 0;
  loop.start_timer(0.1, [&] { loop.stop_timer(second); });
  second = loop.start_timer(0.1, [&] { ++fired; });
  loop.step(1, 0.2);
  EXPECT_EQ(fired, 0);
}

}  // namespace skivra
