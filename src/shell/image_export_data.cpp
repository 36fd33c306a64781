/*
 * Produces the bytes of an export in two steps: generate_image renders a resized copy of the
 * document, and image_to_buffer encodes that image in the chosen format. The options behind both
 * steps are changed through setters that emit changed only when the stored value really differs.
 * An SVG export needs no image, since image_to_buffer then returns the export text. Failures
 * travel as a null image from the first step and as an empty string from the second.
 */
#include "shell/image_export_data.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <webp/encode.h>

#include <algorithm>
#include <cmath>

#include "editor/state.h"
#include "model/element_root.h"
#include "model/svg_parser.h"
#include "raster/svg_rasterizer.h"

namespace skivra {

void ImageExportData::set_format(const std::string& value) {
  if (value == _format) return;
  _format = value;
  changed.emit();
}

// Zero, negative and non-finite values are dropped and the previous scale stays. The upper limit
// depends on the document's size, so it is applied later, in generate_image.
void ImageExportData::set_upscale_amount(double value) {
  if (!std::isfinite(value) || !(value > 0)) return;
  if (value == _upscale_amount) return;
  _upscale_amount = value;
  changed.emit();
}

// Clamping comes before the comparison, so setting 1.7 while the quality is already 1.0 emits
// nothing.
void ImageExportData::set_quality(double value) {
  if (!std::isfinite(value)) return;
  value = std::clamp(value, 0.0, 1.0);
  if (value == _quality) return;
  _quality = value;
  changed.emit();
}

void ImageExportData::set_lossy(bool value) {
  if (value == _lossy) return;
  _lossy = value;
  changed.emit();
}

// Both sides must be positive. For 200 x 50 the result is 1/50 = 0.02, which gives 4 x 1, and
// 16384/200 = 81.92, which gives 16384 x 4096.
std::pair<double, double> ImageExportData::scale_bounds(double width, double height) {
  return {1.0 / std::min(width, height), MAX_SIDE / std::max(width, height)};
}

// Copying the class is deleted, so each option is assigned by hand; one that is missing here would
// reach the copy with its default value.
std::shared_ptr<ImageExportData> ImageExportData::copy_options() const {
  auto copy = std::make_shared<ImageExportData>();
  copy->_format = _format;
  copy->_upscale_amount = _upscale_amount;
  copy->_quality = _quality;
  copy->_lossy = _lossy;
  return copy;
}

const std::map<std::string, std::string>& ImageExportData::image_types_dict() {
  static const std::map<std::string, std::string> types{{"svg", "image/svg+xml"},
                                                        {"png", "image/png"},
                                                        {"jpg", "image/jpeg"},
                                                        {"jpeg", "image/jpeg"},
                                                        {"webp", "image/webp"}};
  return types;
}

std::string ImageExportData::svg_to_buffer(State& state) { return state.get_export_text(); }

QImage ImageExportData::generate_image(State& state) const {
  // A copy of the document, read back from its export text; the open document is untouched.
  ParseResult parsed = SVGParser::text_to_root(state.get_export_text());
  if (parsed.error != ParseError::OK || !parsed.svg) return {};
  ElementRoot& copy = *parsed.svg;
  const double width = copy.width;
  const double height = copy.height;
  if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(height > 0)) return {};
  // Pins the original extent before the size changes. Without a viewBox, a larger width and height
  // would enlarge the canvas but not the drawing.
  if (copy.get_attribute_list("viewBox").size() < 4) copy.set_attribute("viewBox", std::vector<double>{0, 0, width, height});
  // Explicit sides, so that neither follows from the other through the viewBox.
  // Whoever asks, the image stays within the bounds of a side.
  const auto [min_scale, max_scale] = scale_bounds(width, height);
  // A very long, thin document has a minimum above its maximum: 100000 x 1 gives 1 and 0.16384.
  // std::clamp must not get reversed bounds, so the upper one is raised to 1, and the side check
  // below then rejects the 100000 pixels.
  const double scale = std::clamp(_upscale_amount, min_scale, std::max(min_scale, max_scale));
  if (std::round(width * scale) > MAX_SIDE || std::round(height * scale) > MAX_SIDE) return {};
  copy.set_attribute("width", width * scale);
  copy.set_attribute("height", height * scale);
  QImage image;
  if (!SvgRasterizer::render_at_scale(image, SVGParser::root_to_export_text(copy), 1.0).ok) return {};
  return image;
}

namespace {

std::string encode_with_qt(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  // A negative quality leaves the writer's own default in place, as the PNG branch does.
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(image)) return {};
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string encode_webp(const QImage& image, bool lossy, double quality) {
  // Fixes the byte order to R, G, B, A, as the encoder reads it, whatever format the rasteriser
  // delivered.
  QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  std::uint8_t* out = nullptr;
  std::size_t size = 0;
  if (lossy) {
    size = WebPEncodeRGBA(rgba.constBits(), rgba.width(), rgba.height(), static_cast<int>(rgba.bytesPerLine()),
                          static_cast<float>(std::clamp(quality, 0.0, 1.0) * 100.0), &out);
  } else {
    size = WebPEncodeLosslessRGBA(rgba.constBits(), rgba.width(), rgba.height(), static_cast<int>(rgba.bytesPerLine()),
                                  &out);
  }
  std::string bytes;
  if (out && size > 0) bytes.assign(reinterpret_cast<const char*>(out), size);
  // The encoder allocates the output itself, so it is released with the library's own function,
  // after the bytes were copied.
  WebPFree(out);
  return bytes;
}

}  // namespace

std::string ImageExportData::image_to_buffer(State& state, const QImage& image) const {
  const int quality = static_cast<int>(std::lround(std::clamp(_quality, 0.0, 1.0) * 100.0));
  if (_format == "png") return image.isNull() ? std::string() : encode_with_qt(image, "png", -1);
  if (_format == "jpg" || _format == "jpeg") {
    if (image.isNull()) return {};
    // JPEG has no alpha: transparent parts become white rather than black.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
      // The inner scope ends the painter before the image it draws on is encoded.
      QPainter painter(&flat);
      painter.drawImage(0, 0, image);
    }
    return encode_with_qt(flat, "jpeg", quality);
  }
  if (_format == "webp") return image.isNull() ? std::string() : encode_webp(image, _lossy, _quality);
  return svg_to_buffer(state);
}

}  // namespace skivra
