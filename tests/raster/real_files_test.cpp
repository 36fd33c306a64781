// Real SVG files from installed packages and the fixtures: reading and writing a document must
// not change how it draws.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/element_root.h"
#include "model/formatter.h"
#include "model/svg_parser.h"
#include "raster/svg_rasterizer.h"
#include "strict_xml.h"
#include "raster_test_helpers.h"
#include "../real_file_corpus.h"

namespace skivra {

namespace fs = std::filesystem;
using raster_test::differing_share;
using raster_test::read_file;

namespace {
using testing::real_file_corpus;

constexpr int SIZE = 96;

// librsvg refuses numbers with a trailing point ("10."), which SVG 1.1 accepts; the editor writes
// them as "10", so these files draw more after saving than before.
bool renderer_refuses_trailing_points(const fs::path& p) { return p.filename() == "xp-pen-star03.svg"; }
}  // namespace

TEST(RealFiles, ReadAndWrittenDocumentsDrawTheSame) {
  ScopedFormatters formatters;
  auto files = real_file_corpus();
  ASSERT_FALSE(files.empty());
  int compared = 0;
  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    std::string original = read_file(path);
    auto parsed = SVGParser::text_to_root(original);
    ASSERT_EQ(parsed.error, ParseError::OK);
    std::string editor_text = SVGParser::root_to_editor_text(*parsed.svg);
    std::string export_text = SVGParser::root_to_export_text(*parsed.svg);
    // Every other reader can read what is saved.
    EXPECT_TRUE(is_well_formed_xml(export_text));

    // The editor text is a fixed point of reading and writing.
    auto again = SVGParser::text_to_root(editor_text);
    ASSERT_EQ(again.error, ParseError::OK);
    EXPECT_EQ(SVGParser::root_to_editor_text(*again.svg), editor_text);

    QImage before, after_export, after_editor;
    if (!SvgRasterizer::render_into(before, original, SIZE, SIZE).ok) continue;  // librsvg refuses the file
    ASSERT_TRUE(SvgRasterizer::render_into(after_export, export_text, SIZE, SIZE).ok);
    ASSERT_TRUE(SvgRasterizer::render_into(after_editor, editor_text, SIZE, SIZE).ok);
    if (renderer_refuses_trailing_points(path)) continue;
    EXPECT_LE(differing_share(before, after_export, 2), 0.001);
    EXPECT_LE(differing_share(before, after_editor, 2), 0.001);
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

// Files with text, tspans, preserved white space, a Latin-1 declaration, entities of the
// document type (markup among them), references in attribute values and a prefixed root draw
// the very same pixels after open and save, in the saved text and in the editor's.
TEST(RealFiles, TextFixturesDrawTheSamePixelsAfterOpenAndSave) {
  ScopedFormatters formatters;
  for (const char* name : {"text_spacing.svg", "latin1_text.svg", "entities_markup.svg", "doctype_entities.svg",
                           "prefixed_root.svg"}) {
    SCOPED_TRACE(name);
    const std::string original = read_file(fs::path(SKIVRA_FIXTURES) / "svg" / name);
    auto parsed = SVGParser::text_to_root(original);
    ASSERT_EQ(parsed.error, ParseError::OK);
    const std::string saved = SVGParser::root_to_export_text(*parsed.svg);
    const std::string editor_text = SVGParser::root_to_editor_text(*parsed.svg);
    EXPECT_TRUE(is_well_formed_xml(saved));
    QImage before, after_save, after_editor;
    ASSERT_TRUE(SvgRasterizer::render_into(before, original, 240, 160).ok);
    ASSERT_TRUE(SvgRasterizer::render_into(after_save, saved, 240, 160).ok);
    ASSERT_TRUE(SvgRasterizer::render_into(after_editor, editor_text, 240, 160).ok);
    // The drawing is not empty.
    QImage blank(before.size(), before.format());
    blank.fill(0);
    EXPECT_GT(differing_share(before, blank, 0), 0.1);
    EXPECT_EQ(differing_share(before, after_save, 0), 0.0) << saved;
    EXPECT_EQ(differing_share(before, after_editor, 0), 0.0) << editor_text;
  }
}

}  // namespace skivra
