/*
 * Checks SVG text on its way into the element tree and back out again. The reading tests hand
 * literal documents to SVGParser::text_to_root and compare the error code or a compact picture of
 * the tree. The writing tests build or read a tree, write it as editor, export or cutout text, and
 * in several cases read that text back to see that a second writing changes nothing. The parser
 * calls take no formatter argument: they follow the editor and export formatters that
 * ScopedFormatters holds, so an option has to be set before the call it should affect, and editor
 * options steer reading as well as writing.
 */
#include "model/svg_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/log.h"
#include "model/basic_xnode.h"
#include "model/db.h"
#include "model/element.h"
#include "model/element_root.h"
#include "model/element_svg.h"
#include "model/formatter.h"

namespace skivra {
namespace {

// A compact picture of a tree: tag[a=v ...](children), basic nodes as #c(..) #t(..) #d(..) #u(..).
std::string dump(const XNode& node) {
  // The static casts below are unchecked, so is_element() has to choose the branch first. A basic
  // node ends the recursion, because it has text and no children.
  if (!node.is_element()) {
    const auto& b = static_cast<const BasicXNode&>(node);
    const char* prefix = "";
    switch (b.get_type()) {
      case NodeType::COMMENT: prefix = "#c("; break;
      case NodeType::TEXT: prefix = "#t("; break;
      case NodeType::CDATA: prefix = "#d("; break;
      case NodeType::UNKNOWN: prefix = "#u("; break;
    }
    return prefix + b.get_text() + ")";
  }
  const auto& e = static_cast<const Element&>(node);
  std::string out = e.name();
  // Attributes appear in stored order and without quotes, so a changed order shows up as a
  // different picture. A value with spaces runs on as it is: d='M0 0' gives path[d=M0 0].
  if (!e.attributes().empty()) {
    out += "[";
    for (std::size_t i = 0; i < e.attributes().size(); ++i) {
      if (i) out += " ";
      out += e.attributes()[i]->name + "=" + e.attributes()[i]->get_value();
    }
    out += "]";
  }
  // An element without children gets no parentheses, so <g></g> and <g/> both give "g"; the
  // picture tells nothing about which form the text used.
  if (e.has_children()) {
    out += "(";
    for (int i = 0; i < e.get_child_count(); ++i) {
      if (i) out += ",";
      out += dump(*e.get_child(i));
    }
    out += ")";
  }
  return out;
}

// Folds all outcomes into one string, so that a table row needs a single comparison: the error
// number on failure, the picture on success, and "null" if success came without a tree.
std::string read_dump(std::string_view text) {
  ParseResult r = SVGParser::text_to_root(text);
  if (r.error != ParseError::OK) return "error " + std::to_string(static_cast<int>(r.error));
  return r.svg ? dump(*r.svg) : "null";
}

// The expectation is not fatal, so after a failed read the caller still gets the null pointer.
// Callers therefore assert the result before they dereference it.
std::shared_ptr<ElementRoot> read(std::string_view text) {
  ParseResult r = SVGParser::text_to_root(text);
  EXPECT_EQ(r.error, ParseError::OK) << text;
  return r.svg;
}

// Puts all start tags before all end tags, so each element is the sole child of the one before:
// nested("g", 2) gives <g><g></g></g>.
std::string nested(const std::string& tag, int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<" + tag + ">";
  for (int i = 0; i < depth; ++i) s += "</" + tag + ">";
  return s;
}

// The reset puts options back to their defaults, so a test that wants compact output with one
// option changed must call this first and set the option afterwards.
void use_compact(Formatter& f) {
  f.set_preset(Formatter::COMPACT);
  f.reset_to_default();
}

// gtest builds a new fixture object for each test, so the formatters start from their presets
// again and options set in one test do not carry over to the next.
class SVGParserTest : public ::testing::Test {
protected:
  ScopedFormatters formatters;  // editor PRETTY, export COMPACT
};

// ---------------------------------------------------------------------------------------------
// Reading

TEST_F(SVGParserTest, ReadingErrors) {
  // The text is a std::string rather than a C string because one row holds a zero byte. That row
  // passes its length, 12: five bytes of <svg>, the zero byte and six bytes of </svg>.
  struct Case {
    std::string text;
    ParseError error;
  };
  // Where the trouble sits decides the code. Malformed markup before an svg start tag gives
  // ERR_NOT_SVG, inside the svg ERR_IMPROPER_NESTING, and after an outermost svg
  // ERR_CONTENT_AFTER_ROOT. Forbidden characters give ERR_INVALID_TEXT even in a comment ahead of
  // the root. The encoding rows use the byte 0xE9, which is a whole letter in ISO-8859-1 but in
  // UTF-8 merely opens a three-byte sequence, so the declared encoding alone turns the result from
  // OK to an error.
  const std::vector<Case> cases = {
      {"", ParseError::ERR_NOT_SVG},
      {"hello", ParseError::ERR_NOT_SVG},
      {"<g><circle/></g>", ParseError::ERR_NOT_SVG},
      {"<SVG></SVG>", ParseError::ERR_NOT_SVG},
      {"<svgx></svgx>", ParseError::ERR_NOT_SVG},
      {"<svg", ParseError::ERR_NOT_SVG},
      {"<g a=1><svg></svg></g>", ParseError::ERR_NOT_SVG},  // malformed before the svg start
      {"<!-- <svg></svg> -->", ParseError::ERR_NOT_SVG},
      {"<svg>", ParseError::ERR_IMPROPER_NESTING},
      {"<svg><g></svg>", ParseError::ERR_IMPROPER_NESTING},
      {"<svg><g></circle></g></svg>", ParseError::ERR_IMPROPER_NESTING},
      {"<svg></SVG>", ParseError::ERR_IMPROPER_NESTING},
      {"<svg><circle r='1' r='2'/></svg>", ParseError::ERR_IMPROPER_NESTING},
      {"<svg><circle r=1/></svg>", ParseError::ERR_IMPROPER_NESTING},
      {"<svg><!-- open", ParseError::ERR_IMPROPER_NESTING},
      {"<svg><g>", ParseError::ERR_IMPROPER_NESTING},
      {"<svg></svg>", ParseError::OK},
      {"<svg/>", ParseError::OK},
      {"<?xml version='1.0'?><!DOCTYPE svg><svg></svg>", ParseError::OK},
      {"\xEF\xBB\xBF<?xml version='1.0'?><svg></svg>", ParseError::OK},
      // Markup that cannot stand inside an element.
      {"<svg><!DOCTYPE g></svg>", ParseError::ERR_IMPROPER_NESTING},
      {"<svg><?xml version='1.0'?></svg>", ParseError::ERR_IMPROPER_NESTING},
      {"<svg><?XML?></svg>", ParseError::ERR_IMPROPER_NESTING},
      // After the root only comments, instructions and white space may follow.
      {"<svg></svg> \n<!-- c --><?pi x?>\r\n", ParseError::OK},
      {"<svg/><!--c-->", ParseError::OK},
      {"<svg></svg>typed after", ParseError::ERR_CONTENT_AFTER_ROOT},
      {"<svg></svg><circle/>", ParseError::ERR_CONTENT_AFTER_ROOT},
      {"<svg/><g></g>", ParseError::ERR_CONTENT_AFTER_ROOT},
      {"<svg/><unclosed <<<", ParseError::ERR_CONTENT_AFTER_ROOT},
      {"<svg></svg></g><broken", ParseError::ERR_CONTENT_AFTER_ROOT},
      {"<svg></svg><![CDATA[x]]>", ParseError::ERR_CONTENT_AFTER_ROOT},
      {"<svg></svg><?xml version='1.0'?>", ParseError::ERR_CONTENT_AFTER_ROOT},
      {"<svg></svg><!-- open", ParseError::ERR_CONTENT_AFTER_ROOT},
      // An svg inside other elements: what follows belongs to them.
      {"<html><body><svg></svg></body></html>", ParseError::OK},
      {"<a><b/><svg></svg>", ParseError::OK},
      {"<a><svg/>text<b>", ParseError::OK},
      // Characters that are no text, anywhere.
      {std::string("<svg>\0</svg>", 12), ParseError::ERR_INVALID_TEXT},
      {"<svg>\x01</svg>", ParseError::ERR_INVALID_TEXT},
      {"<svg id='a\x1b'/>", ParseError::ERR_INVALID_TEXT},
      {"<svg><g\x0c/></svg>", ParseError::ERR_INVALID_TEXT},
      {"<svg>\xC3</svg>", ParseError::ERR_INVALID_TEXT},
      {"<svg>\xC0\xAF</svg>", ParseError::ERR_INVALID_TEXT},      // overlong
      {"<svg>\xED\xA0\x80</svg>", ParseError::ERR_INVALID_TEXT},  // a surrogate
      {"<svg>\xEF\xBF\xBE</svg>", ParseError::ERR_INVALID_TEXT},  // U+FFFE
      {"<!-- \x02 --><svg/>", ParseError::ERR_INVALID_TEXT},
      {"<svg>\t\r\n\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</svg>", ParseError::OK},
      // Names are checked character by character: U+00D7 is no name character.
      {"<svg><a\xC3\x97/></svg>", ParseError::ERR_IMPROPER_NESTING},
      {"<svg><\xC3\xA9t\xC3\xA9/></svg>", ParseError::OK},
      // Encodings.
      {"<?xml version='1.0' encoding='x-no-such-encoding'?><svg>\xE9</svg>", ParseError::ERR_UNSUPPORTED_ENCODING},
      {"<?xml version='1.0' encoding='../../x'?><svg>\xE9</svg>", ParseError::ERR_UNSUPPORTED_ENCODING},
      {"<?xml version='1.0' encoding='ISO-8859-1'?><svg>\xE9</svg>", ParseError::OK},
      {"<?xml version='1.0' encoding='UTF-8'?><svg>\xE9</svg>", ParseError::ERR_INVALID_TEXT},
      // A prefix bound to the SVG namespace names the root too; any other does not.
      {"<svg:svg xmlns:svg='http://www.w3.org/2000/svg'></svg:svg>", ParseError::OK},
      {"<svg:svg xmlns:svg='http://example.com/'></svg:svg>", ParseError::ERR_NOT_SVG},
      {"<svg:svg></svg:svg>", ParseError::ERR_NOT_SVG},
  };
  for (const Case& c : cases) {
    ParseResult r = SVGParser::text_to_root(c.text);
    EXPECT_EQ(r.error, c.error) << c.text;
    // Error and tree must agree: a tree comes back exactly when the code is OK, so a failed read
    // never hands out a half-built root.
    EXPECT_EQ(r.svg == nullptr, c.error != ParseError::OK) << c.text;
  }
}

TEST_F(SVGParserTest, ReadsTheTree) {
  struct Case {
    std::string text;
    std::string tree;
  };
  // Values and text stay in their written form, so &amp; is stored as five characters and not as
  // one. The writer depends on this: it has to recognise stored references and pass them through
  // instead of escaping them again.
  const std::vector<Case> cases = {
      {"<svg width='10' height=\"20\"></svg>", "svg[width=10 height=20]"},
      // Wrapper elements and everything before the svg start are skipped; the first svg counts.
      {"<div><p>x</p><svg id='a'><svg id='b'/></svg></div><svg id='c'/>", "svg[id=a](svg[id=b])"},
      {"<svg><g><circle cx='1'/><rect/></g><path d='M0 0'/></svg>", "svg(g(circle[cx=1],rect),path[d=M0 0])"},
      // Unrecognised tags and unlisted attributes are kept.
      {"<svg><text x='1' font-size='3'>Hi</text><foo bar='1'/></svg>", "svg(text[x=1 font-size=3](#t(Hi)),foo[bar=1])"},
      {"<svg xmlns:xlink='http://www.w3.org/1999/xlink'><use xlink:href='#p'/></svg>",
       "svg[xmlns:xlink=http://www.w3.org/1999/xlink](use[xlink:href=#p])"},
      // Text is kept as written; white space alone between elements is dropped.
      {"<svg><text>  word  </text></svg>", "svg(text(#t(  word  )))"},
      {"<svg>\n\t  \r\n<g/>\n</svg>", "svg(g)"},
      {"<svg><text>\n  two words\t</text></svg>", "svg(text(#t(\n  two words\t)))"},
      // CDATA stays whatever the options, untouched.
      {"<svg><style><![CDATA[ a>b ]]></style></svg>", "svg(style(#d( a>b )))"},
      // References are kept as written.
      {"<svg><title>A &amp; B &#x2014; &lt;c&gt;</title><g data-q='&quot;&apos;'/></svg>",
       "svg(title(#t(A &amp; B &#x2014; &lt;c&gt;)),g[data-q=&quot;&apos;])"},
      // Comments are kept under the PRETTY editor defaults; other markup is not.
      {"<svg><!-- note --><?pi x?></svg>", "svg(#c( note ))"},
      // Comments after the root's end tag are not part of it.
      {"<svg><g/></svg>\n<!-- after -->", "svg(g)"},
      {"<svg width='1'/><?pi?>", "svg[width=1]"},
  };
  for (const Case& c : cases) EXPECT_EQ(read_dump(c.text), c.tree) << c.text;
}

TEST_F(SVGParserTest, CommentsAndOtherMarkupFollowTheEditorFormatter) {
  // Holds a comment and an instruction directly under the root and a second comment one level
  // down, so that the options are seen to work at both depths.
  const std::string text = "<svg><!--c--><?pi x?><g><!-- d --></g></svg>";
  struct Case {
    bool keep_comments;
    bool keep_unrecognized;
    std::string tree;
  };
  // All four combinations are listed, which shows that the two options act independently. A
  // comment node stores just the text between its delimiters, while an unrecognized node stores
  // the whole markup, <? and ?> included.
  const std::vector<Case> cases = {
      {true, false, "svg(#c(c),g(#c( d )))"},
      {false, false, "svg(g)"},
      {false, true, "svg(#u(<?pi x?>),g)"},
      {true, true, "svg(#c(c),#u(<?pi x?>),g(#c( d )))"},
  };
  for (const Case& c : cases) {
    formatters.editor.set(Formatter::XML_KEEP_COMMENTS, c.keep_comments);
    formatters.editor.set(Formatter::XML_KEEP_UNRECOGNIZED, c.keep_unrecognized);
    // The export formatter's options play no part in reading.
    formatters.exported.set(Formatter::XML_KEEP_COMMENTS, !c.keep_comments);
    // Export options are the reverse of the editor's, so reading by the wrong formatter would give
    // another row's tree: for {true, false} it would be "svg(#u(<?pi x?>),g)" instead of
    // "svg(#c(c),g(#c( d )))".
    formatters.exported.set(Formatter::XML_KEEP_UNRECOGNIZED, !c.keep_unrecognized);
    EXPECT_EQ(read_dump(text), c.tree) << c.keep_comments << c.keep_unrecognized;
  }
}

TEST_F(SVGParserTest, QuotedGreaterThanDoesNotEndTheTag) {
  // The tag ends at its real "/>", so the path is self-closing and the document is whole.
  EXPECT_EQ(read_dump("<svg><path d=\"M0 0\" data-x=\"a>b\"/><g data-y='/>'></g></svg>"),
            "svg(path[d=M0 0 data-x=a>b],g[data-y=/>])");
  // The first > belongs to the root's attribute value and the last /> to a comment after the root.
  // The root has to end between them, or the comment would be taken for its content.
  EXPECT_EQ(read_dump("<svg data-x='>'/><!--/>-->"), "svg[data-x=>]");
}

TEST_F(SVGParserTest, NestingBeyondTheLimitIsRefused) {
  // The root is depth 0; elements down to MAX_DEPTH are accepted.
  const int limit = SVGParser::MAX_DEPTH;
  // With the root at depth 0, a chain of limit g elements puts the innermost one exactly at
  // MAX_DEPTH, the deepest place still accepted.
  std::string ok = "<svg>" + nested("g", limit) + "</svg>";
  ParseResult r = SVGParser::text_to_root(ok);
  ASSERT_EQ(r.error, ParseError::OK);
  int depth = 0;
  std::shared_ptr<XNode> node = r.svg;
  // Walks down the first children and counts the steps. The innermost g has no children and stops
  // the loop, so depth ends as the number of levels below the root.
  while (node && node->is_element() && std::static_pointer_cast<Element>(node)->has_children()) {
    node = std::static_pointer_cast<Element>(node)->get_child(0);
    ++depth;
  }
  EXPECT_EQ(depth, limit);
  // An xid holds one child index for each level below the root, so its length equals the depth; a
  // direct child of the root has the single index 0.
  EXPECT_EQ(node->xid.size(), static_cast<std::size_t>(limit));
  // One more element is refused, and so is a far deeper document.
  EXPECT_EQ(SVGParser::text_to_root("<svg>" + nested("g", limit + 1) + "</svg>").error,
            ParseError::ERR_IMPROPER_NESTING);
  // With 200000 levels the refusal has to come in time: code that recursed once per level without
  // a limit could use up the call stack and crash instead of returning the error.
  EXPECT_EQ(SVGParser::text_to_root("<svg>" + nested("g", 200000) + "</svg>").error,
            ParseError::ERR_IMPROPER_NESTING);
}

TEST_F(SVGParserTest, ElementJoinsTheTreeBeforeItsAttributes) {
  // A nested svg resolves its percentage size against the enclosing svg while it is read.
  auto root = read("<svg width='200' height='100'><svg width='50%' height='25%'/></svg>");
  ASSERT_TRUE(root);
  // node_cast gives a null pointer unless the child really became an ElementSVG, so the assertion
  // below also checks that a nested svg gets that type.
  auto inner = node_cast<ElementSVG>(root->get_child(0));
  ASSERT_TRUE(inner);
  // 50% of the outer width 200 is 100, and 25% of the outer height 100 is 25. Different
  // percentages on different sides would expose a mix-up of the two axes.
  EXPECT_DOUBLE_EQ(inner->width, 100.0);
  EXPECT_DOUBLE_EQ(inner->height, 25.0);
  EXPECT_EQ(root->get_child(0)->xid, XID{0});
  EXPECT_EQ(inner->get_parent(), root);
  // The inner element is an svg too, yet its root is the outermost one; being an svg does not make
  // an element a root.
  EXPECT_EQ(inner->get_root(), root);
}

TEST_F(SVGParserTest, TextCheckIsRootEmpty) {
  struct Case {
    std::string text;
    bool empty;
  };
  // White space and attributes leave a root empty, while a comment, text or even an empty CDATA
  // section counts as content. Text that does not read as an SVG also gives false, so false alone
  // does not mean that the root has children.
  const std::vector<Case> cases = {
      {"", false},
      {"<g/>", false},
      {"<svg/>", true},
      {"<svg width='4'></svg>", true},
      {"<svg>\n</svg>", true},
      {"<?xml version='1.0'?>\n<svg>\n\t \n</svg>", true},
      {"<html><svg></svg></html>", true},
      {"<svg><!-- c --></svg>", false},
      {"<svg>text</svg>", false},
      {"<svg><g/></svg>", false},
      {"<svg><![CDATA[]]></svg>", false},
      {"<svg>", false},
      {"<svg>  <", false},
      {"<svg></g>", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SVGParser::text_check_is_root_empty(c.text), c.empty) << c.text;
  // The editor text of an empty root under pretty formatting.
  auto root = ElementRoot::create();
  root->set_attribute("width", "16");
  // Pretty formatting writes an empty root with a line break between its tags, as in <svg
  // width="16">, newline, </svg>. A check that did not ignore white space would call the editor's
  // own empty document non-empty.
  EXPECT_TRUE(SVGParser::text_check_is_root_empty(SVGParser::root_to_editor_text(*root)));
}

TEST_F(SVGParserTest, ErrorStrings) {
  EXPECT_EQ(SVGParser::get_error_string(ParseError::OK), "");
  EXPECT_EQ(SVGParser::get_error_string(ParseError::ERR_NOT_SVG), "Doesn\u2019t describe an SVG.");
  EXPECT_EQ(SVGParser::get_error_string(ParseError::ERR_IMPROPER_NESTING), "Improper nesting.");
}

// ---------------------------------------------------------------------------------------------
// Writing

TEST_F(SVGParserTest, WriterLayout) {
  using Setup = std::function<void(Formatter&)>;
  // The label in what is printed on failure, since several rows share the same input text and
  // differ just in their options.
  struct Case {
    const char* what;
    Setup setup;
    std::string text;
    std::string expected;
  };
  // Does nothing on purpose: the fresh formatters of each case already start with the editor on
  // PRETTY.
  const Setup pretty = [](Formatter&) {};
  const Setup compact = use_compact;
  // XML_SHORTHAND_TAGS takes 0 for always, 1 for all except containers and 2 for never, as the
  // rows with those names show. In the pretty row with a text element, the children stay on one
  // line although the element itself is indented, because white space put between them would
  // become part of the text.
  const std::vector<Case> cases = {
      {"pretty defaults", pretty, "<svg><circle/></svg>", "<svg>\n\t<circle />\n</svg>"},
      {"pretty with four spaces",
       [](Formatter& f) {
         f.set(Formatter::XML_INDENTATION_USE_SPACES, 1);
         f.set(Formatter::XML_INDENTATION_SPACES, 4);
       },
       "<svg><g><circle/></g></svg>", "<svg>\n    <g>\n        <circle />\n    </g>\n</svg>"},
      {"pretty group", pretty, "<svg><g><circle/></g></svg>", "<svg>\n\t<g>\n\t\t<circle />\n\t</g>\n</svg>"},
      {"pretty basic nodes", pretty, "<svg><!--c--><text>t<![CDATA[d]]></text></svg>",
       "<svg>\n\t<!--c-->\n\t<text>t<![CDATA[d]]></text>\n</svg>"},
      {"pretty empty root", pretty, "<svg width='1'/>", "<svg width=\"1\">\n</svg>"},
      {"pretty trailing newline", [](Formatter& f) { f.set(Formatter::XML_ADD_TRAILING_NEWLINE, 1); },
       "<svg><circle/></svg>", "<svg>\n\t<circle />\n</svg>\n"},
      {"pretty slash not spaced out", [](Formatter& f) { f.set(Formatter::XML_SHORTHAND_TAGS_SPACE_OUT_SLASH, 0); },
       "<svg><circle/></svg>", "<svg>\n\t<circle/>\n</svg>"},
      {"compact defaults", compact, "<svg><circle/></svg>", "<svg><circle/></svg>"},
      {"compact group", compact, "<svg><g><circle/></g><!--c--></svg>", "<svg><g><circle/></g><!--c--></svg>"},
      {"compact empty root", compact, "<svg width='1'></svg>", "<svg width=\"1\"/>"},
      {"compact trailing newline",
       [](Formatter& f) {
         use_compact(f);
         f.set(Formatter::XML_ADD_TRAILING_NEWLINE, 1);
       },
       "<svg><circle/></svg>", "<svg><circle/></svg>\n"},
      {"compact spaced slash",
       [](Formatter& f) {
         use_compact(f);
         f.set(Formatter::XML_SHORTHAND_TAGS_SPACE_OUT_SLASH, 1);
       },
       "<svg><circle/></svg>", "<svg><circle /></svg>"},
      {"all except containers", pretty, "<svg><g/><circle/><linearGradient/></svg>",
       "<svg>\n\t<g>\n\t</g>\n\t<circle />\n\t<linearGradient>\n\t</linearGradient>\n</svg>"},
      {"never", [](Formatter& f) { f.set(Formatter::XML_SHORTHAND_TAGS, 2); }, "<svg><g/><circle/></svg>",
       "<svg>\n\t<g>\n\t</g>\n\t<circle>\n\t</circle>\n</svg>"},
      {"always", [](Formatter& f) { f.set(Formatter::XML_SHORTHAND_TAGS, 0); }, "<svg><g/><circle/></svg>",
       "<svg>\n\t<g />\n\t<circle />\n</svg>"},
      {"compact never",
       [](Formatter& f) {
         use_compact(f);
         f.set(Formatter::XML_SHORTHAND_TAGS, 2);
       },
       "<svg><g/><circle/></svg>", "<svg><g></g><circle></circle></svg>"},
      {"compact all except containers",
       [](Formatter& f) {
         use_compact(f);
         f.set(Formatter::XML_SHORTHAND_TAGS, 1);
       },
       "<svg><g/><circle/></svg>", "<svg><g></g><circle/></svg>"},
      {"attribute order", pretty, "<svg height='2' width='1'><circle r='3' cx='1'/></svg>",
       "<svg height=\"2\" width=\"1\">\n\t<circle r=\"3\" cx=\"1\" />\n</svg>"},
  };
  for (const Case& c : cases) {
    // Hides the fixture's formatters and is built anew for each row, so an option set by one case
    // cannot reach the next.
    ScopedFormatters fresh;
    // Read under the PRETTY defaults (comments kept), then write under the case's options.
    auto root = read(c.text);
    ASSERT_TRUE(root) << c.what;
    // Setup has to follow the read, because the editor options also decide whether comments enter
    // the tree. The "compact group" row expects its comment in the output, so it must have been
    // read before the options changed.
    c.setup(fresh.editor);
    EXPECT_EQ(SVGParser::root_to_editor_text(*root), c.expected) << c.what;
  }
}

TEST_F(SVGParserTest, ExportWriterUsesTheExportFormatter) {
  auto root = read("<svg width='10'><g><circle r='2'/></g><!--c--></svg>");
  ASSERT_TRUE(root);
  // Both writers work on the same tree, so the differences in line breaks, indentation and the
  // space before the slash come from the two formatters alone.
  EXPECT_EQ(SVGParser::root_to_export_text(*root), "<svg width=\"10\"><g><circle r=\"2\"/></g><!--c--></svg>");
  EXPECT_EQ(SVGParser::root_to_editor_text(*root),
            "<svg width=\"10\">\n\t<g>\n\t\t<circle r=\"2\" />\n\t</g>\n\t<!--c-->\n</svg>");
  formatters.exported.set(Formatter::XML_ADD_TRAILING_NEWLINE, 1);
  EXPECT_EQ(SVGParser::root_to_export_text(*root).back(), '\n');
  EXPECT_NE(SVGParser::root_to_editor_text(*root).back(), '\n');
  // Export values are the stored values formatted anew.
  formatters.exported.set(Formatter::NUMBER_REMOVE_LEADING_ZERO, 1);
  // Goes from the root to g and on to the circle. get_child gives a plain node, so each step down
  // needs a cast to Element.
  auto circle = std::static_pointer_cast<Element>(std::static_pointer_cast<Element>(root->get_child(0))->get_child(0));
  circle->set_attribute("r", "0.5");
  // The stored value stays 0.5 and the leading zero is dropped while the export text is made,
  // which is why the editor text below still shows it.
  EXPECT_NE(SVGParser::root_to_export_text(*root).find("r=\".5\""), std::string::npos);
  EXPECT_NE(SVGParser::root_to_editor_text(*root).find("r=\"0.5\""), std::string::npos);
}

TEST_F(SVGParserTest, PerNodeWritersIndentByDepth) {
  auto root = read("<svg><g><circle/><!--x--></g></svg>");
  ASSERT_TRUE(root);
  auto g = root->get_child(0);
  // The indentation comes from the node's place in the tree, not from where writing starts: g is
  // at depth 1 and gets one tab, its children get two. Unlike the root writer, the pretty node
  // writer ends with a newline.
  EXPECT_EQ(SVGParser::xnode_to_editor_text(*g), "\t<g>\n\t\t<circle />\n\t\t<!--x-->\n\t</g>\n");
  EXPECT_EQ(SVGParser::xnode_to_export_text(*g), "<g><circle/><!--x--></g>");
  auto comment = std::static_pointer_cast<Element>(g)->get_child(1);
  EXPECT_EQ(SVGParser::xnode_to_editor_text(*comment), "\t\t<!--x-->\n");
  std::string out = "prefix:";
  // Appends to the string it is given, so what is already there has to survive.
  SVGParser::append_export_text(out, *comment);
  EXPECT_EQ(out, "prefix:<!--x-->");
}

TEST_F(SVGParserTest, AttributeQuotingAndEscaping) {
  struct Case {
    std::string value;
    std::string written;
  };
  // Double quotes are used unless the value contains double quotes and no single ones. If it has
  // both, double quotes stay and the inner ones become &quot;. An ampersand passes only as the
  // start of a permitted reference: in "&&amp;" the first is escaped and the second kept. &D;
  // names no predefined entity, and &#99999999999; does not fit in 32 bits, so it must be refused
  // rather than wrap round to some valid character.
  const std::vector<Case> cases = {
      {"plain", "data-t=\"plain\""},
      {"say \"hi\"", "data-t='say \"hi\"'"},
      {"it's", "data-t=\"it's\""},
      {"it's \"x\"", "data-t=\"it's &quot;x&quot;\""},
      {"a>b", "data-t=\"a>b\""},
      {"a<b", "data-t=\"a&lt;b\""},
      // Only the predefined entities and references to allowed characters stay references.
      {"&amp; &#60; &#x3c; &lt;&gt;&apos;", "data-t=\"&amp; &#60; &#x3c; &lt;&gt;&apos;\""},
      {"R&D;1 AT&T; x &foo-bar.1;", "data-t=\"R&amp;D;1 AT&amp;T; x &amp;foo-bar.1;\""},
      {"&#0; &#x1; &#xD800; &#xFFFE; &#x110000; &#99999999999;",
       "data-t=\"&amp;#0; &amp;#x1; &amp;#xD800; &amp;#xFFFE; &amp;#x110000; &amp;#99999999999;\""},
      {"&#x10FFFF; &#9;", "data-t=\"&#x10FFFF; &#9;\""},
      {"& &x &#; &#x; &#xg; &#12 &1a; &&amp;", "data-t=\"&amp; &amp;x &amp;#; &amp;#x; &amp;#xg; &amp;#12 &amp;1a; &amp;&amp;\""},
      {"&quot;", "data-t=\"&quot;\""},
  };
  use_compact(formatters.editor);
  for (const Case& c : cases) {
    auto root = ElementRoot::create();
    root->set_attribute("data-t", c.value);
    // The attribute holds the raw value, so the escaping seen in the next comparison is the
    // writer's work.
    ASSERT_EQ(root->get_attribute_value("data-t"), c.value);
    const std::string text = SVGParser::root_to_editor_text(*root);
    EXPECT_EQ(text, "<svg " + c.written + "/>") << c.value;
    // The written text is well-formed and reads back to itself.
    auto again = read(text);
    ASSERT_TRUE(again) << text;
    // Compares the texts and not the values, because references are read as written: a<b comes
    // back as a&lt;b. What must hold is that escaping stops after one round, so that &lt; does not
    // grow into &amp;lt; on the next.
    EXPECT_EQ(SVGParser::root_to_editor_text(*again), text);
  }
}

TEST_F(SVGParserTest, BasicNodesCannotBreakTheMarkup) {
  struct Case {
    NodeType type;
    std::string text;
    std::string written;
  };
  // XML forbids "--" inside a comment and "-" at its end, so a space follows a hyphen in those
  // places: "---" becomes "- - - ". A CDATA section is cut between "]]" and ">" so that its end
  // mark cannot occur early. Bytes that are no text each turn into U+FFFD, three of them in the
  // row of six bytes; its literal is split so that the final c is not read as part of the hex
  // escape.
  const std::vector<Case> cases = {
      {NodeType::TEXT, "plain &amp; &#169;", "plain &amp; &#169;"},
      {NodeType::TEXT, "1 < 2 && 3 > 2", "1 &lt; 2 &amp;&amp; 3 > 2"},
      {NodeType::TEXT, "x]]>y", "x]]&gt;y"},
      {NodeType::COMMENT, " note ", "<!-- note -->"},
      {NodeType::COMMENT, "a--b", "<!--a- -b-->"},
      {NodeType::COMMENT, "a --> <g/>", "<!--a - -> <g/>-->"},
      {NodeType::COMMENT, "end-", "<!--end- -->"},
      {NodeType::COMMENT, "---", "<!--- - - -->"},
      {NodeType::CDATA, "a<b&c", "<![CDATA[a<b&c]]>"},
      {NodeType::CDATA, "x]]>y]]>", "<![CDATA[x]]]]><![CDATA[>y]]]]><![CDATA[>]]>"},
      {NodeType::UNKNOWN, "<?pi data?>", "<?pi data?>"},
      {NodeType::TEXT, std::string("a\0b\x1f\xC3" "c", 6), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c"},
      {NodeType::COMMENT, "bell\x07", "<!--bell\xEF\xBF\xBD-->"},
      // Only instructions may stand inside an element.
      {NodeType::UNKNOWN, "<!DOCTYPE svg [ <!ENTITY e \"v\"> ]>", "&lt;!DOCTYPE svg [ &lt;!ENTITY e \"v\"> ]>"},
      {NodeType::UNKNOWN, "<?xml version=\"1.0\"?>", "&lt;?xml version=\"1.0\"?>"},
      {NodeType::UNKNOWN, "<?xml-stylesheet href=\"a.css\"?>", "<?xml-stylesheet href=\"a.css\"?>"},
      {NodeType::UNKNOWN, "<?pi?><g>", "&lt;?pi?>&lt;g>"},
      {NodeType::UNKNOWN, "<circle/>", "&lt;circle/>"},
  };
  use_compact(formatters.editor);
  formatters.editor.set(Formatter::XML_KEEP_COMMENTS, 1);
  // Both keep options are needed for the reading half: without them a comment or an instruction
  // would be dropped on the way back, and the second writing would no longer match the first.
  formatters.editor.set(Formatter::XML_KEEP_UNRECOGNIZED, 1);
  for (const Case& c : cases) {
    auto root = ElementRoot::create();
    auto g = DB::element("g");
    root->insert_child(-1, g);
    g->insert_child(-1, std::make_shared<BasicXNode>(c.type, c.text));
    // Stands behind the tested node as a marker. If a comment or section were left open, it would
    // swallow the circle; if text leaked out as markup, another element would appear beside it.
    g->insert_child(-1, DB::element("circle"));
    const std::string text = SVGParser::root_to_editor_text(*root);
    EXPECT_EQ(text, "<svg><g>" + c.written + "<circle/></g></svg>") << c.text;
    // Nothing leaked into live markup: the same two children come back.
    auto again = read(text);
    ASSERT_TRUE(again) << text;
    ASSERT_EQ(again->get_child_count(), 1) << text;
    auto g2 = std::static_pointer_cast<Element>(again->get_child(0));
    // Counts elements and not children, since a split CDATA section comes back as several nodes:
    // "x]]>y]]>" returns as "x]]", ">y]]" and ">", followed by the circle.
    int elements = 0;
    for (const auto& child : g2->children()) elements += child->is_element() ? 1 : 0;
    EXPECT_EQ(elements, 1) << text;
    ASSERT_TRUE(g2->get_child(g2->get_child_count() - 1)->is_element()) << text;
    EXPECT_EQ(SVGParser::root_to_editor_text(*again), text);
  }
}

TEST_F(SVGParserTest, CDATAContentSurvivesItsSplit) {
  auto root = ElementRoot::create();
  root->insert_child(-1, std::make_shared<BasicXNode>(NodeType::CDATA, "x]]>y"));
  use_compact(formatters.editor);
  auto again = read(SVGParser::root_to_editor_text(*root));
  ASSERT_TRUE(again);
  // Split into two sections that together hold the original content.
  ASSERT_EQ(again->get_child_count(), 2);
  // Joined together, "x]]" and ">y" give the original "x]]>y". Reading does not merge neighbouring
  // sections, so the child count grows from one to two while the content stays the same.
  EXPECT_EQ(dump(*again), "svg(#d(x]]),#d(>y))");
}

TEST_F(SVGParserTest, NamesThatAreNoXMLNamesAreLeftOut) {
  LogCapture log;
  use_compact(formatters.editor);
  auto root = ElementRoot::create();
  root->set_attribute("data-ok", "1");
  // Written out, the space would make this an element "bad" with a valueless attribute "tag",
  // which no longer parses. The writer drops the element, logs it, and goes on with its sibling.
  root->insert_child(-1, DB::element("bad tag"));
  root->insert_child(-1, DB::element("circle"));
  EXPECT_EQ(SVGParser::root_to_editor_text(*root), "<svg data-ok=\"1\"><circle/></svg>");
  EXPECT_GE(log.count(), 1);
}

TEST_F(SVGParserTest, Cutout) {
  auto root = read(
      "<svg width='200' height='100' fill='red'><rect x='10%' y='5' width='50%' opacity='50%'/>"
      "<g><circle r='10%'/></g></svg>");
  ASSERT_TRUE(root);
  const std::string before = SVGParser::root_to_editor_text(*root);
  // The new width and height come first, then the rectangle for the viewBox. The fractions 32.5
  // and 40.5 are exact in single and double precision, so they can be compared as text.
  const std::string cut = SVGParser::root_cutout_to_text(*root, 64, 32.5, Rect2{1, 2, 30, 40.5f});
  // The copy's start tag carries the given frame; the root keeps its own attributes.
  const std::string start = cut.substr(0, cut.find('>') + 1);
  EXPECT_EQ(start, "<svg width=\"64\" height=\"32.5\" fill=\"red\" viewBox=\"1 2 30 40.5\">");
  EXPECT_TRUE(cut.ends_with("</svg>"));
  EXPECT_EQ(cut.find("%"), std::string::npos) << cut;
  // Percentages resolve against the root's own size, not the new frame: 10% of 200 is 20, where
  // the given 64 would yield 6.4. Opacity has no length to refer to, so 50% becomes the plain
  // number 0.5. The string stops before the tag's end and so leaves the spacing of the slash open.
  EXPECT_NE(cut.find("<rect x=\"20\" y=\"5\" width=\"100\" opacity=\"0.5\""), std::string::npos) << cut;
  // The tree is unchanged.
  EXPECT_EQ(SVGParser::root_to_editor_text(*root), before);
}

TEST_F(SVGParserTest, CutoutOfAPercentageRoot) {
  // The root's width resolves to 50% of 1024; the rect's x to 10% of that.
  auto root = read("<svg width='50%' height='100'><rect x='10%'/></svg>");
  ASSERT_TRUE(root);
  const std::string cut = SVGParser::root_cutout_to_text(*root, 10, 20, Rect2{0, 0, 5, 10});
  // The children are written as the editor writer writes them, pretty formatting included.
  EXPECT_EQ(cut, "<svg width=\"10\" height=\"20\" viewBox=\"0 0 5 10\">\t<rect x=\"51.2\" />\n</svg>");
}

TEST_F(SVGParserTest, CutoutNeverWritesNonFiniteNumbers) {
  LogCapture log;
  auto root = read("<svg width='200' height='100'><rect x='10%'/></svg>");
  ASSERT_TRUE(root);
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::string cut = SVGParser::root_cutout_to_text(*root, nan, inf, Rect2{0, static_cast<float>(nan), 1, 1});
  for (const char* bad : {"nan", "inf", "NaN", "Inf"}) EXPECT_EQ(cut.find(bad), std::string::npos) << cut;
  EXPECT_NE(cut.find("<rect x=\"20\""), std::string::npos) << cut;
  // One message for each bad number: the width, the height and the rectangle's y. The children do
  // not depend on them and are written as usual.
  EXPECT_EQ(log.count(), 3);
}

}  // namespace
}  // namespace skivra
