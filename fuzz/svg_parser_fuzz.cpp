// SVG reading and both writers on arbitrary text: no crash, no read past the input, no deep
// recursion; whatever is read is written as text that reads back, whose editor text is a
// fixed point, and whose export text a strict XML reader (libxml2) finds well-formed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "model/element_root.h"
#include "model/formatter.h"
#include "model/svg_parser.h"
#include "../tests/raster/strict_xml.h"

using namespace skivra;

namespace {
void check(bool ok, const char* what, std::string_view text) {
  if (ok) return;
  std::fprintf(stderr, "%s\n---\n%.*s\n---\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks the options; the rest is the text.
  const unsigned options = size > 0 ? data[0] : 0;
  const std::string_view text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);

  ScopedFormatters formatters;
  Formatter& e = formatters.editor;
  if (options & 1) {
    e.set_preset(Formatter::COMPACT);
    e.reset_to_default();
  }
  e.set(Formatter::XML_KEEP_COMMENTS, (options >> 1) & 1);
  e.set(Formatter::XML_KEEP_UNRECOGNIZED, (options >> 2) & 1);
  e.set(Formatter::XML_SHORTHAND_TAGS, static_cast<int>((options >> 3) & 3) % 3);
  e.set(Formatter::XML_INDENTATION_USE_SPACES, (options >> 5) & 1);
  e.set(Formatter::XML_ADD_TRAILING_NEWLINE, (options >> 6) & 1);

  SVGParser::text_check_is_root_empty(text);
  ParseResult result = SVGParser::text_to_root(text);
  check((result.error == ParseError::OK) == (result.svg != nullptr), "result and tree disagree", text);
  if (!result.svg) return 0;

  const std::string editor_text = SVGParser::root_to_editor_text(*result.svg);
  const std::string export_text = SVGParser::root_to_export_text(*result.svg);
  SVGParser::root_cutout_to_text(*result.svg, 100, 50, Rect2{0, 0, 10, 5});

  ParseResult again = SVGParser::text_to_root(editor_text);
  check(again.error == ParseError::OK, "editor text does not read back", editor_text);
  check(SVGParser::root_to_editor_text(*again.svg) == editor_text, "editor text is no fixed point", editor_text);
  check(SVGParser::text_to_root(export_text).error == ParseError::OK, "export text does not read back", export_text);
  check(is_well_formed_xml(export_text), "export text is not well-formed XML", export_text);
  return 0;
}
