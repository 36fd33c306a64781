#pragma once
#include <cstdint>
#include <deque>
#include <string>

namespace skivra {

// The last input presses shown by the debug overlay: one line per event text, a run of equal
// texts folded into one line with its count.
class DebugInputLog {
public:
  static constexpr std::size_t MAX_LINES = 5;

  void add(const std::string& event_text);
  void clear();
  // The lines joined by line breaks.
  std::string text() const;
  const std::deque<std::string>& lines() const { return _lines; }

  // A byte count as a short text with a binary unit ("512 B", "1.5 KiB", "12.25 MiB").
  static std::string human_size(std::uint64_t bytes);

private:
  std::deque<std::string> _lines;
  std::string _last_text;
  int _repeat_count = 1;
};

}  // namespace skivra
