/*
 * Judges a release list against the running version and renders the newer releases as rich text.
 * evaluate parses the body, keeps the well-formed records, finds the running release by name and
 * collects those created after it. Its results then go to has_results and results_text, which
 * apply the same prerelease filter. No state is kept between calls.
 */
#include "menus/update_check.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "base/iso8601.h"

namespace skivra {

namespace {

struct Record {
  std::string name;
  std::string html_url;
  bool prerelease = false;
  std::int64_t created = 0;
};

// A record with every field of the right type; anything else is skipped.
std::optional<Record> read_record(const nlohmann::json& j) {
  if (!j.is_object()) return std::nullopt;
  const auto name = j.find("name"), created = j.find("created_at"), pre = j.find("prerelease"), url = j.find("html_url");
  // Each iterator is compared with end() before it is dereferenced, and each type is tested
  // because get throws on a mismatch.
  if (name == j.end() || !name->is_string() || created == j.end() || !created->is_string() || pre == j.end() ||
      !pre->is_boolean() || url == j.end() || !url->is_string())
    return std::nullopt;
  const auto seconds = Iso8601::to_unix_seconds(created->get_ref<const std::string&>());
  if (!seconds) return std::nullopt;
  return Record{name->get<std::string>(), url->get<std::string>(), pre->get<bool>(), *seconds};
}

}  // namespace

UpdateCheck::Outcome UpdateCheck::evaluate(int status_code, const std::string& body, const std::string& current_version) {
  Outcome outcome;
  if (status_code != 200) {
    outcome.error = "Response code " + std::to_string(status_code);
    return outcome;
  }
  // The false argument turns exceptions off; malformed text comes back as a discarded value
  // instead.
  const nlohmann::json list = nlohmann::json::parse(body, nullptr, false);
  if (list.is_discarded() || list.is_null()) {
    outcome.error = "Failed to decode JSON";
    return outcome;
  }
  std::vector<Record> records;
  // Valid JSON that is not an array leaves records empty and so ends in the "Unable to compare
  // versions" error.
  if (list.is_array())
    for (const auto& item : list)
      if (auto record = read_record(item)) records.push_back(std::move(*record));
  // Points into records, so that vector must not change from here on.
  const Record* running = nullptr;
  for (const auto& r : records)
    if (r.name == current_version) {
      running = &r;
      break;
    }
  if (!running) {
    outcome.error = "Unable to compare versions";
    return outcome;
  }
  outcome.running_is_prerelease = running->prerelease;
  for (const auto& r : records) {
    // Creation time decides, not the version in the name. The running release and those created in
    // the same second are left out.
    if (r.created <= running->created) continue;
    Release release{r.name, r.html_url, r.prerelease};
    bool replaced = false;
    for (auto& existing : outcome.results)
      if (existing.name == r.name) {
        existing = release;
        replaced = true;
      }
    if (!replaced) outcome.results.push_back(std::move(release));
  }
  return outcome;
}

bool UpdateCheck::has_results(const std::vector<Release>& results, bool show_prereleases) {
  if (show_prereleases) return !results.empty();
  for (const auto& r : results)
    if (!r.prerelease) return true;
  return false;
}

std::string UpdateCheck::escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the "&" of an entity just written is not escaped again: "a<b"
  // becomes "a&lt;b". Quotes are covered because results_text puts escaped text inside a quoted
  // href.
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

bool UpdateCheck::is_https(const std::string& url) { return url.rfind("https://", 0) == 0; }

std::string UpdateCheck::results_text(const std::vector<Release>& results, bool show_prereleases, bool web) {
  std::string text;
  for (const auto& r : results) {
    if (r.prerelease && !show_prereleases) continue;
    if (!web && is_https(r.html_url)) {
      text += "<a href=\"" + escape(r.html_url) + "\">" + escape(r.name) + "</a><br>";
    } else {
      text += escape(r.name) + "<br>";
    }
  }
  // Without the trailing line break.
  if (text.size() >= 4 && text.compare(text.size() - 4, 4, "<br>") == 0) text.resize(text.size() - 4);
  return text;
}

}  // namespace skivra
