/*
 * Checks how reference images are decoded and imported, first through the decoder alone, then
 * along the whole path from the file dialog to the active tab. The fixture swaps in a setter that
 * only records its calls, so a test opens the import dialog, answers it with paths and reads the
 * recorded count, size and tab id.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <webp/encode.h>

#include "gui/dialogs/options_dialog.h"
#include "shell_fixture.h"

namespace skivra {
namespace {

using testing::ShellEnv;
using testing::write_file;

std::string encode(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

std::string encode_webp(const QImage& image) {
  // The encoder reads bytes in R, G, B, A order, which ARGB32 pixels do not have in memory, and
  // takes the row stride separately.
  QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
  std::uint8_t* out = nullptr;
  std::size_t size = WebPEncodeLosslessRGBA(rgba.constBits(), rgba.width(), rgba.height(),
                                            static_cast<int>(rgba.bytesPerLine()), &out);
  std::string bytes(reinterpret_cast<const char*>(out), size);
  // The library allocated this buffer, so it is released with the library's own call, after the
  // bytes are copied.
  WebPFree(out);
  return bytes;
}

class ReferenceImportTest : public ShellEnv {
protected:
  void SetUp() override {
    boot_shell();
    // The lambda holds this, so TearDown must put the previous setter back before the fixture goes
    // away.
    _previous = FileUtils::set_reference_setter([this](TabData& tab, const QImage& image) {
      ++made;
      last_size = image.size();
      last_tab = tab.id();
    });
  }
  void TearDown() override { FileUtils::set_reference_setter(std::move(_previous)); }

  int made = 0;
  QSize last_size;
  int last_tab = -1;

private:
  FileUtils::ReferenceSetter _previous;
};

TEST_F(ReferenceImportTest, EachKindDecodesByItsExtension) {
  QImage source(7, 5, QImage::Format_ARGB32);
  source.fill(Qt::red);
  struct Case {
    std::string content;
    std::string extension;
    QSize size;
  };
  // The extension picks the decoder, not the content: PNG bytes named "gif" give no image. Case is
  // ignored here, as "JPEG" shows.
  const std::vector<Case> cases = {
      {encode(source, "PNG"), "png", {7, 5}},
      {encode(source, "JPEG"), "jpg", {7, 5}},
      {encode(source, "JPEG"), "JPEG", {7, 5}},
      {encode_webp(source), "webp", {7, 5}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="9" height="4"/>)", "svg", {9, 4}},
      {"not an image", "png", {}},
      {encode(source, "PNG"), "gif", {}},
      {"<svg", "svg", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension);
    QImage image = FileUtils::decode_reference_image(c.content, c.extension);
    // A default QSize is -1 x -1 and so counts as empty; it marks the rows that must fail to
    // decode.
    if (c.size.isEmpty()) {
      EXPECT_TRUE(image.isNull());
    } else {
      EXPECT_EQ(image.size(), c.size);
    }
  }
}

TEST_F(ReferenceImportTest, ThePickedImageBecomesTheActiveTabsReference) {
  QImage source(3, 2, QImage::Format_ARGB32);
  source.fill(Qt::blue);
  write_file(file_path("ref.png"), encode(source, "PNG"));
  FileUtils::open_image_import_dialog();
  ASSERT_EQ(dialog_calls.size(), 1u);
  const auto& request = dialog_calls.back().request;
  EXPECT_EQ(request.mode, FileUtils::FileDialogRequest::Mode::OPEN_FILE);
  EXPECT_EQ(request.title, "Select an image");
  EXPECT_EQ(request.extensions, (std::vector<std::string>{"png", "jpg", "jpeg", "webp", "svg"}));
  answer_dialog({file_path("ref.png")});
  EXPECT_EQ(made, 1);
  EXPECT_EQ(last_size, QSize(3, 2));
  EXPECT_EQ(last_tab, active_tab().id());
}

// The dialog's list holds "jpg" and is matched by case, so this file is refused although the
// decoder itself takes upper-case extensions.
TEST_F(ReferenceImportTest, AnUpperCaseExtensionIsRefusedByTheFilter) {
  write_file(file_path("ref.JPG"), "x");
  FileUtils::open_image_import_dialog();
  answer_dialog({file_path("ref.JPG")});
  auto* dialog = top_as<OptionsDialog>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(message_of(dialog),
            "Only PNG, JPG, JPEG, WebP, SVG files are supported for this operation.\nref.JPG was discarded.");
  EXPECT_EQ(made, 0);
}

// The name passes the filter, so the failure comes from decoding, and it stays silent: no setter
// call and no dialog.
TEST_F(ReferenceImportTest, AnImageThatDoesntDecodeMakesNoReference) {
  write_file(file_path("bad.webp"), "garbage");
  FileUtils::open_image_import_dialog();
  answer_dialog({file_path("bad.webp")});
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(active_tab().reference_image());
  EXPECT_EQ(menu_count(), 0);
}

}  // namespace
}  // namespace skivra
