/*
 * Turns an icon name into a pixmap in two cached steps: the SVG text is read once per name, then
 * drawn once per name, scale and device pixel ratio. Failures are cached like successes, so a
 * missing file is logged once and not tried again until clear_cache().
 */
#include "gui/theme/theme_icons.h"

#include <QFile>
#include <QImage>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "base/log.h"
#include "gui/theme/asset_paths.h"
#include "raster/svg_rasterizer.h"

namespace skivra {

namespace {

// Icon files are ours and small; anything larger is not an icon.
constexpr qint64 MAX_ICON_FILE_BYTES = 256 * 1024;

struct IconCache {
  std::map<std::string, std::optional<std::string>, std::less<>> texts;
  // By name, scale and device pixel ratio (in thousandths).
  std::map<std::tuple<std::string, long, long>, QPixmap> pixmaps;
};

IconCache& cache() {
  static IconCache c;
  return c;
}

// The reference points into a std::map, so later insertions leave it valid; clear_cache() ends its
// life.
const std::optional<std::string>& icon_text(std::string_view name) {
  IconCache& c = cache();
  auto it = c.texts.find(name);
  if (it != c.texts.end()) {
    return it->second;
  }
  std::optional<std::string> text;
  const std::filesystem::path path = AssetPaths::icons_dir() / "theme" / (std::string(name) + ".svg");
  QFile file(QFile::decodeName(QByteArray::fromStdString(path.string())));
  if (!AssetPaths::assets_dir().empty() && file.open(QIODevice::ReadOnly) && file.size() <= MAX_ICON_FILE_BYTES) {
    text = file.readAll().toStdString();
  } else {
    Log::error("ThemeIcons: no icon file " + path.string());
  }
  return c.texts.emplace(std::string(name), std::move(text)).first->second;
}

}  // namespace

QPixmap ThemeIcons::pixmap(std::string_view name, double scale, double dpr) {
  const double factor = scale * dpr;
  if (!std::isfinite(factor) || factor <= 0.0) {
    return {};
  }
  // Rounding to thousandths gives nearly equal scales one entry: 1.25 and 1.2504 both become 1250.
  const auto key = std::make_tuple(std::string(name), std::lround(scale * 1000.0), std::lround(dpr * 1000.0));
  IconCache& c = cache();
  if (auto it = c.pixmaps.find(key); it != c.pixmaps.end()) {
    return it->second;
  }
  QPixmap result;
  if (const auto& text = icon_text(name)) {
    QImage image;
    const RasterResult drawn = SvgRasterizer::render_at_scale(image, *text, factor);
    if (drawn.ok) {
      result = QPixmap::fromImage(image);
      // The image is drawn at scale times dpr, so this tells Qt to show it at the interface size:
      // 16 units at dpr 2 are 32 pixels.
      result.setDevicePixelRatio(dpr);
    } else {
      Log::error("ThemeIcons: the icon " + std::string(name) + " does not draw: " + drawn.error);
    }
  }
  // Stored even when null, which keeps a failing icon from being drawn and logged on each call.
  c.pixmaps.emplace(key, result);
  return result;
}

QSizeF ThemeIcons::size(std::string_view name) {
  const QPixmap at_one = pixmap(name, 1.0, 1.0);
  return at_one.isNull() ? QSizeF() : QSizeF(at_one.size());
}

void ThemeIcons::clear_cache() {
  cache() = IconCache{};
}

}  // namespace skivra
