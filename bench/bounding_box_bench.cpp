// Bounding boxes of every element of a large document: a generated one of many paths with arcs
// and curves, and the SVG files given as arguments.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/element_circle.h"
#include "model/element_ellipse.h"
#include "model/element_g.h"
#include "model/element_line.h"
#include "model/element_path.h"
#include "model/element_point_list.h"
#include "model/element_rect.h"
#include "model/element_root.h"
#include "model/element_use.h"
#include "model/svg_parser.h"

using namespace skivra;

namespace {

// The box of a drawn kind, chosen by tag; other kinds give none.
bool box_of(const Element& e, Rect2& out) {
  // The tag alone picks an unchecked static_cast, so each branch must name the class that elements
  // of that tag really have.
  const std::string& tag = e.name();
  if (tag == "path") {
    out = static_cast<const ElementPath&>(e).get_bounding_box();
  } else if (tag == "polygon" || tag == "polyline") {
    out = static_cast<const ElementPointList&>(e).get_bounding_box();
  } else if (tag == "circle") {
    out = static_cast<const ElementCircle&>(e).get_bounding_box();
  } else if (tag == "ellipse") {
    out = static_cast<const ElementEllipse&>(e).get_bounding_box();
  } else if (tag == "rect") {
    out = static_cast<const ElementRect&>(e).get_bounding_box();
  } else if (tag == "line") {
    out = static_cast<const ElementLine&>(e).get_bounding_box();
  } else if (tag == "g") {
    out = static_cast<const ElementG&>(e).get_bounding_box();
  } else if (tag == "use") {
    out = static_cast<const ElementUse&>(e).get_bounding_box();
  } else {
    // `out` stays untouched here, so callers must test the result before reading it.
    return false;
  }
  return true;
}

// Writes a leading space and three decimals, so 5 becomes " 5.000" and calls can follow each other
// or a command letter without separators.
void put(std::string& s, double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  s.push_back(' ');
  s.append(buf, r.ptr);
}

// About 2 MB: 4000 paths of 40 commands (rotated arcs, cubic and quadratic curves with their
// shorthands, lines), and a few other shapes.
std::string synthetic_document() {
  std::string s = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="1000">)";
  for (int p = 0; p < 4000; ++p) {
    s += R"(<path d="M)";
    put(s, p % 1000);
    put(s, (p * 7) % 1000);
    for (int i = 0; i < 5; ++i) {
      // `a` runs from 0 to 70.176 and `b` from -66.04 to 0; p = 1, i = 0 gives 0.731 and -3.81.
      const double a = ((p + i) % 97) * 0.731, b = -((p * 3 + i) % 53) * 1.27;
      s += " a";
      // Adding 3 and 7 keeps both radii above zero, since a zero radius would turn the arc into a
      // line, and keeps them unequal, so the rotation affects the shape.
      for (double v : {a + 3, a + 7, static_cast<double>((p * 13 + i) % 360)}) put(s, v);
      s += (i % 2) ? " 1" : " 0";
      s += ((p + i) % 2) ? " 1" : " 0";
      for (double v : {b, a}) put(s, v);
      // Absolute C and Q pull the path back near the origin in each pass. The s and t shorthands
      // reflect the control point of the curve just before them, so they must directly follow C
      // and Q.
      s += " C";
      for (double v : {a, b, b, a, a + 10, b - 10}) put(s, v);
      s += " s";
      for (double v : {a, b, b, a}) put(s, v);
      s += " Q";
      for (double v : {a, -b, b, a}) put(s, v);
      s += " t";
      for (double v : {-a, b}) put(s, v);
      s += " l";
      for (double v : {b, -a}) put(s, v);
      s += " h";
      put(s, a);
      s += " v";
      put(s, b);
    }
    s += R"( z"/>)";
    // True for 80 of the 4000 paths, each adding a group of six shapes.
    if (p % 50 == 0) {
      s += R"(<g><circle cx="5" cy="5" r="3"/><ellipse rx="4" ry="2"/><rect width="9" height="4" rx="1"/>)";
      s += R"(<line x2="5" y2="8"/><polygon points="0 0 5 0 5 5 9 2"/><polyline points="1 1 4 7 9 2"/></g>)";
    }
  }
  s += "</svg>";
  return s;
}

// The element list is gathered before the timed loop, so the tree walk is not measured.
void boxes(benchmark::State& state, const ElementRoot& root) {
  const auto elements = root.get_all_element_descendants();
  size_t paths = 0;
  for (const auto& e : elements) paths += e->name() == "path";
  for (auto _ : state) {
    // The sum of widths has no meaning as a box; it gives every result a use, so the compiler
    // cannot drop the calls.
    Rect2 acc;
    for (const auto& e : elements) {
      Rect2 r;
      if (box_of(*e, r)) acc.width += r.width;
    }
    benchmark::DoNotOptimize(acc);
  }
  // Counts all elements, also those without a box.
  state.SetItemsProcessed(static_cast<int64_t>(elements.size()) * state.iterations());
  state.counters["elements"] = static_cast<double>(elements.size());
  state.counters["paths"] = static_cast<double>(paths);
}

void BM_SyntheticDocumentBoxes(benchmark::State& state) {
  // The library may call this function several times while settling the iteration count; the
  // static keeps parsing to the first call.
  static const std::shared_ptr<ElementRoot> root = SVGParser::text_to_root(synthetic_document()).svg;
  if (!root) {
    state.SkipWithError("the generated document did not read");
    return;
  }
  boxes(state, *root);
}
BENCHMARK(BM_SyntheticDocumentBoxes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Takes the library's own flags out of argv, so the loop below sees what remains as file names.
  benchmark::Initialize(&argc, argv);
  std::vector<std::shared_ptr<ElementRoot>> roots;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      continue;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    ParseResult r = SVGParser::text_to_root(ss.str());
    if (!r.svg) {
      std::fprintf(stderr, "%s: %s\n", argv[i], SVGParser::get_error_string(r.error).c_str());
      continue;
    }
    auto root = r.svg;
    // The lambda holds its own shared pointer, which keeps the document alive until the benchmarks
    // run after this loop.
    benchmark::RegisterBenchmark((std::string("BM_FileBoxes/") + argv[i]).c_str(),
                                 [root](benchmark::State& state) { boxes(state, *root); })
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
