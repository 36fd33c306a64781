#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace skivra {

// Whole-file reads and writes. A write goes to a temporary file of its own beside the target,
// which then replaces the target by a rename, so a reader never sees a half-written file.
class AtomicFile {
public:
  struct Result {
    bool ok = false;
    std::string message;  // why it failed; "" on success
    explicit operator bool() const { return ok; }
  };

  // Writes text to path. A symbolic link is followed and the file it names is replaced, keeping
  // its permissions and, where allowed, its owner. A target the user may not write (or that is
  // marked read-only for everyone) is refused. The temporary file is created exclusively under
  // a fresh name, so no other file is overwritten, written through or removed.
  static Result write(const std::string& path, std::string_view text);
  // The whole content of a file, or nothing when it cannot be opened or read.
  static std::optional<std::string> read(const std::string& path);
  static bool exists(const std::string& path);
  // Whether file_name names a temporary file that a write of a file named target_name makes
  // (a leftover of an interrupted write). Both are names without a folder.
  static bool is_temp_name_for(std::string_view file_name, std::string_view target_name);

  // Tests: while a hook is installed, every write asks it first; a non-empty reason makes the
  // write fail with that reason before anything is touched. Nothing removes it.
  using FaultHook = std::function<std::string(const std::string& path)>;
  static void set_fault_hook(FaultHook hook);
};

}  // namespace skivra
