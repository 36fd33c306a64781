#pragma once
#include <functional>

#include "model/color.h"

namespace skivra {

// The colour of typed text by its validity (the settings' valid and error colours). src/app
// points it at the settings record; until then the settings' default colours are used.
class ValidityColor {
public:
  using Source = std::function<Color(bool error_condition)>;

  ValidityColor() = delete;

  static Color get(bool error_condition);
  // Returns the source it replaces.
  static Source set_source(Source source);
};

}  // namespace skivra
