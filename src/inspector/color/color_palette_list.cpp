/*
 * Gathers the offered colours into groups of plain strings. Each candidate passes through
 * matches_search, and its colour and name are appended together, so one index serves both lists of
 * a group.
 */
#include "inspector/color/color_palette_list.h"

#include <cctype>

#include "editor/palette.h"
#include "editor/save_data.h"
#include "model/element.h"
#include "model/element_root.h"

namespace skivra {

bool ColorPaletteList::matches_search(std::string_view name, std::string_view search) {
  size_t at = 0;
  // Each letter takes the earliest place left in the name. In "Current color", "cco" matches at 0,
  // 8 and 9, while "oc" fails because no c follows the first o.
  for (char c : search) {
    const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (at < name.size() && static_cast<char>(std::tolower(static_cast<unsigned char>(name[at]))) != lower) ++at;
    if (at == name.size()) return false;
    ++at;
  }
  return true;
}

std::vector<ColorPaletteList::MockPalette> ColorPaletteList::build(const Options& options, const ElementRoot* root,
                                                                   const SaveData* data, std::string_view search) {
  std::vector<MockPalette> groups;
  auto add = [&search](MockPalette& group, const std::string& color, const std::string& name) {
    if (!matches_search(name, search)) return;
    group.colors.push_back(color);
    group.color_names.push_back(name);
  };

  MockPalette reserved;
  if (options.is_none_keyword_available) add(reserved, "none", "No color");
  // UNINTERESTING is left out here just like UNAVAILABLE.
  if (options.current_color_availability == CurrentColorAvailability::INTERESTING)
    add(reserved, "currentColor", "Current color");
  if (options.show_url && root) {
    for (const auto& element : root->get_all_valid_element_descendants()) {
      const std::string id = element->get_attribute_value("id");
      // Without an id there is nothing for url(#...) to refer to.
      if (id.empty()) continue;
      if (element->name() == "linearGradient") add(reserved, "url(#" + id + ")", "Linear gradient");
      else if (element->name() == "radialGradient") add(reserved, "url(#" + id + ")", "Radial gradient");
    }
  }
  if (!reserved.colors.empty()) groups.push_back(std::move(reserved));

  if (data) {
    for (const auto& palette : data->get_palettes()) {
      if (!palette || !data->is_palette_valid(*palette)) continue;
      MockPalette group{palette->get_title(), {}, {}};
      for (int i = 0; i < palette->get_color_count(); ++i) add(group, palette->get_color(i), palette->get_color_name(i));
      // A palette whose colours were all filtered out by the search leaves no bare title behind.
      if (!group.colors.empty()) groups.push_back(std::move(group));
    }
  }
  return groups;
}

}  // namespace skivra
