/*
 * Gathers the paths of SVG files from the fixtures and from two system directories, and reads a
 * file's bytes unchanged. The system directories may be missing, so the list differs between
 * machines.
 */
#pragma once
// Real SVG files to test against: the fixtures and the SVG files of installed packages.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace skivra::testing {

inline std::vector<std::filesystem::path> real_file_corpus() {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  auto add_dir = [&](const fs::path& dir, bool recursive) {
    // With an error code, a missing directory adds nothing instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    auto take = [&](const fs::directory_entry& e) {
      if (e.is_regular_file() && e.path().extension() == ".svg") files.push_back(e.path());
    };
    if (recursive) {
      for (const auto& e : fs::recursive_directory_iterator(dir, ec)) take(e);
    } else {
      for (const auto& e : fs::directory_iterator(dir, ec)) take(e);
    }
  };
  add_dir(fs::path(SKIVRA_FIXTURES) / "svg", false);
  add_dir("/usr/share/icons/Adwaita/scalable", true);
  add_dir("/usr/share/libwacom/layouts", false);
  // Directory iteration has no defined order; sorting keeps runs on one machine comparable.
  std::sort(files.begin(), files.end());
  return files;
}

inline std::string read_corpus_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace skivra::testing
