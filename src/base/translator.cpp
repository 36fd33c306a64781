/*
 * Looks up shown texts by their English wording in catalogues held in one process-wide state.
 * load_catalogues() reads .po files through PoReader, records their counts and installs each one
 * with add_catalogue(). The state caches a pointer to the catalogue in use, so translate() needs a
 * single map lookup. Whatever changes the locale or the set of catalogues must call
 * refresh_current() afterwards, or that pointer goes stale.
 */
#include "base/translator.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/log.h"
#include "base/po_reader.h"

namespace skivra {

namespace {
struct Catalogues {
  std::map<std::string, std::map<std::string, std::string>> by_locale;
  std::string locale = "en";
  // Points into by_locale, or is null when no catalogue fits. Adding other locales does not move
  // the maps, but clearing by_locale destroys them.
  const std::map<std::string, std::string>* current = nullptr;
  std::map<std::string, Translator::CatalogueStats> stats;
};
Catalogues& cat() {
  static Catalogues c;
  return c;
}
// The locale's catalogue, or that of its language alone (de for de_AT).
const std::map<std::string, std::string>* find_catalogue(const std::string& locale) {
  auto& c = cat();
  auto it = c.by_locale.find(locale);
  if (it == c.by_locale.end()) {
    // With only "pt" installed, "pt_BR" is cut at the separator and finds "pt". A code without a
    // separator keeps the failed lookup and gives null.
    auto sep = locale.find_first_of("_-");
    if (sep != std::string::npos) it = c.by_locale.find(locale.substr(0, sep));
  }
  return it == c.by_locale.end() ? nullptr : &it->second;
}
void refresh_current() { cat().current = find_catalogue(cat().locale); }
}  // namespace

std::string Translator::translate(std::string_view english) {
  const auto* m = cat().current;
  if (m) {
    auto it = m->find(std::string(english));
    // An empty translation counts as missing, so the English text is shown instead of nothing.
    if (it != m->end() && !it->second.empty()) return it->second;
  }
  return std::string(english);
}

const std::string& Translator::get_locale() { return cat().locale; }

void Translator::set_locale(const std::string& locale) {
  // The name is kept even when no catalogue fits, so one added later takes effect without another
  // call.
  cat().locale = locale;
  refresh_current();
}

void Translator::add_catalogue(const std::string& locale, std::map<std::string, std::string> messages) {
  cat().by_locale[locale] = std::move(messages);
  // The new catalogue may fit better than the current one: "de_AT" is served by "de" until its own
  // arrives.
  refresh_current();
}

void Translator::clear_catalogues() {
  cat().by_locale.clear();
  cat().stats.clear();
  // Sets the pointer to null, as the map it pointed to is gone. The chosen locale stays.
  refresh_current();
}

std::vector<std::string> Translator::get_loaded_locales() {
  std::vector<std::string> out{"en"};
  for (const auto& [locale, m] : cat().by_locale)
    if (locale != "en") out.push_back(locale);
  return out;
}

int Translator::load_catalogues(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  // The error_code forms report through ec instead of throwing. An error ends the loop, and the
  // files found before it are still loaded.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (p.extension() == ".po" && it->is_regular_file(ec)) files.push_back(p);
  }
  if (ec) Log::error("Translator: cannot list " + folder + ": " + ec.message());
  // Directory order is unspecified; sorting makes the order of loading and of log lines
  // repeatable.
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const auto& p : files) {
    std::string locale = p.stem().string();
    if (locale.empty()) continue;
    auto result = PoReader::read_file(p.string());
    if (!result.ok) {
      Log::error("Translator: " + p.string() + ":" + std::to_string(result.error_line) + ": " + result.error);
      continue;
    }
    // Recorded before the test for "en", so that English has stats although it gets no catalogue
    // and is not counted as loaded.
    set_catalogue_stats(locale, CatalogueStats{result.message_count(), result.untranslated_count()});
    // English is the texts themselves; its file only lists them.
    if (locale == "en") continue;
    add_catalogue(locale, std::move(result.messages));
    ++loaded;
  }
  return loaded;
}

std::optional<Translator::CatalogueStats> Translator::get_catalogue_stats(const std::string& locale) {
  auto it = cat().stats.find(locale);
  if (it == cat().stats.end()) return std::nullopt;
  return it->second;
}

void Translator::set_catalogue_stats(const std::string& locale, std::optional<CatalogueStats> stats) {
  if (stats) {
    cat().stats[locale] = *stats;
  } else {
    cat().stats.erase(locale);
  }
}

std::string Translator::get_message(const std::string& locale, std::string_view key) {
  // Matches the exact locale only: unlike translate(), it does not go from "pt_BR" to "pt", nor
  // does it return the key for a missing message.
  auto it = cat().by_locale.find(locale);
  if (it == cat().by_locale.end()) return "";
  auto m = it->second.find(std::string(key));
  return m == it->second.end() ? std::string() : m->second;
}

std::string Translator::get_locale_name(const std::string& code) {
  static const std::map<std::string, std::string> names{
      {"ar", "Arabic"},     {"bg", "Bulgarian"}, {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},
      {"de", "German"},     {"el", "Greek"},     {"en", "English"},   {"eo", "Esperanto"},  {"es", "Spanish"},
      {"et", "Estonian"},   {"eu", "Basque"},    {"fa", "Persian"},   {"fi", "Finnish"},    {"fr", "French"},
      {"ga", "Irish"},      {"gl", "Galician"},  {"he", "Hebrew"},    {"hi", "Hindi"},      {"hr", "Croatian"},
      {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"},  {"ja", "Japanese"},   {"ko", "Korean"},
      {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"nb", "Norwegian Bokmål"}, {"nl", "Dutch"}, {"pl", "Polish"},
      {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},   {"sk", "Slovak"},     {"sl", "Slovenian"},
      {"sr", "Serbian"},    {"sv", "Swedish"},   {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},
      {"vi", "Vietnamese"}, {"zh", "Chinese"},
  };
  auto it = names.find(code);
  // The full code is tried first, then the part before the separator. Without a separator this
  // repeats the same lookup and the code itself is returned.
  if (it == names.end()) it = names.find(code.substr(0, code.find_first_of("_-")));
  return it == names.end() ? code : it->second;
}

std::string fill_placeholder(std::string text, std::string_view key, std::string_view value) {
  std::string pattern = "{";
  pattern += key;
  pattern += "}";
  // The search resumes after the inserted value, so a value that contains the pattern is not
  // expanded again; putting "{n}" in place of "{n}" would otherwise never end.
  for (size_t pos = text.find(pattern); pos != std::string::npos; pos = text.find(pattern, pos + value.size())) {
    text.replace(pos, pattern.size(), value);
  }
  return text;
}

}  // namespace skivra
