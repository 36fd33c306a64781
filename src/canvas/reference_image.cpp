#include "canvas/reference_image.h"

#include "editor/tab_data.h"
#include "raster/size_guard.h"

namespace skivra {

void ReferenceImage::apply_to_tab(TabData& tab, const QImage& image) {
  if (image.isNull() || !SizeGuard::allows(image.width(), image.height())) {
    tab.set_reference_image(nullptr);
    return;
  }
  // Drawn scaled every frame: one premultiplied format keeps that cheap.
  tab.set_reference_image(std::make_shared<ReferenceImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
}

}  // namespace skivra
