#pragma once
#include <string_view>

namespace skivra {

// Facts of the project that the program shows or uses: addresses and the default window size.
struct ProjectInfo {
  static constexpr std::string_view NAME = "Skivra";
  static constexpr std::string_view REPOSITORY_URL = "https://github.com/tolvane/skivra";
  static constexpr std::string_view WEBSITE_URL = "https://tolvane.github.io/skivra/";
  // The host the update check asks for the list of releases.
  static constexpr std::string_view RELEASES_HOST = "api.github.com";
  // The window's size at interface scale 1, and its minimum size at that scale.
  static constexpr int DEFAULT_WINDOW_WIDTH = 1024;
  static constexpr int DEFAULT_WINDOW_HEIGHT = 600;
};

}  // namespace skivra
