#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace skivra {

// Reads gettext catalogues (.po text). Entries marked fuzzy, obsolete entries, entries with a
// context and untranslated entries are left out; for plural entries the first form is kept.
class PoReader {
public:
  struct Result {
    bool ok = false;
    std::map<std::string, std::string> messages;  // msgid -> msgstr, decoded
    // Every entry but the header, as written (untranslated, fuzzy and context entries too).
    struct RawEntry {
      std::string id;
      std::string str;  // the first form; "" when untranslated
      bool fuzzy = false;
      bool has_context = false;
    };
    std::vector<RawEntry> raw_entries;
    int message_count() const { return static_cast<int>(raw_entries.size()); }
    // Entries whose translation is empty or marked fuzzy (not used for lookups).
    int untranslated_count() const;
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
