#pragma once
// The host page of the browser build as a test drives it: picks, readings and downloads by hand.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/web_file_bridge.h"

namespace skivra::testing {

// The page globals as the page's script would leave them; the test plays the script.
class FakePage : public WebPage {
public:
  void start_pick(const std::string& accept, bool multiple) override {
    accepts.push_back(accept);
    last_multiple = multiple;
    closed = false;
    to_process = processed = 0;
    names.clear();
    data.clear();
  }
  bool dialog_closed() override {
    ++polls;
    return closed;
  }
  std::int64_t files_to_process() override { return to_process; }
  std::int64_t files_processed() override { return processed; }
  std::vector<std::string> file_names() override { return names; }
  std::vector<std::optional<Content>> file_data() override { return data; }
  void download(const std::vector<std::uint8_t>& bytes, const std::string& mime, const std::string& name) override {
    downloads.push_back({bytes, mime, name});
  }
  // The change listener: names known, contents still being read.
  void choose(std::vector<std::string> chosen) {
    names = std::move(chosen);
    to_process = static_cast<std::int64_t>(names.size());
    data.assign(names.size(), std::nullopt);
  }
  // One reading ended; a failed or aborted text reading has no content.
  void read_ended(size_t i, std::optional<Content> content) {
    data[i] = std::move(content);
    ++processed;
  }

  struct Download {
    std::vector<std::uint8_t> bytes;
    std::string mime, name;
  };
  std::vector<std::string> accepts;
  bool last_multiple = false, closed = false;
  std::int64_t to_process = 0, processed = 0;
  std::vector<std::string> names;
  std::vector<std::optional<Content>> data;
  std::vector<Download> downloads;
  int polls = 0;
};

}  // namespace skivra::testing
