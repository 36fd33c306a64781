#include "raster/svg_rasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <vector>

#include "raster/size_guard.h"

namespace skivra {

namespace {
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

// Renderings run on the interface thread and on worker threads.
std::mutex totals_mutex;
SvgRasterizer::Totals totals_so_far;

// Adds the time of one rendering to the totals when it goes.
class RenderTimer {
public:
  RenderTimer() : _start(std::chrono::steady_clock::now()) {}
  ~RenderTimer() {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
    const std::lock_guard lock(totals_mutex);
    ++totals_so_far.renders;
    totals_so_far.seconds += seconds;
  }
  RenderTimer(const RenderTimer&) = delete;
  RenderTimer& operator=(const RenderTimer&) = delete;

private:
  std::chrono::steady_clock::time_point _start;
};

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

enum class Draw { COPY, IN_PLACE, OVER };

// Draws rows [top, top + rows) of the document fitted into width x height pixels into `pixels`,
// the first of them row `top`: moved up by whole pixels, every row gets the coverage a whole
// rendering gives it.
bool draw_rows(RsvgHandle* handle, unsigned char* pixels, std::ptrdiff_t stride, int width, int height, int top,
               int rows, GError** err) {
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, rows, static_cast<int>(stride));
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, 0, -top);
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  const bool ok = rsvg_handle_render_document(handle, cr, &viewport, err);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return ok;
}

RasterResult draw(QImage& target, RsvgHandle* handle, int width, int height, Draw how = Draw::COPY) {
  if (!SizeGuard::allows(width, height)) return {false, "The image size is out of bounds."};
  const bool reusable = target.size() == QSize(width, height) && target.format() == QImage::Format_ARGB32_Premultiplied;
  if (how == Draw::OVER && !reusable) return {false, "The image to draw over has another size or format."};
  const bool in_place = how != Draw::COPY;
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
  if (how != Draw::OVER) image.fill(Qt::transparent);
  GError* err = nullptr;
  const bool ok = draw_rows(handle, image.bits(), image.bytesPerLine(), width, height, 0, height, &err);
  if (!ok) {
    if (in_place) target = std::move(image);
    return {false, take_error(err, "The document could not be rendered.")};
  }
  target = std::move(image);
  return {true, {}};
}
}  // namespace

namespace {
bool is_name_end(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '>' || c == '/' || c == '=';
}

// The markup of one document as far as namespaces go: where the root's name ends, the
// attribute names of the root (its start tag is the first of an svg element), and the prefixes used by any element or attribute name.
struct PrefixScan {
  size_t root_name_end = std::string_view::npos;
  std::vector<std::string_view> root_attributes;
  std::vector<std::string_view> used_prefixes;

  void use(std::string_view name) {
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos || colon == 0) return;
    const std::string_view prefix = name.substr(0, colon);
    if (prefix == "xmlns" || prefix == "xml") return;
    if (std::find(used_prefixes.begin(), used_prefixes.end(), prefix) == used_prefixes.end())
      used_prefixes.push_back(prefix);
  }

  explicit PrefixScan(std::string_view text) {
    size_t i = 0;
    auto skip_past = [&](std::string_view end) {
      const size_t at = text.find(end, i);
      i = at == std::string_view::npos ? text.size() : at + end.size();
    };
    while ((i = text.find('<', i)) != std::string_view::npos) {
      const std::string_view rest = text.substr(i);
      if (rest.starts_with("<!--")) {
        skip_past("-->");
      } else if (rest.starts_with("<![CDATA[")) {
        skip_past("]]>");
      } else if (rest.starts_with("<?")) {
        skip_past("?>");
      } else if (rest.starts_with("<!")) {
        // A document type: its internal subset may hold quoted '>' and bracketed markup.
        char quote = 0;
        int depth = 0;
        for (++i; i < text.size(); ++i) {
          const char c = text[i];
          if (quote) {
            if (c == quote) quote = 0;
          } else if (c == '"' || c == '\'') {
            quote = c;
          } else if (c == '[') {
            ++depth;
          } else if (c == ']') {
            --depth;
          } else if (c == '>' && depth <= 0) {
            break;
          }
        }
      } else if (rest.starts_with("</")) {
        skip_past(">");
      } else {
        _start_tag(text, i);
      }
    }
  }

private:
  void _start_tag(std::string_view text, size_t& i) {
    size_t name_start = ++i;
    while (i < text.size() && !is_name_end(text[i])) ++i;
    const std::string_view tag = text.substr(name_start, i - name_start);
    use(tag);
    // The root is the first svg element, by its local name.
    const bool is_root =
        root_name_end == std::string_view::npos && (tag == "svg" || (tag.ends_with(":svg") && tag.size() > 4));
    if (is_root) root_name_end = i;
    // Attributes up to the '>' outside quotes.
    while (i < text.size() && text[i] != '>') {
      const char c = text[i];
      if (c == '"' || c == '\'') {
        const size_t close = text.find(c, i + 1);
        i = close == std::string_view::npos ? text.size() : close + 1;
      } else if (is_name_end(c)) {
        ++i;
      } else {
        name_start = i;
        while (i < text.size() && !is_name_end(text[i])) ++i;
        const std::string_view name = text.substr(name_start, i - name_start);
        use(name);
        if (is_root) root_attributes.push_back(name);
      }
    }
  }
};
}  // namespace

std::string SvgRasterizer::with_namespaces(std::string_view text) {
  const PrefixScan scan(text);
  if (scan.root_name_end == std::string_view::npos) return std::string(text);
  auto declared = [&](std::string_view attribute) {
    return std::find(scan.root_attributes.begin(), scan.root_attributes.end(), attribute) !=
           scan.root_attributes.end();
  };
  std::string insert;
  if (!declared("xmlns")) insert += " xmlns=\"http://www.w3.org/2000/svg\"";
  // Every prefix the document uses is declared on the root, so that the renderer reads what the
  // editor reads; declarations further in still take precedence where they stand. Prefixes other
  // than xlink get a namespace of their own that nothing renders.
  for (std::string_view prefix : scan.used_prefixes) {
    std::string attribute = "xmlns:" + std::string(prefix);
    if (declared(attribute)) continue;
    insert += ' ' + attribute + "=\"";
    insert += prefix == "xlink" ? "http://www.w3.org/1999/xlink" : "urn:x-skivra:undeclared:" + std::string(prefix);
    insert += '"';
  }
  std::string out(text);
  if (!insert.empty()) out.insert(scan.root_name_end, insert);
  return out;
}

SvgRasterizer::Totals SvgRasterizer::totals() {
  const std::lock_guard lock(totals_mutex);
  return totals_so_far;
}

RasterResult SvgRasterizer::render_into(QImage& target, std::string_view svg_text, int width, int height) {
  const RenderTimer timer;
  if (!SizeGuard::allows(width, height)) return {false, "The image size is out of bounds."};
  std::string error;
  Handle h = load(svg_text, error);
  if (!h) return {false, error};
  return draw(target, h.get(), width, height);
}

RasterResult SvgRasterizer::render_into_scratch(QImage& scratch, std::string_view svg_text, int width, int height) {
  const RenderTimer timer;
  if (!SizeGuard::allows(width, height)) return {false, "The image size is out of bounds."};
  std::string error;
  Handle h = load(svg_text, error);
  if (!h) return {false, error};
  return draw(scratch, h.get(), width, height, Draw::IN_PLACE);
}

RasterResult SvgRasterizer::render_over(QImage& target, std::string_view svg_text) {
  const RenderTimer timer;
  const int width = target.width(), height = target.height();
  if (!SizeGuard::allows(width, height)) return {false, "The image size is out of bounds."};
  std::string error;
  Handle h = load(svg_text, error);
  if (!h) return {false, error};
  return draw(target, h.get(), width, height, Draw::OVER);
}

RasterResult SvgRasterizer::render_rows(unsigned char* pixels, std::ptrdiff_t stride, std::string_view svg_text,
                                        int width, int height, int top, int rows) {
  const RenderTimer timer;
  if (!SizeGuard::allows(width, height) || top < 0 || rows <= 0 || top + rows > height || !pixels ||
      stride < static_cast<std::ptrdiff_t>(width) * 4)
    return {false, "The image size is out of bounds."};
  std::string error;
  Handle h = load(svg_text, error);
  if (!h) return {false, error};
  GError* err = nullptr;
  if (!draw_rows(h.get(), pixels, stride, width, height, top, rows, &err))
    return {false, take_error(err, "The document could not be rendered.")};
  return {true, {}};
}

RasterResult SvgRasterizer::render_at_scale(QImage& target, std::string_view svg_text, double scale) {
  const RenderTimer timer;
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
