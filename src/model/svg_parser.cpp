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
#include "model/pathdata_read_ahead.h"
#include "model/start_tag_ranges.h"
#include "model/svg_writing.h"
#include "model/text_encoding.h"
#include "model/xml_chars.h"
#include "model/xml_entities.h"
#include "model/xml_reader.h"

namespace skivra {

using namespace svg_writing;

namespace {

using Kind = XMLReader::NodeKind;

constexpr std::string_view SVG_NAMESPACE = "http://www.w3.org/2000/svg";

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
  // The path data of a large document is read on workers meanwhile.
  PathdataReadAhead read_ahead(text, Formatters::editor());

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
  return root_cutout_to_text(root, width, height, viewbox, {});
}

std::string SVGParser::root_cutout_to_text(const ElementRoot& root, double width, double height,
                                           const Rect2& viewbox, const std::function<bool(const XNode&)>& keep) {
  std::string out;
  out.reserve(size_hint(false) + 256);
  append_cutout_root_start(out, root, width, height, viewbox);
  if (out.empty()) return out;
  const WriteMode mode{Formatters::editor(), false, true};
  const bool inside_kept = keeps_content_as_is(root);
  for (const auto& child : root.children()) {
    if (child && (!keep || keep(*child))) append_node(out, *child, mode, inside_kept);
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
