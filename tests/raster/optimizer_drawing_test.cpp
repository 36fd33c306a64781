// The optimizer applied to files whose elements it must leave alone, next to elements it may
// convert: the file draws the same before and after.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "base/frame_loop.h"
#include "model/element_root.h"
#include "model/formatter.h"
#include "model/svg_parser.h"
#include "raster/svg_rasterizer.h"
#include "raster_test_helpers.h"

namespace skivra {
namespace {

// The tags of the elements below the root, in document order.
std::string tags(const ElementRoot& root) {
  std::string out;
  for (const auto& e : root.get_all_element_descendants()) {
    if (!out.empty()) out += ' ';
    out += e->name();
  }
  return out;
}

TEST(OptimizerDrawing, OptimizedFilesDrawTheSame) {
  ScopedManualFrameLoop loop;
  ScopedFormatters formatters;
  struct Case {
    const char* file;
    const char* tags_after;  // what was converted and what stayed
  };
  const Case cases[] = {
      {"units.svg", "rect rect line ellipse path"},
      {"percentages.svg", "rect line ellipse path"},
      {"zero_size.svg", "g rect rect rect rect ellipse ellipse polygon polyline polygon path"},
      {"rx_auto.svg", "rect rect rect ellipse path"},
      {"two_point_polygon.svg", "path path"},
      {"style_block.svg", "style rect g ellipse path path"},
      {"dashes.svg", "g rect rect g rect circle path"},
      {"markers.svg", "defs marker circle rect g rect path use"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string original =
        raster_test::read_file(std::filesystem::path(SKIVRA_FIXTURES) / "optimizer" / c.file);
    ParseResult parsed = SVGParser::text_to_root(original);
    ASSERT_EQ(parsed.error, ParseError::OK);
    EXPECT_TRUE(parsed.svg->optimize(true));
    EXPECT_FALSE(parsed.svg->optimize());
    EXPECT_EQ(tags(*parsed.svg), c.tags_after);
    const std::string optimized = SVGParser::root_to_export_text(*parsed.svg);

    QImage before, after;
    ASSERT_TRUE(SvgRasterizer::render_into(before, original, 200, 200).ok);
    ASSERT_TRUE(SvgRasterizer::render_into(after, optimized, 200, 200).ok);
    EXPECT_EQ(raster_test::differing_share(before, after, 1), 0) << optimized;
  }
}

}  // namespace
}  // namespace skivra
