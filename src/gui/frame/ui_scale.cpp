/*
 * Replaces the scale that ui() and ui_round() multiply by; a refused value leaves the previous
 * one.
 */
#include "gui/frame/ui_scale.h"

#include "base/log.h"

namespace skivra {

void UiScale::set(double scale) {
  if (!std::isfinite(scale) || scale <= 0.0) {
    Log::error("UiScale: refused a scale that is not a positive number");
    return;
  }
  _scale = scale;
}

}  // namespace skivra
