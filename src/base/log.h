#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace skivra {

// Developer log: programming errors and diagnostics, never shown to the user.
class Log {
public:
  using Sink = std::function<void(std::string_view)>;
  static void error(std::string_view message);
  static void info(std::string_view message);
  // Replaces the sink (stderr by default); returns the previous one.
  static Sink set_sink(Sink sink);
};

// Collects developer errors for the lifetime of the object (tests).
class LogCapture {
public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::string& text() const { return _text; }
  int count() const { return _count; }
  bool contains(std::string_view s) const { return _text.find(s) != std::string::npos; }
  void clear() { _text.clear(); _count = 0; }

private:
  Log::Sink _previous;
  std::string _text;
  int _count = 0;
};

}  // namespace skivra
