/*
 * Tests copying an image or SVG text to the clipboard, first against a fake system and then with
 * real processes. The fake records each started tool, its arguments, input and environment, and
 * plays back a scripted exit. Timers are queued rather than waited for, so a copy and its polls
 * run to the end within one call. The last test puts shell scripts named like the real tools on
 * PATH and drives the frame loop by hand. Both halves use temporary paths full of shell
 * characters, to show that a path is passed on as data and not as script.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "base/frame_loop.h"
#include "shell/clipboard_system_qt.h"
#include "shell/clipboard_utils.h"

namespace skivra {
namespace {

using ErrorType = ClipboardUtils::ErrorType;

// How a fake tool behaves once started.
struct ToolScript {
  bool can_start = true;
  int exit_code = 0;
  bool crashes = false;
  int polls_running = 0;  // polls that see it still running; -1: never ends
  std::vector<std::string> output = {};
};

// One start request as the fake system received it, kept even when the tool then fails to start.
struct ToolRun {
  std::string program;
  std::vector<std::string> args;
  std::string input;
  std::map<std::string, std::string> env;
};

// The two flags belong to the FakeSystem, so they can still be read after the copy has dropped the
// process. The system must outlive the process, and all processes of one system share the flags.
class FakeProcess : public ClipboardProcess {
public:
  FakeProcess(ToolScript script, bool* killed, bool* detached)
      : _script(std::move(script)), _killed(killed), _detached(detached) {}
  bool running() override {
    // A tool that never ends by itself stops only once it is killed.
    if (_script.polls_running < 0) return !*_killed;
    // With polls_running 1 the first poll finds it running and the second finds it ended.
    return _script.polls_running-- > 0;
  }
  // Output is handed out once; a second call gets an empty list.
  std::vector<std::string> take_output() override { return std::exchange(_script.output, {}); }
  bool exited_normally() override { return !_script.crashes && !*_killed; }
  // A killed tool reports 0, so the exit code alone cannot tell it from a success;
  // exited_normally() has to be asked as well.
  int exit_code() override { return *_killed ? 0 : _script.exit_code; }
  void kill() override { *_killed = true; }
  void detach() override { *_detached = true; }

private:
  ToolScript _script;
  bool* _killed;
  bool* _detached;
};

class FakeSystem : public ClipboardSystem {
public:
  std::string platform = "Linux";
  std::map<std::string, std::string> env;
  std::set<std::string> present;
  std::map<std::string, ToolScript> tools;
  std::vector<ToolRun> runs;
  std::deque<std::function<void()>> timers;
  std::set<std::string> temp_files;
  std::vector<std::string> removed;
  std::optional<std::string> text;
  std::optional<std::pair<std::string, std::string>> web;
  bool killed = false;
  bool detached = false;

  std::string platform_name() override { return platform; }
  // The count comes first because env[name] would insert an empty entry. An unset variable reads
  // as an empty string.
  std::string get_env(const std::string& name) override { return env.count(name) ? env[name] : ""; }
  bool tool_present(const std::string& tool) override { return present.count(tool) > 0; }
  std::unique_ptr<ClipboardProcess> start(const std::string& program, const std::vector<std::string>& args,
                                          const std::string& input,
                                          const std::map<std::string, std::string>& extra_env) override {
    runs.push_back({program, args, input, extra_env});
    // A tool without a script gets a default one here: it starts, prints nothing and ends with
    // code 0. Some tests rely on this for the tool that should succeed.
    const ToolScript script = tools[program];
    if (!script.can_start) return nullptr;
    return std::make_unique<FakeProcess>(script, &killed, &detached);
  }
  std::string write_temp_file(const std::string&, const std::string& extension) override {
    // The quote, spaces, semicolon and command substitution would break or run something if the
    // path were pasted into a shell line. No file is made; only the name is tracked until
    // remove_file() takes it out.
    const std::string path = "/tmp/it's; $(touch pwned)/export1." + extension;
    temp_files.insert(path);
    return path;
  }
  void remove_file(const std::string& path) override {
    removed.push_back(path);
    temp_files.erase(path);
  }
  void set_clipboard_text(const std::string& t) override { text = t; }
  // The delay is ignored; copy() runs the callbacks in the order they were queued.
  void after(int, std::function<void()> fn) override { timers.push_back(std::move(fn)); }
  void web_copy_image(const std::string& bytes, const std::string& mime) override { web = {bytes, mime}; }

  // Runs the copy and its polls to the end.
  std::optional<ClipboardUtils::ClipboardError> copy(const std::string& format) {
    std::optional<ClipboardUtils::ClipboardError> result;
    ClipboardUtils::copy(*this, format, "<svg/>", [] { return std::string("PNGBYTES"); },
                         [&result](const ClipboardUtils::ClipboardError& e) { result = e; });
    // A callback is taken off the queue before it runs, since it may queue the next poll. The
    // limit of 100 turns a copy that polls forever into a failed test instead of a hang.
    for (int guard = 0; !timers.empty() && guard < 100; ++guard) {
      auto fn = std::move(timers.front());
      timers.pop_front();
      fn();
    }
    return result;
  }
};

// One row of the tool table. programs_run lists the expected starts in order, failed ones
// included, and an empty message_part matches whatever the message is.
struct ToolCase {
  const char* name;
  std::string session;
  std::set<std::string> present;
  std::map<std::string, ToolScript> tools;
  ErrorType type;
  std::vector<std::string> programs_run;
  std::string message_part;
};

class ClipboardToolTest : public testing::TestWithParam<ToolCase> {};

TEST_P(ClipboardToolTest, TriesTheToolsInOrder) {
  const ToolCase& c = GetParam();
  FakeSystem system;
  system.env["XDG_SESSION_TYPE"] = c.session;
  system.present = c.present;
  system.tools = c.tools;
  auto result = system.copy("png");
  // The answer comes through a callback, so it may be missing; stop here before it is
  // dereferenced.
  ASSERT_TRUE(result) << "the copy never answered";
  EXPECT_EQ(result->type, c.type) << result->message;
  std::vector<std::string> programs;
  for (const auto& run : system.runs) programs.push_back(run.program);
  EXPECT_EQ(programs, c.programs_run);
  EXPECT_NE(result->message.find(c.message_part), std::string::npos) << result->message;
  EXPECT_TRUE(system.temp_files.empty()) << "the temporary file is left behind";
  // An X11 selection is served by the process that owns it, so killing a tool that is still
  // running would lose the copied image. Success must therefore leave it alive.
  EXPECT_FALSE(system.killed && c.type == ErrorType::Ok);
}

// The braces of a tool script follow the field order of ToolScript: {true, 1, false, 0,
// {"failed"}} starts, does not crash, has ended at the first poll and exits with 1. The crashing
// case has exit code 0 on purpose, so only the crash can make it fail. The last argument builds
// the test names, which may hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipboardToolTest,
    testing::Values(
        ToolCase{"X11NoTools", "x11", {}, {}, ErrorType::NoClipboardUtil, {}, "one of the following:\nxclip"},
        ToolCase{"WaylandNoTools", "wayland", {}, {}, ErrorType::NoClipboardUtil, {}, "following:\nxclip, wl-copy"},
        ToolCase{"XclipNoAuthorization",
                 "x11",
                 {"xclip"},
                 {{"xclip", {true, 1, false, 0, {"Error: Can't open display: (null)", "", "", "no authorization protocol"}}}},
                 ErrorType::FailedExecuting,
                 {"xclip"},
                 "no authorization protocol\n\nConsider installing 'wl-clipboard' if you're using Wayland."},
        ToolCase{"XclipFailsWlCopyWorks",
                 "wayland",
                 {"xclip", "wl-copy"},
                 {{"xclip", {true, 1, false, 0, {"failed"}}}, {"wl-copy", {true, 0, false, 1, {}}}},
                 ErrorType::Ok,
                 {"xclip", "wl-copy"},
                 ""},
        ToolCase{"ToolKeepsServingTheSelection",
                 "x11",
                 {"xclip"},
                 {{"xclip", {true, 0, false, -1, {}}}},
                 ErrorType::Ok,
                 {"xclip"},
                 ""},
        ToolCase{"CrashedToolIsNoSuccess",
                 "x11",
                 {"xclip"},
                 {{"xclip", {true, 0, true, 0, {"Segmentation fault"}}}},
                 ErrorType::FailedExecuting,
                 {"xclip"},
                 "Failed executing \"xclip -selection clipboard -l 1 -quiet -t image/png -i"},
        ToolCase{"WlCopyCannotStart",
                 "wayland",
                 {"wl-copy"},
                 {{"wl-copy", {false}}},
                 ErrorType::FailedExecuting,
                 {"wl-copy"},
                 "wl-copy -f -t image/png < '/tmp/it's; $(touch pwned)/export1.png'"}),
    [](const testing::TestParamInfo<ToolCase>& info) { return std::string(info.param.name); });

TEST(ClipboardUtilsTest, ToolsGetArgumentListsAndTheBytesOnTheirInput) {
  FakeSystem system;
  system.env["XDG_SESSION_TYPE"] = "wayland";
  system.present = {"xclip", "wl-copy"};
  // Exit code 2 makes xclip fail, so wl-copy runs too and one copy shows the arguments of both.
  system.tools["xclip"] = {true, 2};
  auto result = system.copy("webp");
  ASSERT_TRUE(result);
  ASSERT_EQ(system.runs.size(), 2u);
  const std::vector<std::string> xclip_args{"-selection", "clipboard", "-l", "1", "-quiet", "-t", "image/webp", "-i",
                                            "/tmp/it's; $(touch pwned)/export1.webp"};
  EXPECT_EQ(system.runs[0].args, xclip_args);
  EXPECT_EQ(system.runs[1].args, (std::vector<std::string>{"-f", "-t", "image/webp"}));
  // wl-copy gets no path among its arguments; the encoded bytes arrive on its standard input.
  EXPECT_EQ(system.runs[1].input, "PNGBYTES");
}

TEST(ClipboardUtilsTest, SvgGoesToTheTextClipboardEverywhereItIsSupported) {
  for (const char* platform : {"Linux", "Windows", "Web", "FreeBSD"}) {
    FakeSystem system;
    system.platform = platform;
    auto result = system.copy("svg");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->type, ErrorType::Ok) << platform;
    EXPECT_EQ(system.text, "<svg/>") << platform;
    // SVG is set as text directly, so no tool is needed, not even on Linux without a session type.
    EXPECT_TRUE(system.runs.empty());
  }
}

TEST(ClipboardUtilsTest, SupportByPlatformAndFormat) {
  struct Case {
    const char* platform;
    const char* format;
    bool supported;
  };
  // The answer depends on the pair: the web takes png and svg but not jpg or webp, while macOS
  // refuses even svg.
  for (const Case& c : {Case{"Web", "png", true}, Case{"Web", "svg", true}, Case{"Web", "jpg", false},
                        Case{"Web", "webp", false}, Case{"macOS", "png", false}, Case{"macOS", "svg", false},
                        Case{"Android", "png", false}, Case{"Linux", "webp", true}, Case{"OpenBSD", "jpeg", true},
                        Case{"Windows", "jpg", true}}) {
    EXPECT_EQ(ClipboardUtils::is_supported(c.format, c.platform), c.supported) << c.platform << " " << c.format;
  }
  FakeSystem mac;
  mac.platform = "macOS";
  auto result = mac.copy("png");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->type, ErrorType::UnsupportedPlatform);
  EXPECT_EQ(result->message, "Unsupported platform");
}

TEST(ClipboardUtilsTest, WindowsReadsThePathFromItsEnvironmentAndChecksTheExitCode) {
  for (int code : {0, 1}) {
    FakeSystem system;
    system.platform = "Windows";
    system.tools["powershell.exe"] = {true, code, false, 0, {"denied"}};
    auto result = system.copy("png");
    ASSERT_TRUE(result);
    ASSERT_EQ(system.runs.size(), 1u);
    const ToolRun& run = system.runs[0];
    EXPECT_EQ(run.args.at(0), "-Command");
    // A quote in the path could end a string inside the script, so the script must not contain the
    // path; it travels in an environment variable instead.
    EXPECT_EQ(run.args.at(1).find("it's"), std::string::npos) << "the path is spliced into the script";
    EXPECT_NE(run.args.at(1).find("System.Windows.Forms"), std::string::npos);
    EXPECT_EQ(run.env.at("SKIVRA_CLIPBOARD_FILE"), "/tmp/it's; $(touch pwned)/export1.png");
    // The output "denied" is there in both rounds, so the exit code alone decides the result.
    EXPECT_EQ(result->type, code == 0 ? ErrorType::Ok : ErrorType::FailedExecuting);
    EXPECT_TRUE(system.temp_files.empty());
  }
  FakeSystem webp;
  webp.platform = "Windows";
  webp.copy("webp");
  ASSERT_EQ(webp.runs.size(), 1u);
  // WebP takes another script than png. No tool is scripted here, so the default success applies,
  // and only the script text is checked.
  EXPECT_NE(webp.runs[0].args.at(1).find("BitmapFrame"), std::string::npos);
}

TEST(ClipboardUtilsTest, WebCopiesTheEncodedBytesInOneCall) {
  FakeSystem system;
  system.platform = "Web";
  auto result = system.copy("png");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->type, ErrorType::Ok);
  ASSERT_TRUE(system.web);
  EXPECT_EQ(system.web->first, "PNGBYTES");
  EXPECT_EQ(system.web->second, "image/png");
}

TEST(ClipboardUtilsTest, CleanedOutputInTheMessage) {
  ClipboardUtils::ClipboardError e(ErrorType::FailedExecuting, {"  ", "first", "", "", "second", "\n"}, "tool -x");
  // Blank entries at both ends are dropped, and the two between "first" and "second" shrink to a
  // single empty line.
  EXPECT_EQ(e.message, "Failed executing \"tool -x\"\n\nfirst\n\nsecond");
  EXPECT_EQ(ClipboardUtils::ClipboardError(ErrorType::Unknown).message, "Unknown error");
}

// Real processes: fake xclip and wl-copy scripts on PATH record what reaches them.
TEST(ClipboardSystemQtTest, RealToolsGetTheirArgumentsIntactAndNothingElseRuns) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString bin = root.path() + "/bin";
  // TMPDIR will point here, so the real temporary file gets a path with a quote, spaces and a
  // command substitution. If a shell expanded it, a file named pwned would appear.
  const QString tmp = root.path() + "/t'; $x $(touch pwned)";
  ASSERT_TRUE(QDir().mkpath(bin));
  ASSERT_TRUE(QDir().mkpath(tmp));
  const QString log = root.path() + "/argv.log";
  const auto write_script = [&](const QString& name, const QString& body) {
    QFile file(bin + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("#!/bin/sh\n" + body).toUtf8());
    file.close();
    // Without the execute permission the script could not be started as a program.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  };
  // Logs each argument on a line of its own, so a path split at its spaces would show as extra
  // lines. Exit code 3 then forces the step on to wl-copy.
  write_script("xclip", "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" + log + "\"; done\nexit 3\n");
  // Logs all arguments joined on one line and saves its standard input for the byte comparison
  // below.
  write_script("wl-copy", "printf 'wl:%s\\n' \"$*\" >> \"" + log + "\"; cat > \"" + root.path() + "/stdin.bin\"\n");
  // The environment is put back as it was, unset variables unset.
  struct Restore {
    const char* name;
    bool was_set;
    QByteArray value;
    // qgetenv gives an empty value for an unset variable too, so was_set decides between putting
    // it back and unsetting it.
    ~Restore() { was_set ? qputenv(name, value) : qunsetenv(name); }
  };
  // The old values must be read before the qputenv calls below. Being declared before the loop and
  // the system, these are destroyed after them, so the environment changes back only once both are
  // gone.
  Restore restore[] = {{"PATH", qEnvironmentVariableIsSet("PATH"), qgetenv("PATH")},
                       {"TMPDIR", qEnvironmentVariableIsSet("TMPDIR"), qgetenv("TMPDIR")},
                       {"XDG_SESSION_TYPE", qEnvironmentVariableIsSet("XDG_SESSION_TYPE"), qgetenv("XDG_SESSION_TYPE")}};
  // The fake tools come first and hide installed ones; the system directories stay because the
  // wl-copy script needs cat.
  qputenv("PATH", (bin + ":/usr/bin:/bin").toUtf8());
  qputenv("TMPDIR", tmp.toUtf8());
  qputenv("XDG_SESSION_TYPE", "wayland");

  ScopedManualFrameLoop loop;
  ClipboardSystemQt system;
  std::optional<ClipboardUtils::ClipboardError> result;
  // The byte 0x89 cannot start a UTF-8 character, so a conversion to text on the way would change
  // the recorded input.
  ClipboardUtils::copy(system, "png", "", [] { return std::string("\x89PNG-bytes"); },
                       [&result](const ClipboardUtils::ClipboardError& e) { result = e; });
  // The clock of the frame loop follows real time, so the polls see the scripts end.
  for (int i = 0; i < 200 && !result; ++i) {
    // Each round sleeps 25 ms and advances the loop by the same 0.025, so 200 rounds give up after
    // about five seconds.
    QThread::msleep(25);
    QCoreApplication::processEvents();
    loop.loop.advance(0.025, 0.025);
  }

  ASSERT_TRUE(result);
  EXPECT_EQ(result->type, ErrorType::Ok) << result->message;
  QFile recorded(log);
  ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(recorded.readAll()).split('\n', Qt::SkipEmptyParts);
  // Nine lines from xclip, eight options and the path, plus one from wl-copy; checked before the
  // indexing below.
  ASSERT_GE(lines.size(), 10);
  EXPECT_EQ(lines.mid(0, 8), (QStringList{"-selection", "clipboard", "-l", "1", "-quiet", "-t", "image/png", "-i"}));
  // Only the start is compared, since the rest of the file name is not fixed. Finding the whole
  // directory on one line shows the path arrived as a single argument.
  EXPECT_TRUE(lines[8].startsWith(tmp + "/export")) << lines[8].toStdString();
  EXPECT_EQ(lines[9], "wl:-f -t image/png");
  QFile input(root.path() + "/stdin.bin");
  ASSERT_TRUE(input.open(QIODevice::ReadOnly));
  EXPECT_EQ(input.readAll(), QByteArray("\x89PNG-bytes"));
  EXPECT_FALSE(QFile::exists(root.path() + "/pwned"));
  // A relative touch would write to the current directory of the process, so that place is checked
  // as well.
  EXPECT_FALSE(QFile::exists("pwned"));
  EXPECT_TRUE(QDir(tmp).entryList(QDir::Files).isEmpty()) << "the temporary file is left behind";
}

}  // namespace
}  // namespace skivra
