#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/frame_loop.h"
#include "editor/life_token.h"

namespace skivra {

// Writes of the settings and of edited copies that failed. What is unwritten stays in memory
// with its owner; this retries it on the frame loop's timers with a growing delay, and tells
// the user once per spell of failures (from a first failure until everything is written).
class WriteFailures {
public:
  // Writes everything still unwritten; true when nothing is left.
  using Retry = std::function<bool()>;
  using Report = std::function<void(const std::string& message)>;

  WriteFailures(Retry retry, Report report);
  ~WriteFailures();
  WriteFailures(const WriteFailures&) = delete;
  WriteFailures& operator=(const WriteFailures&) = delete;

  // A write failed: `what` tells the user what is not saved, `path` where it was to go.
  void failed(const std::string& what, const std::string& path, const std::string& reason);
  // Everything is written again: the spell ends, and a later failure is told anew.
  void resolved();
  bool in_spell() const { return _in_spell; }
  // Retries at once (quitting); true when nothing is left unwritten.
  bool retry_now();

  static constexpr double FIRST_RETRY_DELAY = 1.0;
  static constexpr double MAX_RETRY_DELAY = 30.0;

private:
  struct Failure {
    std::string what, path, reason;
  };
  void _schedule();
  void _report();
  std::string _message() const;

  Retry _retry;
  Report _report_fn;
  std::vector<Failure> _failures;
  bool _in_spell = false;
  bool _reported = false;
  bool _report_queued = false;
  bool _retrying = false;
  double _delay = FIRST_RETRY_DELAY;
  FrameLoop::TimerId _timer = 0;
  LifeToken _life;
};

}  // namespace skivra
