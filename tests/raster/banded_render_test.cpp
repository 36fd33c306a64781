/*
 * Checks that an image drawn in horizontal bands, one thread per band, matches the same document
 * drawn in one piece. The path is the same throughout: construct a render, call draw_band once for
 * each band, then take the result and the image. Real files are compared byte by byte, and
 * documents whose bands would differ must be refused by bands_for. The remaining tests cover reuse
 * of an existing image's memory and the reporting of failures.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "raster/banded_render.h"
#include "raster/svg_rasterizer.h"
#include "raster_test_helpers.h"
#include "../real_file_corpus.h"

namespace skivra {
namespace {

namespace fs = std::filesystem;

// Band edges fall inside shapes, strokes, text and gradients at this size.
constexpr int WIDTH = 241, HEIGHT = 187;

// Each band on a thread of its own, all at the same time, as the canvas draws them.
std::pair<RasterResult, QImage> render_banded(const std::string& text, int width, int height, int bands,
                                              QImage reused = {}) {
  BandedRender render(text, width, height, bands, std::move(reused));
  std::vector<std::thread> threads;
  int ended = 0;
  // Elements of char can be written by different threads at once. A vector of bool packs its
  // elements into shared bytes, and those writes would race.
  std::vector<char> last(static_cast<std::size_t>(render.band_count()));
  for (int i = 0; i < render.band_count(); ++i)
    threads.emplace_back([&render, &last, i] { last[static_cast<std::size_t>(i)] = render.draw_band(i); });
  // All threads must have ended before their answers are read and the image is taken.
  for (auto& t : threads) t.join();
  for (char l : last) ended += l;
  // Exactly one draw_band call, whichever finishes the job, may report that it was the last. This
  // is checked for failing documents too.
  EXPECT_EQ(ended, 1);
  return render.take();
}

std::vector<fs::path> corpus() {
  auto files = testing::real_file_corpus();
  // Only the directory itself is searched, not its subdirectories.
  for (const auto& e : fs::directory_iterator(fs::path(SKIVRA_FIXTURES) / "optimizer"))
    if (e.path().extension() == ".svg") files.push_back(e.path());
  return files;
}

TEST(BandedRender, RealFilesDrawTheVeryPixelsOfOneRendering) {
  int compared = 0;
  for (const auto& path : corpus()) {
    SCOPED_TRACE(path.string());
    const std::string text = testing::read_corpus_file(path);
    // The canvas draws these in one piece.
    if (BandedRender::bands_for(text, 4096, 4096) == 1) continue;
    QImage single;
    // A file that cannot be drawn in one piece gives nothing to compare with.
    if (!SvgRasterizer::render_into(single, text, WIDTH, HEIGHT).ok) continue;
    for (int bands : {2, 4, 7}) {
      SCOPED_TRACE(bands);
      auto [result, banded] = render_banded(text, WIDTH, HEIGHT, bands);
      ASSERT_TRUE(result.ok) << result.error;
      ASSERT_TRUE(raster_test::same_bytes(single, banded));
    }
    ++compared;
  }
  // Without this the test would pass even if each file had been skipped.
  EXPECT_GT(compared, 50);
}

TEST(BandedRender, DocumentsWhoseDrawingReachesAcrossBandsAreDrawnInOnePiece) {
  // A gradient's colours along a band's first row, a glyph cut by a band's edge, the edges of a
  // stroke: each is drawn otherwise than in one rendering.
  struct Case {
    std::string document;
    int bands;
  };
  const Case cases[] = {
      {testing::read_corpus_file(fs::path(SKIVRA_FIXTURES) / "svg" / "gradients.svg"), 2},
      {testing::read_corpus_file(fs::path(SKIVRA_FIXTURES) / "svg" / "latin1_text.svg"), 3},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><polygon fill="none" )"
       R"(stroke="navy" stroke-width="3" points="10 60 40 75 10 95"/></svg>)",
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    QImage single;
    ASSERT_TRUE(SvgRasterizer::render_into(single, c.document, WIDTH, HEIGHT).ok);
    auto [result, banded] = render_banded(c.document, WIDTH, HEIGHT, c.bands);
    ASSERT_TRUE(result.ok);
    // The bytes must really differ here. That is what justifies the refusal by bands_for on the
    // next line.
    EXPECT_FALSE(raster_test::same_bytes(single, banded));
    EXPECT_EQ(BandedRender::bands_for(c.document, 1920, 1080), 1);
  }
  // Text is recognised with a namespace prefix as well, and a filter both as an attribute and
  // inside a style.
  for (const char* document : {R"(<svg xmlns="http://www.w3.org/2000/svg"><text y="9">A</text></svg>)",
                               R"(<svg:svg xmlns:svg="http://www.w3.org/2000/svg"><svg:text>A</svg:text></svg:svg>)",
                               R"svg(<svg><rect filter="url(#b)"/></svg>)svg",
                               R"svg(<svg><rect style="filter:url(#b)"/></svg>)svg"}) {
    SCOPED_TRACE(document);
    EXPECT_EQ(BandedRender::bands_for(document, 1920, 1080), 1);
  }
  // Small images are drawn whole; large plain ones in bands where there are threads for them.
  const std::string plain = R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)";
  EXPECT_EQ(BandedRender::bands_for(plain, 300, 200), 1);
  // The exact count depends on the machine's threads, so only the lower bound is fixed.
  EXPECT_GE(BandedRender::bands_for(plain, 1920, 1080), 1);
}

TEST(BandedRender, ReusesAnImageNothingElseShares) {
  const std::string red = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" )"
                          R"(height="2" fill="red"/></svg>)";
  QImage spare(40, 30, QImage::Format_ARGB32_Premultiplied);
  spare.fill(Qt::blue);
  // constBits reads the address without detaching the image. Finding the same address afterwards
  // proves that no new pixel memory was used.
  const uchar* pixels = spare.constBits();
  auto [result, image] = render_banded(red, 40, 30, 3, std::move(spare));
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(image.constBits(), pixels);
  // Cleared where nothing is drawn.
  EXPECT_EQ(image.pixelColor(5, 25).alpha(), 0);
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));

  // A shared image is left as it is.
  QImage shown(40, 30, QImage::Format_ARGB32_Premultiplied);
  shown.fill(Qt::blue);
  // Copying a QImage shares its pixels, so drawing into them would also change the image still
  // held by the caller.
  QImage copy = shown;
  auto [shared_result, drawn] = render_banded(red, 40, 30, 3, std::move(copy));
  ASSERT_TRUE(shared_result.ok);
  EXPECT_NE(drawn.constBits(), shown.constBits());
  EXPECT_EQ(shown.pixelColor(5, 25), QColor(Qt::blue));
}

TEST(BandedRender, FailuresAreReported) {
  struct Case {
    const char* text;
    int width, height;
  };
  for (const Case& c : {Case{"<svg", 200, 100}, Case{"not svg at all", 200, 100},
                        Case{R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", 0, 100},
                        Case{R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", 200000, 100}}) {
    SCOPED_TRACE(c.text);
    auto [result, image] = render_banded(c.text, c.width, c.height, 3);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
    EXPECT_TRUE(image.isNull());
  }
  // Texts of their own whose bands do not divide the image's rows exactly once.
  const std::string plain = R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)";
  // Two texts need three row positions: the top of each band and the image's bottom. The cases are
  // one position short, out of order, ending at 50 of 100 rows, starting at row 10, and leaving
  // out the last row.
  for (const std::vector<int>& tops : {std::vector<int>{0, 50}, {0, 60, 50}, {0, 50, 50}, {10, 50, 100}, {0, 50, 99}}) {
    BandedRender render({plain, plain}, tops, 200, 100);
    for (int band = 0; band < render.band_count(); ++band) render.draw_band(band);
    auto [result, image] = render.take();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(image.isNull());
  }
  // Bands may be uneven: rows 0 to 36 and 37 to 99 cover the image exactly once.
  BandedRender divided({plain, plain}, {0, 37, 100}, 200, 100);
  for (int band = 0; band < divided.band_count(); ++band) divided.draw_band(band);
  EXPECT_TRUE(divided.take().first.ok);
}

}  // namespace
}  // namespace skivra
