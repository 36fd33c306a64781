#pragma once
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace skivra {

struct RasterResult {
  bool ok = false;
  std::string error;
};

// Renders SVG text with librsvg from memory: no base file, so a document never loads other
// files or network resources. Any thread may render; each rendering reads its own handle.
class SvgRasterizer {
public:
  // Renders the document fitted into width x height pixels. `target` is reused when it already
  // has that size; on failure it is left as it was.
  static RasterResult render_into(QImage& target, std::string_view svg_text, int width, int height);
  // As render_into, but `scratch` is drawn into in place when it already has that size and is
  // not shared, so repeated renderings of one size allocate nothing. On failure its content is
  // undefined: callers keep the image they show elsewhere.
  static RasterResult render_into_scratch(QImage& scratch, std::string_view svg_text, int width, int height);
  // Draws the document over what `target` holds, fitted into its size; `target` must be
  // premultiplied ARGB and is drawn in place when nothing else shares it. On failure its content
  // is undefined.
  static RasterResult render_over(QImage& target, std::string_view svg_text);
  // Draws rows [top, top + rows) of the document fitted into width x height pixels, moved up by
  // `top` whole pixels, into `pixels`: `rows` cleared premultiplied ARGB rows of `stride` bytes,
  // the first of them row `top`. Reads the text anew, so that any thread may draw any rows of one
  // image at the same time as others (see BandedRender).
  static RasterResult render_rows(unsigned char* pixels, std::ptrdiff_t stride, std::string_view svg_text, int width,
                                  int height, int top, int rows);
  // Renders at the document's own size times scale.
  static RasterResult render_at_scale(QImage& target, std::string_view svg_text, double scale);
  // The text with the namespace declarations the renderer needs: the SVG namespace, and every
  // prefix the document uses that its root does not declare.
  static std::string with_namespaces(std::string_view svg_text);

  // Renderings and the seconds spent in them (reading and drawing) since the program started,
  // so that a benchmark can tell the rasteriser's share of a frame from the rest.
  struct Totals {
    std::uint64_t renders = 0;
    double seconds = 0;
  };
  static Totals totals();
};

}  // namespace skivra
