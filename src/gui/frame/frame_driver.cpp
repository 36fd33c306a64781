#include "gui/frame/frame_driver.h"

#include <cmath>

namespace skivra {

FrameDriver::FrameDriver(FrameLoop& loop, QObject* parent) : QObject(parent), _loop(loop) {
  _timer.setSingleShot(true);
  connect(&_timer, &QTimer::timeout, this, &FrameDriver::run_frame);
  _clock.start();
  _loop.set_wake_hook([this] {
    // Work queued outside a frame wakes the loop at once; inside a frame the end of the
    // frame reschedules.
    if (!_loop.in_frame()) _timer.start(0);
  });
  _schedule();
}

FrameDriver::~FrameDriver() { _loop.set_wake_hook({}); }

void FrameDriver::run_frame() {
  qint64 now = _clock.elapsed();
  double delta = static_cast<double>(now - _last_ms) / 1000.0;
  _last_ms = now;
  _loop.run_frame(delta);
  _schedule();
}

void FrameDriver::_schedule() {
  if (_loop.has_pending_work()) {
    _timer.start(0);
  } else if (_loop.is_animating()) {
    _timer.start(ANIMATION_INTERVAL_MS);
  } else if (double wait = _loop.time_to_next_timer(); wait >= 0) {
    _timer.start(static_cast<int>(std::ceil(wait * 1000.0)));
  } else {
    _timer.stop();
  }
}

}  // namespace skivra
