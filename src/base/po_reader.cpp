/*
 * Turns .po text into a map of usable translations and a list of raw entries for counting.
 * read_file() loads the bytes within a size limit and hands them to parse(), which walks the lines
 * as a small state machine: field records the last keyword, and continuation strings extend
 * whatever target points at. An entry is stored once something shows it has ended: a comment after
 * its msgstr, the next msgctxt or msgid, or the end of the text. The first error empties both
 * collections and ends the parse.
 */
#include "base/po_reader.h"

#include <fstream>
#include <optional>
#include <vector>

namespace skivra {

namespace {

// '\r' counts as blank so that lines ending in CRLF parse like those ending in LF.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Returns -1 for a character that is not a hex digit, which ends the \x loop in read_quoted().
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one quoted string that makes up the whole of s; nothing when s is not one.
std::optional<std::string> read_quoted(std::string_view s) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    char c = s[i];
    if (c == '"') return std::nullopt;  // an unescaped quote inside
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 2 >= s.size()) return std::nullopt;  // a backslash escaping the closing quote
    char e = s[++i];
    switch (e) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'a': out += '\a'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'v': out += '\v'; break;
      case '\\': out += '\\'; break;
      case '"': out += '"'; break;
      case '\'': out += '\''; break;
      case '?': out += '?'; break;
      case 'x': {
        int v = 0, n = 0;
        // Takes at most two digits, and the bound on i keeps the closing quote out of reach. \x41
        // gives 4 * 16 + 1 = 65, 'A'.
        while (n < 2 && i + 2 < s.size() && hex_value(s[i + 1]) >= 0) {
          v = v * 16 + hex_value(s[++i]);
          ++n;
        }
        if (n == 0) return std::nullopt;
        out += static_cast<char>(v);
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          int v = e - '0', n = 1;
          // Up to three octal digits: \101 gives 1, then 8, then 65. Three digits can exceed a
          // byte (\777 is 511), so the mask below keeps the low eight bits, 255.
          while (n < 3 && i + 2 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '7') {
            v = v * 8 + (s[++i] - '0');
            ++n;
          }
          out += static_cast<char>(v & 0xff);
          break;
        }
        return std::nullopt;
    }
  }
  return out;
}

struct Entry {
  bool fuzzy = false;
  bool has_context = false;
  bool has_id = false;
  std::string context;
  std::string id;
  std::string id_plural;
  std::vector<std::string> strs;  // msgstr, or msgstr[n] in order of n
  bool has_str = false;
  int line = 0;  // where the entry starts
};

// The last keyword read in the current entry. The order is CONTEXT (optional), ID, ID_PLURAL
// (optional), then one or more STR; NONE means no entry is open.
enum class Field { NONE, CONTEXT, ID, ID_PLURAL, STR };

std::string header_value(const std::string& header, std::string_view key) {
  std::size_t pos = 0;
  while (pos < header.size()) {
    std::size_t end = header.find('\n', pos);
    if (end == std::string::npos) end = header.size();
    std::string_view line(header.data() + pos, end - pos);
    // The colon must follow the key directly, so "Language" does not match a "Language-Team:"
    // line.
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ':')
      return std::string(trim(line.substr(key.size() + 1)));
    pos = end + 1;
  }
  return "";
}

}  // namespace

int PoReader::Result::untranslated_count() const {
  int n = 0;
  for (const auto& e : raw_entries)
    if (e.str.empty() || e.fuzzy) ++n;
  return n;
}

PoReader::Result PoReader::parse(std::string_view text) {
  Result result;
  Entry entry;
  Field field = Field::NONE;
  std::string* target = nullptr;  // the string that continuation lines extend
  bool pending_fuzzy = false;

  auto finish = [&]() {
    // Fuzzy, context and untranslated entries are kept here, since the counts come from this list.
    // The empty msgid marks the header, which is not a message.
    if (entry.has_id && entry.has_str && !entry.id.empty())
      result.raw_entries.push_back({entry.id, entry.strs.empty() ? std::string() : entry.strs.front(), entry.fuzzy,
                                    entry.has_context});
    if (entry.has_id && entry.has_str && !entry.fuzzy && !entry.has_context) {
      std::string str = entry.strs.empty() ? std::string() : entry.strs.front();
      // A fuzzy header does not get this far, so it leaves language empty.
      if (entry.id.empty()) {
        result.language = header_value(str, "Language");
      } else if (!str.empty()) {
        // A repeated msgid overwrites the earlier translation here, while raw_entries keeps both.
        result.messages[entry.id] = std::move(str);
      }
    }
    // pending_fuzzy is left alone: it belongs to the entry that comes next, not to the one just
    // closed.
    entry = Entry();
    field = Field::NONE;
    target = nullptr;
  };
  auto fail = [&](int line, std::string message) {
    result.ok = false;
    result.messages.clear();
    result.raw_entries.clear();
    result.error_line = line;
    result.error = std::move(message);
    return result;
  };

  // Without this, a UTF-8 byte order mark would stick to the first line and hide its '#' or
  // keyword.
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int line_no = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trim(text.substr(pos, end - pos));
    pos = end + 1;
    ++line_no;

    if (line.empty()) {
      if (end == text.size()) break;
      continue;
    }
    // Obsolete entries are written as "#~" lines, so they are skipped here with the comments.
    if (line[0] == '#') {
      // A comment starts the next entry; flags apply to it.
      if (field == Field::STR) finish();
      if (line.size() >= 2 && line[1] == ',' && line.find("fuzzy") != std::string_view::npos) pending_fuzzy = true;
      if (end == text.size()) break;
      continue;
    }
    if (line[0] == '"') {
      auto s = read_quoted(line);
      if (!s) return fail(line_no, "malformed string");
      // target is null until a keyword has opened an entry, and again after a comment has closed
      // one.
      if (!target) return fail(line_no, "string outside an entry");
      *target += *s;
      if (end == text.size()) break;
      continue;
    }

    std::size_t space = line.find_first_of(" \t");
    if (space == std::string_view::npos) return fail(line_no, "keyword without a string");
    std::string_view keyword = line.substr(0, space);
    auto s = read_quoted(trim(line.substr(space)));
    if (!s) return fail(line_no, "malformed string");

    // A msgid right after a msgctxt continues that entry; any other msgid, and every msgctxt,
    // starts a new one. The open entry must have reached its msgstr by then.
    if (keyword == "msgctxt" || (keyword == "msgid" && field != Field::CONTEXT)) {
      if (field != Field::NONE) {
        if (field != Field::STR) return fail(line_no, "entry without msgstr");
        finish();
      }
    }
    if (keyword == "msgctxt") {
      entry.has_context = true;
      entry.line = line_no;
      entry.fuzzy = pending_fuzzy;
      pending_fuzzy = false;
      field = Field::CONTEXT;
      entry.context = *s;
      target = &entry.context;
    } else if (keyword == "msgid") {
      if (field != Field::NONE && field != Field::CONTEXT) return fail(line_no, "misplaced msgid");
      // After a msgctxt, the line number and the fuzzy flag were already taken there; taking them
      // again would overwrite the flag with the cleared one.
      if (field == Field::NONE) {
        entry.line = line_no;
        entry.fuzzy = pending_fuzzy;
        pending_fuzzy = false;
      }
      entry.has_id = true;
      entry.id = *s;
      field = Field::ID;
      target = &entry.id;
    } else if (keyword == "msgid_plural") {
      if (field != Field::ID) return fail(line_no, "misplaced msgid_plural");
      field = Field::ID_PLURAL;
      entry.id_plural = *s;
      target = &entry.id_plural;
    } else if (keyword == "msgstr" || keyword.substr(0, 7) == "msgstr[") {
      if (field != Field::ID && field != Field::ID_PLURAL && field != Field::STR)
        return fail(line_no, "msgstr without msgid");
      if (keyword != "msgstr") {
        std::string_view idx = keyword.substr(7);
        if (idx.size() < 2 || idx.back() != ']') return fail(line_no, "malformed plural index");
        idx.remove_suffix(1);
        std::size_t n = 0;
        for (char c : idx) {
          // The test on n runs before each further digit, so a long index fails early instead of
          // overflowing: n stays at or below 1009.
          if (c < '0' || c > '9' || n > 100) return fail(line_no, "malformed plural index");
          n = n * 10 + static_cast<std::size_t>(c - '0');
        }
        // An index must equal the number of forms stored so far, so msgstr[0] comes first and a
        // gap or a repeat fails.
        if (n != entry.strs.size()) return fail(line_no, "plural forms out of order");
      } else if (field == Field::STR) {
        return fail(line_no, "second msgstr");
      }
      entry.has_str = true;
      entry.strs.push_back(*s);
      // push_back may move the strings of the vector, so target is taken anew after each one.
      target = &entry.strs.back();
      field = Field::STR;
    } else {
      return fail(line_no, "unknown keyword");
    }
    if (end == text.size()) break;
  }
  // The text ended inside an entry, so the error names the line where that entry starts, not the
  // last line.
  if (field != Field::NONE && field != Field::STR) return fail(entry.line, "entry without msgstr");
  // Stores the last entry, which no later line has closed. With no entry open it adds nothing.
  finish();
  result.ok = true;
  return result;
}

PoReader::Result PoReader::read_file(const std::string& path, std::size_t max_bytes) {
  // Failures to open or read leave error_line at 0; only parse() sets a line.
  Result failed;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    failed.error = "cannot open " + path;
    return failed;
  }
  std::string text;
  char buf[65536];
  while (in) {
    in.read(buf, sizeof buf);
    // The last read is usually short and puts the stream in a failed state, yet gcount() still
    // tells how many bytes arrived, so they are appended before the loop tests the stream.
    text.append(buf, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so an oversized file is dropped at most one buffer past the limit.
    // Exactly max_bytes is accepted.
    if (text.size() > max_bytes) {
      failed.error = "file too large: " + path;
      return failed;
    }
  }
  if (in.bad()) {
    failed.error = "cannot read " + path;
    return failed;
  }
  return parse(text);
}

}  // namespace skivra
