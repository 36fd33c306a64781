#pragma once
#include <QPixmap>
#include <QSizeF>

#include <string_view>

namespace skivra {

// The theme's icons: SVG files under the assets' icons/theme folder, one per name, drawn at
// the interface scale and kept once drawn.
class ThemeIcons {
public:
  ThemeIcons() = delete;

  // The icon at `scale` for a screen of device pixel ratio `dpr`; a null pixmap when the file
  // is missing or does not draw (logged once).
  static QPixmap pixmap(std::string_view name, double scale, double dpr = 1.0);
  // The icon's size in interface units; empty when it has none.
  static QSizeF size(std::string_view name);

  static void clear_cache();
};

}  // namespace skivra
