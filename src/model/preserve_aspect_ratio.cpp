/*
 * Reads a preserveAspectRatio text into alignment fractions and flags, and turns those into the
 * transform that places a viewBox in a viewport. Parsing takes words off the text from left to
 * right through one shared position, and any word out of place gives the default. The transform
 * uses the parsed fields and keeps no state of its own.
 */
#include "model/preserve_aspect_ratio.h"

#include <algorithm>

namespace skivra {

namespace {
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view next_word(std::string_view text, size_t& pos) {
  while (pos < text.size() && is_space(text[pos])) ++pos;
  const size_t start = pos;
  while (pos < text.size() && !is_space(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

bool read_axis(std::string_view word, double& align) {
  if (word == "Min") align = 0;
  else if (word == "Mid") align = 0.5;
  else if (word == "Max") align = 1;
  else return false;
  return true;
}
}  // namespace

PreserveAspectRatio PreserveAspectRatio::parse(std::string_view text) {
  size_t pos = 0;
  std::string_view word = next_word(text, pos);
  if (word == "defer") word = next_word(text, pos);
  PreserveAspectRatio out;
  if (word == "none") {
    out.none = true;
  } else if (word.size() != 8 || word[0] != 'x' || word[4] != 'Y' || !read_axis(word.substr(1, 3), out.align_x) ||
             !read_axis(word.substr(5, 3), out.align_y)) {
    // A fresh default is returned because out may be half filled: "xMinYFoo" has set align_x to 0
    // before the Y part fails.
    return {};
  }
  word = next_word(text, pos);
  if (word == "slice") out.slice = true;
  else if (!word.empty() && word != "meet") return {};
  if (!next_word(text, pos).empty()) return {};
  return out;
}

PreciseTransform PreserveAspectRatio::viewbox_transform(double vx, double vy, double vw, double vh, double width,
                                                        double height) const {
  double sx = width / vw, sy = height / vh;
  if (none) return {sx, 0, 0, sy, -vx * sx, -vy * sy};
  const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
  // The spare room, negative under slice, is shared out by the alignment. A 10 x 10 viewBox at the
  // origin in 40 x 20 with xMidYMid gives s = 2 and an x offset of (40 - 20) * 0.5 = 10; slice
  // gives s = 4 and a y offset of -10.
  return {s, 0, 0, s, -vx * s + (width - s * vw) * align_x, -vy * s + (height - s * vh) * align_y};
}

}  // namespace skivra
