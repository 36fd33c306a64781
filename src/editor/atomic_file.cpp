#include "editor/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace skivra {

namespace fs = std::filesystem;

std::string AtomicFile::temp_path_for(const std::string& path) { return path + ".tmp"; }

bool AtomicFile::exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

std::optional<std::string> AtomicFile::read(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(path), ec)) return std::nullopt;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string out;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return out;
}

AtomicFile::Result AtomicFile::write(const std::string& path, std::string_view text) {
  std::error_code ec;
  fs::path target(path);
  // Replace the file a link names, not the link itself.
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  const std::string target_str = target.string();
  const std::string tmp = temp_path_for(target_str);

  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return {false, "Cannot create " + tmp + ": " + std::strerror(errno)};
  bool ok = text.empty() || std::fwrite(text.data(), 1, text.size(), f) == text.size();
  int saved_errno = errno;
  ok = std::fflush(f) == 0 && ok;
#ifndef _WIN32
  ok = ::fsync(::fileno(f)) == 0 && ok;
#endif
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    fs::remove(tmp, ec);
    return {false, "Cannot write " + tmp + ": " + std::strerror(saved_errno ? saved_errno : errno)};
  }

  auto status = fs::status(target, ec);
  if (!ec && fs::exists(status)) fs::permissions(tmp, status.permissions(), fs::perm_options::replace, ec);

  fs::rename(tmp, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return {false, "Cannot replace " + target_str + ": " + ec.message()};
  }
  return {true, {}};
}

}  // namespace skivra
