/*
 * Picks the panel, title and border colours of a node frame: selection and hover choose the base
 * triples, then depth turns their hue.
 */
#include "inspector/frames/frame_highlight.h"

#include <cmath>
#include <initializer_list>

#include "inspector/color/color_picker_model.h"

namespace skivra {

FrameHighlight::Colors FrameHighlight::colors(bool selected, bool hovered, std::size_t xid_length) {
  Colors c;
  if (selected && hovered) {
    c = {{0.625, 0.48, 0.27}, {0.625, 0.5, 0.38}, {0.6, 0.75, 0.75}};
  } else if (selected) {
    c = {{0.625, 0.5, 0.25}, {0.625, 0.6, 0.35}, {0.6, 0.75, 0.75}};
  } else if (hovered) {
    c = {{0.625, 0.57, 0.19}, {0.625, 0.4, 0.2}, {0.6, 0.55, 0.45}};
  } else {
    c = {{0.625, 0.6, 0.16}, {0.625, 0.45, 0.17}, {0.6, 0.5, 0.35}};
  }
  const double depth = xid_length > 1 ? static_cast<double>(xid_length - 1) : 0.0;
  if (depth > 0.0) {
    for (HSV* hsv : {&c.panel, &c.title, &c.border}) {
      // fmod keeps the hue below 1. An xid of 3 indices has depth 2, so 0.625 becomes 0.865; with
      // 5 indices 1.105 wraps to 0.105.
      hsv->h = std::fmod(hsv->h + depth * 0.12, 1.0);
    }
  }
  return c;
}

Color FrameHighlight::to_color(const HSV& hsv, float alpha) {
  return ColorPickerModel::from_hsv(hsv.h, hsv.s, hsv.v, alpha);
}

}  // namespace skivra
