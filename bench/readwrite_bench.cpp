// Reading a file and writing its export text, against pugixml loading and saving the same bytes in
// the same run. Both start from the text in memory and end with the written text in memory;
// pugixml saves without indentation, as the export writes. Prints the median of each over the
// rounds and the ratio of the two totals.
//   bench_readwrite_bench [--rounds N] file.svg ...
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench_session.h"
#include "model/element_root.h"
#include "model/formatter.h"
#include "model/svg_parser.h"

using namespace skivra;

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

struct Round {
  double read = 0, write = 0, load = 0, save = 0;
};

// One round of both; false when either side fails on the text.
bool run_round(const std::string& text, Round& r) {
  auto t = Clock::now();
  ParseResult parsed = SVGParser::text_to_root(text);
  r.read = ms_since(t);
  if (parsed.error != ParseError::OK) return false;
  t = Clock::now();
  std::string written = SVGParser::root_to_export_text(*parsed.svg);
  r.write = ms_since(t);
  benchmark::DoNotOptimize(written.data());
  t = Clock::now();
  parsed.svg.reset();  // the tree's release is part of reading it
  r.read += ms_since(t);

  t = Clock::now();
  {
    pugi::xml_document doc;
    pugi::xml_parse_result loaded = doc.load_buffer(text.data(), text.size());
    r.load = ms_since(t);
    if (!loaded) return false;
    t = Clock::now();
    StringWriter w;
    doc.save(w, "", pugi::format_raw, pugi::encoding_utf8);
    r.save = ms_since(t);
    benchmark::DoNotOptimize(w.out.data());
    t = Clock::now();
  }
  r.load += ms_since(t);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  ScopedFormatters formatters;  // editor PRETTY, export COMPACT
  int rounds = 30;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      files.emplace_back(a);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: %s [--rounds N] file.svg ...\n", argv[0]);
    return 2;
  }
  std::printf("%-16s %9s %9s %9s %9s %9s %9s %9s %7s\n", "file", "bytes", "read", "write", "skivra", "load", "save",
              "pugixml", "ratio");
  int status = 0;
  for (const std::string& f : files) {
    const std::string text = bench::read_file(f);
    const std::string name = std::filesystem::path(f).filename().string();
    std::vector<double> read, write, load, save, ours, theirs;
    Round r;
    run_round(text, r);  // warm-up
    bool ok = !text.empty();
    for (int i = 0; ok && i < rounds; ++i) {
      ok = run_round(text, r);
      read.push_back(r.read);
      write.push_back(r.write);
      load.push_back(r.load);
      save.push_back(r.save);
      ours.push_back(r.read + r.write);
      theirs.push_back(r.load + r.save);
    }
    if (!ok) {
      std::fprintf(stderr, "%s: cannot be read\n", f.c_str());
      status = 1;
      continue;
    }
    const double a = median(ours), b = median(theirs);
    std::printf("%-16s %9zu %9.2f %9.2f %9.2f %9.2f %9.2f %9.2f %6.1fx\n", name.c_str(), text.size(), median(read),
                median(write), a, median(load), median(save), b, a / b);
  }
  std::printf("(milliseconds, median of %d rounds; ratio = skivra read+write / pugixml load+save)\n", rounds);
  return status;
}
