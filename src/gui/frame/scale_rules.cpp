/*
 * Works out how far the interface may be scaled on a given screen and which factor is applied. The
 * largest factor comes from how many times the default window size fits into the usable size; the
 * smallest and the automatic factor derive from it, and a chosen factor is clamped between the two
 * limits. The window-size functions then turn factors into whole pixels. Nothing is stored, so
 * results depend on the arguments alone.
 */
#include "gui/frame/scale_rules.h"

#include <algorithm>
#include <cmath>

namespace skivra {

namespace {
constexpr double MIN_FACTOR = 0.75;
constexpr double MAX_FACTOR = 4.0;
}  // namespace

double ScaleRules::snap(double v, double step) {
  if (step == 0) return v;
  // The small bias keeps an exact half (0.995 / 0.01) from falling below it by rounding error.
  const double k = std::floor(v / step + 0.5 + 1e-9);
  // Divide by the whole inverse where there is one, so 173 * 0.01 comes out as 1.73.
  const double inverse = 1.0 / step;
  const double whole = std::round(inverse);
  if (std::abs(inverse - whole) < 1e-9) return k / whole;
  return k * step;
}

double ScaleRules::clamp(double v, double lo, double hi) {
  if (v < lo) return lo;
  if (v > hi) return hi;
  return v;
}

double ScaleRules::get_max_ui_scale(PixelSize usable, PixelSize default_size) {
  if (default_size.x <= 0 || default_size.y <= 0) return MIN_FACTOR;
  const double r = std::min(static_cast<double>(usable.x) / default_size.x,
                            static_cast<double>(usable.y) / default_size.y);
  // Taking off half a step turns rounding to nearest into rounding down, so the factor does not
  // exceed the ratio unless the lower limit lifts it: 1.809 becomes 1.80.
  return clamp(snap(r - 0.005, 0.01), MIN_FACTOR, MAX_FACTOR);
}

double ScaleRules::get_min_ui_scale(PixelSize usable, PixelSize default_size) {
  const double max = get_max_ui_scale(usable, default_size);
  // Half the maximum, rounded down to a quarter in the same way: a maximum of 4.0 gives 2.0, while
  // 1.8 gives 0.75.
  return std::max(snap(max / 2 - 0.125, 0.25), MIN_FACTOR);
}

double ScaleRules::get_auto_ui_scale(PixelSize usable, PixelSize default_size, bool android) {
  if (usable.x == 0 || usable.y == 0) return 1.0;
  const double aspect = static_cast<double>(usable.x) / usable.y;
  const double max = get_max_ui_scale(usable, default_size);
  // Takes 60 to 80 percent of the maximum, more on wider screens. For 1920x1080 over 1024x600 that
  // is 1.8 * 0.667 = 1.2, which snaps to 1.25.
  double a = max * clamp(aspect * 0.375, 0.6, 0.8);
  if (android) a *= 1.1;
  return clamp(snap(a, 0.25), get_min_ui_scale(usable, default_size), max);
}

double ScaleRules::requested_factor(SaveData::ScalingApproach approach, double auto_factor, double max_factor) {
  using S = SaveData::ScalingApproach;
  switch (approach) {
    case S::AUTO: return auto_factor;
    case S::CONSTANT_075: return 0.75;
    case S::CONSTANT_100: return 1.0;
    case S::CONSTANT_125: return 1.25;
    case S::CONSTANT_150: return 1.5;
    case S::CONSTANT_175: return 1.75;
    case S::CONSTANT_200: return 2.0;
    case S::CONSTANT_250: return 2.5;
    case S::CONSTANT_300: return 3.0;
    case S::CONSTANT_400: return 4.0;
    case S::MAX: return max_factor;
  }
  // Reached only by a value outside the enumerators.
  return auto_factor;
}

double ScaleRules::chosen_factor(SaveData::ScalingApproach approach, PixelSize usable, PixelSize default_size,
                                 bool android) {
  const double max = get_max_ui_scale(usable, default_size);
  const double min = get_min_ui_scale(usable, default_size);
  const double requested = requested_factor(approach, get_auto_ui_scale(usable, default_size, android), max);
  return clamp(requested, min, max);
}

PixelSize ScaleRules::rescaled_window_size(PixelSize size, double old_factor, double new_factor, PixelSize usable) {
  // Without a positive old factor there is no ratio to form, so the size is not scaled.
  const double f = old_factor > 0 ? new_factor / old_factor : 1.0;
  const int w = static_cast<int>(std::trunc(size.x * f));
  const int h = static_cast<int>(std::trunc(size.y * f));
  return {std::min(w, usable.x), std::min(h, usable.y)};
}

PixelSize ScaleRules::minimum_window_size(PixelSize default_size, double factor) {
  return {static_cast<int>(std::trunc(default_size.x * factor)), static_cast<int>(std::trunc(default_size.y * factor))};
}

PixelSize ScaleRules::restored_window_size(PixelSize usable, PixelSize minimum) {
  // The cap comes last, so a small screen wins over the minimum: 1000 available with a least of
  // 1280 gives 1000.
  auto side = [](int available, int least) { return std::min(std::max(available * 3 / 4, least), available); };
  return {side(usable.x, minimum.x), side(usable.y, minimum.y)};
}

}  // namespace skivra
