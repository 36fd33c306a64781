/*
 * Chooses the lines and labels of a view from its position, size and zoom, keeping no state
 * between calls. build() derives one rate from the zoom per interface unit, walks the whole
 * coordinates of each axis and classifies each against that rate. Lines come out in world
 * coordinates, labels in screen pixels.
 */
#include "canvas/canvas_grid.h"

#include <algorithm>
#include <cmath>

namespace skivra {

namespace {
// Smallest power of two not below n: 5 gives 8, and 1 or less gives 1. The cap at 2^62 keeps the
// shift from overflowing.
std::int64_t next_power_of_two(std::int64_t n) {
  std::int64_t p = 1;
  while (p < n && p < (std::int64_t{1} << 62)) p <<= 1;
  return p;
}

bool divides(std::int64_t value, std::int64_t by) { return value % by == 0; }

enum class Mark { NONE, MAJOR, MINOR };

struct Classified {
  Mark line = Mark::NONE;
  bool label = false;
};

// With rate 8, 32 is major and labelled (32 / 4 = 8), 8 is minor and 4 gets nothing. Coordinates
// off the multiples of 4 depend on the zoom alone.
Classified classify(std::int64_t c, std::int64_t rate, double zoom) {
  constexpr std::int64_t T = CanvasGrid::TICKS_INTERVAL;
  if (divides(c, T)) {
    if (divides(c / T, rate)) return {Mark::MAJOR, true};
    if (divides(c, rate)) return {Mark::MINOR, false};
    return {};
  }
  return {zoom >= 8.0 ? Mark::MINOR : Mark::NONE, zoom >= 128.0};
}

// Whole coordinates from `start` rounded toward zero up to `end` (included or not).
template <typename Visit>
void walk(double start, double end, bool include_end, Visit&& visit) {
  if (!std::isfinite(start) || !std::isfinite(end)) return;
  // Far beyond any document; keeps the casts defined.
  constexpr double LIMIT = 1e15;
  start = std::clamp(start, -LIMIT, LIMIT);
  end = std::clamp(end, -LIMIT, LIMIT);
  // A start of -2.5 begins at -2, but 2.5 begins at 2, just outside the view.
  std::int64_t c = static_cast<std::int64_t>(std::trunc(start));
  for (std::int64_t n = 0; n < CanvasGrid::MAX_COORDINATES; ++n, ++c) {
    double v = static_cast<double>(c);
    if (include_end ? v > end : v >= end) break;
    visit(c);
  }
}
}  // namespace

std::int64_t CanvasGrid::get_rate(double zoom) {
  if (!(zoom > 0) || !std::isfinite(zoom)) return 1;
  // Zoom 1 gives 32 ticks and rate 16, so major lines lie 64 units apart. Zoom 3 gives 10.67,
  // rounded to 11, raised to 16 and halved to 8: 32 units, or 96 interface units on screen. The
  // minimum of 2 ticks makes the rate 1 from zoom 16 up.
  double ticks = std::max(128.0 / (TICKS_INTERVAL * zoom), 2.0);
  // Half away from zero, as the table of boundaries expects.
  double rounded = std::round(std::min(ticks, 1e12));
  return std::max<std::int64_t>(next_power_of_two(static_cast<std::int64_t>(rounded)) / 2, 1);
}

CanvasGrid::Lines CanvasGrid::build(Vec2 position, Vec2 view_size, double zoom, double ui_scale) {
  Lines out;
  if (!(zoom > 0) || !std::isfinite(zoom)) return out;
  if (!(ui_scale > 0) || !std::isfinite(ui_scale)) ui_scale = 1.0;
  const double inset = LABEL_INSET * ui_scale, baseline = LABEL_BASELINE * ui_scale;
  // Lines and labels are spaced in interface units: the zoom per interface unit chooses them.
  const double unit_zoom = zoom / ui_scale;
  const std::int64_t rate = get_rate(unit_zoom);
  const double px = position.x, py = position.y;
  walk(px, px + view_size.x, true, [&](std::int64_t x) {
    Classified k = classify(x, rate, unit_zoom);
    if (k.line == Mark::MAJOR) out.major_x.push_back(static_cast<double>(x));
    if (k.line == Mark::MINOR) out.minor_x.push_back(static_cast<double>(x));
    // Offsets use the real zoom, not unit_zoom: at position 60, zoom 2 and scale 2, column 64 has
    // its label at (64 - 60) * 2 + 8 = 16.
    if (k.label) out.labels.push_back({x, {static_cast<float>((x - px) * zoom + inset), static_cast<float>(baseline)}});
  });
  walk(py, py + view_size.y, false, [&](std::int64_t y) {
    Classified k = classify(y, rate, unit_zoom);
    if (k.line == Mark::MAJOR) out.major_y.push_back(static_cast<double>(y));
    if (k.line == Mark::MINOR) out.minor_y.push_back(static_cast<double>(y));
    if (k.label) out.labels.push_back({y, {static_cast<float>(inset), static_cast<float>((y - py) * zoom + baseline)}});
  });
  return out;
}

}  // namespace skivra
