#include "gui/theme/interface_icons.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "gui/frame/ui_scale.h"
#include "gui/theme/asset_paths.h"
#include "raster/svg_rasterizer.h"

namespace skivra {

namespace {
constexpr qint64 MAX_ICON_FILE_BYTES = 256 * 1024;

// Draws an icon's SVG text at whatever size it is asked for, so icons made before a change of
// the interface scale are as sharp and as large after it. At most `units` interface units
// high at the current scale.
class SvgIconEngine : public QIconEngine {
public:
  SvgIconEngine(std::string text, double units) : _text(std::move(text)), _units(units) {}

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = std::min({size.width(), size.height(), std::max(1, ui_round(_units))});
    return {side, side};
  }
  // The size it is meant for at the current scale.
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    const int side = std::max(1, ui_round(_units));
    return {QSize(side, side)};
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    // Asked in device pixels: the cap is the units at the scale times the screen's ratio.
    const double dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const int cap = std::max(1, static_cast<int>(std::lround(ui(_units) * dpr)));
    const int side = std::max(1, std::min({size.width(), size.height(), cap}));
    const auto key = std::make_pair(side, mode == QIcon::Disabled);
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    QImage image;
    QPixmap result;
    if (SvgRasterizer::render_into(image, _text, side, side).ok) {
      result = QPixmap::fromImage(image);
      if (mode == QIcon::Disabled && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QStyleOption option;
        option.palette = QApplication::palette();
        result = QApplication::style()->generatedIconPixmap(QIcon::Disabled, result, &option);
      }
    }
    _cache.emplace(key, result);
    return result;
  }
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const double dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap pm = pixmap(QSize(std::lround(rect.width() * dpr), std::lround(rect.height() * dpr)), mode, state);
    if (pm.isNull()) return;
    pm.setDevicePixelRatio(dpr);
    const QSizeF drawn = pm.deviceIndependentSize();
    painter->drawPixmap(QPointF(rect.x() + (rect.width() - drawn.width()) / 2, rect.y() + (rect.height() - drawn.height()) / 2), pm);
  }
  QIconEngine* clone() const override { return new SvgIconEngine(_text, _units); }

private:
  std::string _text;
  double _units;
  std::map<std::pair<int, bool>, QPixmap> _cache;
};

std::map<std::pair<std::string, long>, QIcon>& cache() {
  static std::map<std::pair<std::string, long>, QIcon> c;
  return c;
}
}  // namespace

QIcon InterfaceIcons::get(std::string_view name, double units) {
  if (name.empty() || AssetPaths::assets_dir().empty()) return {};
  const auto key = std::make_pair(std::string(name), static_cast<long>(std::lround(units * 100)));
  if (auto it = cache().find(key); it != cache().end()) return it->second;

  QIcon icon;
  const auto path = AssetPaths::icons_dir() / (std::string(name) + ".svg");
  QFile file(QString::fromStdString(path.string()));
  if (file.open(QIODevice::ReadOnly) && file.size() <= MAX_ICON_FILE_BYTES) {
    std::string text = file.readAll().toStdString();
    QImage probe;
    // A drawing the renderer refuses gives a null icon, as a missing file does.
    if (SvgRasterizer::render_into(probe, text, 1, 1).ok) icon = QIcon(new SvgIconEngine(std::move(text), units));
  }
  cache().emplace(key, icon);
  return icon;
}

void InterfaceIcons::clear_cache() { cache().clear(); }

QImage InterfaceIcons::modulated(const QImage& image, const QColor& color) {
  if (image.isNull()) return image;
  QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Premultiplied: each colour channel carries the pixel's alpha, so it scales by both.
  const int a = color.alpha();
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
