/*
 * Replaces files whole or leaves them as they were. A write resolves links, checks the target,
 * fills a new file in the same folder, flushes it and renames it over the target; a failure up to
 * and including the rename removes the new file and returns a message with the system's reason.
 * Reads give the complete content or nothing. The name pattern of the temporary files is shared
 * with is_temp_name_for, which recognises leftovers.
 */
#include "editor/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace skivra {

namespace fs = std::filesystem;

namespace {

// Both constants shape the names made by temp_name_for and tested by is_temp_name_for; after a
// change, leftovers with the old shape are no longer recognised.
constexpr std::string_view TEMP_SUFFIX = ".tmp";
constexpr int TEMP_RANDOM_CHARS = 8;

AtomicFile::Result failure(const char* what, const std::string& path, int error) {
  return {false, std::string(what) + " " + path + ": " + std::strerror(error)};
}

// ".<name>.<random>.tmp": hidden, and unique in its folder.
std::string temp_name_for(const std::string& target_name) {
  static constexpr char ALPHABET[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 random(std::random_device{}());
  // The range is inclusive and sizeof counts the closing NUL: 63 - 2 = 61 is the index of '9'.
  std::uniform_int_distribution<size_t> pick(0, sizeof ALPHABET - 2);
  std::string name = "." + target_name + ".";
  for (int i = 0; i < TEMP_RANDOM_CHARS; ++i) name += ALPHABET[pick(random)];
  name += TEMP_SUFFIX;
  return name;
}

// Opens a new file exclusively: an existing file or a symbolic link of that name is never
// opened. Returns the descriptor and its path, or -1 with errno set.
int create_temp_file(const fs::path& dir, const std::string& target_name, std::string& tmp_path) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    // The same folder as the target, because a rename cannot cross file systems.
    tmp_path = (dir / temp_name_for(target_name)).string();
    int fd = ::open(tmp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a name already taken is worth another attempt; other errors go straight to the caller
    // in errno.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// A write may take only part of the text, so the loop goes on from where it stopped. Empty text
// succeeds without a call. On false, errno holds the reason.
bool write_all(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// The target may be written: the user has write access and the file is not read-only for all.
int check_writable(const std::string& target, const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return EISDIR;
  // A rename over a device or pipe would put a plain file in its place.
  if (!S_ISREG(st.st_mode)) return EINVAL;
  if (::access(target.c_str(), W_OK) != 0) return errno;
  // For root, access() grants writing whatever the mode bits say, so a file marked read-only needs
  // this test of its own.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  return 0;
}

AtomicFile::FaultHook& fault_hook() {
  static AtomicFile::FaultHook hook;
  return hook;
}

}  // namespace

void AtomicFile::set_fault_hook(FaultHook hook) { fault_hook() = std::move(hook); }

bool AtomicFile::is_temp_name_for(std::string_view file_name, std::string_view target_name) {
  // For "a.svg" this is 1 + 5 + 1 + 8 + 4 = 19. The exact length is tested first, which keeps the
  // substr and index positions below in range.
  const size_t size = 1 + target_name.size() + 1 + TEMP_RANDOM_CHARS + TEMP_SUFFIX.size();
  if (file_name.size() != size || !file_name.starts_with(".") || !file_name.ends_with(TEMP_SUFFIX)) return false;
  if (file_name.substr(1, target_name.size()) != target_name || file_name[1 + target_name.size()] != '.') return false;
  std::string_view random = file_name.substr(target_name.size() + 2, TEMP_RANDOM_CHARS);
  return std::all_of(random.begin(), random.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

bool AtomicFile::exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

std::optional<std::string> AtomicFile::read(const std::string& path) {
  std::error_code ec;
  // Tested before opening, since fopen can succeed on a folder and can block on a pipe.
  if (!fs::is_regular_file(fs::path(path), ec)) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string out;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  // A read that broke off gives nothing rather than a shortened text; an empty file gives an empty
  // string.
  if (failed) return std::nullopt;
  return out;
}

AtomicFile::Result AtomicFile::write(const std::string& path, std::string_view text) {
  if (fault_hook()) {
    std::string reason = fault_hook()(path);
    if (!reason.empty()) return {false, "Cannot write " + path + ": " + reason};
  }
  std::error_code ec;
  fs::path target(path);
  // Replace the file a link names, not the link itself.
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  const std::string target_str = target.string();
  const std::string target_name = target.filename().string();
  // A path ending in a slash has no file name.
  if (target_name.empty()) return failure("Cannot write", target_str, EISDIR);

  struct stat st {};
  const bool replacing = ::stat(target_str.c_str(), &st) == 0;
  if (!replacing && errno != ENOENT) return failure("Cannot write", target_str, errno);
  if (replacing) {
    // A rename needs write access to the folder only, so without this check it would replace a
    // file the user may not write.
    if (int error = check_writable(target_str, st)) return failure("Cannot write", target_str, error);
  }

  fs::path dir = target.parent_path();
  if (dir.empty()) dir = ".";
  std::string tmp;
  const int fd = create_temp_file(dir, target_name, tmp);
  if (fd < 0) return failure("Cannot create a temporary file in", dir.string(), errno);

  // Each step reports its own error; the temporary file is ours to remove.
  auto abandon = [&tmp, &target_str](const char* what, int error, int open_fd) {
    // The caller passes errno as an argument, so it is read before close and unlink can change it.
    // After a close, even a failed one, open_fd is -1 so that the descriptor is not closed twice.
    if (open_fd >= 0) ::close(open_fd);
    ::unlink(tmp.c_str());
    return failure(what, target_str, error);
  };
  if (replacing) {
    // The owner only where the user may give the file away; the group where they belong to it.
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)!::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
    // After fchown, which can clear the set-user-ID bits, and before the text is written, so that
    // the content of a private file is not readable under the wider mode of a new one.
    if (::fchmod(fd, st.st_mode & 07777) != 0) return abandon("Cannot keep the permissions of", errno, fd);
  }
  if (!write_all(fd, text)) return abandon("Cannot write", errno, fd);
  // The data must be on disk before the rename; otherwise a crash could leave the target's name on
  // an empty or partial file.
  if (::fsync(fd) != 0) return abandon("Cannot write", errno, fd);
  if (::close(fd) != 0) return abandon("Cannot write", errno, -1);
  if (::rename(tmp.c_str(), target_str.c_str()) != 0) return abandon("Cannot replace", errno, -1);

  // The rename itself reaches the disk with the folder.
  int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new content is already in place here, so a failure with the folder does not change the
  // result.
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return {true, {}};
}

}  // namespace skivra
