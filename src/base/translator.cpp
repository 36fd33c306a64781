#include "base/translator.h"

namespace skivra {

namespace {
struct Catalogues {
  std::map<std::string, std::map<std::string, std::string>> by_locale;
  std::string locale = "en";
  const std::map<std::string, std::string>* current = nullptr;
};
Catalogues& cat() {
  static Catalogues c;
  return c;
}
void refresh_current() {
  auto& c = cat();
  auto it = c.by_locale.find(c.locale);
  c.current = it == c.by_locale.end() ? nullptr : &it->second;
}
}  // namespace

std::string Translator::translate(std::string_view english) {
  const auto* m = cat().current;
  if (m) {
    auto it = m->find(std::string(english));
    if (it != m->end() && !it->second.empty()) return it->second;
  }
  return std::string(english);
}

const std::string& Translator::get_locale() { return cat().locale; }

void Translator::set_locale(const std::string& locale) {
  cat().locale = locale;
  refresh_current();
}

void Translator::add_catalogue(const std::string& locale, std::map<std::string, std::string> messages) {
  cat().by_locale[locale] = std::move(messages);
  refresh_current();
}

void Translator::clear_catalogues() {
  cat().by_locale.clear();
  refresh_current();
}

std::vector<std::string> Translator::get_loaded_locales() {
  std::vector<std::string> out{"en"};
  for (const auto& [locale, m] : cat().by_locale)
    if (locale != "en") out.push_back(locale);
  return out;
}

std::string fill_placeholder(std::string text, std::string_view key, std::string_view value) {
  std::string pattern = "{";
  pattern += key;
  pattern += "}";
  for (size_t pos = text.find(pattern); pos != std::string::npos; pos = text.find(pattern, pos + value.size())) {
    text.replace(pos, pattern.size(), value);
  }
  return text;
}

}  // namespace skivra
