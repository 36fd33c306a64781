#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/frame_loop.h"
#include "shell/web_file_bridge.h"

namespace skivra {
namespace {

using Content = WebPage::Content;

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
  std::vector<Content> file_data() override { return data; }
  void download(const std::vector<std::uint8_t>& bytes, const std::string& mime, const std::string& name) override {
    downloads.push_back({bytes, mime, name});
  }
  // The change listener: names known, contents still being read.
  void choose(std::vector<std::string> chosen) {
    names = std::move(chosen);
    to_process = static_cast<std::int64_t>(names.size());
    data.assign(names.size(), Content(std::string()));
  }
  // One reading ended (also an aborted or failed one: its entry stays empty).
  void read_ended(size_t i, Content content) {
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
  std::vector<Content> data;
  std::vector<Download> downloads;
  int polls = 0;
};

class WebFileBridgeTest : public ::testing::Test {
protected:
  void pick(bool multiple = true) {
    bridge._web_load_files({"svg", "png"}, [this](const std::vector<std::string>& n) { done.push_back(n); }, multiple);
  }
  void advance(double seconds) { scoped.loop.advance(seconds); }

  ScopedManualFrameLoop scoped;
  FakePage page;
  WebFileBridge bridge{page};
  std::vector<std::vector<std::string>> done;
};

TEST_F(WebFileBridgeTest, ThreeFilesArriveInOrderOnceAllAreRead) {
  pick();
  EXPECT_EQ(page.accepts, std::vector<std::string>{".svg,.png"});
  EXPECT_TRUE(page.last_multiple);
  advance(0.45);
  EXPECT_EQ(page.polls, 0) << "the first poll waits half a second";
  page.choose({"b.svg", "a.png", "c.svg"});
  page.read_ended(1, Content(std::vector<std::uint8_t>{1, 2, 3}));
  advance(0.3);
  EXPECT_TRUE(done.empty());
  EXPECT_TRUE(bridge.is_polling());
  page.read_ended(0, Content(std::string("<svg/>")));
  page.read_ended(2, Content(std::string()));  // an empty file is a file
  advance(0.15);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], (std::vector<std::string>{"b.svg", "a.png", "c.svg"}));
  EXPECT_FALSE(bridge.is_polling());
  const auto& cache = bridge._web_file_data_cache();
  EXPECT_EQ(std::get<std::string>(cache.at("b.svg")), "<svg/>");
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(cache.at("a.png")).size(), 3u);
  EXPECT_EQ(std::get<std::string>(cache.at("c.svg")), "");
  advance(2);
  EXPECT_EQ(done.size(), 1u) << "done once";
}

TEST_F(WebFileBridgeTest, CancelAndFailedOrAbortedReadsEndThePick) {
  pick(false);
  EXPECT_FALSE(page.last_multiple);
  page.closed = true;
  advance(0.6);
  EXPECT_TRUE(done.empty());
  EXPECT_FALSE(bridge.is_polling()) << "a canceled pick polls no more";

  // Every end of a reading counts: a failed one leaves its entry empty, the pick completes.
  pick();
  page.choose({"broken.svg", "ok.svg"});
  page.read_ended(0, Content(std::string()));
  page.read_ended(1, Content(std::string("<svg/>")));
  advance(0.6);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].size(), 2u);
}

TEST_F(WebFileBridgeTest, ANewerPickStopsTheOlderOneAndEmptiesTheCache) {
  pick();
  page.choose({"old.svg"});
  page.read_ended(0, Content(std::string("<svg/>")));
  advance(0.6);
  ASSERT_EQ(done.size(), 1u);
  std::vector<std::vector<std::string>> first;
  bridge._web_load_files({"svg"}, [&first](const std::vector<std::string>& n) { first.push_back(n); }, true);
  EXPECT_TRUE(bridge._web_file_data_cache().empty());
  pick();  // replaces the pick just started
  page.choose({"new.svg"});
  page.read_ended(0, Content(std::string("<svg/>")));
  advance(1);
  EXPECT_TRUE(first.empty()) << "the replaced pick never completes";
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[1], std::vector<std::string>{"new.svg"});
}

TEST_F(WebFileBridgeTest, NamesAreKeysNeverPaths) {
  pick();
  page.choose({"a.svg", "a.svg", "../../etc/passwd", "dir\\x.svg", ".."});
  for (size_t i = 0; i < 5; ++i) page.read_ended(i, Content(std::string("content ") + std::to_string(i)));
  advance(0.6);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], (std::vector<std::string>{"a.svg", "a (2).svg", "passwd", "x.svg", "file"}));
  EXPECT_EQ(std::get<std::string>(bridge._web_file_data_cache().at("a (2).svg")), "content 1");

  auto cached = WebSafeFileAccess::open("passwd", &bridge);
  EXPECT_TRUE(cached.is_valid() && cached.is_web_file());
  EXPECT_EQ(cached.get_as_text(), "content 2");
  EXPECT_EQ(cached.get_length(), 9u);

  const auto path = std::filesystem::temp_directory_path() / "skivra_web_bridge_test.bin";
  std::ofstream(path, std::ios::binary) << "abcdef";
  auto real = WebSafeFileAccess::open(path.string(), &bridge);
  EXPECT_TRUE(real.is_valid());
  EXPECT_FALSE(real.is_web_file());
  EXPECT_EQ(real.get_length(), 6u);
  EXPECT_EQ(real.get_buffer(3), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
  std::filesystem::remove(path);
  EXPECT_FALSE(WebSafeFileAccess::open(path.string(), &bridge).is_valid());
}

TEST_F(WebFileBridgeTest, DownloadNames) {
  const struct {
    std::optional<std::string> name;
    std::string fallback, mime, expected;
  } cases[] = {{std::nullopt, "drawing", "image/svg+xml", "drawing.svg"},
               {std::nullopt, "", "image/png", "export.png"},
               {std::string("My palette"), "drawing", "text/xml", "My palette.xml"},
               {std::string("photo.jpeg"), "", "image/jpeg", "photo.jpeg"},
               {std::nullopt, "v1.", "image/webp", "v1.webp"},
               {std::nullopt, "x", "application/octet-stream", "x"}};
  for (const auto& c : cases) {
    bridge._web_save({1, 2}, c.mime, c.name, c.fallback);
    ASSERT_FALSE(page.downloads.empty());
    EXPECT_EQ(page.downloads.back().name, c.expected);
    EXPECT_EQ(page.downloads.back().mime, c.mime);
  }
}

}  // namespace
}  // namespace skivra
