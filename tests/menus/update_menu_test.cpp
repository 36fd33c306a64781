/*
 * Exercises the update check from the inside out: date reading, then the evaluation of a response
 * body on its own, then the menu over real HTTP against a server on the loopback address. In the
 * menu tests the server is built first, because the menu needs its port, and the menu is then
 * opened on that url. The server runs on the test's own thread, so it answers only while the event
 * loop is pumped; settle() does that until the status text changes. One hand-built JSON list feeds
 * both the evaluation and the menu tests.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QToolButton>

#include <optional>

#include "base/iso8601.h"
#include "menus/update_check.h"
#include "menus/update_menu.h"

namespace skivra {
namespace {

using Release = UpdateCheck::Release;

TEST(Iso8601Test, ReadsTheReleaseListsDates) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> seconds;
  };
  // The expected second is 19782 days * 86400 + 45015 = 1709209815. 14:30:15 at +02:00 is the same
  // instant as 12:30:15Z, a fraction is dropped rather than rounded (.999 stays in second 15), and
  // a text without a zone counts as UTC. 2023 has no 29 February, so that date is refused instead
  // of rolling over into March.
  for (const Case& c : {Case{"1970-01-01T00:00:00Z", 0}, Case{"2024-02-29T12:30:15Z", 1709209815},
                        Case{"2024-02-29T12:30:15.999Z", 1709209815}, Case{"2024-02-29T14:30:15+02:00", 1709209815},
                        Case{"2024-02-29T12:30:15", 1709209815}, Case{"2023-02-29T00:00:00Z", std::nullopt},
                        Case{"2024-13-01T00:00:00Z", std::nullopt}, Case{"yesterday", std::nullopt},
                        Case{"2024-01-01T00:00:00Zjunk", std::nullopt}, Case{"", std::nullopt}}) {
    EXPECT_EQ(Iso8601::to_unix_seconds(c.text), c.seconds) << c.text;
  }
}

// Plain concatenation without JSON escaping: the arguments must not contain quotes or backslashes.
// Without a url, the link ends in the release's name.
std::string release(const char* name, const char* created, bool pre, const char* url = nullptr) {
  return std::string("{\"name\":\"") + name + "\",\"created_at\":\"" + created + "\",\"prerelease\":" +
         (pre ? "true" : "false") + ",\"html_url\":\"" + (url ? url : (std::string("https://example.org/") + name).c_str()) +
         "\"}";
}

// Newest first. Seen from 1.0 there is one newer stable release and one newer prerelease, so the
// same list shows both settings of the prerelease filter.
const std::string LIST = "[" + release("1.2-alpha", "2024-03-01T00:00:00Z", true) + "," +
                         release("1.1", "2024-02-01T00:00:00Z", false) + "," +
                         release("1.0", "2024-01-01T00:00:00Z", false) + "]";

TEST(UpdateCheckTest, NewerReleasesAndPrereleases) {
  struct Case {
    const char* name;
    std::string body;
    const char* version;
    std::string error;
    bool running_pre;
    std::vector<std::string> listed_without_pre, listed_with_pre;
  };
  // Half a second apart, but equal once read as whole seconds: a release must be strictly later
  // than the running one to be listed.
  const std::string same_second = "[" + release("1.0.1", "2024-01-01T00:00:00.500Z", false) + "," +
                                  release("1.0", "2024-01-01T00:00:00Z", false) + "]";
  // The nameless entry is dated after 1.0, so it would be listed if it were not skipped.
  const std::string null_name = "[{\"name\":null,\"created_at\":\"2025-01-01T00:00:00Z\",\"prerelease\":false,"
                                "\"html_url\":\"https://x\"}," + release("1.0", "2024-01-01T00:00:00Z", false) + "]";
  const std::string only_pre = "[" + release("1.3-beta", "2024-04-01T00:00:00Z", true) + "," +
                               release("1.2-alpha", "2024-03-01T00:00:00Z", true) + "]";
  // A version missing from the list gives no date to compare with, hence an error rather than "up
  // to date". A body of null counts as undecodable, while a valid object that is no array fails
  // one step later, at the comparison.
  for (const Case& c : {
           Case{"newer", LIST, "1.0", "", false, {"1.1"}, {"1.2-alpha", "1.1"}},
           Case{"running prerelease newest", LIST, "1.2-alpha", "", true, {}, {}},
           Case{"only newer prereleases", only_pre, "1.2-alpha", "", true, {}, {"1.3-beta"}},
           Case{"same second", same_second, "1.0", "", false, {}, {}},
           Case{"not in the list", LIST, "0.9", "Unable to compare versions", false, {}, {}},
           Case{"null name skipped", null_name, "1.0", "", false, {}, {}},
           Case{"not json", "<html>", "1.0", "Failed to decode JSON", false, {}, {}},
           Case{"json null", "null", "1.0", "Failed to decode JSON", false, {}, {}},
           Case{"not an array", "{\"a\":1}", "1.0", "Unable to compare versions", false, {}, {}},
       }) {
    const auto outcome = UpdateCheck::evaluate(200, c.body, c.version);
    EXPECT_EQ(outcome.error, c.error) << c.name;
    EXPECT_EQ(outcome.running_is_prerelease, c.running_pre) << c.name;
    for (bool pre : {false, true}) {
      std::vector<std::string> listed;
      // The gate comes before the filter, so a has_results that says no although an entry matches
      // leaves the list empty and fails the case.
      if (UpdateCheck::has_results(outcome.results, pre))
        for (const auto& r : outcome.results)
          if (pre || !r.prerelease) listed.push_back(r.name);
      EXPECT_EQ(listed, pre ? c.listed_with_pre : c.listed_without_pre) << c.name << (pre ? " with" : " without");
    }
  }
  // The status decides before the body is looked at: a usable list under 403 is still an error.
  EXPECT_EQ(UpdateCheck::evaluate(403, LIST, "1.0").error, "Response code 403");
  EXPECT_EQ(UpdateCheck::evaluate(500, "", "1.0").error, "Response code 500");
}

TEST(UpdateCheckTest, NothingFromTheNetworkReachesRichTextUnescaped) {
  // The first entry carries markup in its name and a quote in its link that would end the href
  // attribute early; the other two have schemes that must not become links.
  const std::vector<Release> results{{"<b>1.1</b>", "https://example.org/a\"onclick=\"x", false},
                                     {"1.2", "javascript:alert(1)", false},
                                     {"1.3", "http://plain.example", false}};
  const std::string text = UpdateCheck::results_text(results, false, false);
  EXPECT_EQ(text.find("<b>"), std::string::npos);
  EXPECT_NE(text.find("&lt;b&gt;1.1&lt;/b&gt;"), std::string::npos);
  EXPECT_EQ(text.find("\"onclick"), std::string::npos);
  EXPECT_EQ(text.find("javascript"), std::string::npos) << "only https links";
  EXPECT_EQ(text.find("http://plain"), std::string::npos);
  EXPECT_NE(text.find(">1.2"), std::string::npos) << "a name without a link is still listed";
  EXPECT_EQ(UpdateCheck::results_text(results, false, true).find("<a"), std::string::npos) << "no links on the web";
}

// A server on the loopback address that answers as the case says.
class LocalServer {
public:
  // SILENT reads the request and sends nothing back, which leads the client into its timeout. HUGE
  // answers 200 with a body above the client's cap.
  enum class Mode { ANSWER, SILENT, HUGE };
  explicit LocalServer(Mode mode, int status = 200, std::string body = "") : _mode(mode), _status(status), _body(std::move(body)) {
    // Port 0 lets the system pick a free port, so parallel runs do not collide; url() reads the
    // chosen one back.
    EXPECT_TRUE(_server.listen(QHostAddress::LocalHost, 0));
    QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] {
      while (QTcpSocket* socket = _server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { _read(socket); });
      }
    });
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(_server.serverPort()) + "/releases"; }
  std::string request;

private:
  void _read(QTcpSocket* socket) {
    request += socket->readAll().toStdString();
    // The headers may arrive in several pieces, so bytes are collected until the blank line that
    // ends them. request is not cleared between connections: give each request its own server.
    if (request.find("\r\n\r\n") == std::string::npos || _mode == Mode::SILENT) return;
    std::string body = _mode == Mode::HUGE ? std::string(UpdateCheck::MAX_BODY_BYTES + 1024, ' ') : _body;
    std::string head = "HTTP/1.1 " + std::to_string(_status) + " X\r\nContent-Type: application/json\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(QByteArray::fromStdString(head + body));
    // Qt sends the bytes still waiting to be written before it closes the connection, so the
    // answer is not cut short.
    socket->disconnectFromHost();
  }
  QTcpServer _server;
  Mode _mode;
  int _status;
  std::string _body;
};

class UpdateMenuTest : public ::testing::Test {
protected:
  UpdateMenu* open(const std::string& url, const char* version = "1.0", int timeout = 10) {
    // The tests call nothing after show() to start the request, so url, version and timeout have
    // to be set before it. The fixture holds one menu: delete the old one before opening another.
    menu = new UpdateMenu(make_qt_http_client());
    menu->url = url;
    menu->current_version = version;
    menu->timeout_seconds = timeout;
    menu->show();
    return menu;
  }
  // Runs the event loop until the status leaves "Retrieving…".
  std::string settle(int ms = 8000) {
    QElapsedTimer clock;
    clock.start();
    // Ends when the status changes, the menu is gone or the time is up. In the last case the
    // "Retrieving" text is returned and shows up in the failed comparison. The 8 seconds are
    // shorter than the default request timeout of 10.
    while (menu && menu->status_label()->text().startsWith("Retrieving") && clock.elapsed() < ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
    return menu ? menu->status_label()->text().toStdString() : "";
  }
  std::string results() const { return menu->results_label()->text().toStdString(); }
  // The QPointer turns null when a test deletes the menu itself, and deleting null does nothing.
  void TearDown() override { delete menu.data(); }
  QPointer<UpdateMenu> menu;
};

TEST_F(UpdateMenuTest, ListsNewerReleasesWithTheProgramsUserAgent) {
  LocalServer server(LocalServer::Mode::ANSWER, 200, LIST);
  open(server.url());
  EXPECT_EQ(settle(), "New versions available!");
  EXPECT_NE(results().find(">1.1</a>"), std::string::npos) << results();
  EXPECT_EQ(results().find("1.2-alpha"), std::string::npos);
  EXPECT_FALSE(menu->prerelease_toggle()->isEnabled());
  EXPECT_FALSE(menu->retry_button()->isVisible());
  EXPECT_NE(server.request.find("GET /releases"), std::string::npos);
  // The line end is part of the search, so nothing may follow the program's name.
  EXPECT_NE(server.request.find("User-Agent: Tolvane/Skivra\r\n"), std::string::npos) << server.request;
}

TEST_F(UpdateMenuTest, RunningPrereleaseTurnsTheToggleOnAndIsUpToDate) {
  LocalServer server(LocalServer::Mode::ANSWER, 200, LIST);
  open(server.url(), "1.2-alpha");
  EXPECT_EQ(settle(), "Skivra is up-to-date.");
  EXPECT_TRUE(menu->prerelease_toggle()->isEnabled());
  EXPECT_TRUE(menu->prerelease_toggle()->isChecked());
  EXPECT_FALSE(menu->results_panel()->isVisible());
}

TEST_F(UpdateMenuTest, FailuresSayWhatWentWrongAndOfferRetry) {
  struct Case {
    const char* name;
    LocalServer::Mode mode;
    int status;
    std::string body;
    int timeout;
    std::string message;
  };
  // Just the silent server gets a timeout of 1 second, well inside settle's 8; the message repeats
  // that number. "[{" comes with status 200, so it passes the status check and fails in the
  // decoder.
  for (const Case& c : {Case{"forbidden", LocalServer::Mode::ANSWER, 403, "", 10, "Response code 403"},
                        Case{"server error", LocalServer::Mode::ANSWER, 500, "oops", 10, "Response code 500"},
                        Case{"invalid json", LocalServer::Mode::ANSWER, 200, "[{", 10, "Failed to decode JSON"},
                        Case{"over the cap", LocalServer::Mode::HUGE, 200, "", 10, "Response too large"},
                        Case{"never answers", LocalServer::Mode::SILENT, 200, "", 1, "Request timed out (1 sec)"}}) {
    LocalServer server(c.mode, c.status, c.body);
    open(server.url(), "1.0", c.timeout);
    EXPECT_EQ(settle(), "Update check failed") << c.name;
    EXPECT_NE(results().find(c.message), std::string::npos) << c.name << ": " << results();
    EXPECT_NE(results().find("View all releases"), std::string::npos) << c.name;
    // isHidden looks at the button's own flag and does not depend on its parents being on screen.
    EXPECT_FALSE(menu->retry_button()->isHidden()) << c.name;
    // Must happen before the next open() overwrites the pointer, and while this case's server
    // still exists.
    delete menu.data();
  }
}

TEST_F(UpdateMenuTest, ARefusedPortIsAConnectionFailure) {
  quint16 port = 0;
  {
    QTcpServer probe;
    // The probe finds a free port and releases it at the end of the scope, so nothing listens
    // there when the menu connects.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    port = probe.serverPort();
  }
  open("http://127.0.0.1:" + std::to_string(port) + "/releases");
  EXPECT_EQ(settle(), "Update check failed");
  EXPECT_NE(results().find("Connection failed"), std::string::npos) << results();
}

TEST_F(UpdateMenuTest, ClosingMidRequestDropsIt) {
  LocalServer server(LocalServer::Mode::SILENT);
  open(server.url(), "1.0", 1);
  // These passes let the request get under way, so that the deletion really falls in the middle of
  // it.
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  delete menu.data();
  // Whatever the client still had in flight answers no freed widget (ASan watches).
  QElapsedTimer clock;
  // 1.5 seconds outlast the request's 1 second timeout, so a late timeout would fire inside this
  // loop, after the menu is gone.
  clock.start();
  while (clock.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  SUCCEED();
}

}  // namespace
}  // namespace skivra
