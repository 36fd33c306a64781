#include "editor/write_failures.h"

#include <algorithm>

#include "base/translator.h"
#include "base/utils.h"

namespace skivra {

WriteFailures::WriteFailures(Retry retry, Report report) : _retry(std::move(retry)), _report_fn(std::move(report)) {}

WriteFailures::~WriteFailures() {
  if (_timer) frame_loop().stop_timer(_timer);
}

void WriteFailures::failed(const std::string& what, const std::string& path, const std::string& reason) {
  if (!_in_spell) {
    _in_spell = true;
    _reported = false;
    _failures.clear();
  }
  auto same = std::find_if(_failures.begin(), _failures.end(), [&](const Failure& f) { return f.path == path; });
  if (same != _failures.end()) {
    same->what = what;
    same->reason = reason;
  } else {
    _failures.push_back({what, path, reason});
  }
  // Everything that fails until the end of the frame, the settings write there included,
  // goes into one message, told when the next frame starts.
  if (!_reported && !_report_queued) {
    _report_queued = true;
    auto alive = _life.watch();
    frame_loop().call_deferred([this, alive] {
      if (alive.expired()) return;
      frame_loop().next_frame([this, alive] {
        if (!alive.expired()) _report();
      });
    });
  }
  if (!_retrying) _schedule();
}

void WriteFailures::resolved() {
  _in_spell = false;
  _failures.clear();
  _delay = FIRST_RETRY_DELAY;
  if (_timer) frame_loop().stop_timer(_timer);
  _timer = 0;
}

bool WriteFailures::retry_now() {
  if (!_in_spell || !_retry) return !_in_spell;
  _retrying = true;
  bool done = _retry();
  _retrying = false;
  if (done) {
    resolved();
  } else if (!_timer) {
    _delay = std::min(_delay * 2, MAX_RETRY_DELAY);
    _schedule();
  }
  return done;
}

// One retry waits on a timer; it runs at the end of the frame in which the timer fires.
void WriteFailures::_schedule() {
  if (_timer) return;
  auto alive = _life.watch();
  _timer = frame_loop().start_timer(_delay, [this, alive] {
    if (alive.expired()) return;
    _timer = 0;
    frame_loop().call_deferred([this, alive] {
      if (!alive.expired()) retry_now();
    });
  });
}

void WriteFailures::_report() {
  _report_queued = false;
  // A spell that ended before it was told lost nothing.
  if (!_in_spell || _reported) return;
  _reported = true;
  if (_report_fn) _report_fn(_message());
}

std::string WriteFailures::_message() const {
  std::string message = tr("Some changes couldn't be saved:");
  for (const auto& f : _failures) {
    message += "\n\n" + f.what + "\n" + Utils::simplify_file_path(f.path);
    if (!f.reason.empty()) message += "\n" + f.reason;
  }
  message += "\n\n";
  message += tr("They are kept, and saved again as soon as writing works. Changes still unsaved when Skivra quits are lost.");
  return message;
}

}  // namespace skivra
