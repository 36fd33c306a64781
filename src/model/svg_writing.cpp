#include "model/svg_writing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "base/common_ends.h"
#include "base/log.h"
#include "model/attribute_numeric.h"
#include "model/basic_xnode.h"
#include "model/db.h"
#include "model/element.h"
#include "model/element_root.h"
#include "model/formatter.h"
#include "model/number_parser.h"
#include "model/start_tag_ranges.h"
#include "model/xml_chars.h"
#include "model/xml_entities.h"
#include "model/xml_reader.h"

namespace skivra::svg_writing {

namespace {

using Kind = XMLReader::NodeKind;

// ---------------------------------------------------------------------------------------------
// Escaping: stored text is XML text; only what would make the file malformed is changed.

constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

enum class Escape {
  NONE,           // characters only: comments, CDATA, instructions
  TEXT,           // "<", bare "&" and the ">" of "]]>"
  DOUBLE_QUOTED,  // "<", bare "&" and '"'
};

// Whether any of the eight bytes at p is a control character, non-ASCII or a markup character
// ("<", "&", '"', ">"). Never false when one is.
bool may_hold_special(const char* p) {
  constexpr std::uint64_t ONES = 0x0101010101010101ull, HIGH = 0x8080808080808080ull;
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  const auto has_zero = [](std::uint64_t x) { return (x - ONES) & ~x & HIGH; };
  const auto has = [&](char c) { return has_zero(v ^ (ONES * static_cast<unsigned char>(c))); };
  const std::uint64_t below_space = (v - ONES * 0x20) & ~v & HIGH;
  return ((v & HIGH) | below_space | has('<') | has('&') | has('"') | has('>')) != 0;
}

// Appends s with what the mode escapes escaped. A "&" stays when it starts a predefined
// entity or a character reference; any other "&" becomes "&amp;". Characters XML does not
// allow (control characters, bytes that are no UTF-8) become U+FFFD, so no written text is
// malformed whatever the tree holds.
void append_escaped(std::string& out, std::string_view s, Escape mode) {
  std::size_t done = 0;
  auto replace = [&](std::size_t at, std::size_t length, std::string_view by) {
    out.append(s, done, at - done);
    out += by;
    done = at + length;
  };
  // The bytes that may need a change: control characters, non-ASCII and the markup
  // characters; runs of other bytes are skipped whole.
  static constexpr auto special = [] {
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = b < 0x20 || b >= 0x80 || b == '<' || b == '&' || b == '"' || b == '>';
    return t;
  }();
  for (std::size_t i = 0; i < s.size();) {
    while (i + 8 <= s.size() && !may_hold_special(s.data() + i)) i += 8;
    while (i < s.size() && !special[static_cast<unsigned char>(s[i])]) ++i;
    if (i == s.size()) break;
    const char c = s[i];
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      std::size_t next = i;
      if (!xml_chars::is_char(xml_chars::next_code_point(s, next))) replace(i, 1, REPLACEMENT_CHARACTER);
      i = next;
      continue;
    }
    if (u < 0x20) {
      if (c != '\t' && c != '\n' && c != '\r') replace(i, 1, REPLACEMENT_CHARACTER);
    } else if (mode != Escape::NONE) {
      if (c == '<') {
        replace(i, 1, "&lt;");
      } else if (c == '&') {
        if (const std::size_t len = XMLEntities::known_reference_length(s, i)) {
          i += len;
          continue;
        }
        replace(i, 1, "&amp;");
      } else if (c == '"' && mode == Escape::DOUBLE_QUOTED) {
        replace(i, 1, "&quot;");
      } else if (c == '>' && mode == Escape::TEXT && i >= 2 && s[i - 1] == ']' && s[i - 2] == ']') {
        replace(i, 1, "&gt;");
      }
    }
    ++i;
  }
  out.append(s, done, s.size() - done);
}

void append_attribute(std::string& out, std::string_view name, std::string_view value) {
  const bool has_double = value.find('"') != std::string_view::npos;
  const bool has_single = value.find('\'') != std::string_view::npos;
  // Single quotes when the value holds double quotes only; otherwise double quotes, with
  // &quot; for double quotes when it holds both.
  const bool single = has_double && !has_single;
  out += ' ';
  out += name;
  out += single ? "='" : "=\"";
  append_escaped(out, value, single ? Escape::TEXT : Escape::DOUBLE_QUOTED);
  out += single ? '\'' : '"';
}

void append_comment(std::string& out, std::string_view text) {
  // "--" cannot appear inside a comment, nor "-" at its end: such dashes are spaced out.
  std::string spaced;
  spaced.reserve(text.size() + 2);
  char prev = 0;
  for (char c : text) {
    if (c == '-' && prev == '-') spaced += ' ';
    spaced += c;
    prev = c;
  }
  if (prev == '-') spaced += ' ';
  out += "<!--";
  append_escaped(out, spaced, Escape::NONE);
  out += "-->";
}

void append_cdata(std::string& out, std::string_view text) {
  // A "]]>" inside is split over two sections, which keeps the content.
  out += "<![CDATA[";
  std::size_t done = 0;
  for (std::size_t pos = text.find("]]>"); pos != std::string_view::npos; pos = text.find("]]>", pos + 1)) {
    append_escaped(out, text.substr(done, pos + 2 - done), Escape::NONE);
    out += "]]><![CDATA[";
    done = pos + 2;
  }
  append_escaped(out, text.substr(done), Escape::NONE);
  out += "]]>";
}

}  // namespace

// Whether the markup is a processing instruction whose target is "xml" in any case: the XML
// declaration, which may only open a document.
bool is_xml_declaration(std::string_view markup) {
  if (markup.size() < 5 || !markup.starts_with("<?")) return false;
  auto lower = [](char c) { return static_cast<char>(c | 0x20); };
  return lower(markup[2]) == 'x' && lower(markup[3]) == 'm' && lower(markup[4]) == 'l' &&
         (markup.size() == 5 || xml_chars::is_space(markup[5]) || markup.substr(5).starts_with("?>"));
}

namespace {

// Other markup is written as it was read when it is one complete processing instruction (the
// only other markup XML allows inside an element); anything else is written as escaped text
// so it can never become live or malformed markup.
void append_unknown(std::string& out, std::string_view text) {
  XMLReader reader(text);
  if (text.starts_with("<?") && !is_xml_declaration(text) && reader.read() && reader.kind() == Kind::OTHER &&
      reader.end_offset() == text.size()) {
    append_escaped(out, text, Escape::NONE);
  } else {
    append_escaped(out, text, Escape::TEXT);
  }
}

// ---------------------------------------------------------------------------------------------
// Writer.

void append_indentation(std::string& out, const Formatter& f, std::size_t depth) {
  if (!f.xml_pretty_formatting()) return;
  if (f.xml_indentation_use_spaces()) {
    out.append(depth * static_cast<std::size_t>(std::max(0, f.xml_indentation_spaces())), ' ');
  } else {
    out.append(depth, '\t');
  }
}

void append_newline(std::string& out, const Formatter& f) {
  if (f.xml_pretty_formatting()) out += '\n';
}

// The attributes made for the cut-out: percentages replaced by resolved numbers, and the
// catalogue's percentage defaults added, so the copy's frame cannot change what they mean.
std::vector<std::pair<std::string, std::string>> absolute_attributes(const Element& e) {
  // The resolved number of a percentage as a plain number in the editor form; "" when it
  // does not resolve to a finite number.
  auto resolved = [&e](const std::string& name) {
    const double num = e.get_attribute_num(name);
    return std::isfinite(num) ? NumberParser::num_to_text(num, Formatters::editor()) : std::string();
  };
  auto is_numeric_percentage = [](const std::string& name, std::string_view value) {
    return DB::get_attribute_type(name) == AttributeType::NUMERIC && AttributeNumeric::text_check_percentage(value);
  };
  std::vector<std::pair<std::string, std::string>> list;
  for (const auto& a : e.attributes()) {
    std::string value = a->get_value();
    if (is_numeric_percentage(a->name, value)) {
      std::string number = resolved(a->name);
      if (!number.empty()) value = std::move(number);
    }
    list.emplace_back(a->name, std::move(value));
  }
  for (const std::string& name : DB::get_recognized_attributes(e.name())) {
    if (e.get_percentage_handling(name) == PercentageHandling::FRACTION || e.has_attribute(name)) continue;
    std::string def = e.get_default(name);
    if (!AttributeNumeric::text_check_percentage(def)) continue;
    if (is_numeric_percentage(name, def)) def = resolved(name);
    if (!def.empty()) list.emplace_back(name, std::move(def));
  }
  return list;
}

// Whether the element's tag is an XML name; an element with another tag is left out with its
// subtree.
bool has_writable_tag(const Element& e) {
  if (xml_chars::is_name(e.name())) return true;
  Log::error("SVG writer: an element with the tag \"" + e.name() + "\" cannot be written; left out.");
  return false;
}

}  // namespace

// Writes "<tag attributes" of an element; false (and nothing written) when its tag is no
// XML name.
bool append_start_tag_open(std::string& out, const Element& e, const WriteMode& mode) {
  if (!has_writable_tag(e)) return false;
  const std::string& tag = e.name();
  out += '<';
  out += tag;
  auto write = [&out](std::string_view name, std::string_view value) {
    if (!xml_chars::is_name(name)) {
      Log::error("SVG writer: an attribute named \"" + std::string(name) + "\" cannot be written; left out.");
      return;
    }
    append_attribute(out, name, value);
  };
  if (mode.make_attributes_absolute) {
    for (const auto& [name, value] : absolute_attributes(e)) write(name, value);
  } else if (mode.export_values) {
    std::string storage;
    for (const auto& a : e.attributes()) write(a->name, a->get_export_view(storage));
  } else {
    for (const auto& a : e.attributes()) write(a->name, a->get_value());
  }
  return true;
}

namespace {

void append_basic(std::string& out, const BasicXNode& node) {
  switch (node.get_type()) {
    case NodeType::COMMENT: append_comment(out, node.get_text()); break;
    case NodeType::CDATA: append_cdata(out, node.get_text()); break;
    case NodeType::TEXT: append_escaped(out, node.get_text(), Escape::TEXT); break;
    case NodeType::UNKNOWN: append_unknown(out, node.get_text()); break;
  }
}

}  // namespace

// Whether nothing may be added inside the element: its content is text (it has text or CDATA
// children, it is a text element, or white space is preserved in it), so an indentation or a
// line break would become part of what it shows.
bool keeps_content_as_is(const Element& e) {
  if (e.name() == "text") return true;
  for (const auto& child : e.children()) {
    if (!child || child->is_element()) continue;
    const NodeType type = static_cast<const BasicXNode&>(*child).get_type();
    if (type == NodeType::TEXT || type == NodeType::CDATA) return true;
  }
  const auto space = e.find_attribute("xml:space");
  return space && space->get_value() == "preserve";
}

// Whether a node lies inside an element whose content is kept as is.
bool is_inside_kept_content(const XNode& node) {
  for (auto p = node.get_parent(); p; p = p->get_parent()) {
    if (keeps_content_as_is(*p)) return true;
  }
  return false;
}

namespace {

bool is_shorthand(const Element& e, const Formatter& f) {
  if (e.has_children()) return false;
  switch (f.xml_shorthand_tags()) {
    case Formatter::ShorthandTags::ALWAYS: return true;
    case Formatter::ShorthandTags::ALL_EXCEPT_CONTAINERS: {
      const auto& containers = Formatter::container_elements();
      return std::find(containers.begin(), containers.end(), e.name()) == containers.end();
    }
    case Formatter::ShorthandTags::NEVER: return false;
  }
  return false;
}

}  // namespace

// Writes a node with its subtree, with an explicit stack instead of recursion. Inside an
// element whose content is kept as is, nothing is indented and no line is broken.
void append_node(std::string& out, const XNode& top, const WriteMode& mode, bool inside_kept) {
  const Formatter& f = mode.formatter;
  StartTagRanges* ranges = mode.ranges;
  struct Open {
    const Element* element;
    std::size_t next_child;
    std::size_t depth;
    std::size_t record;  // in ranges
    bool inside_kept;    // the element lies inside kept content
    bool keeps;          // its own content is kept as is
  };
  std::vector<Open> stack;

  // Writes a node's start; its children and end tag follow when it is an open element. Every
  // node, written or not, has a record in the ranges, so that xids find theirs.
  auto open = [&](const XNode* node, std::size_t depth, bool inside_kept) {
    const bool writable = node && (!node->is_element() || has_writable_tag(static_cast<const Element&>(*node)));
    if (writable && !inside_kept) append_indentation(out, f, depth);
    const std::size_t record = ranges ? ranges->open_node(out.size()) : 0;
    if (!writable) return;
    if (!node->is_element()) {
      append_basic(out, static_cast<const BasicXNode&>(*node));
      if (!inside_kept) append_newline(out, f);
      return;
    }
    const auto& e = static_cast<const Element&>(*node);
    append_start_tag_open(out, e, mode);
    const bool keeps_own = keeps_content_as_is(e);
    if (ranges) ranges->set_start_tag(record, out.size(), inside_kept, keeps_own);
    if (is_shorthand(e, f)) {
      out += f.xml_shorthand_tags_space_out_slash() ? " />" : "/>";
      if (!inside_kept) append_newline(out, f);
      return;
    }
    out += '>';
    const bool keeps = inside_kept || keeps_own;
    if (!keeps) append_newline(out, f);
    stack.push_back({&e, 0, depth, record, inside_kept, keeps});
  };

  open(&top, top.xid.size(), inside_kept);
  while (!stack.empty()) {
    Open& o = stack.back();
    const auto& children = o.element->children();
    if (o.next_child < children.size()) {
      open(children[o.next_child++].get(), o.depth + 1, o.keeps);
      continue;
    }
    if (ranges) ranges->close_node(o.record);
    if (!o.keeps) append_indentation(out, f, o.depth);
    out += "</";
    out += o.element->name();
    out += '>';
    if (!o.inside_kept) append_newline(out, f);
    stack.pop_back();
  }
}

// Capacity hints from the last document this thread wrote, so a regenerated text is written
// into one allocation.
std::size_t& size_hint(bool export_text) {
  thread_local std::size_t hints[2] = {0, 0};
  return hints[export_text ? 1 : 0];
}

std::string write_document(const ElementRoot& root, bool export_text, StartTagRanges* ranges) {
  const Formatter& f = export_text ? Formatters::export_formatter() : Formatters::editor();
  std::string out;
  std::size_t& hint = size_hint(export_text);
  out.reserve(hint + hint / 16 + 64);
  if (ranges) ranges->clear();
  append_node(out, root, {f, export_text, false, ranges}, false);
  if (!out.empty() && out.back() == '\n') out.pop_back();
  if (f.xml_add_trailing_newline()) out += '\n';
  if (ranges) ranges->finish(out.size());
  hint = out.size();
  return out;
}

// The length of the common start of a and b, not ending inside a character.
std::size_t common_prefix(std::string_view a, std::string_view b) {
  const auto is_continuation = [](std::string_view s, std::size_t i) {
    return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
  };
  std::size_t n = common_ends::prefix(a.data(), b.data(), std::min(a.size(), b.size()));
  while (n > 0 && (is_continuation(a, n) || is_continuation(b, n))) --n;
  return n;
}

// The length of the common end of a and b within limit, starting at a whole character.
std::size_t common_suffix(std::string_view a, std::string_view b, std::size_t limit) {
  std::size_t n = common_ends::suffix(a.data() + a.size(), b.data() + b.size(), limit);
  while (n > 0 && (static_cast<unsigned char>(a[a.size() - n]) & 0xC0) == 0x80) --n;
  return n;
}

}  // namespace skivra::svg_writing
