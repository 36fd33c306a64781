#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace skivra {

class Element;
class ElementRoot;
class Formatter;
class StartTagRanges;
class XNode;

// Writing the tree as XML text: the editor form (the editor's formatter) and the export form.
namespace svg_writing {

struct WriteMode {
  const Formatter& formatter;
  bool export_values;
  bool make_attributes_absolute;
  // Filled with where each node's start tag was written, when given.
  StartTagRanges* ranges = nullptr;
};

bool append_start_tag_open(std::string& out, const Element& e, const WriteMode& mode);
bool is_xml_declaration(std::string_view markup);
bool keeps_content_as_is(const Element& e);
bool is_inside_kept_content(const XNode& node);
void append_node(std::string& out, const XNode& top, const WriteMode& mode, bool inside_kept);
// Capacity hint from the last written document of that form.
std::size_t& size_hint(bool export_text);
std::string write_document(const ElementRoot& root, bool export_text, StartTagRanges* ranges = nullptr);

std::size_t common_prefix(std::string_view a, std::string_view b);
std::size_t common_suffix(std::string_view a, std::string_view b, std::size_t limit);

}  // namespace svg_writing
}  // namespace skivra
