#include "raster/svg_rasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

#include "raster/size_guard.h"

namespace skivra {

namespace {
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

std::string take_error(GError* err, const char* fallback) {
  std::string msg = err && err->message ? err->message : fallback;
  if (err) g_error_free(err);
  return msg;
}

Handle load(std::string_view text, std::string& error) {
  std::string prepared = SvgRasterizer::with_namespaces(text);
  GError* err = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(prepared.data()), prepared.size(), &err);
  if (!h) {
    error = take_error(err, "The document could not be read.");
    return nullptr;
  }
  return Handle(h);
}

RasterResult draw(QImage& target, RsvgHandle* handle, int width, int height, bool in_place = false) {
  if (!SizeGuard::allows(width, height)) return {false, "The image size is out of bounds."};
  const bool reusable = target.size() == QSize(width, height) && target.format() == QImage::Format_ARGB32_Premultiplied;
  // A copy shares the pixels until bits() below, which then copies them; in place, the image
  // is taken over and drawn without a copy when nothing else shares it.
  QImage image;
  if (!reusable) {
    image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  } else if (in_place) {
    image = std::move(target);
  } else {
    image = target;
  }
  if (image.isNull()) return {false, "Not enough memory for the image."};
  image.fill(Qt::transparent);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(image.bits(), CAIRO_FORMAT_ARGB32, width, height,
                                                                 static_cast<int>(image.bytesPerLine()));
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  GError* err = nullptr;
  bool ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  if (!ok) {
    if (in_place) target = std::move(image);
    return {false, take_error(err, "The document could not be rendered.")};
  }
  target = std::move(image);
  return {true, {}};
}
}  // namespace

std::string SvgRasterizer::with_namespaces(std::string_view text) {
  size_t start = text.find("<svg");
  while (start != std::string_view::npos && start + 4 < text.size() && text[start + 4] != ' ' &&
         text[start + 4] != '>' && text[start + 4] != '/' && text[start + 4] != '\n' && text[start + 4] != '\t' &&
         text[start + 4] != '\r') {
    start = text.find("<svg", start + 4);
  }
  if (start == std::string_view::npos) return std::string(text);
  // The start tag ends at the first '>' outside quotes.
  size_t end = start;
  char quote = 0;
  for (; end < text.size(); ++end) {
    char c = text[end];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      break;
    }
  }
  std::string_view tag = text.substr(start, end - start);
  std::string insert;
  if (tag.find("xmlns=") == std::string_view::npos) insert += " xmlns=\"http://www.w3.org/2000/svg\"";
  if (tag.find("xmlns:xlink=") == std::string_view::npos && text.find("xlink:") != std::string_view::npos)
    insert += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
  std::string out(text);
  if (!insert.empty()) out.insert(start + 4, insert);
  return out;
}

RasterResult SvgRasterizer::render_into(QImage& target, std::string_view svg_text, int width, int height) {
  if (!SizeGuard::allows(width, height)) return {false, "The image size is out of bounds."};
  std::string error;
  Handle h = load(svg_text, error);
  if (!h) return {false, error};
  return draw(target, h.get(), width, height);
}

RasterResult SvgRasterizer::render_into_scratch(QImage& scratch, std::string_view svg_text, int width, int height) {
  if (!SizeGuard::allows(width, height)) return {false, "The image size is out of bounds."};
  std::string error;
  Handle h = load(svg_text, error);
  if (!h) return {false, error};
  return draw(scratch, h.get(), width, height, true);
}

RasterResult SvgRasterizer::render_at_scale(QImage& target, std::string_view svg_text, double scale) {
  std::string error;
  Handle h = load(svg_text, error);
  if (!h) return {false, error};
  double w = 0, h_px = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h.get(), &w, &h_px)) {
    RsvgRectangle ink, logical;
    if (!rsvg_handle_get_geometry_for_layer(h.get(), nullptr, nullptr, &ink, &logical, nullptr))
      return {false, "The document has no size."};
    w = logical.width;
    h_px = logical.height;
  }
  double sw = std::round(w * scale), sh = std::round(h_px * scale);
  if (!SizeGuard::allows(sw, sh)) return {false, "The image size is out of bounds."};
  return draw(target, h.get(), static_cast<int>(sw), static_cast<int>(sh));
}

}  // namespace skivra
