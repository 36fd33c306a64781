/*
 * Builds the window title and prepares it for Qt's title placeholder. The tab version of make()
 * passes the tab's path and name to the other, which falls back to the bare program name when the
 * setting is off or the path is empty.
 */
#include "gui/frame/window_title.h"

#include "editor/tab_data.h"

namespace skivra {

std::string WindowTitle::make(bool use_filename_for_window_title, std::string_view svg_file_path,
                              std::string_view presented_name) {
  if (use_filename_for_window_title && !svg_file_path.empty()) {
    std::string title(presented_name);
    title += " - ";
    title += APP_NAME;
    return title;
  }
  return std::string(APP_NAME);
}

std::string WindowTitle::make(bool use_filename_for_window_title, const TabData* active_tab) {
  if (!active_tab) return std::string(APP_NAME);
  return make(use_filename_for_window_title, active_tab->svg_file_path(), active_tab->presented_name());
}

std::string WindowTitle::escape_for_qt(std::string_view title) {
  constexpr std::string_view marker = "[*]";
  std::string out;
  out.reserve(title.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t found = title.find(marker, pos);
    if (found == std::string_view::npos) break;
    out.append(title.substr(pos, found - pos));
    out.append("[*][*]");
    // Continues behind the marker in the input, so inserted text is not matched again: a[*]b
    // becomes a[*][*]b.
    pos = found + marker.size();
  }
  out.append(title.substr(pos));
  return out;
}

}  // namespace skivra
