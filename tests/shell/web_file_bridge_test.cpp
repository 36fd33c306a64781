/*
 * Drives WebFileBridge against a fake page and a frame loop moved by hand, so polling is checked
 * at exact simulated times. A test starts a pick, plays the browser's part through choose() and
 * read_ended(), then advances the loop so that a poll can notice the result. Finished picks land
 * in a list of name lists, while contents are looked up in the bridge's cache, directly or through
 * WebSafeFileAccess. The last test needs neither page nor loop: it compares the text of the page
 * script with the C++ constants and naming rule.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string_view>

#include "base/frame_loop.h"
#include "fake_web_page.h"
#include "shell/web_file_bridge.h"

namespace skivra {
namespace {

using Content = WebPage::Content;

using testing::FakePage;

class WebFileBridgeTest : public ::testing::Test {
protected:
  void pick(bool multiple = true) {
    // Each completed pick appends one list, so done.size() counts completions and an empty done
    // means that no callback has run.
    bridge._web_load_files({"svg", "png"}, [this](const std::vector<std::string>& n) { done.push_back(n); }, multiple);
  }
  void advance(double seconds) { scoped.loop.advance(seconds); }

  // Members are built in this order and destroyed in reverse: the manual loop exists before the
  // bridge, and the page outlives the bridge that is bound to it.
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
  // The second file finishes first, yet the names must come back in the order chosen, not the
  // order read.
  page.read_ended(1, Content(std::vector<std::uint8_t>{1, 2, 3}));
  // The clock is now at 0.75 s, past the first poll at 0.5 s, with one of three readings ended.
  advance(0.3);
  EXPECT_TRUE(done.empty());
  EXPECT_TRUE(bridge.is_polling());
  page.read_ended(0, Content(std::string("<svg/>")));
  page.read_ended(2, Content(std::string()));  // an empty file is a file
  // At 0.9 s the pick is done, so polls after the first must follow at less than half a second.
  advance(0.15);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], (std::vector<std::string>{"b.svg", "a.png", "c.svg"}));
  EXPECT_FALSE(bridge.is_polling());
  const auto& cache = bridge._web_file_data_cache();
  EXPECT_EQ(std::get<std::string>(*cache.at("b.svg")), "<svg/>");
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(*cache.at("a.png")).size(), 3u);
  EXPECT_EQ(std::get<std::string>(*cache.at("c.svg")), "");
  const auto empty = WebSafeFileAccess::open("c.svg", &bridge);
  EXPECT_TRUE(empty.is_valid()) << "an empty file opens";
  EXPECT_EQ(empty.get_length(), 0u);
  // Leaves time for further polls, which would show a repeated callback.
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

  // Every end of a reading counts: a failed text reading has no content, failed bytes are
  // empty, and the pick completes.
  pick();
  page.choose({"broken.svg", "broken.png", "ok.svg"});
  page.read_ended(0, std::nullopt);
  page.read_ended(1, Content(std::vector<std::uint8_t>{}));
  page.read_ended(2, Content(std::string("<svg/>")));
  advance(0.6);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].size(), 3u);

  // The failed file can't be opened, even where a file of its name lies beside the program.
  const auto folder = std::filesystem::temp_directory_path() / "skivra_web_bridge_cwd";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "broken.svg") << "<svg/>";
  const auto before = std::filesystem::current_path();
  // The working directory belongs to the whole process, so it is restored before the folder is
  // removed. No ASSERT may stand in between, as it would return early and leave later tests in the
  // wrong directory.
  std::filesystem::current_path(folder);
  const auto broken = WebSafeFileAccess::open("broken.svg", &bridge);
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
  // The picked name still counts as a web file without content, so the lookup doesn't fall through
  // to the disk.
  EXPECT_TRUE(broken.is_web_file());
  EXPECT_FALSE(broken.is_valid());
  const auto bytes = WebSafeFileAccess::open("broken.png", &bridge);
  EXPECT_TRUE(bytes.is_valid()) << "empty bytes are content; the image decoder refuses them";
  EXPECT_EQ(bytes.get_length(), 0u);
}

TEST_F(WebFileBridgeTest, ANewerPickStopsTheOlderOneAndEmptiesTheCache) {
  pick();
  page.choose({"old.svg"});
  page.read_ended(0, Content(std::string("<svg/>")));
  advance(0.6);
  ASSERT_EQ(done.size(), 1u);
  std::vector<std::vector<std::string>> first;
  bridge._web_load_files({"svg"}, [&first](const std::vector<std::string>& n) { first.push_back(n); }, true);
  // The cache is emptied as soon as a new pick starts, before any file is chosen, so old.svg is
  // already gone here.
  EXPECT_TRUE(bridge._web_file_data_cache().empty());
  pick();  // replaces the pick just started
  page.choose({"new.svg"});
  page.read_ended(0, Content(std::string("<svg/>")));
  advance(1);
  EXPECT_TRUE(first.empty()) << "the replaced pick never completes";
  // One completion is old.svg and the other new.svg; the replaced pick would have reported to
  // first instead.
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[1], std::vector<std::string>{"new.svg"});
}

TEST_F(WebFileBridgeTest, NamesAreKeysNeverPaths) {
  pick();
  // One name per rule: a repeated name gets a number before its extension, everything up to the
  // last slash or backslash is dropped, and a bare ".." becomes "file".
  page.choose({"a.svg", "a.svg", "../../etc/passwd", "dir\\x.svg", ".."});
  // The index in the content shows which file a key leads to: "a (2).svg" must hold "content 1",
  // the second a.svg.
  for (size_t i = 0; i < 5; ++i) page.read_ended(i, Content(std::string("content ") + std::to_string(i)));
  advance(0.6);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0], (std::vector<std::string>{"a.svg", "a (2).svg", "passwd", "x.svg", "file"}));
  EXPECT_EQ(std::get<std::string>(*bridge._web_file_data_cache().at("a (2).svg")), "content 1");

  auto cached = WebSafeFileAccess::open("passwd", &bridge);
  EXPECT_TRUE(cached.is_valid() && cached.is_web_file());
  EXPECT_EQ(cached.get_as_text(), "content 2");
  EXPECT_EQ(cached.get_length(), 9u);

  // A path that is no key in the cache is opened from disk, and is invalid once the file is
  // removed.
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
  // A given name wins over the fallback, and "export" stands in when both are missing. The type
  // adds the extension: "v1." becomes "v1.webp" without a double dot, "photo.jpeg" keeps its own,
  // and a type with no known extension adds nothing.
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
    // Must be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(page.downloads.empty());
    EXPECT_EQ(page.downloads.back().name, c.expected);
    EXPECT_EQ(page.downloads.back().mime, c.mime);
  }
}

// The page's script and this side speak one protocol: the script defines every name the page
// interface reads or calls, and names a download as download_name() does.
TEST(WebPageScript, DefinesTheNamesAndExtensionsTheBridgeUses) {
  const std::string script(WebPage::script());
  // The search is for literal text, so the script has to write each definition as "window.NAME ="
  // with that spacing.
  for (const auto name : {WebPage::START_PICK, WebPage::DOWNLOAD, WebPage::FILE_NAMES, WebPage::FILE_DATA,
                          WebPage::DIALOG_CLOSED, WebPage::FILES_TO_PROCESS, WebPage::FILES_PROCESSED})
    EXPECT_NE(script.find("window." + std::string(name) + " ="), std::string::npos) << name;

  // If the table is renamed, find() gives npos and substr() throws, which fails the test. Entries
  // are read up to the first closing brace, so the table must stay flat.
  const auto table = script.substr(script.find("MIME_EXTENSIONS = {"));
  const std::regex entry(R"re("([a-z]+/[a-z+.-]+)": "([a-z]+)")re");
  std::map<std::string, std::string> extensions;
  for (auto it = std::sregex_iterator(table.begin(), table.begin() + table.find('}'), entry); it != std::sregex_iterator(); ++it)
    extensions[(*it)[1]] = (*it)[2];
  // Also guards the loop below, which would pass without checking anything if no entry were
  // matched.
  for (const auto mime : {"image/svg+xml", "image/png", "image/jpeg", "image/webp", "text/xml"})
    EXPECT_TRUE(extensions.count(mime)) << mime;
  // "x" has no extension of its own, so the one added for the type shows in the result.
  for (const auto& [mime, extension] : extensions)
    EXPECT_EQ(WebFileBridge::download_name("x", mime), "x." + extension) << mime;
}

}  // namespace
}  // namespace skivra
