/*
 * Turns SVG text or an export result into one QImage and paints it centred over a checkerboard.
 * Both ways end in _show_image(), which also tells the layout that the size hint changed. SVG and
 * shrink requests made while the widget is hidden wait in one slot each and are carried out on
 * show, the image before the shrink. Input that cannot be drawn leaves the picture shown before in
 * place.
 */
#include "shell/preview_rect.h"

#include <QPainter>
#include <QShowEvent>

#include <webp/decode.h>

#include <algorithm>
#include <cmath>

#include "editor/state.h"
#include "gui/frame/ui_scale.h"
#include "model/element_root.h"
#include "model/svg_parser.h"
#include "raster/size_guard.h"
#include "raster/svg_rasterizer.h"
#include "shell/image_export_data.h"

namespace skivra {

namespace {

constexpr int CHECKER_CELLS = 16;

// A size that some scale draws with at least one pixel on the shorter side and at most
// SizeGuard::MAX_SIDE on the longer (a saturated huge value is no size either).
bool usable_size(DVec2 size) {
  // This has to come first: it keeps zero, negative, infinite and NaN sides out of the division
  // below.
  if (!(std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0)) return false;
  return std::max(size.x, size.y) / std::min(size.x, size.y) <= SizeGuard::MAX_SIDE;
}

// Gives a null image when the bytes cannot be decoded. A format other than "webp" and "png" is
// read as JPEG.
QImage decode(const std::string& bytes, const std::string& format) {
  if (bytes.empty()) return {};
  if (format == "webp") {
    int width = 0, height = 0;
    if (!WebPGetInfo(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &width, &height)) return {};
    QImage image(width, height, QImage::Format_RGBA8888);
    if (image.isNull()) return {};
    // The decoder writes straight into the image's own memory, so it is given the buffer's size
    // and row stride.
    const bool ok = WebPDecodeRGBAInto(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), image.bits(),
                                       static_cast<std::size_t>(image.sizeInBytes()),
                                       static_cast<int>(image.bytesPerLine())) != nullptr;
    return ok ? image : QImage();
  }
  const char* qt_format = format == "png" ? "PNG" : "JPEG";
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), qt_format);
}

}  // namespace

PreviewRect::PreviewRect(QWidget* parent) : QWidget(parent) {
  // Qt has to clear the background first, because paintEvent() leaves the area around the image
  // untouched.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

// The smaller ratio wins: 512 by 256 in a 200 by 200 area gives the factor 0.390625 and a size of
// 200 by 100. A 16 by 16 image gets 12.5 there and so the nearest filter. An image without a size
// keeps the default 1 by 1.
PreviewRect::Fit PreviewRect::fit(int image_width, int image_height, int area_width, int area_height) {
  Fit result;
  if (image_width <= 0 || image_height <= 0) return result;
  result.factor = std::min(static_cast<double>(area_width) / image_width, static_cast<double>(area_height) / image_height);
  // Truncation could reach 0 for a thin image, for example 2 * 0.1, so a side is at least 1.
  result.width = std::max(static_cast<int>(image_width * result.factor), 1);
  result.height = std::max(static_cast<int>(image_height * result.factor), 1);
  result.nearest = result.factor >= 2.0;
  return result;
}

void PreviewRect::setup_svg(const std::string& svg_text, DVec2 dimensions) {
  if (!isVisible()) {
    // A later request replaces a waiting one, so only the last text is rendered on show.
    _pending_svg = std::make_pair(svg_text, dimensions);
    return;
  }
  _render_svg(svg_text, dimensions);
}

void PreviewRect::setup_svg_without_dimensions(const std::string& svg_text) {
  ParseResult parsed = SVGParser::text_to_root(svg_text);
  if (parsed.error != ParseError::OK || !parsed.svg) return;
  setup_svg(svg_text, {parsed.svg->width, parsed.svg->height});
}

void PreviewRect::_render_svg(const std::string& svg_text, DVec2 dimensions) {
  // Nothing to draw for a size that is not a size; never more than the cap, whatever the file says.
  if (!usable_size(dimensions)) return;
  // The box follows the given dimensions, not the renderer's reading of the units in the file.
  const double longer = std::max(dimensions.x, dimensions.y);
  const double side = std::min<double>(std::max(width(), 1), MAX_IMAGE_DIMENSION);
  // The longer side takes the width, the other follows: 800 by 200 in a widget 300 wide becomes
  // 300 by 75. The widget's height plays no part.
  const int w = std::max(1, static_cast<int>(std::lround(dimensions.x / longer * side)));
  const int h = std::max(1, static_cast<int>(std::lround(dimensions.y / longer * side)));
  QImage image;
  if (!SvgRasterizer::render_into(image, svg_text, w, h).ok || image.isNull()) return;
  _show_image(std::move(image));
}

void PreviewRect::setup_image(const ImageExportData& export_data, State& state) {
  if (!state.root_element) return;
  const DVec2 size{state.root_element->width, state.root_element->height};
  if (!usable_size(size)) return;
  // The scale is changed on a copy, so the caller's export options stay as they are.
  std::shared_ptr<ImageExportData> copy = export_data.copy_options();
  // For a document 1024 wide exported at 2, the cap gives min(2, 512 / 1024) = 0.5 and so an image
  // 512 wide.
  copy->set_upscale_amount(std::min(export_data.upscale_amount(), MAX_IMAGE_DIMENSION / std::max(size.x, size.y)));
  QImage image = decode(copy->image_to_buffer(state, copy->generate_image(state)), copy->format());
  if (image.isNull()) return;
  const Fit f = fit(image.width(), image.height(), std::max(width(), 1), std::max(height(), 1));
  _nearest = f.nearest;
  _show_image(image.scaled(f.width, f.height, Qt::IgnoreAspectRatio,
                           f.nearest ? Qt::FastTransformation : Qt::SmoothTransformation));
}

void PreviewRect::shrink_to_fit(int min_width, int min_height) {
  if (!isVisible()) {
    _pending_shrink = std::make_pair(min_width, min_height);
    return;
  }
  // With no image the shown size is zero and the given minimums decide alone.
  const QSize shown = _image.isNull() ? QSize(0, 0) : _image.deviceIndependentSize().toSize();
  setMinimumSize(std::max(shown.width(), min_width), std::max(shown.height(), min_height));
}

void PreviewRect::_show_image(QImage image) {
  _image = std::move(image);
  // A longer side of 512 gives 0.5. Callers pass a non-null image, so the divisor is not zero.
  _uv_scale = 256.0 / std::max(_image.width(), _image.height());
  updateGeometry();
  update();
}

QSize PreviewRect::sizeHint() const {
  if (_image.isNull()) return {ui_round(128), ui_round(128)};
  return _image.deviceIndependentSize().toSize();
}

void PreviewRect::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The slot is emptied before its request runs, so a second show does not repeat it. The shrink
  // follows because it reads the size of the image rendered here.
  if (auto pending = std::exchange(_pending_svg, std::nullopt)) _render_svg(pending->first, pending->second);
  if (auto pending = std::exchange(_pending_shrink, std::nullopt)) shrink_to_fit(pending->first, pending->second);
}

void PreviewRect::paintEvent(QPaintEvent*) {
  if (_image.isNull()) return;
  QPainter painter(this);
  const QSizeF size = _image.deviceIndependentSize();
  const QRectF target((width() - size.width()) / 2.0, (height() - size.height()) / 2.0, size.width(), size.height());
  // The checkerboard has the same number of cells along the image's longer side at every size.
  const double cell = std::max(std::max(target.width(), target.height()) / CHECKER_CELLS, 1.0);
  painter.save();
  // Cells may overhang the right and bottom edges: at 200 by 90 a cell is 12.5 and the eighth row
  // reaches 100, so the clip cuts it at 90.
  painter.setClipRect(target);
  for (int row = 0; row * cell < target.height(); ++row) {
    for (int col = 0; col * cell < target.width(); ++col) {
      painter.fillRect(QRectF(target.x() + col * cell, target.y() + row * cell, cell, cell),
                       (row + col) % 2 ? QColor(0x99, 0x99, 0x99) : QColor(0x66, 0x66, 0x66));
    }
  }
  painter.restore();
  painter.drawImage(target, _image);
}

}  // namespace skivra
