#pragma once
#include <cmath>

namespace skivra {

// The current interface scale: interface units times this are device-independent pixels.
// The window sets it; 1.0 until then.
class UiScale {
public:
  static double get() { return _scale; }
  // Ignores (and logs) a scale that is not a positive finite number.
  static void set(double scale);

private:
  static inline double _scale = 1.0;
};

// Interface units at the current scale.
inline double ui(double units) {
  return units * UiScale::get();
}

inline int ui_round(double units) {
  return static_cast<int>(std::lround(ui(units)));
}

}  // namespace skivra
