/*
 * Checks that AtomicFile::write either replaces a file's content or fails and leaves the folder as
 * it was. The tests arrange files, modes or links in a temporary folder, write, and then compare
 * content, mode, owner, inode or the sorted folder listing, which would show a leftover temporary
 * file. Some of them change process-wide state, namely the umask, the file size limit and a signal
 * handler, and restore it right after the write, before the results are checked.
 */
#include "editor/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "settings_fixture.h"

namespace skivra {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

class AtomicFileTest : public ::testing::Test {
protected:
  std::string at(const std::string& name) const { return folder.path + "/" + name; }
  // The folder's entries, links included, by name.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path)) names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted to make listings comparable.
    std::sort(names.begin(), names.end());
    return names;
  }
  static mode_t mode_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // The mask drops the file type bits, so the result compares directly with values such as 0644.
    // After a failed stat the zeroed struct gives 0.
    return st.st_mode & 07777;
  }

  testing::TempFolder folder;
};

TEST_F(AtomicFileTest, ANewFileGetsTheUsualModeAndNothingElseIsLeft) {
  // A fixed mask makes the expected mode certain: 0666 without 022 is 0644. It is restored before
  // the first ASSERT, which could leave the test early.
  const mode_t old_mask = ::umask(022);
  auto result = AtomicFile::write(at("x.svg"), "<svg/>");
  ::umask(old_mask);
  ASSERT_TRUE(result) << result.message;
  EXPECT_EQ(read_file(at("x.svg")), "<svg/>");
  EXPECT_EQ(mode_of(at("x.svg")), 0644u);
  EXPECT_EQ(listing(), std::vector<std::string>{"x.svg"});
}

TEST_F(AtomicFileTest, AReplacedFileKeepsItsModeAndOwner) {
  write_file(at("x.svg"), "old");
  ASSERT_EQ(::chmod(at("x.svg").c_str(), 0640), 0);
  // Only a privileged user can hand a file to someone else; the writer then keeps that owner.
  const bool privileged = ::geteuid() == 0;
  if (privileged) {
    ASSERT_EQ(::chown(at("x.svg").c_str(), 4321, 4321), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(at("x.svg").c_str(), &before), 0);
  auto result = AtomicFile::write(at("x.svg"), "new");
  ASSERT_TRUE(result) << result.message;
  struct stat after {};
  ASSERT_EQ(::stat(at("x.svg").c_str(), &after), 0);
  EXPECT_EQ(read_file(at("x.svg")), "new");
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_NE(after.st_ino, before.st_ino);  // replaced by a rename, not rewritten in place
}

TEST_F(AtomicFileTest, FilesAndLinksBesideTheTargetAreNeverTouched) {
  write_file(at("x.svg"), "old");
  write_file(at("x.svg.tmp"), "the user's own file");
  write_file(at("outside.txt"), "outside");
  // A writer that opened a fixed ".tmp" name would follow this link and overwrite outside.txt.
  fs::create_symlink(at("outside.txt"), at("y.svg.tmp"));
  write_file(at("y.svg"), "old");
  for (const char* name : {"x.svg", "y.svg"}) {
    auto result = AtomicFile::write(at(name), "new");
    ASSERT_TRUE(result) << result.message;
    EXPECT_EQ(read_file(at(name)), "new");
  }
  EXPECT_EQ(read_file(at("x.svg.tmp")), "the user's own file");
  EXPECT_TRUE(fs::is_symlink(at("y.svg.tmp")));
  EXPECT_EQ(read_file(at("outside.txt")), "outside");
  EXPECT_EQ(listing(), (std::vector<std::string>{"outside.txt", "x.svg", "x.svg.tmp", "y.svg", "y.svg.tmp"}));
}

TEST_F(AtomicFileTest, ALinkedTargetReplacesTheFileItNames) {
  fs::create_directories(at("real"));
  write_file(at("real/drawing.svg"), "old");
  fs::create_symlink(at("real/drawing.svg"), at("link.svg"));
  auto result = AtomicFile::write(at("link.svg"), "new");
  ASSERT_TRUE(result) << result.message;
  EXPECT_TRUE(fs::is_symlink(at("link.svg")));
  EXPECT_EQ(read_file(at("real/drawing.svg")), "new");
  // The temporary file was made beside the real file, and is gone.
  EXPECT_EQ(std::distance(fs::directory_iterator(at("real")), fs::directory_iterator()), 1);
}

TEST_F(AtomicFileTest, AFailureNamesTheErrorOfTheCallThatFailedAndLeavesEverythingAsItWas) {
  // For each case the old content is written first, then arrange runs, then the write, then undo.
  // The text of error has to appear in the message.
  struct Case {
    const char* name;
    std::string target;
    std::function<void()> arrange;
    std::function<void()> undo;
    int error;
  };
  struct rlimit limit {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  const struct rlimit original = limit;
  void (*old_handler)(int) = SIG_DFL;
  // A rename over a 0444 file needs write access to the folder alone, so the EACCES of the first
  // case has to come from looking at the target itself.
  const std::vector<Case> cases = {
      {"read-only target", at("ro.svg"), [&] { ASSERT_EQ(::chmod(at("ro.svg").c_str(), 0444), 0); },
       [&] { ::chmod(at("ro.svg").c_str(), 0644); }, EACCES},
      {"a folder", at("folder.svg"), [&] { fs::create_directories(at("folder.svg")); }, [] {}, EISDIR},
      {"a missing folder", at("missing/x.svg"), [] {}, [] {}, ENOENT},
      // The write itself fails, as on a full disk.
      {"a write past the size limit", at("big.svg"),
       [&] {
         // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
         // ignored the write fails with EFBIG instead.
         old_handler = std::signal(SIGXFSZ, SIG_IGN);
         // Only the soft limit is lowered, so undo can raise it again without privilege. 4096
         // bytes do not fit into 16.
         limit.rlim_cur = 16;
         ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
       },
       [&] {
         ::setrlimit(RLIMIT_FSIZE, &original);
         std::signal(SIGXFSZ, old_handler);
       },
       EFBIG},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No old content is written where the target is to be a folder or where its parent folder does
    // not exist.
    if (!fs::path(c.target).filename().string().starts_with("folder") && fs::exists(fs::path(c.target).parent_path()))
      write_file(c.target, "old");
    c.arrange();
    // Taken after arrange, so that the folder it makes counts as part of the state to keep.
    const auto before = listing();
    // A stale error from earlier calls must not be what is reported.
    errno = EAGAIN;
    auto result = AtomicFile::write(c.target, std::string(4096, 'x'));
    c.undo();
    EXPECT_FALSE(result);
    EXPECT_NE(result.message.find(std::strerror(c.error)), std::string::npos) << result.message;
    EXPECT_EQ(result.message.find(std::strerror(EAGAIN)), std::string::npos) << result.message;
    EXPECT_EQ(listing(), before);
    if (fs::is_regular_file(c.target)) {
      EXPECT_EQ(read_file(c.target), "old");
    }
  }
}

}  // namespace
}  // namespace skivra
