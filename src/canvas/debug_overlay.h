#pragma once
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <string>

#include "base/frame_loop.h"
#include "canvas/debug_input_log.h"

class QLabel;

namespace skivra {

// The debug overlay over the canvas: statistics refreshed once a second while shown, and the
// last presses the window received.
class DebugOverlay : public QWidget {
public:
  static constexpr double REFRESH_SECONDS = 1.0;

  explicit DebugOverlay(QWidget* parent = nullptr);
  ~DebugOverlay() override;

  // Shows (with fresh statistics and an empty input list) or hides the overlay.
  void set_active(bool active);
  bool is_active() const { return _active; }
  bool is_refreshing() const { return _timer != 0; }
  // Refreshes the statistics label.
  void update_debug();
  // Watches the window's input presses while active.
  void set_window(QWidget* window);

  // The text form of an input event as the input label lists it: "Key Ctrl+S pressed",
  // "Mouse Left pressed at (12, 30)".
  static std::string describe_event(const QEvent& event);

  QLabel* stats_label() const { return _stats; }
  QLabel* input_label() const { return _input; }
  const DebugInputLog& input_log() const { return _log; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void _stop_timer();

  QLabel* _stats = nullptr;
  QLabel* _input = nullptr;
  DebugInputLog _log;
  QPointer<QObject> _window;
  FrameLoop::TimerId _timer = 0;
  bool _active = false;
  std::uint64_t _last_frames = 0;
  double _last_time = 0.0;
};

}  // namespace skivra
