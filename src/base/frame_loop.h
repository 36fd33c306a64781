#pragma once
#include <sigc++/signal.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace skivra {

// The one-thread frame loop. A driver (Qt in the program, ManualFrameLoop in tests) calls
// run_frame(); everything else queues work through it.
class FrameLoop {
public:
  using Fn = std::function<void()>;
  using TimerId = std::uint64_t;

  virtual ~FrameLoop() = default;

  // Runs at the end of the current frame, in the order queued. Calls queued while the queue
  // is being flushed run in the same flush.
  void call_deferred(Fn fn);
  // Runs at the start of the next frame.
  void next_frame(Fn fn);
  // One-shot or repeating timer in seconds of frame time.
  TimerId start_timer(double seconds, Fn fn, bool repeat = false);
  void stop_timer(TimerId id);

  // Per-frame notification with the frame's delta in seconds.
  sigc::signal<void(double)> process_frame;

  // One frame: due timers, next-frame calls, process_frame, then the deferred queue.
  void run_frame(double delta);
  // Flushes the deferred queue alone (quitting runs the end-of-frame work).
  void flush_deferred();

  double now() const { return _now; }
  std::uint64_t frame_count() const { return _frames; }
  bool in_frame() const { return _in_frame; }
  bool has_pending_work() const { return !_deferred.empty() || !_next.empty(); }
  // While any animation runs, the driver ticks every frame; otherwise it idles.
  void begin_animation() {
    ++_animations;
    _wake_up();
  }
  void end_animation() {
    if (_animations > 0) --_animations;
  }
  bool is_animating() const { return _animations > 0; }
  // Seconds until the earliest timer, or a negative value when none is running.
  double time_to_next_timer() const;
  // Called whenever work is queued, so an idle driver can wake up.
  void set_wake_hook(Fn hook) { _wake = std::move(hook); }

  // Longest chain of deferred calls queued by deferred calls before the flush gives up.
  static constexpr int MAX_DEFERRED_ROUNDS = 10000;

private:
  struct Timer {
    double due;
    double interval;
    bool repeat;
    Fn fn;
  };
  void _wake_up() {
    if (_wake) _wake();
  }

  std::deque<Fn> _deferred;
  std::vector<Fn> _next;
  std::map<TimerId, Timer> _timers;
  TimerId _next_timer_id = 1;
  double _now = 0.0;
  std::uint64_t _frames = 0;
  bool _in_frame = false;
  int _animations = 0;
  Fn _wake;
};

// Frame loop driven by hand: tests step frames and a fake clock.
class ManualFrameLoop : public FrameLoop {
public:
  // Runs `count` frames of `delta` seconds each.
  void step(int count = 1, double delta = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) run_frame(delta);
  }
  // Advances the clock by `seconds` in frames of `delta`.
  void advance(double seconds, double delta = 1.0 / 60.0) {
    double end = now() + seconds;
    while (now() + 1e-9 < end) run_frame(delta);
  }
};

// The loop that the program runs on. Tests install a ManualFrameLoop.
FrameLoop& frame_loop();
void set_frame_loop(FrameLoop* loop);

// Installs a fresh ManualFrameLoop for the lifetime of the object (tests).
class ScopedManualFrameLoop {
public:
  ScopedManualFrameLoop() : _previous(&frame_loop()) { set_frame_loop(&loop); }
  ~ScopedManualFrameLoop() { set_frame_loop(_previous); }
  ManualFrameLoop loop;

private:
  FrameLoop* _previous;
};

}  // namespace skivra
