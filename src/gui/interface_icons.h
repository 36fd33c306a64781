#pragma once
#include <QIcon>

#include <string_view>

namespace skivra {

// The interface icons by name: SVG files under the assets' icons folder, drawn at the
// interface scale. A name without a file gives a null icon.
class InterfaceIcons {
public:
  InterfaceIcons() = delete;

  // Drawn `units` interface units high.
  static QIcon get(std::string_view name, double units = 16.0);
  static void clear_cache();
};

}  // namespace skivra
