#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "canvas/band_texts.h"
#include "model/element_root.h"
#include "model/svg_parser.h"
#include "raster/banded_render.h"
#include "raster/svg_rasterizer.h"
#include "../raster/raster_test_helpers.h"
#include "../real_file_corpus.h"

namespace skivra {
namespace {

struct Outcome {
  bool banded = false;  // the texts were made
  bool left_out = false;  // some band's text leaves a path out
  bool same = false;  // the bands drew the pixels of one rendering of the whole text
};

// The document's cut-out through its view box written at a size other than the image's, as the
// canvas writes it at a zoom, drawn whole and in bands on threads of their own.
Outcome draw_both(const std::string& document, int width, int height, int bands) {
  Outcome out;
  ParseResult parsed = SVGParser::text_to_root(document);
  if (!parsed.svg) return out;
  const ElementRoot& root = *parsed.svg;
  Rect2 viewbox = root.viewbox;
  if (!(viewbox.width > 0 && viewbox.height > 0)) viewbox = {0, 0, 100, 100};
  const double text_width = width / 1.7, text_height = height / 1.7 + 0.3;
  const std::string whole = SVGParser::root_cutout_to_text(root, text_width, text_height, viewbox);
  BandTexts parts = BandTexts::make(root, whole, text_width, text_height, viewbox, width, height, bands);
  if (parts.texts.empty()) return out;
  out.banded = true;
  for (const std::string& t : parts.texts) out.left_out = out.left_out || t.size() < whole.size();
  QImage single;
  if (!SvgRasterizer::render_into(single, whole, width, height).ok) return out;
  BandedRender render(std::move(parts.texts), std::move(parts.tops), width, height);
  std::vector<std::thread> threads;
  for (int i = 0; i < render.band_count(); ++i) threads.emplace_back([&render, i] { render.draw_band(i); });
  for (auto& t : threads) t.join();
  auto [result, image] = render.take();
  EXPECT_TRUE(result.ok) << result.error;
  out.same = result.ok && raster_test::same_bytes(single, image);
  return out;
}

TEST(BandTexts, RealFilesDrawTheVeryPixelsOfOneRendering) {
  int compared = 0, left_out = 0;
  for (const auto& path : testing::real_file_corpus()) {
    SCOPED_TRACE(path.string());
    const std::string text = testing::read_corpus_file(path);
    if (BandedRender::bands_for(text, 4096, 4096) == 1) continue;
    for (int bands : {2, 4, 7}) {
      SCOPED_TRACE(bands);
      const Outcome o = draw_both(text, 263, 191, bands);
      if (!o.banded) continue;
      EXPECT_TRUE(o.same);
      ++compared;
      left_out += o.left_out;
    }
  }
  EXPECT_GT(compared, 30);
  EXPECT_GT(left_out, 10);
}

// Paths that reach beyond their end points (curves, arcs, relative runs) across band edges, a
// group that is kept whole, and path data that stops at a fault.
std::string spread_paths() {
  std::string d = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 400">)";
  for (int i = 0; i < 40; ++i) {
    const int y = i * 10;
    const std::string ys = std::to_string(y);
    switch (i % 5) {
      case 0: d += "<path d=\"M10 " + ys + " C40 " + std::to_string(y + 37) + " 60 " + ys + " 90 " + ys + " Z\"/>"; break;
      case 1: d += "<path fill=\"#" + std::to_string(100 + i) + "\" d=\"M20 " + ys + " A30 12 0 0 1 80 " + ys + "\"/>"; break;
      case 2: d += "<path d=\"m100 " + ys + " q20-23 40 0 t40 0 v6 h-80z\"/>"; break;
      case 3: d += "<g><path d=\"M0 " + ys + " h200 v2 h-200z\"/></g>"; break;
      default: d += "<path opacity=\".5\" d=\"M5 " + ys + " l30 9 l-20 3 z L 50\"/>"; break;
    }
  }
  return d + "</svg>";
}

TEST(BandTexts, PathsReachingAcrossBandEdgesAreKeptInBoth) {
  for (int bands : {2, 3, 4, 9}) {
    SCOPED_TRACE(bands);
    const Outcome o = draw_both(spread_paths(), 211, 433, bands);
    ASSERT_TRUE(o.banded);
    EXPECT_TRUE(o.left_out);
    EXPECT_TRUE(o.same);
  }
}

TEST(BandTexts, NoTextsWhereLeavingPathsOutCouldChangeAPixel) {
  const std::string base = spread_paths();
  const std::string insert_at = "<path";
  for (const char* extra : {R"x(<path transform="translate(0 100)" d="M0 0h9v9z"/>)x",
                            R"x(<path style="fill:red" d="M0 0h9v9z"/>)x",
                            R"x(<use href="#p"/><path id="p" d="M0 0h9v9z"/>)x"}) {
    SCOPED_TRACE(extra);
    std::string document = base;
    document.insert(document.find(insert_at), extra);
    EXPECT_FALSE(draw_both(document, 211, 433, 3).banded);
  }
  // One band, or more bands than rows, is no division.
  EXPECT_FALSE(draw_both(base, 211, 433, 1).banded);
  EXPECT_FALSE(draw_both(base, 211, 2, 3).banded);
}

TEST(BandTexts, TheRowsAreDividedByThePathsText) {
  // Everything lies in the top tenth: the bands divide those rows, not the whole height.
  std::string document = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 1000">)";
  for (int i = 0; i < 50; ++i) document += "<path d=\"M0 " + std::to_string(i * 2) + " h100 v1 h-100z\"/>";
  document += "</svg>";
  ParseResult parsed = SVGParser::text_to_root(document);
  ASSERT_TRUE(parsed.svg);
  const Rect2 viewbox{0, 0, 100, 1000};
  const std::string whole = SVGParser::root_cutout_to_text(*parsed.svg, 100, 1000, viewbox);
  BandTexts parts = BandTexts::make(*parsed.svg, whole, 100, 1000, viewbox, 100, 1000, 4);
  ASSERT_EQ(parts.tops.size(), 5u);
  EXPECT_EQ(parts.tops.front(), 0);
  EXPECT_EQ(parts.tops.back(), 1000);
  EXPECT_LE(parts.tops[3], 100);
  for (std::size_t k = 1; k < parts.tops.size(); ++k) EXPECT_LT(parts.tops[k - 1], parts.tops[k]);
}

}  // namespace
}  // namespace skivra
