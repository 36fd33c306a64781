/*
 * Drives the export dialog through its widgets, then checks the export data, the preview and the
 * written bytes behind it. Most dialog tests follow one path: a document is loaded, the dialog
 * opens on it, a format or number is set in a widget, and after a step the result is read back
 * from the export data or from the visibility of a row. The preview tests use the preview widget
 * alone, without the shell. The last test leaves the dialog out as well and decodes what the
 * encoders return. Loading has to come before opening, since the scale limits depend on the
 * document's size.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <webp/decode.h>

#include "gui/widgets/dropdown.h"
#include "gui/widgets/number_edit.h"
#include "shell/export_menu.h"
#include "shell/image_export_data.h"
#include "shell/preview_rect.h"
#include "shell_fixture.h"

namespace skivra {
namespace {

using testing::read_file;
using testing::ShellEnv;

// The two sizes are pasted in as text, so a caller decides the exact spelling, such as "0.5". The
// rectangle covers the whole canvas in opaque red.
std::string doc(const char* width, const char* height) {
  return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width=")") + width + R"(" height=")" + height +
         R"("><rect width="100%" height="100%" fill="#f00"/></svg>)";
}

class ExportMenuTest : public ShellEnv {
protected:
  void SetUp() override { boot_shell(); }

  // Loads the text first and takes a step before opening, so the dialog meets the new document. A
  // missing dialog is recorded with EXPECT, which doesn't stop the test, and null is returned;
  // callers therefore need their own ASSERT_TRUE before using the pointer.
  ExportMenu* open(const std::string& text) {
    load(text);
    step();
    gui->open_export();
    step();
    auto* menu = top_as<ExportMenu>();
    EXPECT_TRUE(menu) << "the export action opened no export dialog";
    return menu;
  }
  // Goes through the dropdown rather than the export data, so the link from widget to data is
  // tested along with the result.
  static void choose(ExportMenu* menu, const char* format) { menu->format_dropdown()->set_value(std::string(format)); }
  static void type(NumberEdit* edit, double value) { edit->set_value(value); }
};

// One document size, one choice in the dialog and what must follow from both. The fields are
// filled by position in the table below, so their order matters.
struct WorkedCase {
  const char* name;
  const char* width;
  const char* height;
  // The lower limit is 1 divided by the shorter side, the upper one 16384 divided by the longer
  // side. For 16 by 8 that gives 1/8 and 16384/16 = 1024. The opening scale is 1 moved into that
  // range: 0.5 by 0.5 starts at its lower limit 2, and 20000 by 100 at its upper limit 0.8192.
  double min_scale, max_scale, opening_scale;
  const char* format;
  double typed_width;  // 0: none
  // The scale after typing, with the limits applied; without a typed width it equals the opening
  // scale.
  double scale_after;
  // Whole pixels: 100 * 0.8192 = 81.92 is shown as 82.
  double shown_width, shown_height;
  bool info_mark;
};

class ExportWorkedCases : public ExportMenuTest, public ::testing::WithParamInterface<WorkedCase> {};

TEST_P(ExportWorkedCases, BoundsScaleAndPixelSize) {
  const WorkedCase& c = GetParam();
  ExportMenu* menu = open(doc(c.width, c.height));
  ASSERT_TRUE(menu);
  // The limits are read before a format is picked, so they already hold when the dialog opens.
  EXPECT_DOUBLE_EQ(menu->scale_edit()->min_value(), c.min_scale);
  EXPECT_DOUBLE_EQ(menu->scale_edit()->max_value(), c.max_scale);
  EXPECT_DOUBLE_EQ(menu->export_data()->upscale_amount(), c.opening_scale);
  // The format has to be a raster one before the later checks, because the info mark stays hidden
  // for SVG whatever the scale.
  choose(menu, c.format);
  // Zero stands for typing nothing, so a row of the table can't test a typed width of 0.
  if (c.typed_width != 0) type(menu->width_edit(), c.typed_width);
  step();
  EXPECT_DOUBLE_EQ(menu->export_data()->upscale_amount(), c.scale_after);
  EXPECT_EQ(menu->width_edit()->get_value(), c.shown_width);
  EXPECT_EQ(menu->height_edit()->get_value(), c.shown_height);
  EXPECT_EQ(menu->info_mark()->isVisible(), c.info_mark);
  // What is written has the size the dialog showed.
  const QImage image = menu->export_data()->generate_image(*state);
  EXPECT_EQ(image.width(), c.shown_width);
  EXPECT_EQ(image.height(), c.shown_height);
}

// A typed width is turned into a scale, limited, and then turned back into both sizes. Typing 100
// for 16 by 8 gives 100/16 = 6.25 and so 100 by 50. Typing 1e7 for 160 by 10 asks for 62500, is
// held at 102.4 and comes back as 16384 by 1024. Typing -5 for 16 by 16 ends at 1/16, which is one
// pixel each way.
INSTANTIATE_TEST_SUITE_P(
    Table, ExportWorkedCases,
    ::testing::Values(WorkedCase{"Half", "0.5", "0.5", 2, 32768, 2, "png", 0, 2, 1, 1, false},
                      WorkedCase{"Wide", "20000", "100", 0.01, 0.8192, 0.8192, "png", 0, 0.8192, 16384, 82, true},
                      WorkedCase{"TypedWidth", "16", "8", 1.0 / 8, 1024, 1, "png", 100, 6.25, 100, 50, false},
                      WorkedCase{"HugeWidthClamped", "160", "10", 1.0 / 10, 102.4, 1, "png", 1e7, 102.4, 16384, 1024,
                                 true},
                      WorkedCase{"NegativeWidthClamped", "16", "16", 1.0 / 16, 1024, 1, "png", -5, 1.0 / 16, 1, 1,
                                 false},
                      WorkedCase{"Hundredfold", "16", "16", 1.0 / 16, 1024, 1, "png", 1600, 100, 1600, 1600, true}),
    [](const ::testing::TestParamInfo<WorkedCase>& info) { return std::string(info.param.name); });

// A 16 pixel document at scale 100 is 1600 pixels wide, well past the 512 of the tooltip, so the
// mark shows. Going back to SVG must hide it although the scale was raised before.
TEST_F(ExportMenuTest, InfoMarkNamesThePreviewLimitAndHidesForSvg) {
  ExportMenu* menu = open(doc("16", "16"));
  ASSERT_TRUE(menu);
  // The tooltip is set from the start, while the format is still SVG, so it can be read before the
  // mark is shown.
  EXPECT_EQ(menu->info_mark()->toolTip().toStdString(), "Preview image size is limited to 512\u00d7512");
  choose(menu, "png");
  type(menu->scale_edit(), 100);
  step();
  EXPECT_TRUE(menu->info_mark()->isVisible());
  EXPECT_EQ(menu->preview()->image().width(), menu->preview()->width()) << "fitted into the preview";
  choose(menu, "svg");
  step();
  EXPECT_FALSE(menu->info_mark()->isVisible());
}

// Walks one dialog through three formats in turn, so a row left over from the previous format
// would be noticed. SVG shows a size label, JPEG shows the size row instead, and the quality row
// appears just when the output is lossy.
TEST_F(ExportMenuTest, RowsFollowTheFormat) {
  ExportMenu* menu = open(doc("16", "16"));
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->size_label()->isVisible());
  EXPECT_FALSE(menu->size_row()->isVisible());
  choose(menu, "webp");
  step();
  EXPECT_TRUE(menu->lossless_box()->isVisible());
  // WebP starts out lossless, so there is no quality to set until the box is cleared.
  EXPECT_TRUE(menu->lossless_box()->isChecked());
  EXPECT_FALSE(menu->quality_row()->isVisible());
  // The box is ticked at this point, so the click clears it and turns lossy output on.
  menu->lossless_box()->click();
  step();
  EXPECT_TRUE(menu->export_data()->lossy());
  EXPECT_TRUE(menu->quality_row()->isVisible());
  choose(menu, "jpg");
  step();
  // JPEG has no lossless box to offer; its quality row shows without any further choice.
  EXPECT_FALSE(menu->lossless_box()->isVisible());
  EXPECT_TRUE(menu->quality_row()->isVisible());
  EXPECT_TRUE(menu->size_row()->isVisible());
  EXPECT_FALSE(menu->size_label()->isVisible());
}

// The dialog has an undo history of its own. Two changes are made and three undos pressed, so the
// third finds no option change left and must not fall through to the document behind the dialog.
TEST_F(ExportMenuTest, UndoKeysStepTheOptionsAndNeverTheDocument) {
  ExportMenu* menu = open(doc("16", "16"));
  ASSERT_TRUE(menu);
  const std::string before = state->svg_text;
  // Kept with the text above, because an undo followed by a redo could leave the text equal while
  // still having touched the document's history.
  const size_t document_steps = active_tab().undo_redo()->get_position();
  choose(menu, "png");
  // No step lies between choosing the format and typing the scale, yet they must be undone one at
  // a time.
  type(menu->scale_edit(), 3);
  step();
  // The key goes to a button inside the dialog, as it would with the focus there. This first undo
  // takes back the scale, 3 to 1, and leaves the format at PNG.
  QTest::keyClick(menu->export_button(), Qt::Key_Z, Qt::ControlModifier);
  step();
  EXPECT_EQ(menu->export_data()->upscale_amount(), 1);
  EXPECT_EQ(menu->export_data()->format(), "png");
  QTest::keyClick(menu->export_button(), Qt::Key_Z, Qt::ControlModifier);
  // One more undo than there are changes.
  QTest::keyClick(menu->export_button(), Qt::Key_Z, Qt::ControlModifier);
  step();
  EXPECT_EQ(menu->export_data()->format(), "svg");
  // The dropdown must follow the data back, or it would show a format that isn't the one exported.
  EXPECT_EQ(menu->format_dropdown()->value(), FieldValue(std::string("svg")));
  QTest::keyClick(menu->export_button(), Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
  step();
  EXPECT_EQ(menu->export_data()->format(), "png");
  EXPECT_EQ(state->svg_text, before);
  EXPECT_EQ(active_tab().undo_redo()->get_position(), document_steps);
}

// Each é takes two bytes in UTF-8, so the five in the comment count as 10 bytes but 5 characters.
// A label that counted characters would show a number 5 too low.
TEST_F(ExportMenuTest, SizeIsCountedInBytesOfUtf8) {
  ExportMenu* menu = open(R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><!--ééééé--></svg>)");
  ASSERT_TRUE(menu);
  const std::string expected = std::to_string(state->get_export_text().size());
  // Looks for the number inside the label, so other text around it, such as a unit, doesn't
  // matter.
  EXPECT_NE(menu->size_label()->text().toStdString().find(expected), std::string::npos)
      << menu->size_label()->text().toStdString();
}

// Scale 2 turns 16 by 8 into 32 by 16. The answer given to the file dialog has no extension, and
// the file is then read under the name with ".webp" added.
TEST_F(ExportMenuTest, ExportWritesTheChosenFormat) {
  ExportMenu* menu = open(doc("16", "8"));
  ASSERT_TRUE(menu);
  choose(menu, "webp");
  type(menu->scale_edit(), 2);
  step();
  menu->export_button()->click();
  step();
  // The click opens a file request that the fixture records; the file is written once the test
  // answers it.
  ASSERT_FALSE(dialog_calls.empty());
  const std::string path = file_path("out");
  answer_dialog({path});
  const auto bytes = read_file(path + ".webp");
  ASSERT_TRUE(bytes.has_value());
  int w = 0, h = 0;
  // Reads the size from the WebP header without decoding the pixels, and fails if the bytes are
  // not WebP.
  ASSERT_TRUE(WebPGetInfo(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), &w, &h));
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 16);
  EXPECT_EQ(menu_count(), 0) << "the dialog closes after the export";
  EXPECT_TRUE(active_tab().svg_file_path().empty()) << "a raster export binds no file";
}

// The image is scaled by the smaller of the two ratios, so it fits the area and keeps its shape.
// Nearest-pixel drawing starts at exactly twofold enlargement.
TEST(PreviewRectTest, FitsWithSquarePixelsFromTwofold) {
  struct Case {
    // The image size, then the size of the area it has to fit.
    int iw, ih, aw, ah;
    int w, h;
    bool nearest;
  };
  // 100 to 200 is exactly 2 and counts as nearest, while 150 to 200 is about 1.33 and doesn't; its
  // height of 133.3 becomes 133. For 1 by 5000 the factor is 0.04, which would leave no width, so
  // one pixel is kept.
  for (const Case& c : {Case{16, 16, 200, 200, 200, 200, true}, Case{100, 100, 200, 200, 200, 200, true},
                        Case{150, 100, 200, 200, 200, 133, false}, Case{512, 256, 200, 200, 200, 100, false},
                        Case{1, 5000, 200, 200, 1, 200, false}}) {
    const auto f = PreviewRect::fit(c.iw, c.ih, c.aw, c.ah);
    EXPECT_EQ(f.width, c.w) << c.iw << "x" << c.ih;
    EXPECT_EQ(f.height, c.h) << c.iw << "x" << c.ih;
    EXPECT_EQ(f.nearest, c.nearest) << c.iw << "x" << c.ih;
  }
}

TEST(PreviewRectTest, DrawsNothingForSizesThatAreNoSizes) {
  PreviewRect preview;
  preview.resize(100, 100);
  preview.show();
  // The last value is too large for a double, so it covers overflow next to zero and negative
  // sizes.
  for (const char* size : {"0", "-5", "1e400"}) {
    preview.setup_svg_without_dimensions(std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width=")") + size +
                                         R"(" height="10"/>)");
    EXPECT_TRUE(preview.image().isNull()) << size;
  }
  preview.setup_svg_without_dimensions("not svg");
  EXPECT_TRUE(preview.image().isNull());
  // A huge outside size is drawn at the preview's own size, never more.
  preview.setup_svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"/>)", {1e5, 1e5});
  EXPECT_LE(preview.image().width(), PreviewRect::MAX_IMAGE_DIMENSION);
  // Units the renderer reads as larger pixels change nothing: the cap and the fit hold.
  preview.resize(600, 600);
  preview.setup_svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="400mm" height="200mm"/>)", {400, 200});
  // The size passed in is 400 by 200, so the 2 to 1 shape is kept: the width stops at the limit
  // and the height is half of it.
  EXPECT_EQ(preview.image().size(), QSize(PreviewRect::MAX_IMAGE_DIMENSION, PreviewRect::MAX_IMAGE_DIMENSION / 2));
  // A failure keeps the previous image.
  preview.setup_svg("<svg", {10, 10});
  EXPECT_EQ(preview.image().size(), QSize(PreviewRect::MAX_IMAGE_DIMENSION, PreviewRect::MAX_IMAGE_DIMENSION / 2));
  preview.resize(100, 100);
  preview.setup_svg(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000"/>)", {1e5, 1e5});
  preview.shrink_to_fit(300, 10);
  // The width asked for becomes the minimum. The height is compared with the image as it is after
  // the call, not with the 10 that was passed.
  EXPECT_EQ(preview.minimumSize(), QSize(300, preview.image().height()));
}

}  // namespace
}  // namespace skivra

namespace skivra {
namespace {

// What each format writes, decoded back: exact pixels where the format is lossless.
TEST_F(ExportMenuTest, EncodedFormatsDecodeBackToTheImage) {
  // The left half is opaque red, the right half blue at half opacity, so both alpha handling and
  // colour order show up in the comparison.
  load(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="4" height="8" fill="#f00"/>)"
       R"(<rect x="4" width="4" height="8" fill="#00f" fill-opacity="0.5"/></svg>)");
  step();
  ImageExportData data;
  data.set_format("png");
  // One pixel layout is fixed for both sides, since decoded images may arrive in another one and
  // would then not compare equal.
  const QImage image = data.generate_image(*state).convertToFormat(QImage::Format_RGBA8888);
  ASSERT_EQ(image.size(), QSize(8, 8));
  const std::string png = data.image_to_buffer(*state, image);
  EXPECT_EQ(QImage::fromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()), "PNG")
                .convertToFormat(QImage::Format_RGBA8888),
            image);

  // The lossy setting is left untouched, so this encodes with the lossless default.
  data.set_format("webp");
  const std::string webp = data.image_to_buffer(*state, image);
  int w = 0, h = 0;
  uint8_t* rgba = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(webp.data()), webp.size(), &w, &h);
  ASSERT_TRUE(rgba);
  // QImage only wraps the decoder's buffer here. The copy takes its own pixels, which is what
  // allows the buffer to be freed before the comparison.
  const QImage decoded = QImage(rgba, w, h, QImage::Format_RGBA8888).copy();
  WebPFree(rgba);
  EXPECT_EQ(decoded, image) << "lossless WebP keeps every pixel";

  data.set_format("jpg");
  data.set_quality(0.1);
  const std::string low = data.image_to_buffer(*state, image);
  data.set_quality(1.0);
  const std::string high = data.image_to_buffer(*state, image);
  EXPECT_LT(low.size(), high.size()) << "quality changes the byte count";
  const QImage jpeg = QImage::fromData(reinterpret_cast<const uchar*>(high.data()), static_cast<int>(high.size()), "JPEG");
  ASSERT_FALSE(jpeg.isNull());
  // Half-transparent blue over white, not over black.
  EXPECT_GT(qRed(jpeg.pixel(6, 4)), 100);
  // Blue at half opacity over white is about 127, 127, 255; over black it would be 0, 0, 128 and
  // miss both bounds. The wide margins leave room for JPEG loss.
  EXPECT_GT(qBlue(jpeg.pixel(6, 4)), 200);
  data.set_quality(7.0);
  EXPECT_EQ(data.quality(), 1.0) << "the record clamps the quality";
}

}  // namespace
}  // namespace skivra
