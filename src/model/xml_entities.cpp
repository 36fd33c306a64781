#include "model/xml_entities.h"
#include "model/xml_chars.h"

#include <array>

namespace skivra {

namespace {

using xml_chars::is_name_char;
using xml_chars::is_name_start;
using xml_chars::is_space;

bool is_predefined(std::string_view name) {
  static constexpr std::array<std::string_view, 5> names{"amp", "lt", "gt", "quot", "apos"};
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

// The length of a reference "&name;" at position i (0 when there is none).
std::size_t general_reference_length(std::string_view s, std::size_t i) {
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
    pos = e == std::string_view::npos ? s.size() : e + end.size();
  }
  // Skips a quoted literal at pos and gives its content.
  std::string_view literal() {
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
      if (sc.at_end() || doctype[sc.pos] != '>') {
        sc.skip_declaration();
        continue;
      }
      ++sc.pos;
      if (!is_predefined(name) && !_find(name)) _entities.emplace_back(name, value);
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
  for (const auto& [n, v] : _entities) {
    if (n == name) return &v;
  }
  return nullptr;
}

bool XMLEntities::_append_replacement(std::string& out, const std::string& value, int nesting) {
  // Each replacement costs at least one unit, so entities of empty text cannot multiply
  // without end.
  if (nesting > MAX_NESTING || _budget == 0) return false;
  --_budget;
  if (value.find('<') != std::string::npos) return false;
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
    if (!inner) continue;
    if (!append_plain(i)) return false;
    if (!_append_replacement(out, *inner, nesting + 1)) return false;
    done = i + len;
    i = done - 1;
  }
  return append_plain(v.size());
}

std::string_view XMLEntities::expand(std::string_view text, std::string& storage) {
  if (_entities.empty() || text.find('&') == std::string_view::npos) return text;
  storage.clear();
  std::size_t done = 0;
  for (std::size_t i = text.find('&'); i != std::string_view::npos; i = text.find('&', i + 1)) {
    const std::size_t len = general_reference_length(text, i);
    const std::string* value = len ? _find(text.substr(i + 1, len - 2)) : nullptr;
    if (!value) continue;
    storage.append(text, done, i - done);
    const std::size_t mark = storage.size();
    if (!_append_replacement(storage, *value, 1)) {
      storage.resize(mark);
      storage.append(text, i, len);
    }
    done = i + len;
    i = done - 1;
  }
  if (done == 0) return text;
  storage.append(text, done, text.size() - done);
  return storage;
}

}  // namespace skivra
