/*
 * Collects the general entities declared in a DOCTYPE's internal subset and replaces references to
 * them in text. Declarations must be added before expand can find them. expand leaves character
 * references and the five predefined ones as written, also inside entity values, and
 * decode_references turns those into characters. Both return the input view itself when nothing
 * was replaced, and otherwise a view of the caller's storage.
 */
#include "model/xml_entities.h"
#include "model/xml_chars.h"

#include <array>
#include <cstdint>

#include "base/utils.h"

namespace skivra {

namespace {

using xml_chars::is_name_char;
using xml_chars::is_name_start;
using xml_chars::is_space;

// Names listed here are kept out of the entity table, so their references are left for
// decode_references.
bool is_predefined(std::string_view name) {
  static constexpr std::array<std::string_view, 5> names{"amp", "lt", "gt", "quot", "apos"};
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

// The length of a reference "&name;" at position i (0 when there is none).
std::size_t general_reference_length(std::string_view s, std::size_t i) {
  // Position i must be on the "&". For "&ab;" at 0 the scan stops at 3 and the length is 4;
  // "&#65;" gives 0 because "#" starts no name.
  std::size_t j = i + 1;
  if (j >= s.size() || !is_name_start(s[j])) return 0;
  while (j < s.size() && is_name_char(s[j])) ++j;
  return j < s.size() && s[j] == ';' ? j + 1 - i : 0;
}

// A cursor over markup declarations; every step stays inside the text.
struct Scanner {
  std::string_view s;
  std::size_t pos = 0;

  bool at_end() const { return pos >= s.size(); }
  bool starts(std::string_view p) const { return s.substr(pos).starts_with(p); }
  void skip_space() {
    while (!at_end() && is_space(s[pos])) ++pos;
  }
  void skip_to_after(std::string_view end) {
    const std::size_t e = s.find(end, pos);
    // An unclosed construct moves to the end of the text, which ends the callers' loops.
    pos = e == std::string_view::npos ? s.size() : e + end.size();
  }
  // Skips a quoted literal at pos and gives its content.
  std::string_view literal() {
    // The caller must have checked that pos is on a quote; the same quote character has to close
    // the literal.
    const char q = s[pos];
    const std::size_t close = s.find(q, pos + 1);
    if (close == std::string_view::npos) {
      pos = s.size();
      return {};
    }
    std::string_view content = s.substr(pos + 1, close - pos - 1);
    pos = close + 1;
    return content;
  }
  // Skips the rest of a declaration: up to its ">", past quoted literals.
  void skip_declaration() {
    while (!at_end()) {
      const char c = s[pos];
      if (c == '>') {
        ++pos;
        return;
      }
      // A ">" inside quotes does not end the declaration.
      if (c == '"' || c == '\'') {
        literal();
      } else {
        ++pos;
      }
    }
  }
  std::string_view name() {
    const std::size_t start = pos;
    if (at_end() || !is_name_start(s[pos])) return {};
    while (!at_end() && is_name_char(s[pos])) ++pos;
    return s.substr(start, pos - start);
  }
};

}  // namespace

void XMLEntities::add_declarations(std::string_view doctype) {
  Scanner sc{doctype};
  if (!sc.starts("<!DOCTYPE")) return;
  sc.pos += 9;
  // Up to the internal subset, past the external identifier's literals.
  while (!sc.at_end() && doctype[sc.pos] != '[') {
    // A ">" before any "[" means there is no internal subset. Literals are skipped whole, since an
    // identifier may contain either character.
    const char c = doctype[sc.pos];
    if (c == '>') return;
    if (c == '"' || c == '\'') {
      sc.literal();
    } else {
      ++sc.pos;
    }
  }
  if (sc.at_end()) return;
  ++sc.pos;
  // Comments, processing instructions, declarations and literals are stepped over as units, so a
  // "]" inside one does not end the subset.
  while (!sc.at_end() && doctype[sc.pos] != ']') {
    if (sc.starts("<!--")) {
      sc.skip_to_after("-->");
    } else if (sc.starts("<?")) {
      sc.skip_to_after("?>");
    } else if (sc.starts("<!ENTITY")) {
      sc.pos += 8;
      sc.skip_space();
      if (!sc.at_end() && doctype[sc.pos] == '%') {
        sc.skip_declaration();  // a parameter entity
        continue;
      }
      const std::string_view name = sc.name();
      sc.skip_space();
      if (name.empty() || sc.at_end() || (doctype[sc.pos] != '"' && doctype[sc.pos] != '\'')) {
        sc.skip_declaration();  // an external entity, or no entity at all
        continue;
      }
      const std::string_view value = sc.literal();
      sc.skip_space();
      // An unclosed literal leaves the scanner at the end, so its entity is not stored.
      if (sc.at_end() || doctype[sc.pos] != '>') {
        sc.skip_declaration();
        continue;
      }
      ++sc.pos;
      // The first declaration of a name wins, as XML requires; later ones are ignored.
      if (!is_predefined(name) && !_find(name)) {
        _entities.emplace_back(name, value);
        // The index holds positions in _entities, so stored entries must not be moved or removed.
        _index.add(_entities.back().first, _entities.size() - 1);
      }
    } else if (sc.starts("<!")) {
      sc.pos += 2;
      sc.skip_declaration();
    } else if (doctype[sc.pos] == '"' || doctype[sc.pos] == '\'') {
      sc.literal();
    } else {
      ++sc.pos;
    }
  }
}

const std::string* XMLEntities::_find(std::string_view name) const {
  const int i = _index.find(name);
  return i < 0 ? nullptr : &_entities[static_cast<std::size_t>(i)].second;
}

// Replaces nested references depth first, paying from _budget for each replacement and each byte
// appended. With a as "x&b;y" and b as "12", expanding a costs 2 replacements and 4 bytes, 6
// units. A self-referencing entity ends at the nesting or budget limit. On false, out may hold
// partial text, which expand cuts off.
bool XMLEntities::_append_replacement(std::string& out, const std::string& value, int nesting, bool allow_markup) {
  // Each replacement costs at least one unit, so entities of empty text cannot multiply
  // without end.
  if (nesting > MAX_NESTING || _budget == 0) return false;
  --_budget;
  // Nested values pass through this check too, so markup cannot come in through an inner entity.
  if (!allow_markup && value.find('<') != std::string::npos) return false;
  const std::string_view v = value;
  std::size_t done = 0;
  auto append_plain = [&](std::size_t end) {
    const std::size_t n = end - done;
    if (n > _budget) return false;
    _budget -= n;
    out.append(v, done, n);
    return true;
  };
  for (std::size_t i = v.find('&'); i != std::string_view::npos; i = v.find('&', i + 1)) {
    const std::size_t len = general_reference_length(v, i);
    const std::string* inner = len ? _find(v.substr(i + 1, len - 2)) : nullptr;
    // Unknown and predefined references stay in the pending plain text and are copied with it.
    if (!inner) continue;
    if (!append_plain(i)) return false;
    if (!_append_replacement(out, *inner, nesting + 1, allow_markup)) return false;
    done = i + len;
    // The loop searches from i + 1, which is then the first byte after the reference.
    i = done - 1;
  }
  return append_plain(v.size());
}

bool XMLEntities::has_markup() const {
  for (const auto& [name, value] : _entities) {
    // Testing each value alone is enough, because nested entities are in this same list.
    if (value.find('<') != std::string::npos) return true;
  }
  return false;
}

std::string_view XMLEntities::expand(std::string_view text, std::string& storage, bool allow_markup) {
  if (_entities.empty() || text.find('&') == std::string_view::npos) return text;
  // The text must not be a view of storage, which is cleared here; storage must outlive the
  // result.
  storage.clear();
  std::size_t done = 0;
  for (std::size_t i = text.find('&'); i != std::string_view::npos; i = text.find('&', i + 1)) {
    const std::size_t len = general_reference_length(text, i);
    const std::string* value = len ? _find(text.substr(i + 1, len - 2)) : nullptr;
    if (!value) continue;
    storage.append(text, done, i - done);
    const std::size_t mark = storage.size();
    if (!_append_replacement(storage, *value, 1, allow_markup)) {
      // A failed replacement is undone and the reference kept as written; the budget it used stays
      // spent.
      storage.resize(mark);
      storage.append(text, i, len);
    }
    done = i + len;
    i = done - 1;
  }
  // A handled reference sets done past its end, so 0 means none was found and nothing needs
  // copying.
  if (done == 0) return text;
  storage.append(text, done, text.size() - done);
  return storage;
}

namespace {
// The character a character reference "&#...;" of length len at s[i] stands for, or
// INVALID_CODE_POINT when it is malformed or names no allowed character.
char32_t character_reference_value(std::string_view s, std::size_t i, std::size_t& len) {
  std::size_t j = i + 2;
  if (j > s.size() || s[i + 1] != '#') return xml_chars::INVALID_CODE_POINT;
  // XML allows only a lower-case "x" here, so "&#X41;" fails for lack of digits.
  const bool hex = j < s.size() && s[j] == 'x';
  if (hex) ++j;
  const std::size_t digits = j;
  std::uint32_t value = 0;
  for (; j < s.size(); ++j) {
    const char c = s[j];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) break;
    value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    // Checking after each digit keeps the next multiplication within 32 bits, however many digits
    // follow.
    if (value > 0x10FFFF) return xml_chars::INVALID_CODE_POINT;
  }
  if (j == digits || j >= s.size() || s[j] != ';') return xml_chars::INVALID_CODE_POINT;
  // For "&#x41;" j stops at 5, giving length 6 and value 65. The length is set even for a
  // disallowed character such as "&#0;", so callers must test the returned value first.
  len = j + 1 - i;
  return xml_chars::is_char(value) ? value : xml_chars::INVALID_CODE_POINT;
}

// The character of a predefined entity reference at s[i], or 0 when there is none.
char predefined_value(std::string_view s, std::size_t i, std::size_t& len) {
  // The semicolon is part of each key, so "&lt" without it does not match.
  static constexpr std::array<std::pair<std::string_view, char>, 5> table{
      {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}}};
  const std::string_view rest = s.substr(i);
  for (const auto& [ref, c] : table) {
    if (rest.starts_with(ref)) {
      len = ref.size();
      return c;
    }
  }
  return 0;
}
}  // namespace

std::size_t XMLEntities::known_reference_length(std::string_view s, std::size_t i) {
  std::size_t len = 0;
  if (i + 1 < s.size() && s[i + 1] == '#') {
    return character_reference_value(s, i, len) == xml_chars::INVALID_CODE_POINT ? 0 : len;
  }
  return predefined_value(s, i, len) ? len : 0;
}

std::string_view XMLEntities::decode_references(std::string_view text, std::string& storage) {
  std::size_t i = text.find('&');
  if (i == std::string_view::npos) return text;
  storage.clear();
  std::size_t done = 0;
  // The search runs over the input, never the output, so text is decoded once: "&amp;lt;" becomes
  // "&lt;" and stays so.
  for (; i != std::string_view::npos; i = text.find('&', i + 1)) {
    std::size_t len = 0;
    if (i + 1 < text.size() && text[i + 1] == '#') {
      const char32_t c = character_reference_value(text, i, len);
      // A malformed reference is left in place and copied with the plain text around it.
      if (c == xml_chars::INVALID_CODE_POINT) continue;
      storage.append(text, done, i - done);
      Utils::append_utf8(storage, c);
    } else if (const char c = predefined_value(text, i, len)) {
      storage.append(text, done, i - done);
      storage += c;
    } else {
      continue;
    }
    done = i + len;
    i = done - 1;
  }
  if (done == 0) return text;
  storage.append(text, done, text.size() - done);
  return storage;
}

}  // namespace skivra
