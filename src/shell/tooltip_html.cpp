/*
 * Turns plain label text into an escaped rich-text paragraph of fixed width, measured with the
 * same font that the paragraph names.
 */
#include "shell/tooltip_html.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

#include "gui/frame/ui_scale.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

namespace {
constexpr int FONT_SIZE = 12;
constexpr double MAX_WIDTH = 192.0;
}  // namespace

QString wrapped_tooltip_html(const QString& label, bool mono) {
  const QFont font = ThemeUtils::font(mono ? ThemeFont::MONO : ThemeFont::REGULAR, FONT_SIZE);
  // With ui() returning its argument, a label 100 wide gets 104, while one 300 wide is held at 192
  // and wraps.
  const double width = std::min(QFontMetricsF(font).horizontalAdvance(label) + ui(4.0), ui(MAX_WIDTH));
  return QStringLiteral("<p style=\"font-family:'%1'; font-size:%2px; width:%3px\">%4</p>")
      .arg(font.family().toHtmlEscaped())
      .arg(font.pixelSize())
      .arg(static_cast<int>(std::ceil(width)))
      .arg(label.toHtmlEscaped());
}

}  // namespace skivra
