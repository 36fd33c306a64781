/*
 * Queues callbacks and runs them on the thread that drives the frames. Time here is the sum of the
 * positive deltas given to run_frame, so timers do not advance between frames. Each way of
 * queueing work also calls the wake hook.
 */
#include "base/frame_loop.h"

#include "base/log.h"

namespace skivra {

void FrameLoop::call_deferred(Fn fn) {
  _deferred.push_back(std::move(fn));
  _wake_up();
}

void FrameLoop::next_frame(Fn fn) {
  _next.push_back(std::move(fn));
  _wake_up();
}

FrameLoop::TimerId FrameLoop::start_timer(double seconds, Fn fn, bool repeat) {
  // The negated test also catches NaN, which would otherwise never compare as due.
  if (!(seconds >= 0.0)) seconds = 0.0;
  TimerId id = _next_timer_id++;
  _timers.emplace(id, Timer{_now + seconds, seconds, repeat, std::move(fn)});
  _wake_up();
  return id;
}

void FrameLoop::stop_timer(TimerId id) { _timers.erase(id); }

double FrameLoop::time_to_next_timer() const {
  double best = -1.0;
  for (const auto& [id, t] : _timers) {
    double left = t.due - _now;
    if (left < 0) left = 0;
    if (best < 0 || left < best) best = left;
  }
  return best;
}

void FrameLoop::run_frame(double delta) {
  _in_frame = true;
  ++_frames;
  if (delta > 0) _now += delta;

  // Ids are collected first because callbacks may start or stop timers. They run in the order the
  // timers were started, not by due time, and a timer started by a callback waits for a later
  // frame.
  std::vector<TimerId> due;
  for (const auto& [id, t] : _timers)
    if (t.due <= _now + 1e-9) due.push_back(id);
  for (TimerId id : due) {
    auto it = _timers.find(id);
    if (it == _timers.end()) continue;  // stopped by an earlier timer
    // A copy, since the map entry may be erased below or by the callback itself while it runs.
    Fn fn = it->second.fn;
    if (it->second.repeat && it->second.interval > 0) {
      // Counted from now, so missed intervals are not caught up: a 1 s timer run at 1.25 is next
      // due at 2.25.
      it->second.due = _now + it->second.interval;
    } else {
      _timers.erase(it);
    }
    fn();
  }

  std::vector<Fn> next;
  // Swapped out first, so calls queued by these functions wait for the following frame.
  next.swap(_next);
  for (auto& fn : next) fn();

  process_frame.emit(delta);
  flush_deferred();
  _in_frame = false;
}

void FrameLoop::flush_deferred() {
  // Each pass runs what was queued before it started; calls queued during a pass run in the next.
  for (int round = 0; !_deferred.empty(); ++round) {
    if (round >= MAX_DEFERRED_ROUNDS) {
      Log::error("Deferred calls keep requeueing themselves; the rest waits for the next frame.");
      return;
    }
    std::deque<Fn> batch;
    batch.swap(_deferred);
    for (auto& fn : batch) fn();
  }
}

namespace {
FrameLoop*& current_loop() {
  static FrameLoop fallback;
  static FrameLoop* loop = &fallback;
  return loop;
}
}  // namespace

FrameLoop& frame_loop() { return *current_loop(); }

void set_frame_loop(FrameLoop* loop) {
  static FrameLoop fallback;
  current_loop() = loop ? loop : &fallback;
}

}  // namespace skivra
