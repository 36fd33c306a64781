/*
 * Builds the choices for the interface scale and tells how complete a translation is; the two
 * classes share no state. CatalogueCompleteness::text fetches the counts of both catalogues, hands
 * them to percent and formats the result. A negative percent is the signal that turns into empty
 * text.
 */
#include "menus/ui_scale_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/translator.h"

namespace skivra {

using SA = SaveData::ScalingApproach;

int UiScaleList::step_hundredths(SA step) {
  switch (step) {
    case SA::CONSTANT_075: return 75;
    case SA::CONSTANT_100: return 100;
    case SA::CONSTANT_125: return 125;
    case SA::CONSTANT_150: return 150;
    case SA::CONSTANT_175: return 175;
    case SA::CONSTANT_200: return 200;
    case SA::CONSTANT_250: return 250;
    case SA::CONSTANT_300: return 300;
    case SA::CONSTANT_400: return 400;
    default: return 0;
  }
}

std::string UiScaleList::percent_text(double factor) {
  return std::to_string(static_cast<long long>(std::llround(factor * 100.0))) + "%";
}

std::vector<UiScaleList::Entry> UiScaleList::build(double min_scale, double max_scale, double auto_scale) {
  std::vector<Entry> out;
  out.emplace_back(SA::AUTO, "Auto (" + percent_text(auto_scale) + ")");
  // Comparing whole hundredths keeps a tiny floating-point error from dropping a step at either
  // end. Limits of 0.75 and 2.0 become 75 and 200, so 200% is listed and 250% is not.
  const long long lo = std::llround(min_scale * 100.0), hi = std::llround(max_scale * 100.0);
  // Walks the enum by number, so the fixed steps must stay consecutive and ascending.
  for (int i = static_cast<int>(SA::CONSTANT_075); i <= static_cast<int>(SA::CONSTANT_400); ++i) {
    const auto step = static_cast<SA>(i);
    const int h = step_hundredths(step);
    if (h >= lo && h <= hi) out.emplace_back(step, std::to_string(h) + "%");
  }
  out.emplace_back(SA::MAX, "Max (" + percent_text(max_scale) + ")");
  return out;
}

double CatalogueCompleteness::percent(int messages, int untranslated, int english_messages) {
  if (english_messages <= 0 || messages < 0) return -1.0;
  // 180 messages with 5 untranslated, against 200 English ones, give 175 * 100.0 / 200 = 87.5.
  const int translated = std::max(0, messages - std::max(0, untranslated));
  return std::min(100.0, translated * 100.0 / english_messages);
}

std::string CatalogueCompleteness::format_percent(double percent) {
  // Working in tenths drops a zero decimal: 87.46 becomes 875 and "87.5%", 90.0 becomes 900 and
  // "90%".
  const long long tenths = std::llround(percent * 10.0);
  std::string out = std::to_string(tenths / 10);
  if (tenths % 10 != 0) out += "." + std::to_string(tenths % 10);
  return out + "%";
}

std::string CatalogueCompleteness::text(const std::string& locale) {
  if (locale == "en") return "";
  const auto english = Translator::get_catalogue_stats("en");
  const auto own = Translator::get_catalogue_stats(locale);
  if (!english || !own) return "";
  const double p = percent(own->messages, own->untranslated, english->messages);
  return p < 0 ? "" : format_percent(p);
}

}  // namespace skivra
