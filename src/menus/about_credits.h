#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace skivra {

// What the About menu shows that needs no widget: the credits file, the translators of the catalogues
// and the records of the components the program is built from.
class AboutCredits {
public:
  struct Tier {
    std::vector<std::string> names;
    long long anonymous = 0;
    // The names and, for anonymous donors, one more last item "N anonymous".
    std::vector<std::string> items() const;
    bool empty() const { return names.empty() && anonymous == 0; }
  };
  struct Credits {
    std::string founder;
    std::vector<std::string> authors;
    Tier donors, golden_donors, diamond_donors;
    Tier past_donors, past_golden_donors, past_diamond_donors;
    std::string license;
  };
  // Fields that are missing or of another type stay empty; a text that is no JSON object gives empty credits.
  static Credits parse(const std::string& json_text);
  // The credits file of the program, read once.
  static const Credits& credits();

  // A "translation-credits" message split at commas, names trimmed, empty parts dropped.
  static std::vector<std::string> split_names(const std::string& message);
  // Each language with translators, in the order given: its display name and its names.
  static std::vector<std::pair<std::string, std::vector<std::string>>> translators(
      const std::vector<std::string>& locales, const std::function<std::string(const std::string&)>& message_of,
      const std::function<std::string(const std::string&)>& display_of);

  struct Part {
    std::vector<std::string> files;
    std::vector<std::string> holders;
    std::string license;
  };
  struct Component {
    std::string name;
    std::vector<Part> parts;
  };
  // The platform's own record comes first.
  static const std::vector<Component>& platform_components();
  // The licence identifiers with the asset file that holds their text, in the table's order.
  static const std::vector<std::pair<std::string, std::string>>& license_files();
  // Files of modules the program does not use are dropped; a part left with no files drops its record.
  // The licences of the parts kept (those with files) are added to used_licenses.
  static std::vector<Component> filter(const std::vector<Component>& components,
                                       const std::vector<std::string>& unused_fragments,
                                       std::vector<std::string>& used_licenses);
  static const std::vector<std::string>& unused_fragments();
  // "Files:" with one "- path" line a file, "© holder" lines, "License: id"; parts joined by a line break.
  static std::string component_text(const Component& component, bool without_first_files = false);
};

}  // namespace skivra
