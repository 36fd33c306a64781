/*
 * Checks how the groups of swatches for the colour popup are put together. build puts a group of
 * keywords and gradients first, then adds the valid palettes, and an optional search text filters
 * the colours by name. A group left without colours is dropped from the result.
 */
#include <gtest/gtest.h>

#include "editor/palette.h"
#include "../field_fixture.h"
#include "inspector/color/color_palette_list.h"

namespace skivra::testing {
namespace {

using List = ColorPaletteList;

// The letters of the search must occur in the name in the same order, though not side by side:
// "bk" is found in "Black", while "dr" is not in "Red" because the d comes last. An empty search
// matches any name, even an empty one.
TEST(ColorPaletteListSearch, SubsequenceIgnoringCase) {
  struct Case {
    const char* name;
    const char* search;
    bool match;
  };
  const Case cases[] = {
      {"Black", "bk", true}, {"Blue", "bk", false}, {"Green", "GRN", true}, {"Grey", "GRN", false},
      {"", "", true},        {"", "a", false},      {"Red", "", true},      {"Red", "red", true},
      {"Red", "dr", false},
  };
  for (const auto& c : cases) EXPECT_EQ(List::matches_search(c.name, c.search), c.match) << c.name << "/" << c.search;
}

class ColorPaletteListTest : public FieldEnv {
protected:
  // Takes titles with pairs of colour and name, and splits the pairs into the two parallel lists
  // that Palette::setup expects. A second call replaces the earlier palettes.
  void palettes(const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>& list) {
    SaveData::PaletteList made;
    for (const auto& [title, colors] : list) {
      auto palette = std::make_shared<Palette>(title);
      std::vector<std::string> c, n;
      for (const auto& [color, name] : colors) {
        c.push_back(color);
        n.push_back(name);
      }
      palette->setup(c, n);
      made.push_back(palette);
    }
    data().set_palettes(made);
  }
  static std::vector<std::string> titles(const std::vector<List::MockPalette>& groups) {
    std::vector<std::string> out;
    for (const auto& g : groups) out.push_back(g.title);
    return out;
  }
};

TEST_F(ColorPaletteListTest, ReservedGroupThenValidPalettes) {
  open(R"svg(<linearGradient id="g"/><radialGradient id="h"/><linearGradient/><rect id="r"/>)svg");
  palettes({{"Main", {{"#000", "Black"}, {"#00f", "Blue"}, {"#0f0", "Green"}}},
            {"Main", {{"#fff", "White"}}},
            {"", {{"#fff", "White"}}},
            {"Other", {{"#f00", ""}}}});
  List::Options options;
  options.show_url = true;
  options.is_none_keyword_available = true;
  options.current_color_availability = List::CurrentColorAvailability::INTERESTING;
  auto groups = List::build(options, state->root_element.get(), &data());
  // Both palettes titled "Main" are left out, not just the second, and so is the one without a
  // title. The empty title at the front belongs to the keyword group.
  EXPECT_EQ(titles(groups), (std::vector<std::string>{"", "Other"}));
  // The gradient without an id cannot be referred to and is missing; the rect has an id but is no
  // gradient.
  const std::vector<std::string> reserved{"none", "currentColor", "url(#g)", "url(#h)"};
  EXPECT_EQ(groups[0].colors, reserved);
  EXPECT_EQ(groups[0].color_names,
            (std::vector<std::string>{"No color", "Current color", "Linear gradient", "Radial gradient"}));

  // Unique titles make both palettes valid.
  palettes({{"Main", {{"#000", "Black"}, {"#00f", "Blue"}, {"#0f0", "Green"}}}, {"Other", {{"#f00", ""}}}});
  groups = List::build(options, state->root_element.get(), &data(), "bk");
  // No keyword or gradient name contains a b, and the colour in "Other" has no name to match, so
  // both groups end up empty and disappear.
  EXPECT_EQ(titles(groups), (std::vector<std::string>{"Main"}));
  EXPECT_EQ(groups[0].colors, (std::vector<std::string>{"#000"}));

  // A stop-color's popup: neither gradients nor "none"; "currentColor" only when interesting.
  options = {};
  options.current_color_availability = List::CurrentColorAvailability::UNINTERESTING;
  groups = List::build(options, state->root_element.get(), &data());
  // With nothing to offer besides palettes, the first group is omitted altogether and is not
  // returned empty.
  EXPECT_EQ(titles(groups), (std::vector<std::string>{"Main", "Other"}));
}

}  // namespace
}  // namespace skivra::testing
