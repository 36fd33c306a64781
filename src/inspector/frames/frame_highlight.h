#pragma once
#include <cstddef>

#include "model/color.h"

namespace skivra {

// The colours of a node frame by selection, hover and depth: four fixed hue, saturation and
// value triples; frames below the top level turn their hue by 0.12 per level.
class FrameHighlight {
public:
  FrameHighlight() = delete;

  struct HSV {
    double h = 0.0, s = 0.0, v = 0.0;
  };
  struct Colors {
    HSV panel, title, border;
  };

  // xid_length: the number of indices of the node's xid.
  static Colors colors(bool selected, bool hovered, std::size_t xid_length);
  static Color to_color(const HSV& hsv, float alpha = 1.0f);
};

}  // namespace skivra
