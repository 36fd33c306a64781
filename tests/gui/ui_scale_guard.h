#pragma once
// An interface scale applied for the time of a test, as the window applies one.
#include "gui/theme/theme_utils.h"

namespace skivra::testing {

// Applies the given scale, and scale 1 again when it goes.
class UiScaleGuard {
public:
  explicit UiScaleGuard(double scale = 1.0) { set(scale); }
  ~UiScaleGuard() { ThemeUtils::apply_ui_scale(1.0); }
  UiScaleGuard(const UiScaleGuard&) = delete;
  UiScaleGuard& operator=(const UiScaleGuard&) = delete;

  void set(double scale) { ThemeUtils::apply_ui_scale(scale); }
};

}  // namespace skivra::testing
