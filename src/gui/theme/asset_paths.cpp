/*
 * Finds the folder of bundled files on first use and keeps the answer in one shared static.
 * set_assets_dir() writes that same static, so a folder set before the first lookup prevents the
 * search.
 */
#include "gui/theme/asset_paths.h"

#include <QCoreApplication>
#include <QFile>

#include <array>
#include <system_error>

namespace skivra {

namespace fs = std::filesystem;

namespace {

// Counts the steps upwards: with 8, the executable's folder and up to eight parents are tried.
constexpr int MAX_PARENT_LEVELS = 8;

bool is_assets_dir(const fs::path& dir) {
  std::error_code ec;
  // The overload with an error code does not throw, so an unreadable folder simply does not count.
  return fs::is_directory(dir / "fonts", ec);
}

}  // namespace

std::optional<fs::path> AssetPaths::find_from(const fs::path& exe_dir) {
  if (exe_dir.empty()) {
    return std::nullopt;
  }
  std::error_code ec;
  fs::path dir = fs::weakly_canonical(fs::absolute(exe_dir, ec), ec);
  if (ec) {
    dir = exe_dir;
  }
  for (int level = 0; level <= MAX_PARENT_LEVELS; ++level) {
    const std::array<fs::path, 2> candidates = {dir / "assets", dir / "share" / "skivra" / "assets"};
    for (const fs::path& candidate : candidates) {
      if (is_assets_dir(candidate)) {
        return candidate;
      }
    }
    // A file system root has no parent or is its own parent, so the climb ends there.
    if (!dir.has_parent_path() || dir.parent_path() == dir) {
      break;
    }
    dir = dir.parent_path();
  }
  return std::nullopt;
}

std::optional<fs::path>& AssetPaths::_cached() {
  static std::optional<fs::path> cached;
  return cached;
}

const fs::path& AssetPaths::assets_dir() {
  std::optional<fs::path>& cached = _cached();
  if (!cached) {
    std::optional<fs::path> found;
    if (QCoreApplication::instance() != nullptr) {
      found = find_from(fs::path(QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()));
    }
    if (!found) {
      // This file sits in <source>/src/gui.
      const fs::path source_root = fs::path(__FILE__).parent_path().parent_path().parent_path();
      if (is_assets_dir(source_root / "assets")) {
        found = source_root / "assets";
      }
    }
    // A failed search is stored as an empty path, so it is not repeated either.
    cached = found.value_or(fs::path());
  }
  return *cached;
}

fs::path AssetPaths::translations_dir() {
  const fs::path& assets = assets_dir();
  if (assets.empty()) {
    return {};
  }
  return assets.parent_path() / "translations";
}

void AssetPaths::set_assets_dir(const fs::path& dir) {
  _cached() = dir;
}

}  // namespace skivra
