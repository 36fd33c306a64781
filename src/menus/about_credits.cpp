/*
 * Turns a JSON text, translator messages and built-in component tables into plain strings and
 * lists. credits() loads the asset and hands it to parse, whose helpers put an empty value in
 * place of anything unusable. For the licences, filter prunes component records by file name and
 * gathers licence ids on the way, component_text formats one record, and license_files leads from
 * an id to its text.
 */
#include "menus/about_credits.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "gui/theme/asset_paths.h"

namespace skivra {

namespace {

std::vector<std::string> string_list(const nlohmann::json& j, const char* key) {
  std::vector<std::string> out;
  const auto it = j.find(key);
  if (it == j.end() || !it->is_array()) return out;
  // Items are judged one by one: ["a", 1, "b"] gives a and b.
  for (const auto& item : *it)
    if (item.is_string()) out.push_back(item.get<std::string>());
  return out;
}

long long count(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  // A negative count becomes 0, and so does 2.0, which JSON parsing stores as a floating-point
  // number.
  return it != j.end() && it->is_number_integer() ? std::max<long long>(0, it->get<long long>()) : 0;
}

std::string text(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string trimmed(const std::string& s) {
  const auto begin = s.find_first_not_of(" \t\r\n");
  // All blanks or empty: substr would throw if it started at npos.
  if (begin == std::string::npos) return {};
  // For " Ann " the first kept index is 1 and the last 3, so the length is 3 - 1 + 1 = 3.
  return s.substr(begin, s.find_last_not_of(" \t\r\n") - begin + 1);
}

}  // namespace

std::vector<std::string> AboutCredits::Tier::items() const {
  std::vector<std::string> out = names;
  // Must stay the last item, since the About menu dims the last one when there are anonymous
  // donors.
  if (anonymous != 0) out.push_back(std::to_string(anonymous) + " anonymous");
  return out;
}

AboutCredits::Credits AboutCredits::parse(const std::string& json_text) {
  Credits c;
  // The false turns exceptions off, so a syntax error comes back as a discarded value. The object
  // test below also rejects valid JSON such as [].
  const nlohmann::json j = nlohmann::json::parse(json_text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return c;
  c.founder = text(j, "project_founder_and_manager");
  c.authors = string_list(j, "authors");
  c.donors = {string_list(j, "donors"), count(j, "anonymous_donors")};
  c.golden_donors = {string_list(j, "golden_donors"), count(j, "anonymous_golden_donors")};
  c.diamond_donors = {string_list(j, "diamond_donors"), count(j, "anonymous_diamond_donors")};
  // In the past tiers the key has "past" before "anonymous". A misspelt key raises no error; it
  // just reads as 0.
  c.past_donors = {string_list(j, "past_donors"), count(j, "past_anonymous_donors")};
  c.past_golden_donors = {string_list(j, "past_golden_donors"), count(j, "past_anonymous_golden_donors")};
  c.past_diamond_donors = {string_list(j, "past_diamond_donors"), count(j, "past_anonymous_diamond_donors")};
  c.license = text(j, "license");
  return c;
}

const AboutCredits::Credits& AboutCredits::credits() {
  // The initialiser runs on the first call and the result is kept for the life of the program. A
  // file that cannot be opened leaves the text empty, which parse turns into empty credits.
  static const Credits loaded = [] {
    std::ifstream in(AssetPaths::assets_dir() / "app_info.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str());
  }();
  return loaded;
}

std::vector<std::string> AboutCredits::split_names(const std::string& message) {
  std::vector<std::string> names;
  std::stringstream ss(message);
  // "Ann, ,Bob," gives Ann and Bob; the blank part between the commas is dropped.
  for (std::string part; std::getline(ss, part, ',');) {
    std::string name = trimmed(part);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

std::vector<std::pair<std::string, std::vector<std::string>>> AboutCredits::translators(
    const std::vector<std::string>& locales, const std::function<std::string(const std::string&)>& message_of,
    const std::function<std::string(const std::string&)>& display_of) {
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  for (const auto& locale : locales) {
    std::vector<std::string> names = split_names(message_of(locale));
    // display_of is asked only for locales that have names.
    if (!names.empty()) out.emplace_back(display_of(locale), std::move(names));
  }
  return out;
}

// The menu takes the first record as the platform's own, so the order matters. Each inner group is
// one part: files, holders, licence id.
const std::vector<AboutCredits::Component>& AboutCredits::platform_components() {
  static const std::vector<Component> components{
      {"Qt 6",
       {{{"libQt6Core.so.6", "libQt6Gui.so.6", "libQt6Widgets.so.6", "libQt6Network.so.6", "libQt6DBus.so.6",
          "libQt6OpenGL.so.6", "libQt6PrintSupport.so.6", "libQt6Sql.so.6", "libQt6Xml.so.6", "libQt6Concurrent.so.6"},
         {"2016-2022 The Qt Company Ltd."},
         "LGPL-3.0"}}},
      {"librsvg",
       {{{"librsvg-2.so.2"},
         {"2000 Eazel, Inc.", "1999-2003 Ximian, Inc.", "1998-2005 Red Hat, Inc.", "2002-2005 Dom Lachowicz",
          "2010 Igalia, S.L."},
         "LGPL-2.0-or-later"}}},
      {"libsigc++", {{{"libsigc-3.0.so.0"}, {"2003-2022 The libsigc++ Development Team"}, "LGPL-3.0"}}},
      {"JSON for Modern C++", {{{"nlohmann/json.hpp"}, {"2013-2022 Niels Lohmann"}, "MIT"}}},
      {"libwebp", {{{"libwebp.so.7"}, {"2010 Google Inc."}, "BSD-3-Clause"}}},
  };
  return components;
}

// Ids are compared as exact text with Part::license, so a record with an id not listed here would
// be shown without a licence text.
const std::vector<std::pair<std::string, std::string>>& AboutCredits::license_files() {
  static const std::vector<std::pair<std::string, std::string>> files{
      {"LGPL-3.0", "LGPL-3.0.txt"},     {"LGPL-2.0-or-later", "LGPL-2.0.txt"}, {"MIT", "MIT.txt"},
      {"BSD-3-Clause", "BSD-3-Clause.txt"}, {"OFL-1.1", "OFL-1.1.txt"},       {"GPL-3.0", "GPL-3.0.txt"}};
  return files;
}

const std::vector<std::string>& AboutCredits::unused_fragments() {
  // Modules of the platform that the program does not use.
  static const std::vector<std::string> fragments{
      "DBus",     "OpenGL",   "PrintSupport", "Sql",       "Xml",       "Concurrent", "Test",
      "Qml",      "Quick",    "Multimedia",   "WebEngine", "Bluetooth", "Positioning", "Sensors",
      "SerialPort", "Charts", "3D",           "Designer",  "Help",      "UiTools"};
  return fragments;
}

std::vector<AboutCredits::Component> AboutCredits::filter(const std::vector<Component>& components,
                                                          const std::vector<std::string>& unused,
                                                          std::vector<std::string>& used_licenses) {
  std::vector<Component> kept;
  // Both loops run backwards, which decides the order of used_licenses: the built-in table yields
  // BSD-3-Clause, MIT, LGPL-3.0, LGPL-2.0-or-later. The LGPL-3.0 of the first record is then
  // already present and is not repeated.
  for (auto it = components.rbegin(); it != components.rend(); ++it) {
    // Works on a copy, as files are erased from it and the caller's table must stay whole.
    Component c = *it;
    bool dropped = false;
    for (auto part = c.parts.rbegin(); part != c.parts.rend() && !dropped; ++part) {
      // A part listed without files neither drops the record nor adds its licence.
      if (part->files.empty()) continue;
      auto& files = part->files;
      files.erase(std::remove_if(files.begin(), files.end(),
                                 [&unused](const std::string& f) {
                                   // A fragment matches anywhere in the name, with case: "Xml"
                                   // removes libQt6Xml.so.6. Of the ten files in the Qt record,
                                   // Core, Gui, Widgets and Network remain.
                                   return std::any_of(unused.begin(), unused.end(), [&f](const std::string& frag) {
                                     return f.find(frag) != std::string::npos;
                                   });
                                 }),
                  files.end());
      if (files.empty()) {
        dropped = true;
      } else if (std::find(used_licenses.begin(), used_licenses.end(), part->license) == used_licenses.end()) {
        used_licenses.push_back(part->license);
      }
    }
    // Inserting at the front undoes the backward walk, so the records keep their given order.
    if (!dropped) kept.insert(kept.begin(), std::move(c));
  }
  return kept;
}

std::string AboutCredits::component_text(const Component& component, bool without_first_files) {
  std::string text;
  for (std::size_t i = 0; i < component.parts.size(); ++i) {
    const Part& part = component.parts[i];
    if (i > 0) text += "\n";
    // The flag hides the file list of the first part only; later parts still show theirs.
    if (!part.files.empty() && !(without_first_files && i == 0)) {
      text += "Files:\n";
      for (const auto& f : part.files) text += "- " + f + "\n";
    }
    for (const auto& h : part.holders) text += "\u00a9 " + h + "\n";
    // No line break at the end; the next part, if there is one, adds it.
    text += "License: " + part.license;
  }
  return text;
}

}  // namespace skivra
