/*
 * Works out what a file dialog lists and which names it accepts, suggests and saves, through
 * static functions that share no state. read_folder turns a folder into entries; list then filters
 * them with matches_search and extension_of and sorts folders and files apart with natural_less.
 * save_field_text and final_save_name follow one extension rule, so the name shown and the name
 * saved agree. Only read_folder touches the disk.
 */
#include "shell/file_dialog_logic.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace skivra {

namespace {

// std::tolower is undefined for negative values, which bytes above 127 become where char is
// signed, hence the cast to unsigned char.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool FileDialogLogic::natural_less(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      // Compare the runs by value: skip leading zeros, then the longer run is larger.
      std::size_t ei = i, ej = j;
      while (ei < a.size() && is_digit(a[ei])) ++ei;
      while (ej < b.size() && is_digit(b[ej])) ++ej;
      // The last digit of a run stays, so "000" compares as "0" and not as an empty run.
      std::size_t si = i, sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      // Digits are compared as text, so a long run can't overflow: "2" against "10" is decided by
      // length, "19" against "21" by text order.
      const std::string_view ra = a.substr(si, ei - si), rb = b.substr(sj, ej - sj);
      if (ra.size() != rb.size()) return ra.size() < rb.size();
      if (ra != rb) return ra < rb;
      i = ei;
      j = ej;
      continue;
    }
    const char ca = lower(a[i]), cb = lower(b[j]);
    if (ca != cb) return ca < cb;
    ++i;
    ++j;
  }
  if ((a.size() - i) != (b.size() - j)) return (a.size() - i) < (b.size() - j);
  return a < b;  // names equal but for case or zeros keep one order
}

bool FileDialogLogic::matches_search(std::string_view name, std::string_view search) {
  std::size_t at = 0;
  for (char c : search) {
    const char want = lower(c);
    while (at < name.size() && lower(name[at]) != want) ++at;
    if (at == name.size()) return false;
    // Step past the match so that one letter can't serve twice: "ll" needs two in the name.
    ++at;
  }
  return true;
}

bool FileDialogLogic::is_valid_file_name(std::string_view name) {
  if (name.empty() || name.front() == ' ' || name.back() == ' ') return false;
  return name.find_first_of(":/\\?*\"|%<>") == std::string_view::npos;
}

std::string FileDialogLogic::extension_of(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return std::string(name.substr(dot + 1));
}

std::vector<FileDialogLogic::Entry> FileDialogLogic::list(std::vector<Entry> entries,
                                                          const std::vector<std::string>& extensions,
                                                          std::string_view search, bool show_hidden) {
  std::vector<Entry> folders, files;
  for (auto& e : entries) {
    if (!show_hidden && !e.name.empty() && e.name.front() == '.') continue;
    if (!search.empty() && !matches_search(e.name, search)) continue;
    if (e.is_folder) {
      folders.push_back(std::move(e));
    } else if (std::find(extensions.begin(), extensions.end(), extension_of(e.name)) != extensions.end()) {
      files.push_back(std::move(e));
    }
  }
  const auto by_name = [](const Entry& x, const Entry& y) { return natural_less(x.name, y.name); };
  std::sort(folders.begin(), folders.end(), by_name);
  std::sort(files.begin(), files.end(), by_name);
  folders.insert(folders.end(), std::make_move_iterator(files.begin()), std::make_move_iterator(files.end()));
  return folders;
}

bool FileDialogLogic::read_folder(const std::string& folder, std::vector<Entry>& out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(fs::path(folder), fs::directory_options::skip_permission_denied, ec);
  if (ec) return false;
  // Cleared only once the folder is open, so a failed call leaves the caller's list as it was.
  out.clear();
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    // An error midway ends the listing; the entries read so far are kept and the call still
    // returns true.
    if (ec) break;
    std::error_code type_ec;
    // Whether it is a folder comes from the file system (links followed), not from its name.
    const bool folder_entry = fs::is_directory(it->path(), type_ec);
    out.push_back({it->path().filename().string(), folder_entry});
  }
  return true;
}

std::string FileDialogLogic::save_field_text(const std::string& selected_file, const std::string& default_name,
                                             const std::vector<std::string>& extensions) {
  std::string name = selected_file.empty() ? default_name : selected_file;
  if (name.empty() || extensions.empty()) return name;
  const std::string ext = extension_of(name);
  // With {"svg"}, "icon" becomes "icon.svg" and "icon.png" becomes "icon.png.svg".
  if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) name += "." + extensions.front();
  return name;
}

std::string FileDialogLogic::final_save_name(const std::string& name, const std::vector<std::string>& extensions) {
  return save_field_text("", name, extensions);
}

std::string FileDialogLogic::clean_suggested_name(std::string_view name) {
  const auto slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  std::string cleaned(name);
  for (std::size_t at; (at = cleaned.find("..")) != std::string::npos;) cleaned.erase(at, 2);
  return cleaned;
}

std::pair<int, int> FileDialogLogic::thumbnail_size(double width, double height, int longer) {
  // Written as !(x > 0) so that NaN, for which x > 0 is false, is refused too.
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height)) return {0, 0};
  const double scale = longer / std::max(width, height);
  // 200 x 50 with longer 100 has scale 0.5 and gives 100 x 25; 1000 x 1 would round to 100 x 0,
  // which max lifts to 100 x 1.
  return {std::max(1, static_cast<int>(std::lround(width * scale))), std::max(1, static_cast<int>(std::lround(height * scale)))};
}

}  // namespace skivra
