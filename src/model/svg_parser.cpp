#include "model/svg_parser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/translator.h"
#include "model/attribute_numeric.h"
#include "model/basic_xnode.h"
#include "model/db.h"
#include "model/element.h"
#include "model/element_root.h"
#include "model/formatter.h"
#include "model/number_parser.h"
#include "model/start_tag_ranges.h"
#include "model/text_encoding.h"
#include "model/xml_chars.h"
#include "model/xml_entities.h"
#include "model/xml_reader.h"

namespace skivra {

namespace {

using Kind = XMLReader::NodeKind;

// ---------------------------------------------------------------------------------------------
// Escaping: stored text is XML text; only what would make the file malformed is changed.

constexpr std::string_view SVG_NAMESPACE = "http://www.w3.org/2000/svg";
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

// Whether the markup is a processing instruction whose target is "xml" in any case: the XML
// declaration, which may only open a document.
bool is_xml_declaration(std::string_view markup) {
  if (markup.size() < 5 || !markup.starts_with("<?")) return false;
  auto lower = [](char c) { return static_cast<char>(c | 0x20); };
  return lower(markup[2]) == 'x' && lower(markup[3]) == 'm' && lower(markup[4]) == 'l' &&
         (markup.size() == 5 || xml_chars::is_space(markup[5]) || markup.substr(5).starts_with("?>"));
}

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

struct WriteMode {
  const Formatter& formatter;
  bool export_values;
  bool make_attributes_absolute;
  // Filled with where each node's start tag was written, when given.
  StartTagRanges* ranges = nullptr;
};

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

void append_basic(std::string& out, const BasicXNode& node) {
  switch (node.get_type()) {
    case NodeType::COMMENT: append_comment(out, node.get_text()); break;
    case NodeType::CDATA: append_cdata(out, node.get_text()); break;
    case NodeType::TEXT: append_escaped(out, node.get_text(), Escape::TEXT); break;
    case NodeType::UNKNOWN: append_unknown(out, node.get_text()); break;
  }
}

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

// Capacity hints from the last written document, so a regenerated text is written into one
// allocation.
std::size_t& size_hint(bool export_text) {
  static std::size_t hints[2] = {0, 0};
  return hints[export_text ? 1 : 0];
}

std::string write_document(const ElementRoot& root, bool export_text, StartTagRanges* ranges = nullptr) {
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
  std::size_t n = std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())),
                                b.begin())
                      .first -
                  a.begin();
  while (n > 0 && (is_continuation(a, n) || is_continuation(b, n))) --n;
  return n;
}

// The length of the common end of a and b within limit, starting at a whole character.
std::size_t common_suffix(std::string_view a, std::string_view b, std::size_t limit) {
  std::size_t n = 0;
  while (n < limit && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
  while (n > 0 && (static_cast<unsigned char>(a[a.size() - n]) & 0xC0) == 0x80) --n;
  return n;
}

// ---------------------------------------------------------------------------------------------
// Reading.

const ParseResult NESTING_ERROR{ParseError::ERR_IMPROPER_NESTING, nullptr};

// The prefixes that an element's namespace declarations bind to the SVG namespace.
std::vector<std::string_view> svg_prefixes(const XMLReader& reader) {
  std::vector<std::string_view> prefixes;
  for (const XMLReader::Attribute& a : reader.attributes()) {
    if (a.name.starts_with("xmlns:") && a.name.size() > 6 && a.value == SVG_NAMESPACE) prefixes.push_back(a.name.substr(6));
  }
  return prefixes;
}

// The tag with a prefix bound to the SVG namespace taken off ("svg:rect" is a rect).
std::string_view local_name(std::string_view tag, const std::vector<std::string_view>& svg_prefixes) {
  const std::size_t colon = tag.find(':');
  if (colon == std::string_view::npos || colon + 1 == tag.size()) return tag;
  const std::string_view local = tag.substr(colon + 1);
  if (local.find(':') != std::string_view::npos) return tag;
  for (std::string_view p : svg_prefixes) {
    if (tag.substr(0, colon) == p) return local;
  }
  return tag;
}

// Whether the element start is an svg root: "svg", or "P:svg" with P bound to the SVG
// namespace on the element itself.
bool is_svg_start(const XMLReader& reader) {
  if (reader.kind() != Kind::ELEMENT_START) return false;
  return reader.name() == "svg" || local_name(reader.name(), svg_prefixes(reader)) == "svg";
}

struct RootStart {
  bool found = false;
  // The svg lies inside other elements: what follows it belongs to them and is not read.
  bool wrapped = false;
};

// Advances to the first svg root start. Collects the entities declared by document types on
// the way.
RootStart find_svg_start(XMLReader& reader, XMLEntities* entities = nullptr) {
  int depth = 0;
  while (reader.read()) {
    switch (reader.kind()) {
      case Kind::ELEMENT_START:
        if (is_svg_start(reader)) return {true, depth > 0};
        if (!reader.is_self_closing()) ++depth;
        break;
      case Kind::ELEMENT_END:
        if (depth > 0) --depth;
        break;
      case Kind::OTHER:
        if (entities && reader.text().starts_with("<!DOCTYPE")) entities->add_declarations(reader.text());
        break;
      default: break;
    }
  }
  return {};
}

// Sets the attributes of an element start. A kind reads each value with its character and
// predefined-entity references decoded; a value it would change keeps its text as written.
// Elements the catalogue does not know keep every value as written, since their attributes
// may mean something else than the catalogue's attributes of the same name.
void set_attributes(Element& e, const XMLReader& reader, XMLEntities& entities, bool recognized) {
  std::string expanded;
  std::string decoded;
  for (const XMLReader::Attribute& a : reader.attributes()) {
    const std::string_view written = entities.expand(a.value, expanded);
    if (recognized) {
      e.set_attribute_as_written(a.name, XMLEntities::decode_references(written, decoded), written);
    } else {
      e.keep_attribute_as_written(a.name, written);
    }
  }
}

// The attributes that change how the text around their element reads.
bool decides_reading(std::string_view attribute) { return attribute == "xml:space" || attribute.starts_with("xmlns"); }

// Reads `tag`, an editor start tag without its closing ">", as a lone start tag of the element
// named `name`; the reader reads `buffer`. No value may be one a read drops (an empty one).
bool read_lone_start_tag(std::string_view tag, std::string_view name, std::string& buffer, XMLReader& reader) {
  if (!TextEncoding::is_valid_utf8(tag) || xml_chars::find_invalid_char(tag) != std::string_view::npos) return false;
  buffer.assign(tag);
  buffer += '>';
  reader = XMLReader(buffer);
  if (!reader.read() || reader.kind() != Kind::ELEMENT_START || reader.is_self_closing() ||
      reader.end_offset() != buffer.size() || reader.name() != name)
    return false;
  return std::none_of(reader.attributes().begin(), reader.attributes().end(),
                      [](const XMLReader::Attribute& a) { return a.value.empty(); });
}

// Whether the element can take the start tag in place: the attributes that decide how the rest
// of a text reads stay as they are. `kept` gets how many of the element's first attributes the
// tag names in the same order; the others are read anew.
bool takes_start_tag(const XMLReader& reader, const Element& element, std::size_t& kept) {
  const auto& attributes = element.attributes();
  const auto& read = reader.attributes();
  kept = 0;
  while (kept < attributes.size() && kept < read.size() && attributes[kept]->name == read[kept].name) ++kept;
  std::size_t deciding = 0;
  for (const XMLReader::Attribute& a : read) {
    if (!decides_reading(a.name)) continue;
    const auto attribute = element.find_attribute(a.name);
    if (!attribute || attribute->get_value() != a.value) return false;
    ++deciding;
  }
  return deciding == static_cast<std::size_t>(std::count_if(attributes.begin(), attributes.end(), [](const auto& a) {
           return decides_reading(a->name);
         }));
}

// The root is read as an SVG element whatever its tag.
bool is_recognized(const Element& e) { return e.xid.empty() || DB::is_element_recognized(e.name()); }

// An element being read.
struct OpenElement {
  OpenElement(Element* e, std::string_view written_tag) : element(e), tag(written_tag) {}

  Element* element;
  std::string_view tag;     // as written, prefix included
  bool in_text = false;     // a text element or inside one
  bool preserve = false;    // xml:space="preserve" applies
  bool holds_text = false;  // it has a text or CDATA child with more than white space
  // White space read before it was known whether the element holds text: the number of
  // children before which each piece goes, and the text (a view of the text being read).
  std::vector<std::pair<std::size_t, std::string_view>> held;

  bool keeps_space() const { return in_text || preserve || holds_text; }

  void add(NodeType type, std::string_view text) {
    element->insert_child(-1, std::make_shared<BasicXNode>(type, std::string(text)));
  }

  // The element turns out to hold text: the white space held back joins it in its places.
  void mark_holds_text() {
    if (holds_text) return;
    holds_text = true;
    if (held.empty()) return;
    std::vector<std::shared_ptr<XNode>> children = element->get_children();
    for (int i = element->get_child_count() - 1; i >= 0; --i) element->pop_child(i);
    std::size_t h = 0;
    for (std::size_t k = 0; k <= children.size(); ++k) {
      for (; h < held.size() && held[h].first == k; ++h) add(NodeType::TEXT, held[h].second);
      if (k < children.size()) element->insert_child(-1, children[k]);
    }
    held.clear();
  }

  // Text is kept exactly as written; white space alone only where it may show (inside text
  // and preserved content, and among text), the rest being the layout between elements.
  void add_text(std::string_view text) {
    if (text.empty()) return;
    if (!xml_chars::is_all_space(text)) {
      mark_holds_text();
    } else if (!keeps_space()) {
      held.emplace_back(static_cast<std::size_t>(element->get_child_count()), text);
      return;
    }
    add(NodeType::TEXT, text);
  }
};

// Reads what follows the root's end tag (or its self-closing start tag): only comments,
// processing instructions and white space may stand there when the svg is the document.
ParseResult finish_after_root(XMLReader& reader, const RootStart& start, std::shared_ptr<ElementRoot> root) {
  if (!start.wrapped) {
    while (reader.read()) {
      const Kind kind = reader.kind();
      const bool allowed = kind == Kind::COMMENT ||
                           (kind == Kind::OTHER && reader.text().starts_with("<?") && !is_xml_declaration(reader.text())) ||
                           (kind == Kind::TEXT && xml_chars::is_all_space(reader.text()));
      if (!allowed) return {ParseError::ERR_CONTENT_AFTER_ROOT, nullptr};
    }
    if (reader.is_malformed()) return {ParseError::ERR_CONTENT_AFTER_ROOT, nullptr};
  }
  return {ParseError::OK, std::move(root)};
}

// A copy of the text in which, from the root on, the references in character data to
// entities of the document type are replaced by their text, markup included, so that markup
// entities become elements when the copy is read.
std::string expand_markup_entities(std::string_view text, XMLReader& reader, XMLEntities& entities) {
  std::string out(text.substr(0, reader.offset()));
  std::string storage;
  std::size_t done = reader.offset();
  do {
    if (reader.kind() != Kind::TEXT) continue;
    out.append(text, done, reader.offset() - done);
    out += entities.expand(reader.text(), storage, true);
    done = reader.end_offset();
  } while (reader.read());
  out.append(text, done, text.size() - done);
  return out;
}

ParseResult read_document(std::string_view text, bool expand_markup) {
  XMLReader reader(text);
  // References to entities of the document type would dangle once it is dropped, so they
  // are replaced by their text, within a bound against entities that multiply.
  XMLEntities entities(4 * text.size() + (1u << 20));
  const RootStart start = find_svg_start(reader, &entities);
  if (!start.found) return {ParseError::ERR_NOT_SVG, nullptr};
  if (expand_markup && entities.has_markup()) {
    const std::string expanded = expand_markup_entities(text, reader, entities);
    return read_document(expanded, false);
  }

  const std::vector<std::string_view> prefixes = svg_prefixes(reader);
  std::shared_ptr<ElementRoot> root = ElementRoot::create();
  // Elements named with an SVG prefix are read as the SVG elements they are; the default
  // namespace then has to say so too.
  const auto& root_attributes = reader.attributes();
  if (!prefixes.empty() && std::none_of(root_attributes.begin(), root_attributes.end(),
                                        [](const XMLReader::Attribute& a) { return a.name == "xmlns"; })) {
    root->set_attribute("xmlns", SVG_NAMESPACE);
  }
  set_attributes(*root, reader, entities, true);

  auto space_preserved = [&reader](bool inherited) {
    for (const XMLReader::Attribute& a : reader.attributes()) {
      if (a.name == "xml:space") return a.value == "preserve" ? true : a.value == "default" ? false : inherited;
    }
    return inherited;
  };
  std::vector<OpenElement> open;
  open.emplace_back(root.get(), reader.name());
  open.back().preserve = space_preserved(false);
  if (reader.is_self_closing()) return finish_after_root(reader, start, root);

  const Formatter& f = Formatters::editor();
  const bool keep_comments = f.xml_keep_comments();
  const bool keep_unrecognized = f.xml_keep_unrecognized();
  std::string storage;

  while (reader.read()) {
    OpenElement& parent = open.back();
    switch (reader.kind()) {
      case Kind::ELEMENT_START: {
        if (open.size() > static_cast<std::size_t>(SVGParser::MAX_DEPTH)) return NESTING_ERROR;
        const std::string_view tag = local_name(reader.name(), prefixes);
        std::shared_ptr<Element> e = DB::element(tag);
        if (!e) {
          Log::error("SVG reader: no element could be made for a tag.");
          return NESTING_ERROR;
        }
        parent.element->insert_child(-1, e);
        set_attributes(*e, reader, entities, DB::is_element_recognized(tag));
        if (reader.is_self_closing()) break;
        OpenElement child(e.get(), reader.name());
        child.in_text = parent.in_text || tag == "text";
        child.preserve = space_preserved(parent.preserve);
        open.push_back(std::move(child));
        break;
      }
      case Kind::ELEMENT_END:
        if (parent.tag != reader.name()) return NESTING_ERROR;
        open.pop_back();
        if (open.empty()) return finish_after_root(reader, start, root);
        break;
      case Kind::COMMENT:
        if (keep_comments) parent.add(NodeType::COMMENT, reader.text());
        break;
      case Kind::TEXT:
        parent.add_text(entities.expand(reader.text(), storage));
        break;
      case Kind::CDATA:
        parent.mark_holds_text();
        parent.add(NodeType::CDATA, reader.text());
        break;
      case Kind::OTHER:
        // A document type or an XML declaration cannot stand inside an element.
        if (reader.text().starts_with("<!DOCTYPE") || is_xml_declaration(reader.text())) return NESTING_ERROR;
        if (keep_unrecognized) parent.add(NodeType::UNKNOWN, reader.text());
        break;
      case Kind::NONE:
        break;
    }
  }
  // The text ended, or turned malformed, while elements were still open.
  return NESTING_ERROR;
}

}  // namespace

ParseResult SVGParser::text_to_root(std::string_view text) {
  if (text.empty()) return {ParseError::ERR_NOT_SVG, nullptr};
  std::string converted;
  switch (TextEncoding::to_utf8(text, converted)) {
    case TextEncoding::Status::UTF8: break;
    case TextEncoding::Status::CONVERTED: text = converted; break;
    case TextEncoding::Status::UNSUPPORTED: return {ParseError::ERR_UNSUPPORTED_ENCODING, nullptr};
    case TextEncoding::Status::INVALID: return {ParseError::ERR_INVALID_TEXT, nullptr};
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark
  if (xml_chars::find_invalid_char(text) != std::string_view::npos) return {ParseError::ERR_INVALID_TEXT, nullptr};
  return read_document(text, true);
}

std::string SVGParser::root_to_editor_text(const ElementRoot& root) { return write_document(root, false); }

std::string SVGParser::root_to_editor_text(const ElementRoot& root, StartTagRanges& ranges) {
  return write_document(root, false, &ranges);
}

bool SVGParser::splice_editor_start_tag(std::string& text, StartTagRanges& ranges, const Element& element,
                                        TextSplice& splice) {
  const std::size_t index = ranges.find(element.xid);
  if (index == StartTagRanges::npos || ranges.text_size() != text.size()) return false;
  // A change of how the element's content is laid out is no change of its start tag alone.
  if (!ranges.inside_kept_content(index) && keeps_content_as_is(element) != ranges.keeps_content(index)) return false;
  const StartTagRanges::Range range = ranges.range(index);
  const std::string_view old_tag = std::string_view(text).substr(range.begin, range.length);
  // The ranges describe this text: the record holds the element's tag.
  const std::string& name = element.name();
  if (old_tag.size() <= name.size() || old_tag[0] != '<' || old_tag.substr(1, name.size()) != name ||
      (old_tag.size() > name.size() + 1 && old_tag[name.size() + 1] != ' '))
    return false;

  std::string new_tag;
  new_tag.reserve(range.length + 64);
  append_start_tag_open(new_tag, element, {Formatters::editor(), false, false});
  if (text.size() - old_tag.size() + new_tag.size() > std::numeric_limits<std::uint32_t>::max()) return false;

  // Only what differs is replaced, so the text around it keeps its place.
  const std::size_t prefix = common_prefix(old_tag, new_tag);
  const std::size_t suffix = common_suffix(old_tag, new_tag, std::min(old_tag.size(), new_tag.size()) - prefix);
  const std::string_view removed = old_tag.substr(prefix, old_tag.size() - prefix - suffix);
  splice.start = range.begin + prefix;
  splice.removed = removed.size();
  splice.utf16_start = ranges.utf16_begin(index, text) + utf16_length(old_tag.substr(0, prefix));
  splice.utf16_removed = utf16_length(removed);
  splice.inserted.assign(new_tag, prefix, new_tag.size() - prefix - suffix);
  const auto utf16_delta = static_cast<std::ptrdiff_t>(utf16_length(splice.inserted)) -
                           static_cast<std::ptrdiff_t>(splice.utf16_removed);
  text.replace(splice.start, splice.removed, splice.inserted);
  ranges.resize(index, new_tag.size(), utf16_delta);
  return true;
}

std::string SVGParser::root_to_export_text(const ElementRoot& root) { return write_document(root, true); }

bool SVGParser::reread_start_tags(const std::vector<std::pair<std::string_view, Element*>>& tags) {
  std::string buffer;
  XMLReader reader{std::string_view()};
  std::size_t kept = 0;
  for (const auto& [tag, element] : tags)
    if (!element || !read_lone_start_tag(tag, element->name(), buffer, reader) ||
        !takes_start_tag(reader, *element, kept))
      return false;
  for (const auto& [tag, element] : tags) {
    read_lone_start_tag(tag, element->name(), buffer, reader);
    takes_start_tag(reader, *element, kept);
    // The attributes past those kept in order are dropped and read again, so that they stand
    // in the tag's order.
    for (std::size_t n = element->attributes().size(); n > kept; --n)
      element->set_attribute(element->attributes()[n - 1]->name, std::string_view());
    // An editor text declares no entities.
    XMLEntities entities(4 * buffer.size() + (1u << 20));
    set_attributes(*element, reader, entities, is_recognized(*element));
  }
  return true;
}

bool SVGParser::start_tag_reads_as(std::string_view tag, const Element& element) {
  std::string buffer;
  XMLReader reader{std::string_view()};
  if (!read_lone_start_tag(tag, element.name(), buffer, reader)) return false;
  std::shared_ptr<Element> read = DB::element(element.name());
  if (!read) return false;
  XMLEntities entities(4 * buffer.size() + (1u << 20));
  set_attributes(*read, reader, entities, is_recognized(element));
  const auto& ours = element.attributes();
  const auto& theirs = read->attributes();
  return ours.size() == theirs.size() && std::equal(ours.begin(), ours.end(), theirs.begin(), [](const auto& a, const auto& b) {
           return a->name == b->name && a->get_value() == b->get_value() && a->is_kept_as_written() == b->is_kept_as_written();
         });
}


std::string SVGParser::root_to_editor_text(const std::shared_ptr<ElementRoot>& root) {
  if (!root) {
    Log::error("root_to_editor_text: no root.");
    return {};
  }
  return root_to_editor_text(*root);
}

std::string SVGParser::root_to_export_text(const std::shared_ptr<ElementRoot>& root) {
  if (!root) {
    Log::error("root_to_export_text: no root.");
    return {};
  }
  return root_to_export_text(*root);
}

void SVGParser::append_cutout_root_start(std::string& out, const ElementRoot& root, double width, double height,
                                         const Rect2& viewbox) {
  std::shared_ptr<Element> copy = root.duplicate(false);
  if (!copy) {
    Log::error("root_cutout_to_text: the root could not be copied.");
    return;
  }
  const std::vector<double> box{viewbox.x, viewbox.y, viewbox.width, viewbox.height};
  if (std::all_of(box.begin(), box.end(), [](double v) { return std::isfinite(v); })) {
    copy->set_attribute("viewBox", box);
  } else {
    Log::error("root_cutout_to_text: the viewBox is not finite.");
  }
  // The new viewBox is the mapped cut-out itself: it fills the frame whatever the root's fit.
  if (copy->has_attribute("preserveAspectRatio")) copy->set_attribute("preserveAspectRatio", std::string("none"));
  for (const auto& [name, value] : {std::pair<const char*, double>{"width", width}, {"height", height}}) {
    if (std::isfinite(value)) {
      copy->set_attribute(name, value);
    } else {
      Log::error(std::string("root_cutout_to_text: the ") + name + " is not finite.");
    }
  }
  append_start_tag_open(out, *copy, {Formatters::editor(), false, false});
  out += '>';
}

bool SVGParser::append_cutout_start_tag(std::string& out, const Element& element) {
  if (!append_start_tag_open(out, element, {Formatters::editor(), false, true})) return false;
  out += '>';
  return true;
}

std::string SVGParser::root_cutout_to_text(const ElementRoot& root, double width, double height,
                                           const Rect2& viewbox) {
  std::string out;
  out.reserve(size_hint(false) + 256);
  append_cutout_root_start(out, root, width, height, viewbox);
  if (out.empty()) return out;
  const WriteMode mode{Formatters::editor(), false, true};
  const bool inside_kept = keeps_content_as_is(root);
  for (const auto& child : root.children()) {
    if (child) append_node(out, *child, mode, inside_kept);
  }
  out += "</svg>";
  return out;
}

bool SVGParser::text_check_is_root_empty(std::string_view text) {
  if (text.empty()) return false;
  XMLReader reader(text);
  if (!find_svg_start(reader).found) return false;
  if (reader.is_self_closing()) return true;
  const std::string root_tag(reader.name());
  while (reader.read()) {
    if (reader.kind() == Kind::TEXT && xml_chars::is_all_space(reader.text())) continue;
    return reader.kind() == Kind::ELEMENT_END && reader.name() == root_tag;
  }
  return false;
}

std::string SVGParser::get_error_string(ParseError error) {
  switch (error) {
    case ParseError::ERR_NOT_SVG: return tr("Doesn\u2019t describe an SVG.");
    case ParseError::ERR_IMPROPER_NESTING: return tr("Improper nesting.");
    case ParseError::ERR_INVALID_TEXT: return tr("Holds bytes that aren\u2019t UTF-8 text, or control characters.");
    case ParseError::ERR_CONTENT_AFTER_ROOT: return tr("Content after the end of the SVG.");
    case ParseError::ERR_UNSUPPORTED_ENCODING: return tr("The text encoding it declares isn\u2019t supported.");
    case ParseError::OK: return {};
  }
  return {};
}

std::string SVGParser::xnode_to_editor_text(const XNode& node, bool make_attributes_absolute) {
  std::string out;
  append_editor_text(out, node, make_attributes_absolute);
  return out;
}

std::string SVGParser::xnode_to_export_text(const XNode& node) {
  std::string out;
  append_export_text(out, node);
  return out;
}

void SVGParser::append_editor_text(std::string& out, const XNode& node, bool make_attributes_absolute) {
  append_node(out, node, {Formatters::editor(), false, make_attributes_absolute}, is_inside_kept_content(node));
}

void SVGParser::append_export_text(std::string& out, const XNode& node) {
  append_node(out, node, {Formatters::export_formatter(), true, false}, is_inside_kept_content(node));
}

}  // namespace skivra
