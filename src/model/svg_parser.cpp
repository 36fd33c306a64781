#include "model/svg_parser.h"

#include <algorithm>
#include <cmath>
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
#include "model/xml_entities.h"
#include "model/xml_reader.h"

namespace skivra {

namespace {

using Kind = XMLReader::NodeKind;

// ---------------------------------------------------------------------------------------------
// Escaping: stored text is XML text; only what would make the file malformed is changed.

bool is_name_start(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}

bool is_name_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  return is_name_start(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
}

bool is_xml_name(std::string_view s) {
  if (s.empty() || !is_name_start(s[0])) return false;
  return std::all_of(s.begin() + 1, s.end(), is_name_char);
}

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether the "&" at position i starts a reference: "&name;", "&#123;" or "&#x1F;".
bool starts_reference(std::string_view s, std::size_t i) {
  std::size_t j = i + 1;
  if (j < s.size() && s[j] == '#') {
    ++j;
    const bool hex = j < s.size() && s[j] == 'x';
    if (hex) ++j;
    const std::size_t digits = j;
    while (j < s.size() && (hex ? is_hex_digit(s[j]) : (s[j] >= '0' && s[j] <= '9'))) ++j;
    return j > digits && j < s.size() && s[j] == ';';
  }
  if (j >= s.size() || !is_name_start(s[j])) return false;
  ++j;
  while (j < s.size() && is_name_char(s[j])) ++j;
  return j < s.size() && s[j] == ';';
}

// Appends s with "<" and bare "&" escaped, and every byte equal to `quote` as &quot;
// (quote is 0 for text, where "]]>" is escaped instead).
void append_escaped(std::string& out, std::string_view s, char quote) {
  std::size_t done = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const char* replacement = nullptr;
    if (c == '<') {
      replacement = "&lt;";
    } else if (c == '&') {
      if (!starts_reference(s, i)) replacement = "&amp;";
    } else if (c == '"' && quote == '"') {
      replacement = "&quot;";
    } else if (c == '>' && quote == 0 && i >= 2 && s[i - 1] == ']' && s[i - 2] == ']') {
      replacement = "&gt;";
    }
    if (replacement) {
      out.append(s, done, i - done);
      out += replacement;
      done = i + 1;
    }
  }
  out.append(s, done, s.size() - done);
}

void append_attribute(std::string& out, std::string_view name, std::string_view value) {
  bool has_double = false;
  bool has_single = false;
  for (char c : value) {
    has_double |= c == '"';
    has_single |= c == '\'';
  }
  // Single quotes when the value holds double quotes only; otherwise double quotes, with
  // &quot; for double quotes when it holds both.
  const char quote = has_double && !has_single ? '\'' : '"';
  out += ' ';
  out += name;
  out += '=';
  out += quote;
  append_escaped(out, value, quote);
  out += quote;
}

void append_comment(std::string& out, std::string_view text) {
  // "--" cannot appear inside a comment, nor "-" at its end: such dashes are spaced out.
  out += "<!--";
  char prev = 0;
  for (char c : text) {
    if (c == '-' && prev == '-') out += ' ';
    out += c;
    prev = c;
  }
  if (prev == '-') out += ' ';
  out += "-->";
}

void append_cdata(std::string& out, std::string_view text) {
  // A "]]>" inside is split over two sections, which keeps the content.
  out += "<![CDATA[";
  std::size_t done = 0;
  for (std::size_t pos = text.find("]]>"); pos != std::string_view::npos; pos = text.find("]]>", pos + 1)) {
    out.append(text, done, pos + 2 - done);
    out += "]]><![CDATA[";
    done = pos + 2;
  }
  out.append(text, done, text.size() - done);
  out += "]]>";
}

// Other markup is written as it was read when it is one complete instruction, declaration or
// document type; anything else is written as escaped text so it can never become live markup.
void append_unknown(std::string& out, std::string_view text) {
  XMLReader reader(text);
  if (reader.read() && reader.kind() == Kind::OTHER && reader.end_offset() == text.size()) {
    out += text;
  } else {
    append_escaped(out, text, 0);
  }
}

// ---------------------------------------------------------------------------------------------
// Writer.

struct WriteMode {
  const Formatter& formatter;
  bool export_values;
  bool make_attributes_absolute;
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

// Writes "<tag attributes" of an element; false (and nothing written) when its tag is no
// XML name.
bool append_start_tag_open(std::string& out, const Element& e, const WriteMode& mode) {
  const std::string& tag = e.name();
  if (!is_xml_name(tag)) {
    Log::error("SVG writer: an element with the tag \"" + tag + "\" cannot be written; left out.");
    return false;
  }
  out += '<';
  out += tag;
  auto write = [&out](std::string_view name, std::string_view value) {
    if (!is_xml_name(name)) {
      Log::error("SVG writer: an attribute named \"" + std::string(name) + "\" cannot be written; left out.");
      return;
    }
    append_attribute(out, name, value);
  };
  if (mode.make_attributes_absolute) {
    for (const auto& [name, value] : absolute_attributes(e)) write(name, value);
  } else if (mode.export_values) {
    for (const auto& a : e.attributes()) write(a->name, a->get_export_value());
  } else {
    for (const auto& a : e.attributes()) write(a->name, a->get_value());
  }
  return true;
}

void append_basic(std::string& out, const BasicXNode& node, const Formatter& f) {
  switch (node.get_type()) {
    case NodeType::COMMENT: append_comment(out, node.get_text()); break;
    case NodeType::CDATA: append_cdata(out, node.get_text()); break;
    case NodeType::TEXT: append_escaped(out, node.get_text(), 0); break;
    case NodeType::UNKNOWN: append_unknown(out, node.get_text()); break;
  }
  append_newline(out, f);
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

// Writes a node with its subtree, with an explicit stack instead of recursion.
void append_node(std::string& out, const XNode& top, const WriteMode& mode) {
  const Formatter& f = mode.formatter;
  struct Open {
    const Element* element;
    std::size_t next_child;
    std::size_t depth;
  };
  std::vector<Open> stack;

  // Writes a node's start; gives true when its children and end tag are still to come.
  auto open = [&](const XNode& node, std::size_t depth) {
    if (!node.is_element()) {
      append_indentation(out, f, depth);
      append_basic(out, static_cast<const BasicXNode&>(node), f);
      return false;
    }
    const auto& e = static_cast<const Element&>(node);
    const std::size_t mark = out.size();
    append_indentation(out, f, depth);
    if (!append_start_tag_open(out, e, mode)) {
      out.resize(mark);
      return false;
    }
    if (is_shorthand(e, f)) {
      out += f.xml_shorthand_tags_space_out_slash() ? " />" : "/>";
      append_newline(out, f);
      return false;
    }
    out += '>';
    append_newline(out, f);
    stack.push_back({&e, 0, depth});
    return true;
  };

  open(top, top.xid.size());
  while (!stack.empty()) {
    Open& o = stack.back();
    const auto& children = o.element->children();
    if (o.next_child < children.size()) {
      const XNode* child = children[o.next_child++].get();
      if (child) open(*child, o.depth + 1);
      continue;
    }
    append_indentation(out, f, o.depth);
    out += "</";
    out += o.element->name();
    out += '>';
    append_newline(out, f);
    stack.pop_back();
  }
}

// Capacity hints from the last written document, so a regenerated text is written into one
// allocation.
std::size_t& size_hint(bool export_text) {
  static std::size_t hints[2] = {0, 0};
  return hints[export_text ? 1 : 0];
}

std::string write_document(const ElementRoot& root, bool export_text) {
  const Formatter& f = export_text ? Formatters::export_formatter() : Formatters::editor();
  std::string out;
  std::size_t& hint = size_hint(export_text);
  out.reserve(hint + hint / 16 + 64);
  append_node(out, root, {f, export_text, false});
  if (!out.empty() && out.back() == '\n') out.pop_back();
  if (f.xml_add_trailing_newline()) out += '\n';
  hint = out.size();
  return out;
}

// ---------------------------------------------------------------------------------------------
// Reading.

bool is_strippable(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view strip(std::string_view s) {
  while (!s.empty() && is_strippable(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_strippable(s.back())) s.remove_suffix(1);
  return s;
}

void set_attributes(Element& e, const XMLReader& reader, XMLEntities& entities, std::string& storage) {
  for (const XMLReader::Attribute& a : reader.attributes()) {
    e.set_attribute_as_written(a.name, entities.expand(a.value, storage));
  }
}

// Advances to the first element start named "svg"; false when there is none. Collects the
// entities declared by document types on the way.
bool find_svg_start(XMLReader& reader, XMLEntities* entities = nullptr) {
  while (reader.read()) {
    if (reader.kind() == Kind::ELEMENT_START && reader.name() == "svg") return true;
    if (entities && reader.kind() == Kind::OTHER && reader.text().starts_with("<!DOCTYPE")) {
      entities->add_declarations(reader.text());
    }
  }
  return false;
}

}  // namespace

ParseResult SVGParser::text_to_root(std::string_view text) {
  if (text.empty()) return {ParseError::ERR_NOT_SVG, nullptr};
  XMLReader reader(text);
  // References to entities of the document type would dangle once it is dropped, so they
  // are replaced by their text, within a bound against entities that multiply.
  XMLEntities entities(4 * text.size() + (1u << 20));
  std::string storage;
  if (!find_svg_start(reader, &entities)) return {ParseError::ERR_NOT_SVG, nullptr};

  std::shared_ptr<ElementRoot> root = ElementRoot::create();
  set_attributes(*root, reader, entities, storage);
  if (reader.is_self_closing()) return {ParseError::OK, root};

  const Formatter& f = Formatters::editor();
  const bool keep_comments = f.xml_keep_comments();
  const bool keep_unrecognized = f.xml_keep_unrecognized();
  std::vector<Element*> open{root.get()};
  const ParseResult nesting_error{ParseError::ERR_IMPROPER_NESTING, nullptr};

  while (reader.read()) {
    Element& parent = *open.back();
    switch (reader.kind()) {
      case Kind::ELEMENT_START: {
        if (open.size() > static_cast<std::size_t>(MAX_DEPTH)) return nesting_error;
        std::shared_ptr<Element> e = DB::element(reader.name());
        if (!e) {
          Log::error("SVG reader: no element could be made for a tag.");
          return nesting_error;
        }
        parent.insert_child(-1, e);
        set_attributes(*e, reader, entities, storage);
        if (!reader.is_self_closing()) open.push_back(e.get());
        break;
      }
      case Kind::ELEMENT_END:
        if (parent.name() != reader.name()) return nesting_error;
        open.pop_back();
        if (open.empty()) return {ParseError::OK, root};
        break;
      case Kind::COMMENT:
        if (keep_comments) parent.insert_child(-1, std::make_shared<BasicXNode>(NodeType::COMMENT, std::string(reader.text())));
        break;
      case Kind::TEXT: {
        const std::string_view stripped = strip(entities.expand(reader.text(), storage));
        if (!stripped.empty()) parent.insert_child(-1, std::make_shared<BasicXNode>(NodeType::TEXT, std::string(stripped)));
        break;
      }
      case Kind::CDATA:
        parent.insert_child(-1, std::make_shared<BasicXNode>(NodeType::CDATA, std::string(reader.text())));
        break;
      case Kind::OTHER:
        if (keep_unrecognized) parent.insert_child(-1, std::make_shared<BasicXNode>(NodeType::UNKNOWN, std::string(reader.text())));
        break;
      case Kind::NONE:
        break;
    }
  }
  // The text ended, or turned malformed, while elements were still open.
  return nesting_error;
}

std::string SVGParser::root_to_editor_text(const ElementRoot& root) { return write_document(root, false); }

std::string SVGParser::root_to_export_text(const ElementRoot& root) { return write_document(root, true); }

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

std::string SVGParser::root_cutout_to_text(const ElementRoot& root, double width, double height,
                                           const Rect2& viewbox) {
  std::shared_ptr<Element> copy = root.duplicate(false);
  std::string out;
  out.reserve(size_hint(false) + 256);
  if (!copy) {
    Log::error("root_cutout_to_text: the root could not be copied.");
    return out;
  }
  const std::vector<double> box{viewbox.x, viewbox.y, viewbox.width, viewbox.height};
  if (std::all_of(box.begin(), box.end(), [](double v) { return std::isfinite(v); })) {
    copy->set_attribute("viewBox", box);
  } else {
    Log::error("root_cutout_to_text: the viewBox is not finite.");
  }
  for (const auto& [name, value] : {std::pair<const char*, double>{"width", width}, {"height", height}}) {
    if (std::isfinite(value)) {
      copy->set_attribute(name, value);
    } else {
      Log::error(std::string("root_cutout_to_text: the ") + name + " is not finite.");
    }
  }
  const WriteMode mode{Formatters::editor(), false, true};
  append_start_tag_open(out, *copy, {Formatters::editor(), false, false});
  out += '>';
  for (const auto& child : root.children()) {
    if (child) append_node(out, *child, mode);
  }
  out += "</svg>";
  return out;
}

bool SVGParser::text_check_is_root_empty(std::string_view text) {
  if (text.empty()) return false;
  XMLReader reader(text);
  if (!find_svg_start(reader)) return false;
  if (reader.is_self_closing()) return true;
  while (reader.read()) {
    if (reader.kind() == Kind::TEXT && strip(reader.text()).empty()) continue;
    return reader.kind() == Kind::ELEMENT_END && reader.name() == "svg";
  }
  return false;
}

std::string SVGParser::get_error_string(ParseError error) {
  switch (error) {
    case ParseError::ERR_NOT_SVG: return tr("Doesn\u2019t describe an SVG.");
    case ParseError::ERR_IMPROPER_NESTING: return tr("Improper nesting.");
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
  append_node(out, node, {Formatters::editor(), false, make_attributes_absolute});
}

void SVGParser::append_export_text(std::string& out, const XNode& node) {
  append_node(out, node, {Formatters::export_formatter(), true, false});
}

}  // namespace skivra
