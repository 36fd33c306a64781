#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skivra {

class ElementRoot;
class SaveData;

// The groups of colours the colour field's popup offers, built without widgets.
class ColorPaletteList {
public:
  enum class CurrentColorAvailability { UNAVAILABLE, UNINTERESTING, INTERESTING };

  // One shown group; an empty title for the reserved group.
  struct MockPalette {
    std::string title;
    std::vector<std::string> colors;
    std::vector<std::string> color_names;
  };

  struct Options {
    bool show_url = false;
    bool is_none_keyword_available = false;
    CurrentColorAvailability current_color_availability = CurrentColorAvailability::UNAVAILABLE;
  };

  ColorPaletteList() = delete;

  // The search text is a subsequence of the name, ignoring case; an empty search matches all.
  static bool matches_search(std::string_view name, std::string_view search);

  // The reserved group (keywords, then the document's gradients by id), then each valid
  // palette of the settings; only colours whose name matches, and no empty group.
  static std::vector<MockPalette> build(const Options& options, const ElementRoot* root, const SaveData* data,
                                        std::string_view search = "");
};

}  // namespace skivra
