#include "canvas/band_texts.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "model/element_path.h"
#include "model/element_root.h"
#include "model/svg_parser.h"

namespace skivra {

namespace {
// A root path's rows in the image (as reals, the margin left out) and its size in the text.
struct PathRows {
  const XNode* node;
  double top, bottom;
  double weight;
};
}  // namespace

int BandTexts::bands() {
  return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 4);
}

BandTexts BandTexts::make(const ElementRoot& root, std::string_view whole, double text_width, double text_height,
                          const Rect2& viewbox, int image_width, int image_height, int bands) {
  if (bands < 2 || bands > image_height) return {};
  // A transform (an attribute or a property), a style (which may set geometry) or a reference
  // (a use of a path left out) makes a path's box in the root's units no guide to its pixels.
  for (std::string_view word : {"transform", "style", "href"})
    if (whole.find(word) != std::string_view::npos) return {};
  const bool usable = std::isfinite(viewbox.y) && std::isfinite(viewbox.height) && viewbox.height > 0 &&
                      std::isfinite(text_width) && std::isfinite(text_height) && text_width > 0 &&
                      text_height > 0 && image_width > 0 && image_height > 0;
  if (!usable) return {};
  // The document is fitted into the image: its drawn height, and the most its top can move.
  const double fit = std::min(image_width / text_width, image_height / text_height);
  const double drawn_height = text_height * fit;
  const double slack = std::abs(image_height - drawn_height);
  const double rows_per_unit = drawn_height / viewbox.height;
  const double room = MARGIN + slack;

  // Where each root path lies; a box not known (no finite box) keeps the path in every band.
  std::vector<PathRows> paths;
  double total = 0;
  for (const auto& child : root.children()) {
    const auto* path = dynamic_cast<const ElementPath*>(child.get());
    if (!path) continue;
    const Rect2 box = path->get_bounding_box();
    if (!(std::isfinite(box.y) && std::isfinite(box.height))) continue;
    // The box is kept in single precision: a little more room for its rounding.
    const double eps = 1e-5 * (std::abs(box.y) + std::abs(box.height) + std::abs(viewbox.y) + viewbox.height);
    const double top = (box.y - eps - viewbox.y) * rows_per_unit;
    const double bottom = (box.y + box.height + eps - viewbox.y) * rows_per_unit;
    const auto* d = path->find_attribute("d").get();
    const double weight = d ? static_cast<double>(d->get_value().size()) + 1 : 1;
    paths.push_back({child.get(), top, bottom, weight});
    total += weight;
  }
  if (paths.empty()) return {};

  // The rows divided where the paths' text, spread over their rows, reaches each band's share.
  std::vector<double> per_row(static_cast<std::size_t>(image_height) + 1, 0.0);
  for (const PathRows& p : paths) {
    const int first = std::clamp(static_cast<int>(std::floor(p.top)), 0, image_height - 1);
    const int last = std::clamp(static_cast<int>(std::floor(p.bottom)), first, image_height - 1);
    const double share = p.weight / (last - first + 1);
    per_row[static_cast<std::size_t>(first)] += share;
    per_row[static_cast<std::size_t>(last) + 1] -= share;
  }
  BandTexts out;
  out.tops.push_back(0);
  double level = 0, reached = 0;
  for (int row = 0; row < image_height && static_cast<int>(out.tops.size()) < bands; ++row) {
    level += per_row[static_cast<std::size_t>(row)];
    reached += level;
    const int next = static_cast<int>(out.tops.size());
    // A band begins once its share is reached, or where the bands after it need the rows left.
    if (reached >= total * next / bands || row + 1 >= image_height - (bands - next)) out.tops.push_back(row + 1);
  }
  out.tops.push_back(image_height);

  out.texts.reserve(static_cast<std::size_t>(bands));
  for (int band = 0; band < bands; ++band) {
    const double low = out.tops[static_cast<std::size_t>(band)] - room;
    const double high = out.tops[static_cast<std::size_t>(band) + 1] + room;
    // The root's children come in the order the paths were listed in.
    std::size_t next = 0;
    out.texts.push_back(SVGParser::root_cutout_to_text(root, text_width, text_height, viewbox, [&](const XNode& node) {
      if (next == paths.size() || paths[next].node != &node) return true;
      const PathRows& p = paths[next++];
      return p.top <= high && p.bottom >= low;
    }));
  }
  return out;
}

}  // namespace skivra
