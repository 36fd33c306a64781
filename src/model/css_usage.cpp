/*
 * Scans style sheets for the element names their selectors mention and the properties their rules
 * set, and raises a flag when a match may depend on more than names. add_style_sheet walks the
 * text once, sending selectors to _add_selector and declaration text to declarations, which also
 * serves style attributes. Results add up over successive sheets. This is a scan and not a full
 * CSS parser: it does not work out which elements a rule matches.
 */
#include "model/css_usage.h"

#include <algorithm>
#include <vector>

namespace skivra {

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) {
    // Only ASCII letters are changed, whatever the locale, so the bytes of UTF-8 characters stay
    // intact.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
  });
  return out;
}

bool is_name_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  // Bytes from 0x80 up belong to names, so a name with UTF-8 characters is not cut in the middle.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         u >= 0x80;
}

bool is_name_start(char c) { return is_name_char(c) && !(c >= '0' && c <= '9'); }

// The text with comments replaced by a blank.
std::string strip_comments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      out += ' ';
      if (end == std::string_view::npos) break;
      i = end + 1;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Index past the string that starts at i (the quote mark), or the end of the text.
size_t skip_string(std::string_view s, size_t i) {
  const char quote = s[i];
  for (++i; i < s.size(); ++i) {
    if (s[i] == '\\') {
      // Steps over the escaped character, so an escaped quote mark does not end the string.
      ++i;
    } else if (s[i] == quote) {
      return i + 1;
    }
  }
  return s.size();
}

size_t name_end(std::string_view s, size_t i) {
  while (i < s.size() && is_name_char(s[i])) ++i;
  return i;
}

// Splits at top-level `;` (outside strings and parentheses).
std::vector<std::string_view> split_declarations(std::string_view block) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  int depth = 0;
  for (size_t i = 0; i < block.size();) {
    const char c = block[i];
    if (c == '"' || c == '\'') {
      i = skip_string(block, i);
      continue;
    }
    if (c == '(') ++depth;
    // A stray ")" must not take the depth below 0, or no later ";" would split.
    if (c == ')' && depth > 0) --depth;
    if (c == ';' && depth == 0) {
      parts.push_back(block.substr(start, i - start));
      start = i + 1;
    }
    ++i;
  }
  // The last declaration needs no ";". An empty remainder is added too, and declarations skips it
  // for want of a colon.
  parts.push_back(block.substr(start));
  return parts;
}

// At-rules whose block holds further rules rather than declarations.
bool holds_rules(std::string_view prelude) {
  // Drops the "@", which the caller has already tested for.
  prelude.remove_prefix(1);
  const std::string name = lower(prelude.substr(0, name_end(prelude, 0)));
  return name == "media" || name == "supports" || name == "document" || name == "layer" || name == "container" ||
         name == "scope" || name == "starting-style";
}
}  // namespace

std::vector<std::pair<std::string, std::string>> CssUsage::declarations(std::string_view block) {
  const std::string text = strip_comments(block);
  std::vector<std::pair<std::string, std::string>> out;
  for (std::string_view part : split_declarations(text)) {
    // Only the first colon separates, so a value may contain others. Order and repeated names are
    // kept.
    const size_t colon = part.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = trim(part.substr(0, colon));
    if (name.empty()) continue;
    out.emplace_back(lower(name), std::string(trim(part.substr(colon + 1))));
  }
  return out;
}

bool CssUsage::is_none(std::string_view value) { return lower(trim(value)) == "none"; }

void CssUsage::add_style_sheet(std::string_view raw) {
  // References and escapes may spell any name; they are not decoded here.
  if (raw.find('&') != std::string_view::npos || raw.find('\\') != std::string_view::npos)
    _depends_on_anything = true;
  const std::string text = strip_comments(raw);
  const std::string_view s = text;
  // Per open block: whether it holds declarations (else rules).
  std::vector<bool> blocks;
  // Start of the current segment. In "rect{fill:red}" the "{" ends the segment "rect", read as a
  // selector, and the "}" ends "fill:red", which records "fill".
  size_t start = 0;
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      i = skip_string(s, i);
      continue;
    }
    const bool in_declarations = !blocks.empty() && blocks.back();
    if (c == '{' || c == '}' || c == ';') {
      const std::string_view segment = trim(s.substr(start, i - start));
      if (c == '{') {
        if (!segment.empty() && segment.front() == '@') {
          // "@media" opens a block of rules, whereas "@font-face" opens one of declarations.
          blocks.push_back(!holds_rules(segment));
        } else {
          // A rule, or a nested rule inside a declaration block.
          _add_selector(segment);
          blocks.push_back(true);
        }
      } else if (in_declarations) {
        for (auto& [name, value] : declarations(segment)) _properties.insert(std::move(name));
      }
      // A surplus "}" finds no open block and is passed over.
      if (c == '}' && !blocks.empty()) blocks.pop_back();
      start = i + 1;
    }
    ++i;
  }
}

// Collects the element names of a selector: "g > rect.big:hover" records "g" and "rect" and skips
// the class and the pseudo-class.
void CssUsage::_add_selector(std::string_view sel) {
  for (size_t i = 0; i < sel.size();) {
    const char c = sel[i];
    if (c == '"' || c == '\'') {
      i = skip_string(sel, i);
    } else if (c == '[') {
      _depends_on_anything = true;
      while (i < sel.size() && sel[i] != ']') i = (sel[i] == '"' || sel[i] == '\'') ? skip_string(sel, i) : i + 1;
    } else if (c == '.' || c == '#') {
      i = name_end(sel, i + 1);  // a class or an id
    } else if (c == ':') {
      while (i < sel.size() && sel[i] == ':') ++i;
      const size_t end = name_end(sel, i);
      const std::string pseudo = lower(sel.substr(i, end - i));
      // These count siblings of the same element name, so changing one element's kind can alter
      // what matches.
      if (pseudo.ends_with("-of-type")) _depends_on_anything = true;
      // In ":not(circle)" the scan goes on at the parenthesis and records "circle".
      i = end;  // an argument list is read as selectors
    } else if (is_name_start(c)) {
      const size_t end = name_end(sel, i);
      _types.insert(lower(sel.substr(i, end - i)));
      i = end;
    } else if (c >= '0' && c <= '9') {
      i = name_end(sel, i);  // a number of an argument ("2n")
    } else {
      ++i;
    }
  }
}

bool CssUsage::names_type(std::string_view tag) const { return _types.contains(lower(tag)); }

// Names are stored in lower case but looked up as given, so callers must pass lower case.
bool CssUsage::sets_property(std::string_view name) const { return _properties.contains(name); }

}  // namespace skivra
