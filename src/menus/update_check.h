#pragma once
#include <string>
#include <utility>
#include <vector>

namespace skivra {

// What the update check makes of the release list: which releases are newer than the running one,
// and the text that lists them. No widget and no network.
class UpdateCheck {
public:
  UpdateCheck() = delete;

  struct Release {
    std::string name;
    std::string html_url;
    bool prerelease = false;
  };
  struct Outcome {
    // The failure's message; empty on success.
    std::string error;
    // Newer releases in list order; a later release of a name already present replaces it in place.
    std::vector<Release> results;
    bool running_is_prerelease = false;
  };

  // The completion of a request that reached the server: its status code and body.
  static Outcome evaluate(int status_code, const std::string& body, const std::string& current_version);
  // Whether there is anything to list with the prerelease toggle as it is.
  static bool has_results(const std::vector<Release>& results, bool show_prereleases);
  // Rich text: one line per listed release, a link to its page when that is an https address (never on the
  // web build), names escaped.
  static std::string results_text(const std::vector<Release>& results, bool show_prereleases, bool web);
  // Text escaped for rich text.
  static std::string escape(const std::string& text);
  static bool is_https(const std::string& url);

  // Bodies above this are refused unread.
  static constexpr long long MAX_BODY_BYTES = 5LL * 1024 * 1024;
};

}  // namespace skivra
