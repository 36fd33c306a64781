#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skivra {

// The one lookup of shown texts, keyed by the English text.
class Translator {
public:
  // The translation in the current locale, or the text itself.
  static std::string translate(std::string_view english);

  static const std::string& get_locale();
  // Sets the current locale; unknown locales fall back to English lookups.
  static void set_locale(const std::string& locale);
  // Installs (or replaces) the catalogue of a locale.
  static void add_catalogue(const std::string& locale, std::map<std::string, std::string> messages);
  static void clear_catalogues();
  // "en" first, then every locale with a catalogue, in name order.
  static std::vector<std::string> get_loaded_locales();

  // Loads every "<locale>.po" file of a folder as the catalogue of that locale (de.po, pt_BR.po);
  // files that do not read are skipped with a developer-log error. Returns the number loaded.
  static int load_catalogues(const std::string& folder);
  // The message of one locale's catalogue, "" when it has none (English has no catalogue).
  static std::string get_message(const std::string& locale, std::string_view key);
  // What a locale's catalogue file holds: its messages and how many of them are untranslated.
  // "en" has stats when an en.po was found (its messages are the full list of texts). Nothing
  // for a locale without a catalogue file.
  struct CatalogueStats {
    int messages = 0;
    int untranslated = 0;
  };
  static std::optional<CatalogueStats> get_catalogue_stats(const std::string& locale);
  static void set_catalogue_stats(const std::string& locale, std::optional<CatalogueStats> stats);
  // The English name of a locale's language ("German" for de, "Portuguese" for pt_BR); the
  // code itself when it is not known.
  static std::string get_locale_name(const std::string& code);
};

inline std::string tr(std::string_view english) { return Translator::translate(english); }

// Replaces every "{key}" in text by value.
std::string fill_placeholder(std::string text, std::string_view key, std::string_view value);

}  // namespace skivra
