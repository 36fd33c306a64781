#pragma once
#include <string>
#include <string_view>

namespace skivra {

class TabData;

// The window title: the active bound tab's name followed by " - Skivra", or "Skivra".
class WindowTitle {
public:
  WindowTitle() = delete;

  static constexpr std::string_view APP_NAME = "Skivra";

  static std::string make(bool use_filename_for_window_title, std::string_view svg_file_path,
                          std::string_view presented_name);
  // The title for the active tab; "Skivra" when there is none.
  static std::string make(bool use_filename_for_window_title, const TabData* active_tab);

  // Qt reads "[*]" in a title as the place of the modified mark; every "[*]" is doubled so
  // that the title shows as written.
  static std::string escape_for_qt(std::string_view title);
};

}  // namespace skivra
