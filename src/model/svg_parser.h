#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/math_types.h"

namespace skivra {

class Element;
class ElementRoot;
class StartTagRanges;
struct TextSplice;
class XNode;

enum class ParseError {
  OK = 0,
  ERR_NOT_SVG = 1,
  ERR_IMPROPER_NESTING = 2,
  // Bytes that are no UTF-8 text (or no text in the declared encoding), or characters XML
  // does not allow (NUL and other control characters).
  ERR_INVALID_TEXT = 3,
  // Something other than comments, processing instructions and white space after the root.
  ERR_CONTENT_AFTER_ROOT = 4,
  // The XML declaration names an encoding that cannot be read.
  ERR_UNSUPPORTED_ENCODING = 5,
};

struct ParseResult {
  ParseError error = ParseError::OK;
  // The document read; null unless error is OK.
  std::shared_ptr<ElementRoot> svg;
};

// Reads SVG text into a new document tree and writes trees back as text.
class SVGParser {
public:
  // Elements nested deeper than this (the root is at depth 0) are refused with
  // ERR_IMPROPER_NESTING, so no walk over a tree read from outside text runs deep.
  static constexpr int MAX_DEPTH = 1000;

  static ParseResult text_to_root(std::string_view text);

  // The whole document under the editor / export formatter.
  static std::string root_to_editor_text(const ElementRoot& root);
  static std::string root_to_export_text(const ElementRoot& root);
  static std::string root_to_editor_text(const std::shared_ptr<ElementRoot>& root);
  static std::string root_to_export_text(const std::shared_ptr<ElementRoot>& root);
  // The editor text, with where each start tag was written kept in `ranges`.
  static std::string root_to_editor_text(const ElementRoot& root, StartTagRanges& ranges);
  // Writes the element's start tag again into an editor text written with `ranges` (the
  // element's attributes changed, nothing else) and keeps the ranges up to date. `splice`
  // says what was replaced. False, with nothing changed, when the text holds no start tag of
  // the element or the change needs more than its start tag; the whole text is written then.
  static bool splice_editor_start_tag(std::string& text, StartTagRanges& ranges, const Element& element,
                                      TextSplice& splice);

  // Reads start tags of an editor text ("<tag attributes", without the closing ">" or "/>")
  // back into their elements, each as reading the whole text would read it. Every tag must be
  // a start tag of its element's name and leave alone what decides how the rest of the text
  // reads (xml:space, namespace declarations); otherwise false, and no element is changed.
  static bool reread_start_tags(const std::vector<std::pair<std::string_view, Element*>>& tags);
  // Whether reading the element's start tag of an editor text gives its attributes as the
  // element stores them (a value set from outside may be stored in another form).
  static bool start_tag_reads_as(std::string_view tag, const Element& element);

  // The document seen through viewbox at the given size, for rasterising the visible part.
  static std::string root_cutout_to_text(const ElementRoot& root, double width, double height, const Rect2& viewbox);
  // The same text holding only the root's children that `keep` is true for.
  static std::string root_cutout_to_text(const ElementRoot& root, double width, double height, const Rect2& viewbox,
                                         const std::function<bool(const XNode&)>& keep);
  // Pieces of that text for writers that choose what it holds: the root's start tag ("<svg ...>",
  // nothing when the root cannot be copied) and an element's start tag as the cut-out writes it
  // ("<g ...>", false and nothing written when its tag is no XML name). Whole subtrees are written
  // by append_editor_text with absolute attributes, and the text ends with "</svg>".
  static void append_cutout_root_start(std::string& out, const ElementRoot& root, double width, double height,
                                       const Rect2& viewbox);
  static bool append_cutout_start_tag(std::string& out, const Element& element);

  // Whether the text's first svg element has no content.
  static bool text_check_is_root_empty(std::string_view text);

  static std::string get_error_string(ParseError error);

  // One node with its subtree: the editor writer (stored values, editor formatter) and the
  // export writer (export values, export formatter). The append forms write into `out`.
  static std::string xnode_to_editor_text(const XNode& node, bool make_attributes_absolute = false);
  static std::string xnode_to_export_text(const XNode& node);
  static void append_editor_text(std::string& out, const XNode& node, bool make_attributes_absolute = false);
  static void append_export_text(std::string& out, const XNode& node);
};

}  // namespace skivra
