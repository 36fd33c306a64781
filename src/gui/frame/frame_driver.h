#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "base/frame_loop.h"

namespace skivra {

// Runs the frame loop from Qt's event loop: a frame as soon as work is pending, about 60
// frames a second while something animates, a timer for the next due timer, and nothing at
// all when the editor is idle.
class FrameDriver : public QObject {
public:
  explicit FrameDriver(FrameLoop& loop, QObject* parent = nullptr);
  ~FrameDriver() override;

  // Runs one frame now (also used when quitting, to flush the end-of-frame work).
  void run_frame();

  static constexpr int ANIMATION_INTERVAL_MS = 16;

private:
  void _schedule();

  FrameLoop& _loop;
  QTimer _timer;
  QElapsedTimer _clock;
  qint64 _last_ms = 0;
};

}  // namespace skivra
