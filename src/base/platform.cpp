/*
 * Names the platform from compile-time macros and derives the per-user data folder from an
 * override or environment variables.
 */
#include "base/platform.h"

#include <cstdlib>

namespace skivra {

namespace {
std::string& data_folder_override() {
  static std::string s;
  return s;
}
}  // namespace

std::string Platform::get_os_name() {
#if defined(__EMSCRIPTEN__)
  return "Web";
#elif defined(__ANDROID__)
  return "Android";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__APPLE__)
  return "macOS";
#elif defined(__FreeBSD__)
  return "FreeBSD";
#elif defined(__OpenBSD__)
  return "OpenBSD";
#elif defined(__NetBSD__)
  return "NetBSD";
#else
  // Any platform not tested above reports "Linux" as well.
  return "Linux";
#endif
}

bool Platform::is_web() { return get_os_name() == "Web"; }
bool Platform::is_android() { return get_os_name() == "Android"; }
bool Platform::is_macos() { return get_os_name() == "macOS"; }
bool Platform::is_windows() { return get_os_name() == "Windows"; }

std::string Platform::get_env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string Platform::get_data_folder() {
  // A non-empty override wins over the environment; setting "" brings the lookup below back.
  if (!data_folder_override().empty()) return data_folder_override();
  std::string xdg = get_env("XDG_DATA_HOME");
  // This is tested before the system is, so XDG_DATA_HOME decides on Windows and macOS too when it
  // is set.
  if (!xdg.empty()) return xdg + "/Skivra";
  std::string home = get_env(is_windows() ? "APPDATA" : "HOME");
  if (is_windows()) return home + "/Skivra";
  if (is_macos()) return home + "/Library/Application Support/Skivra";
  return home + "/.local/share/Skivra";
}

void Platform::set_data_folder(std::string folder) { data_folder_override() = std::move(folder); }

}  // namespace skivra
