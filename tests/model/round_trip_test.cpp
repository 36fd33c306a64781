#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/element_root.h"
#include "model/formatter.h"
#include "model/svg_parser.h"

namespace skivra {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> fixture_files() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(SKIVRA_FIXTURES) / "svg")) {
    if (entry.path().extension() == ".svg") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

struct Options {
  const char* name;
  std::function<void(Formatter&)> setup;
};

const std::vector<Options>& option_sets() {
  static const std::vector<Options> sets = {
      {"pretty", [](Formatter&) {}},
      {"pretty keeping other markup", [](Formatter& f) { f.set(Formatter::XML_KEEP_UNRECOGNIZED, 1); }},
      {"pretty with spaces, never shorthand",
       [](Formatter& f) {
         f.set(Formatter::XML_INDENTATION_USE_SPACES, 1);
         f.set(Formatter::XML_INDENTATION_SPACES, 3);
         f.set(Formatter::XML_SHORTHAND_TAGS, 2);
         f.set(Formatter::XML_ADD_TRAILING_NEWLINE, 1);
       }},
      {"compact",
       [](Formatter& f) {
         f.set_preset(Formatter::COMPACT);
         f.reset_to_default();
       }},
      {"compact keeping everything",
       [](Formatter& f) {
         f.set_preset(Formatter::COMPACT);
         f.reset_to_default();
         f.set(Formatter::XML_KEEP_COMMENTS, 1);
         f.set(Formatter::XML_KEEP_UNRECOGNIZED, 1);
       }},
  };
  return sets;
}

TEST(RoundTrip, FixturesExist) { EXPECT_GE(fixture_files().size(), 6u); }

// Reading the editor text of a document gives the same editor text again.
TEST(RoundTrip, EditorTextIsAFixedPoint) {
  for (const Options& options : option_sets()) {
    ScopedFormatters formatters;
    options.setup(formatters.editor);
    for (const fs::path& file : fixture_files()) {
      SCOPED_TRACE(file.filename().string() + " / " + options.name);
      ParseResult first = SVGParser::text_to_root(read_file(file));
      ASSERT_EQ(first.error, ParseError::OK);
      const std::string text = SVGParser::root_to_editor_text(*first.svg);
      ParseResult second = SVGParser::text_to_root(text);
      ASSERT_EQ(second.error, ParseError::OK) << text;
      EXPECT_EQ(SVGParser::root_to_editor_text(*second.svg), text);
      // The export text of the re-read document is the same as the original's.
      EXPECT_EQ(SVGParser::root_to_export_text(*second.svg), SVGParser::root_to_export_text(*first.svg));
    }
  }
}

// What a file holds as written survives reading and writing.
TEST(RoundTrip, TextIsKeptAsWritten) {
  ScopedFormatters formatters;
  formatters.editor.set(Formatter::XML_KEEP_UNRECOGNIZED, 1);
  struct Case {
    const char* file;
    std::vector<std::string> kept;
  };
  const std::vector<Case> cases = {
      {"doctype_entities.svg",
       {// Entities of the dropped document type are replaced; other references stay.
        "xmlns=\"http://www.w3.org/2000/svg\"", "xmlns:xlink=\"http://www.w3.org/1999/xlink\"",
        "style=\"fill:#ED1C24;stroke:#000000;\"",
        "\n<title>Ampersand &amp; Co &#x2014; logo</title>\n", "R&amp;D &lt;team&gt; &#169;",
        "<![CDATA[\n\t.red { fill: #ED1C24; }\n\trect > .x { stroke: black; }\n]]>",
        "<?illustrator-marker slice=\"1\"?>", "xml:space=\"preserve\""}},
      {"quotes_xlink.svg",
       {"<use xlink:href=\"#petal\" />", "font-family='\"DejaVu Sans\", sans-serif'",
        "data-note=\"it's a &quot;flower&quot;\"", "Don&apos;t \"quote\" me", "data-label=\"a>b\"",
        "<symbol id=\"badge\" viewBox=\"0 0 10 10\">"}},
      {"unknown_elements.svg",
       {"<sodipodi:namedview id=\"base\" pagecolor=\"#ffffff\" showgrid=\"false\" />",
        "<rdf:RDF>", "<!-- the blurred shadow comes first -->",
        "<div xmlns=\"http://www.w3.org/1999/xhtml\">HTML inside</div>", "width=\"64mm\""}},
      {"wrapped_in_html.svg", {"<!--inline-->"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ParseResult r = SVGParser::text_to_root(read_file(fs::path(SKIVRA_FIXTURES) / "svg" / c.file));
    ASSERT_EQ(r.error, ParseError::OK);
    const std::string text = SVGParser::root_to_editor_text(*r.svg);
    for (const std::string& k : c.kept) EXPECT_NE(text.find(k), std::string::npos) << k << "\nin:\n" << text;
  }
}

}  // namespace
}  // namespace skivra
