#include "model/pathdata_read_ahead.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../real_file_corpus.h"
#include "model/attribute_pathdata.h"
#include "model/element.h"
#include "model/element_root.h"
#include "model/formatter.h"
#include "model/svg_parser.h"

namespace skivra {
namespace {

bool workers_possible() { return std::thread::hardware_concurrency() > 1; }

// A path text of about `bytes` characters: every kind, short and long numbers, signs packed.
std::string path_text(std::size_t bytes, int seed) {
  std::string s = "M" + std::to_string(seed % 97) + ".5 " + std::to_string(seed % 13);
  for (int i = 0; s.size() < bytes; ++i) {
    const int a = (i * 7 + seed) % 1000, b = (i * 13 + seed) % 97;
    s += "l-." + std::to_string(b % 10) + "." + std::to_string(a % 10);
    s += "h" + std::to_string(a) + "v-" + std::to_string(b) + "." + std::to_string(a % 100);
    s += "c1.25 2 3-4 5.125.5s1 1 2 2q3 3 4 4t1-1a5 5 0 0" + std::to_string(i % 2) + "1 2";
    s += i % 5 ? "z" : "Z m0.001 0";
  }
  return s;
}

// Paths of 4 KB each, together more than a document needs for workers to start.
constexpr int FILLER_COUNT = static_cast<int>(PathdataReadAhead::MIN_BYTES / 4096) + 1;
std::string filler_paths() {
  std::string out;
  for (int k = 0; k < FILLER_COUNT; ++k) out += "<path d=\"" + path_text(4096, k) + "\"/>\n";
  return out;
}

std::string document(const std::string& children) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">\n" + children + "</svg>\n";
}

// What the reading of an attribute left: its text, whether it was kept as written, and for
// path data the commands and subpaths.
void expect_same_attributes(const Element& read, const Element& expected) {
  ASSERT_EQ(read.attributes().size(), expected.attributes().size()) << read.name();
  for (std::size_t i = 0; i < read.attributes().size(); ++i) {
    const Attribute& a = *read.attributes()[i];
    const Attribute& b = *expected.attributes()[i];
    SCOPED_TRACE(a.name + "=" + b.get_value().substr(0, 60));
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.get_value(), b.get_value());
    EXPECT_EQ(a.is_kept_as_written(), b.is_kept_as_written());
    EXPECT_EQ(a.get_export_value(), b.get_export_value());
    if (a.get_type() == AttributeType::PATHDATA && b.get_type() == AttributeType::PATHDATA) {
      const auto& pa = static_cast<const AttributePathdata&>(a);
      const auto& pb = static_cast<const AttributePathdata&>(b);
      EXPECT_EQ(pa.get_commands(), pb.get_commands());
      EXPECT_EQ(pa.get_subpath_start_indices(), pb.get_subpath_start_indices());
      if (pa.get_command_count() > 0) {
        EXPECT_EQ(pa.get_end_point(pa.get_command_count() - 1), pb.get_end_point(pb.get_command_count() - 1));
      }
    }
  }
}

void expect_same_tree(const Element& read, const Element& expected) {
  expect_same_attributes(read, expected);
  ASSERT_EQ(read.get_child_count(), expected.get_child_count()) << read.name();
  for (int i = 0; i < read.get_child_count(); ++i) {
    const auto a = read.get_child(i), b = expected.get_child(i);
    ASSERT_EQ(a->is_element(), b->is_element());
    if (a->is_element()) expect_same_tree(static_cast<const Element&>(*a), static_cast<const Element&>(*b));
  }
}

// Each element of a document with much path data is read as it is read alone, in a document
// too small for workers: whatever its d says and wherever the scan finds a d that no
// attribute asks for.
TEST(PathdataReadAhead, ElementsReadAsTheyReadAlone) {
  ScopedFormatters formatters;
  const std::vector<std::string> elements = {
      "<path d=\"M1 2L3 4\"/>",
      "<path fill=\"#f00\" d = 'm.5.5-.25.25h10v-.1z' stroke=\"blue\"/>",
      "<path d=\"M0 0a10 10 0 1020 0A5 5 45 01-5 5z\"/>",
      // Numbers writing changes, and numbers it would lose.
      "<path d=\"M1e2 2E-1l0.10000 -0 1.23456789012345678 3\"/>",
      "<path d=\"M0 0L1e-9 1\"/>",
      // Not read to the end, and nothing to read.
      "<path d=\"M0 0L1 2 3\"/>",
      "<path d=\"M0 0 L1,,2\"/>",
      "<path d=\"\"/>",
      // References are decoded before the value is read.
      "<path d=\"M0 0&#x20;L1 1&#10;z\"/>",
      // A d the scan finds where no attribute asks for it.
      "<!-- <path d=\"M9 9\"/> -->",
      "<text x=\"1\"> d=\"M8 8\" </text>",
      "<unknown-thing d=\"M7 7l1.00 1\"/>",
      "<g><path d=\"M3 3h1\" d-x=\"M2 2\"/><path d=\"M3 3h1\"/></g>",
  };
  std::string children;
  for (std::size_t k = 0; k < elements.size(); ++k) children += elements[k] + "\n" + (k == 2 ? filler_paths() : "");
  const std::string text = document(children);
  if (workers_possible()) {
    PathdataReadAhead probe(text, Formatters::editor());
    EXPECT_GT(probe.workers(), 0u);
  }
  ParseResult read = SVGParser::text_to_root(text);
  ASSERT_EQ(read.error, ParseError::OK);

  // The same elements read each in a small document, the filler paths too.
  std::string alone_children;
  std::vector<std::shared_ptr<ElementRoot>> alone;
  std::vector<std::shared_ptr<XNode>> expected;
  auto add_alone = [&](const std::string& element) {
    ParseResult r = SVGParser::text_to_root(document(element));
    ASSERT_EQ(r.error, ParseError::OK);
    for (const auto& c : r.svg->get_children()) expected.push_back(c);
    alone.push_back(r.svg);
  };
  for (std::size_t k = 0; k < elements.size(); ++k) {
    add_alone(elements[k] + "\n");
    if (k == 2) {
      const std::string filler = filler_paths();
      for (std::size_t start = 0; start < filler.size();) {
        const std::size_t end = filler.find('\n', start) + 1;
        add_alone(filler.substr(start, end - start));
        start = end;
      }
    }
  }
  const std::vector<std::shared_ptr<XNode>> got = read.svg->get_children();
  // Text nodes between elements differ by the documents' line breaks only: elements compare.
  auto elements_of = [](const std::vector<std::shared_ptr<XNode>>& nodes) {
    std::vector<std::shared_ptr<Element>> out;
    for (const auto& n : nodes)
      if (n->is_element()) out.push_back(std::static_pointer_cast<Element>(n));
    return out;
  };
  const auto a = elements_of(got), b = elements_of(expected);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t k = 0; k < a.size(); ++k) {
    SCOPED_TRACE("element " + std::to_string(k));
    expect_same_tree(*a[k], *b[k]);
  }
}

void expect_same_reading(const PathdataParser::Reading& a, const PathdataParser::Reading& b) {
  EXPECT_EQ(a.written, b.written);
  EXPECT_EQ(a.commands, b.commands);
  EXPECT_EQ(a.subpath_starts, b.subpath_starts);
  EXPECT_EQ(a.end, b.end);
  EXPECT_EQ(a.complete, b.complete);
  EXPECT_EQ(a.written_as_read, b.written_as_read);
  EXPECT_EQ(a.lost, b.lost);
  EXPECT_EQ(a.arcs, b.arcs);
  EXPECT_EQ(a.written_form, b.written_form);
}

// The readings are taken in document order, each once, for views of the text only; a document
// with little path data starts no worker and holds no reading.
TEST(PathdataReadAhead, TakesEachValueFoundOnceInOrder) {
  ScopedFormatters formatters;
  if (!workers_possible()) GTEST_SKIP() << "one core";
  const std::string first = path_text(30000, 1), second = path_text(30000, 2), third = path_text(30000, 3);
  const std::string text = document("<path d=\"" + first + "\"/><path d='" + second + "'/><path d=\"" + third + "\"/>");
  const std::string_view view(text);
  const auto value_view = [&](const std::string& value) { return view.substr(text.find(value), value.size()); };

  PathdataReadAhead ahead(text, Formatters::editor());
  EXPECT_EQ(ahead.size(), 3u);
  EXPECT_GT(ahead.workers(), 0u);
  // A copy of the characters is no value of the text.
  EXPECT_FALSE(ahead.take(second));
  const auto taken = ahead.take(value_view(second));
  ASSERT_TRUE(taken);
  expect_same_reading(*taken, PathdataParser::read_and_write(second, Formatters::editor()));
  // The first was given up, the second taken.
  EXPECT_FALSE(ahead.take(value_view(first)));
  EXPECT_FALSE(ahead.take(value_view(second)));
  // Under another formatter the value is read directly.
  const Formatter compact(Formatter::COMPACT);
  expect_same_reading(PathdataReadAhead::read_and_write(value_view(third), compact),
                      PathdataParser::read_and_write(third, compact));
  const auto last = ahead.take(value_view(third));
  ASSERT_TRUE(last);
  expect_same_reading(*last, PathdataParser::read_and_write(third, Formatters::editor()));

  const std::string small = document("<path d=\"" + path_text(1000, 4) + "\"/>");
  PathdataReadAhead none(small, Formatters::editor());
  EXPECT_EQ(none.workers(), 0u);
  EXPECT_FALSE(none.take(std::string_view(small).substr(small.find("M"), 10)));
}

// Two large documents read at once on two threads: one read-ahead has the workers, the other
// reads its values itself, and both trees are those read one after the other.
TEST(PathdataReadAhead, DocumentsReadAtOnceReadAsOneAfterTheOther) {
  ScopedFormatters formatters;
  const std::string first = document(filler_paths()), second = document("<g>" + filler_paths() + "</g>");
  std::string expected[2];
  for (int k = 0; k < 2; ++k) {
    ParseResult r = SVGParser::text_to_root(k == 0 ? first : second);
    ASSERT_EQ(r.error, ParseError::OK);
    expected[k] = SVGParser::root_to_editor_text(*r.svg) + SVGParser::root_to_export_text(*r.svg);
  }
  std::string got[2];
  auto read = [&](int k) {
    ParseResult r = SVGParser::text_to_root(k == 0 ? first : second);
    if (r.svg) got[k] = SVGParser::root_to_editor_text(*r.svg) + SVGParser::root_to_export_text(*r.svg);
  };
  std::thread other(read, 1);
  read(0);
  other.join();
  EXPECT_EQ(got[0], expected[0]);
  EXPECT_EQ(got[1], expected[1]);
}

// Real files (the fixtures and a sample of the others), with enough path data after their own
// for workers to start, read as they read alone: the tree without the added paths writes the
// same editor and export texts.
TEST(PathdataReadAhead, RealFilesReadAsAlone) {
  ScopedFormatters formatters;
  const std::string filler = filler_paths();
  int checked = 0, index = 0;
  for (const auto& file : testing::real_file_corpus()) {
    const bool fixture = file.string().starts_with(SKIVRA_FIXTURES);
    if (!fixture && index++ % 16 != 0) continue;
    const std::string text = testing::read_corpus_file(file);
    const std::size_t end = text.rfind("</svg>");
    if (end == std::string::npos) continue;
    SCOPED_TRACE(file.string());
    ParseResult alone = SVGParser::text_to_root(text);
    if (alone.error != ParseError::OK) continue;
    ParseResult padded = SVGParser::text_to_root(text.substr(0, end) + filler + text.substr(end));
    ASSERT_EQ(padded.error, ParseError::OK);
    // The filler paths are the root's last children.
    ElementRoot* svg = padded.svg.get();
    for (int k = 0; k < FILLER_COUNT; ++k) {
      ASSERT_GT(svg->get_child_count(), 0);
      const int last = svg->get_child_count() - 1;
      if (!svg->get_child(last)->is_element()) svg->remove_child(last);
      svg->remove_child(svg->get_child_count() - 1);
    }
    EXPECT_EQ(SVGParser::root_to_editor_text(*padded.svg), SVGParser::root_to_editor_text(*alone.svg));
    EXPECT_EQ(SVGParser::root_to_export_text(*padded.svg), SVGParser::root_to_export_text(*alone.svg));
    ++checked;
  }
  EXPECT_GE(checked, 6);
}

}  // namespace
}  // namespace skivra
