/*
 * Paints a small button that previews one colour text. On show, a url reference is looked up in
 * the document, its gradient texture is kept and the tooltip is built; painting then reads that
 * texture or fill_color(). The public fields should therefore be set before the widget is shown,
 * since a url changed later is not looked up until the next show.
 */
#include "inspector/color/color_swatch.h"

#include <QPainter>
#include <QPainterPath>

#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "inspector/color/swatch_paint.h"
#include "inspector/fields/attribute_field.h"
#include "model/color_parser.h"
#include "model/db.h"
#include "model/element_gradient.h"
#include "model/element_root.h"

namespace skivra {

ColorSwatch::ColorSwatch(QWidget* parent) : QAbstractButton(parent) { setCursor(Qt::PointingHandCursor); }

QSize ColorSwatch::sizeHint() const { return QSize(ui_round(22), ui_round(22)); }

std::optional<Color> ColorSwatch::fill_color() const {
  if (ColorParser::is_valid_url(color) || ColorParser::strip(color) == "none") return std::nullopt;
  if (ColorParser::strip(color) == "currentColor") return current_color;
  return ColorParser::text_to_color(color);
}

QString ColorSwatch::make_tooltip() const {
  QString html = "<p style=\"white-space:pre\">";
  // The tooltip is rich text, so the name and the colour text are escaped to keep characters such
  // as < literal.
  if (!color_name.empty()) html += to_qstring(color_name).toHtmlEscaped() + "<br>";
  html += "<span style=\"font-family:'" + ThemeUtils::mono_font().family().toHtmlEscaped() + "'\">" +
          to_qstring(color).toHtmlEscaped() + "</span></p>";
  return html;
}

void ColorSwatch::showEvent(QShowEvent* event) {
  // Dropped first, so a url that no longer resolves shows the bare checkerboard instead of an
  // earlier gradient.
  _gradient_texture.reset();
  if (ColorParser::is_valid_url(color)) {
    if (auto doc = root.lock()) {
      auto target = doc->get_element_by_id(ColorParser::url_id(color));
      if (auto* gradient = dynamic_cast<ElementGradient*>(target.get()); gradient && DB::is_element_gradient(gradient))
        _gradient_texture = gradient->generate_texture();
    }
  }
  setToolTip(make_tooltip());
  QAbstractButton::showEvent(event);
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset leaves room for the hover outline: a 22 pixel button is filled from 2 to 20 and
  // outlined at 0.5 and 21.5.
  const QRectF inner = QRectF(rect()).adjusted(2, 2, -2, -2);
  QPainterPath area;
  area.addRect(inner);
  if (ColorParser::is_valid_url(color)) {
    SwatchPaint::draw_checkerboard(painter, area);
    if (_gradient_texture) {
      const QBrush brush = SwatchPaint::gradient_brush(*_gradient_texture, inner);
      if (brush.style() != Qt::NoBrush) painter.fillRect(inner, brush);
    }
  } else {
    const bool none = ColorParser::strip(color) == "none";
    const Color shown = fill_color().value_or(Color{0, 0, 0, 1});
    // Alpha 0.5 gets both layers, alpha 1 the fill alone, and alpha 0 or "none" the board alone.
    if (none || shown.a < 1.0f) SwatchPaint::draw_checkerboard(painter, area);
    if (!none && shown.a > 0.0f) painter.fillRect(inner, StyleBoxPainter::to_qcolor(shown));
  }
  // Hover and press looks.
  if (isEnabled() && (underMouse() || isDown())) {
    painter.setPen(QPen(StyleBoxPainter::to_qcolor(ThemeUtils::common_text_color), 1));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
}

}  // namespace skivra
