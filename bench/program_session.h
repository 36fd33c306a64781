#pragma once
// The whole program as main() wires it, over a fresh data folder and a manual frame loop, for the
// benchmarks that measure what the user feels: each step run until the frame loop has nothing
// left and the window painted.
#include <QCoreApplication>
#include <QMainWindow>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "bench_session.h"
#include "editor/save_data.h"

namespace skivra::bench {

class ProgramSession : public DataFolder {
public:
  ~ProgramSession() {
    program.reset();
    frames.loop.step();
  }

  // Where the time of finished frames went, in seconds.
  struct FrameSplit {
    // The frame loop's frames (rendering, handles, editor text, code editor, inspector).
    double loop = 0;
    // Their posted events: the widgets' paint requests among them, the window painted.
    double posted = 0;
  };

  // All the work of one frame, as the program's frame driver and Qt's event loop do it: frames
  // while work is pending, their posted events (the widgets' paint requests among them), and with
  // repaint_each_frame the whole window painted. Returns the frame loop frames it took; with a
  // split, adds where the time went.
  int finish_frame(FrameSplit* split = nullptr) {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point from, Clock::time_point to) {
      return std::chrono::duration<double>(to - from).count();
    };
    int count = 0;
    do {
      const auto start = Clock::now();
      frames.loop.step();
      ++count;
      const auto stepped = Clock::now();
      QCoreApplication::sendPostedEvents(nullptr, 0);
      if (split) {
        split->loop += seconds(start, stepped);
        split->posted += seconds(stepped, Clock::now());
      }
    } while (frames.loop.has_pending_work() && count < 100);
    if (repaint_each_frame) {
      const auto start = Clock::now();
      program->window().repaint();
      if (split) split->posted += seconds(start, Clock::now());
    }
    return count;
  }
  // Also lets the window system's events (resizes, exposure) arrive.
  void settle(int count = 3) {
    for (int i = 0; i < count; ++i) {
      QCoreApplication::processEvents();
      finish_frame();
    }
  }

  ScopedManualFrameLoop frames;
  std::unique_ptr<Program> program;
  bool repaint_each_frame = false;

protected:
  // Starts the program on the files and settles it.
  void start(const std::vector<std::string>& files) {
    program = std::make_unique<Program>();
    program->start(files);
    settle();
  }
  // Interface scale 1, whatever the screen.
  void use_scale_one() {
    program->configs().savedata()->set(SaveData::UI_SCALE,
                                       static_cast<std::int64_t>(SaveData::ScalingApproach::CONSTANT_100));
  }
};

}  // namespace skivra::bench
