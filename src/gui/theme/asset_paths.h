#pragma once
#include <filesystem>
#include <optional>

namespace skivra {

// Where the program's bundled files (fonts, icons) live.
class AssetPaths {
public:
  // The assets folder for a program in exe_dir: "assets" beside it or in one of its parents
  // (build trees), or "share/skivra/assets" of one of its parents (installed layout).
  // A folder counts when it holds a "fonts" folder.
  static std::optional<std::filesystem::path> find_from(const std::filesystem::path& exe_dir);

  // The assets folder of the running program, found once: from the executable's folder,
  // else from the source tree it was built from. Empty when there is none.
  static const std::filesystem::path& assets_dir();
  static std::filesystem::path fonts_dir() { return assets_dir() / "fonts"; }
  static std::filesystem::path icons_dir() { return assets_dir() / "icons"; }
  // The translation catalogues, "translations" beside the assets folder (source tree and
  // installed layout alike). Empty when there is no assets folder.
  static std::filesystem::path translations_dir();

  // Replaces the folder that assets_dir() answers.
  static void set_assets_dir(const std::filesystem::path& dir);

private:
  static std::optional<std::filesystem::path>& _cached();
};

}  // namespace skivra
