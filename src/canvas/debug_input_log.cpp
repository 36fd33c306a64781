/*
 * Keeps a short rolling list of event texts, folding repeats into the newest line, and formats
 * byte counts.
 */
#include "canvas/debug_input_log.h"

#include "base/utils.h"

namespace skivra {

void DebugInputLog::add(const std::string& event_text) {
  if (!_lines.empty() && event_text == _last_text) {
    // The line is rebuilt from the bare text, not from itself, so a third press gives "A (3)"
    // rather than "A (2) (3)".
    ++_repeat_count;
    _lines.back() = event_text + " (" + Utils::num_simple(_repeat_count, 0) + ")";
    return;
  }
  _repeat_count = 1;
  _last_text = event_text;
  if (_lines.size() >= MAX_LINES) _lines.pop_front();
  _lines.push_back(event_text);
}

void DebugInputLog::clear() {
  _lines.clear();
  _last_text.clear();
  _repeat_count = 1;
}

std::string DebugInputLog::text() const {
  std::string out;
  for (const std::string& line : _lines) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

std::string DebugInputLog::human_size(std::uint64_t bytes) {
  static constexpr const char* UNITS[] = {"B", "KiB", "MiB", "GiB", "TiB"};
  double value = static_cast<double>(bytes);
  std::size_t unit = 0;
  // Stops at the last unit, so huge values stay in TiB; 1536 divides once to 1.5 KiB.
  while (value >= 1024.0 && unit + 1 < std::size(UNITS)) {
    value /= 1024.0;
    ++unit;
  }
  return Utils::num_simple(value, unit == 0 ? 0 : 2) + " " + UNITS[unit];
}

}  // namespace skivra
