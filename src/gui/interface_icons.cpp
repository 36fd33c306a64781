/*
 * Draws named SVG icons at the pixel size the current scale calls for, and tints images and icons
 * with a colour. get() looks in a cache shared by all calls before it reads and rasterizes a file;
 * clear_cache() empties it. The modulated() pair works on copies, so the image or icon passed in
 * keeps its colours.
 */
#include "gui/interface_icons.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "gui/asset_paths.h"
#include "gui/ui_scale.h"
#include "raster/svg_rasterizer.h"

namespace skivra {

namespace {
constexpr qint64 MAX_ICON_FILE_BYTES = 256 * 1024;

std::map<std::pair<std::string, long>, QIcon>& cache() {
  static std::map<std::pair<std::string, long>, QIcon> c;
  return c;
}
}  // namespace

QIcon InterfaceIcons::get(std::string_view name, double units) {
  if (name.empty() || AssetPaths::assets_dir().empty()) return {};
  const double dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  // Counted in device pixels: 16 units at scale 1.25 on a screen with ratio 2 give 40. The lower
  // bound of 1 keeps a tiny icon from having no image.
  const int side = std::max(1, static_cast<int>(std::lround(ui(units) * dpr)));
  const auto key = std::make_pair(std::string(name), static_cast<long>(side));
  if (auto it = cache().find(key); it != cache().end()) return it->second;

  QIcon icon;
  const auto path = AssetPaths::icons_dir() / (std::string(name) + ".svg");
  QFile file(QString::fromStdString(path.string()));
  if (file.open(QIODevice::ReadOnly) && file.size() <= MAX_ICON_FILE_BYTES) {
    const std::string text = file.readAll().toStdString();
    QImage image;
    if (SvgRasterizer::render_into(image, text, side, side).ok) {
      QPixmap pixmap = QPixmap::fromImage(image);
      // Makes those 40 pixels count as 20 device-independent ones, which keeps the icon's layout
      // size.
      pixmap.setDevicePixelRatio(dpr);
      icon = QIcon(pixmap);
    }
  }
  // A null icon is stored as well, so a missing or broken file is not read again at this size
  // until the cache is cleared.
  cache().emplace(key, icon);
  return icon;
}

void InterfaceIcons::clear_cache() { cache().clear(); }

QImage InterfaceIcons::modulated(const QImage& image, const QColor& color) {
  if (image.isNull()) return image;
  QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Premultiplied: each colour channel carries the pixel's alpha, so it scales by both.
  const int a = color.alpha();
  // A colour with alpha 128 and red 255 gives r = 128, so an opaque pixel's red of 200 becomes
  // 100.
  const int r = color.red() * a / 255, g = color.green() * a / 255, b = color.blue() * a / 255;
  for (int y = 0; y < result.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < result.width(); ++x) {
      const QRgb p = line[x];
      line[x] = qRgba(qRed(p) * r / 255, qGreen(p) * g / 255, qBlue(p) * b / 255, qAlpha(p) * a / 255);
    }
  }
  return result;
}

QIcon InterfaceIcons::modulated(const QIcon& icon, const QSize& size, double dpr, const QColor& color) {
  if (icon.isNull() || size.isEmpty()) return icon;
  const QImage image = icon.pixmap(size, dpr > 0.0 ? dpr : 1.0).toImage();
  if (image.isNull()) return icon;
  QPixmap pixmap = QPixmap::fromImage(modulated(image, color));
  pixmap.setDevicePixelRatio(image.devicePixelRatio());
  return QIcon(pixmap);
}

}  // namespace skivra
