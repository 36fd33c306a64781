#pragma once
#include <QColor>
#include <QIcon>
#include <QImage>

#include <string_view>

namespace skivra {

// The interface icons by name: SVG files under the assets' icons folder, drawn from the SVG
// at the size they are painted, so they follow the interface scale. A name without a file gives a null icon. The drawings are white, so
// that an icon colour of the theme tints them.
class InterfaceIcons {
public:
  InterfaceIcons() = delete;

  // Drawn `units` interface units high.
  static QIcon get(std::string_view name, double units = 16.0);
  static void clear_cache();

  // The image with every channel multiplied by the colour's (alpha too): white parts take
  // the colour, as the theme's icon colours expect of the white icon drawings.
  static QImage modulated(const QImage& image, const QColor& color);
  // The icon's pixmap at `size` (device-independent pixels) for `dpr`, modulated.
  static QIcon modulated(const QIcon& icon, const QSize& size, double dpr, const QColor& color);
};

}  // namespace skivra
