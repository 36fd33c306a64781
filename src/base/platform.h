#pragma once
#include <string>

namespace skivra {

// Facts about the platform the program runs on.
class Platform {
public:
  // "Linux", "Windows", "macOS", "FreeBSD", "Web", "Android".
  static std::string get_os_name();
  static bool is_web();
  static bool is_android();
  static bool is_macos();
  static bool is_windows();
  // The per-user data folder; tests point it at a temporary folder.
  static std::string get_data_folder();
  static void set_data_folder(std::string folder);
  // An environment variable, or "" when it is not set.
  static std::string get_env(const char* name);
};

}  // namespace skivra
