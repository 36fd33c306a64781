// File flows: reference images from files.
#include <QImage>

#include <webp/decode.h>

#include <algorithm>
#include <cctype>

#include "base/log.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/tab_data.h"
#include "gui/frame/handler_gui.h"
#include "raster/size_guard.h"
#include "raster/svg_rasterizer.h"
#include "shell/file_utils.h"

namespace skivra {

namespace {

// A function-local static, so the setter exists from its first use on, whatever order other static
// objects start in.
FileUtils::ReferenceSetter& reference_setter() {
  static FileUtils::ReferenceSetter setter;
  return setter;
}

QImage decode_webp(const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  int width = 0, height = 0;
  // The size is read from the header alone, so a bad or oversized picture is refused before the
  // pixel buffer is allocated.
  if (!WebPGetInfo(data, bytes.size(), &width, &height) || !SizeGuard::allows(width, height)) return {};
  QImage image(width, height, QImage::Format_RGBA8888);
  if (image.isNull()) return {};
  if (!WebPDecodeRGBAInto(data, bytes.size(), image.bits(), static_cast<std::size_t>(image.sizeInBytes()),
                          static_cast<int>(image.bytesPerLine())))
    return {};
  return image;
}

}  // namespace

// Hands back the setter that was in place, so a caller can restore it later.
FileUtils::ReferenceSetter FileUtils::set_reference_setter(ReferenceSetter setter) {
  ReferenceSetter previous = std::move(reference_setter());
  reference_setter() = std::move(setter);
  return previous;
}

void FileUtils::open_image_import_dialog() {
  _open_import_dialog({"png", "jpg", "jpeg", "webp", "svg"},
                      [](const ImportedFile& file) { _finish_reference_load(file); });
}

// Each failure, be it an unknown extension, undecodable bytes or a size the guard refuses, comes
// back as a null image, which load_reference_from_image takes as "no reference".
QImage FileUtils::decode_reference_image(const std::string& content, const std::string& extension) {
  std::string ext = extension;
  // Taken as unsigned char because tolower is undefined for negative values, which bytes above 127
  // are where char is signed.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == "svg") {
    QImage image;
    if (!SvgRasterizer::render_at_scale(image, content, 1.0).ok) return {};
    return image;
  }
  if (ext == "webp") return decode_webp(content);
  const char* format = ext == "png" ? "PNG" : (ext == "jpg" || ext == "jpeg") ? "JPEG" : nullptr;
  if (!format) return {};
  QImage image = QImage::fromData(reinterpret_cast<const uchar*>(content.data()), static_cast<int>(content.size()), format);
  if (!image.isNull() && !SizeGuard::allows(image.width(), image.height())) return {};
  return image;
}

void FileUtils::_finish_reference_load(const ImportedFile& file) {
  load_reference_from_image(decode_reference_image(file.content, get_extension(file.path)));
}

void FileUtils::load_reference_from_image(const QImage& img) {
  HandlerGUI* gui = HandlerGUI::get();
  SaveData* data = gui ? gui->configs().savedata() : nullptr;
  auto tab = data ? data->get_active_tab() : nullptr;
  if (!tab) return;
  // A null image or a missing setter clears the tab's reference instead of leaving the earlier
  // one. The log entry is written only when the picture was good and the setter is what was
  // lacking.
  if (img.isNull() || !reference_setter()) {
    if (!img.isNull()) Log::error("No reference image can be made: nothing draws one.");
    tab->set_reference_image(nullptr);
    return;
  }
  reference_setter()(*tab, img);
}

}  // namespace skivra
