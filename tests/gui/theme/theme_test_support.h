#pragma once
#include <QColor>
#include <QImage>

#include "gui/frame/ui_scale.h"
#include "gui/theme/theme_utils.h"

namespace skivra::test {

// Sets the interface scale for one test and puts the old one back afterwards.
class ScopedUiScale {
public:
  explicit ScopedUiScale(double scale) : _old(UiScale::get()) { ThemeUtils::apply_ui_scale(scale); }
  ~ScopedUiScale() { ThemeUtils::apply_ui_scale(_old); }
  ScopedUiScale(const ScopedUiScale&) = delete;
  ScopedUiScale& operator=(const ScopedUiScale&) = delete;

private:
  double _old;
};

// The program's look on the test application; applying it again changes nothing.
inline void ensure_theme_applied() {
  ThemeUtils::generate_and_apply_theme();
}

inline QImage transparent_image(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Channels within `tolerance` of each other (antialiasing and 8-bit rounding).
inline bool near_color(const QColor& a, const QColor& b, int tolerance = 2) {
  auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  return close(a.red(), b.red()) && close(a.green(), b.green()) && close(a.blue(), b.blue()) &&
         close(a.alpha(), b.alpha());
}

inline std::string describe(const QColor& c) {
  return c.name(QColor::HexArgb).toStdString();
}

}  // namespace skivra::test
