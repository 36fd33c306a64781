/*
 * Checks which addresses and files SystemOpener agrees to open and in what form it hands them on.
 * The fixture swaps the process-wide backend for two recorders, one for URLs and one for started
 * programs, so the tests read the recorded calls and nothing opens on the desktop. Both recorders
 * report success, so a false result comes from SystemOpener's own checks.
 */
#include "gui/frame/system_opener.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/platform.h"

namespace skivra {
namespace {

class SystemOpenerTest : public ::testing::Test {
protected:
  SystemOpenerTest() {
    // The recorders capture this, so they must not outlive the fixture. The destructor puts the
    // previous backend back while the recorded vectors still exist.
    _previous = SystemOpener::set_backend({[this](const QUrl& url) {
                                             urls.push_back(url);
                                             return true;
                                           },
                                           [this](const QString& program, const QStringList& args) {
                                             programs.push_back(program);
                                             arguments.push_back(args);
                                             return true;
                                           }});
  }
  ~SystemOpenerTest() override { SystemOpener::set_backend(std::move(_previous)); }

  std::vector<QUrl> urls;
  std::vector<QString> programs;
  std::vector<QStringList> arguments;

private:
  SystemOpener::Backend _previous;
};

TEST_F(SystemOpenerTest, OnlyHttpsAddressesAreOpened) {
  EXPECT_TRUE(SystemOpener::open_url("https://github.com/tolvane/skivra"));
  for (const char* refused : {"http://example.com", "file:///etc/passwd", "javascript:alert(1)", "https://",
                              "ftp://example.com", "", "github.com"})
    EXPECT_FALSE(SystemOpener::open_url(refused)) << refused;
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0].toString(), "https://github.com/tolvane/skivra");
}

TEST_F(SystemOpenerTest, FilesArePassedAsDataAndAnEmptyPathOpensNothing) {
  EXPECT_FALSE(SystemOpener::open_svg(""));
  EXPECT_FALSE(SystemOpener::open_svg_folder(""));
  EXPECT_TRUE(urls.empty());
  EXPECT_TRUE(programs.empty());

  // Spaces, quotes, $( ) and a backtick mean something to a shell or get encoded in a URL. The
  // path must survive the way into the URL and back unchanged.
  const std::string odd = "/tmp/a b/$(rm -rf x);'\"`.svg";
  EXPECT_TRUE(SystemOpener::open_svg(odd));
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], QUrl::fromLocalFile(QString::fromStdString(odd)));
  EXPECT_EQ(urls[0].toLocalFile().toStdString(), odd);

  EXPECT_TRUE(SystemOpener::open_svg_folder(odd));
  // Here a program is started with the file in its last argument; on other platforms the
  // containing folder is opened as a second URL, without the file name.
  if (Platform::is_windows() || Platform::is_macos()) {
    ASSERT_EQ(arguments.size(), 1u);
    EXPECT_TRUE(arguments[0].back().endsWith(".svg"));
  } else {
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[1], QUrl::fromLocalFile("/tmp/a b"));
  }
}

TEST_F(SystemOpenerTest, RelativePathsBecomeAbsolute) {
  // A name with a leading dash could be read as an option; made absolute, it starts with a slash.
  EXPECT_TRUE(SystemOpener::open_svg("-n.svg"));
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_TRUE(urls[0].toLocalFile().startsWith('/'));
}

}  // namespace
}  // namespace skivra
