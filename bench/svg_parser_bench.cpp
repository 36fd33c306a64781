// SVG reading and writing throughput (bytes of SVG text per second) over the SVG files given as
// arguments and over a generated path-heavy document of more than 1 MB; and one frame of a drag:
// an attribute edit followed by regenerating the whole editor text.
//   bench_svg_parser_bench [benchmark flags] [file.svg ...]
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/element.h"
#include "model/element_root.h"
#include "model/formatter.h"
#include "model/svg_parser.h"

using namespace skivra;

namespace {

// One document to measure. The name becomes the part after the slash in each benchmark's name, and
// the text is held in memory so that no file access falls into a timed loop.
struct Input {
  std::string name;
  std::string text;
};

// Appends v with exactly two decimals, so 84.438 becomes "84.44". std::to_chars ignores the
// locale, so the separator stays a point. The callers pass values from -100 to below 1024, at most
// seven characters, well within the buffer.
void put(std::string& s, double v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  s.append(buf, r.ptr);
}

// Deterministic pseudo-random numbers.
struct Lcg {
  // The fixed seed gives the same document on every run, which keeps throughput figures
  // comparable.
  unsigned state = 12345;
  double next(double range) {
    // Unsigned arithmetic wraps on overflow, which serves as the generator's modulus.
    state = state * 1103515245u + 12345u;
    // The low eight bits are dropped because they repeat with a short period. The result lies in
    // [0, range): the first call with range 100 yields 84438 / 100000 * 100 = 84.438.
    return static_cast<double>((state >> 8) % 100000) / 100000.0 * range;
  }
};

// Groups of paths with long curve data, shapes, gradients and comments.
std::string generated_document() {
  Lcg rng;
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"768\" viewBox=\"0 0 1024 768\">\n"
      "  <linearGradient id=\"g0\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"#336699\"/>"
      "<stop offset=\"1\" stop-color=\"#ffcc00\" stop-opacity=\"0.5\"/></linearGradient>\n";
  int group = 0;
  // The size is tested only between groups, so the last group is always complete and the text ends
  // somewhat above the limit.
  while (s.size() < 1'200'000) {
    s += "  <g id=\"layer" + std::to_string(group) + "\" transform=\"translate(";
    put(s, rng.next(100));
    s += " ";
    put(s, rng.next(100));
    s += ")\" opacity=\"0.9\">\n    <!-- group " + std::to_string(group) + " -->\n";
    for (int p = 0; p < 8; ++p) {
      s += "    <path fill=\"#";
      // Together with the next line this makes a six-digit hex colour that differs per path: p = 5
      // picks 'a' and gives #a08f85.
      s += "0123456789abcdef"[p * 2 % 16];
      s += "08f8" + std::to_string(p % 10) + "\" stroke=\"black\" stroke-width=\"1.5\" d=\"M";
      put(s, rng.next(1024));
      s += " ";
      put(s, rng.next(768));
      for (int c = 0; c < 40; ++c) {
        s += " C";
        for (int k = 0; k < 6; ++k) {
          if (k) s += ' ';
          // The shift moves coordinates into [-100, 924), so the number reader and writer also
          // meet minus signs.
          put(s, rng.next(1024) - 100);
        }
      }
      s += " Z\"/>\n";
    }
    s += "    <circle cx=\"";
    put(s, rng.next(1024));
    s += "\" cy=\"";
    put(s, rng.next(768));
    s += "\" r=\"12\" fill=\"url(#g0)\"/>\n    <rect x=\"10\" y=\"20\" width=\"30%\" height=\"40\" rx=\"3\"/>\n  </g>\n";
    ++group;
  }
  s += "</svg>\n";
  return s;
}

// An unopenable file and an empty one both give an empty string; main skips either.
std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Builds the tree once, ahead of the timed loop. After a failed parse the callers get a null
// pointer and return before iterating.
std::shared_ptr<ElementRoot> parse_or_report(const Input& input, benchmark::State& state) {
  ParseResult r = SVGParser::text_to_root(input.text);
  if (r.error != ParseError::OK) state.SkipWithError("the text does not parse");
  return r.svg;
}

void register_for(const Input& input) {
  benchmark::RegisterBenchmark(("text_to_root/" + input.name).c_str(), [input](benchmark::State& state) {
    for (auto _ : state) {
      // The result dies at the end of each pass, so releasing the tree is part of the measured
      // time.
      ParseResult r = SVGParser::text_to_root(input.text);
      benchmark::DoNotOptimize(r.svg.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.text.size()));
  })->Unit(benchmark::kMillisecond);

  benchmark::RegisterBenchmark(("root_to_editor_text/" + input.name).c_str(), [input](benchmark::State& state) {
    auto root = parse_or_report(input, state);
    if (!root) return;
    // Throughput counts the bytes written, since the output's length can differ from the input's.
    std::size_t bytes = 0;
    for (auto _ : state) {
      std::string text = SVGParser::root_to_editor_text(*root);
      bytes += text.size();
      benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
  })->Unit(benchmark::kMillisecond);

  benchmark::RegisterBenchmark(("root_to_export_text/" + input.name).c_str(), [input](benchmark::State& state) {
    auto root = parse_or_report(input, state);
    if (!root) return;
    std::size_t bytes = 0;
    for (auto _ : state) {
      std::string text = SVGParser::root_to_export_text(*root);
      bytes += text.size();
      benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
  })->Unit(benchmark::kMillisecond);

  // One frame of a handle drag: one attribute changes, the whole editor text is written anew.
  benchmark::RegisterBenchmark(("edit_and_regenerate/" + input.name).c_str(), [input](benchmark::State& state) {
    auto root = parse_or_report(input, state);
    if (!root) return;
    auto elements = root->get_all_element_descendants();
    // Takes the element in the middle of the list, index 2 of 5, or the root itself when it has no
    // element descendants.
    std::shared_ptr<Element> target = elements.empty() ? std::shared_ptr<Element>(root) : elements[elements.size() / 2];
    std::size_t bytes = 0;
    int i = 0;
    for (auto _ : state) {
      // Alternates between 0.25 and 0.75, so every pass sets a value different from the one
      // before.
      target->set_attribute("opacity", 0.25 + 0.5 * (i++ & 1));
      std::string text = SVGParser::root_to_editor_text(*root);
      bytes += text.size();
      benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
  })->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  // Must run before the arguments are read: it removes the benchmark flags it recognises from
  // argv, leaving the file paths.
  benchmark::Initialize(&argc, argv);
  ScopedFormatters formatters;  // editor PRETTY, export COMPACT

  std::vector<Input> inputs;
  // Goes in first, as the size report below takes the front entry for the generated document.
  inputs.push_back({"generated", generated_document()});
  for (int i = 1; i < argc; ++i) {
    std::string text = read_file(argv[i]);
    if (text.empty()) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      continue;
    }
    std::string name = argv[i];
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    inputs.push_back({name, std::move(text)});
  }
  std::fprintf(stderr, "generated document: %zu bytes\n", inputs.front().text.size());
  for (const Input& input : inputs) register_for(input);

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
