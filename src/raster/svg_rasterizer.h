#pragma once
#include <QImage>

#include <string>
#include <string_view>

namespace skivra {

struct RasterResult {
  bool ok = false;
  std::string error;
};

// Renders SVG text with librsvg from memory: no base file, so a document never loads other
// files or network resources.
class SvgRasterizer {
public:
  // Renders the document fitted into width x height pixels. `target` is reused when it already
  // has that size; on failure it is left as it was.
  static RasterResult render_into(QImage& target, std::string_view svg_text, int width, int height);
  // Renders at the document's own size times scale.
  static RasterResult render_at_scale(QImage& target, std::string_view svg_text, double scale);
  // The text with the SVG and xlink namespace declarations the renderer needs.
  static std::string with_namespaces(std::string_view svg_text);
};

}  // namespace skivra
