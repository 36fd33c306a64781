#pragma once
#include <QImage>

#include <memory>

namespace skivra {

class TabData;

// A tab's reference image: a decoded picture drawn over the document's frame. Held for the
// run only.
class ReferenceImage {
public:
  explicit ReferenceImage(QImage image) : _image(std::move(image)) {}

  const QImage& image() const { return _image; }

  // Gives the tab a reference image made from the picture; a null picture, or one beyond the
  // size guard, leaves the tab without one. This is the setter the file flows use.
  static void apply_to_tab(TabData& tab, const QImage& image);

private:
  QImage _image;
};

}  // namespace skivra
