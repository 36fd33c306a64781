/*
 * Sends each message through one process-wide sink, stderr until replaced, which LogCapture swaps
 * for its own buffer while it lives.
 */
#include "base/log.h"

#include <cstdio>

namespace skivra {

namespace {
Log::Sink& sink() {
  static Log::Sink s = [](std::string_view m) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(m.size()), m.data());
  };
  return s;
}
}  // namespace

void Log::error(std::string_view message) {
  std::string line = "ERROR: ";
  line += message;
  sink()(line);
}

void Log::info(std::string_view message) { sink()(message); }

Log::Sink Log::set_sink(Sink s) {
  Sink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

LogCapture::LogCapture() {
  _previous = Log::set_sink([this](std::string_view m) {
    _text.append(m);
    _text.push_back('\n');
    ++_count;
  });
}

// The installed lambda holds this, so the previous sink must return before the members are
// destroyed.
LogCapture::~LogCapture() { Log::set_sink(std::move(_previous)); }

}  // namespace skivra
