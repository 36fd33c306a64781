#pragma once
#include <map>
#include <string>
#include <string_view>

namespace skivra {

// Reads gettext catalogues (.po text). Entries marked fuzzy, obsolete entries, entries with a
// context and untranslated entries are left out; for plural entries the first form is kept.
class PoReader {
public:
  struct Result {
    bool ok = false;
    std::map<std::string, std::string> messages;  // msgid -> msgstr, decoded
    // The header entry's "Language:" value, "" when absent.
    std::string language;
    // On failure: the 1-based line and what is wrong there.
    int error_line = 0;
    std::string error;
  };

  static Result parse(std::string_view text);
  // Reads a file of at most max_bytes; a missing, unreadable or oversized file fails.
  static Result read_file(const std::string& path, std::size_t max_bytes = 16u << 20);
};

}  // namespace skivra
