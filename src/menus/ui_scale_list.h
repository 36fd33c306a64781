#pragma once
#include <string>
#include <utility>
#include <vector>

#include "editor/save_data.h"

namespace skivra {

// The entries of the "UI scale" row: Auto, the fixed steps between the lowest and the highest
// factor of the screen (both included, compared in whole hundredths), then Max.
class UiScaleList {
public:
  using Entry = std::pair<SaveData::ScalingApproach, std::string>;
  static std::vector<Entry> build(double min_scale, double max_scale, double auto_scale);
  // The factor of a fixed step in hundredths (75 for CONSTANT_075); 0 for AUTO and MAX.
  static int step_hundredths(SaveData::ScalingApproach step);
  // "n%" with the factor times 100 rounded to the nearest whole number.
  static std::string percent_text(double factor);
};

// The completeness shown beside a locale in the language popup: its translated messages as a
// share of the English list, "87.5%" (one decimal at most, never over 100); "" for English and
// whenever there is no English list to compare with.
class CatalogueCompleteness {
public:
  static std::string text(const std::string& locale);
  // Percent of translated messages, at most 100; negative when it cannot be told.
  static double percent(int messages, int untranslated, int english_messages);
  static std::string format_percent(double percent);
};

}  // namespace skivra
