#pragma once
#include <string_view>

namespace skivra {

// Facts of the project that the program shows or uses: addresses and the default window size.
struct ProjectInfo {
  static constexpr std::string_view NAME = "Skivra";
  static constexpr std::string_view REPOSITORY_URL = "https://github.com/tolvane/skivra";
  static constexpr std::string_view WEBSITE_URL = "https://tolvane.github.io/skivra/";
  // The running program's version, as its releases are named.
  static constexpr std::string_view VERSION = "0.1.0";
  // The host the update check asks for the list of releases, the list's address and its page.
  static constexpr std::string_view RELEASES_HOST = "api.github.com";
  static constexpr std::string_view RELEASES_API_URL = "https://api.github.com/repos/tolvane/skivra/releases";
  static constexpr std::string_view RELEASES_PAGE_URL = "https://github.com/tolvane/skivra/releases";
  static constexpr std::string_view USER_AGENT = "Tolvane/Skivra";
  // The window's size at interface scale 1, and its minimum size at that scale.
  static constexpr int DEFAULT_WINDOW_WIDTH = 1024;
  static constexpr int DEFAULT_WINDOW_HEIGHT = 600;
};

}  // namespace skivra
