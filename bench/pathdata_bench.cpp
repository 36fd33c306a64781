// Path data read+write throughput (bytes of path data per second): over the d attributes of the
// SVG files given as arguments, and over a synthetic large path.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/attribute_pathdata.h"
#include "model/formatter.h"
#include "model/pathdata_parser.h"

using namespace skivra;

namespace {

// The values of every d attribute in an SVG text (a plain scan; no entities are decoded).
std::vector<std::string> d_values(const std::string& svg) {
  std::vector<std::string> out;
  for (size_t i = 0; (i = svg.find("d", i)) != std::string::npos; ++i) {
    // White space must come before the d, which rules out the d of id; testing i == 0 first keeps
    // svg[i - 1] inside the text.
    if (i == 0 || !(svg[i - 1] == ' ' || svg[i - 1] == '\t' || svg[i - 1] == '\n' || svg[i - 1] == '\r')) continue;
    size_t j = i + 1;
    while (j < svg.size() && (svg[j] == ' ' || svg[j] == '\t' || svg[j] == '\n' || svg[j] == '\r')) ++j;
    // Longer names that start with d, such as dx, drop out here, because the next character is not
    // the equals sign.
    if (j >= svg.size() || svg[j] != '=') continue;
    ++j;
    while (j < svg.size() && (svg[j] == ' ' || svg[j] == '\t' || svg[j] == '\n' || svg[j] == '\r')) ++j;
    if (j >= svg.size() || (svg[j] != '"' && svg[j] != '\'')) continue;
    // The value ends at the same kind of quote that opened it. In ' d="M0 0"' j is 3 and end is 8,
    // so the four characters from index 4 are taken.
    size_t end = svg.find(svg[j], j + 1);
    if (end == std::string::npos) break;
    out.push_back(svg.substr(j + 1, end - j - 1));
    // The search resumes behind the closing quote, so nothing inside a value is taken for another
    // attribute.
    i = end;
  }
  return out;
}

void put(std::string& s, double v) {
  char buf[32];
  // to_chars writes no terminating null, so r.ptr marks the end. The numbers passed in stay below
  // 100 in magnitude and fit the buffer easily.
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
  s.push_back(' ');
  s.append(buf, r.ptr);
}

// A path of about 100000 commands of every kind, with fractional and negative numbers.
std::string synthetic_path() {
  std::string s = "M10.5 20.25";
  // Each round adds ten commands, which with the opening M makes 100001.
  for (int i = 0; i < 10000; ++i) {
    // a runs from 0 to 70.176 and b from -66.04 to 0. For i = 100 they are 3 * 0.731 = 2.193 and
    // -47 * 1.27 = -59.69.
    double a = (i % 97) * 0.731, b = -(i % 53) * 1.27;
    s += " L";
    for (double v : {a, b}) put(s, v);
    s += " h";
    put(s, b);
    s += " v";
    put(s, a);
    s += " C";
    for (double v : {a, b, b, a, a + 1, b - 1}) put(s, v);
    s += " s";
    for (double v : {a, b, b, a}) put(s, v);
    s += " Q";
    for (double v : {a, b, a, b}) put(s, v);
    s += " t";
    for (double v : {-a, b}) put(s, v);
    s += " a";
    // Adding 1 and 2 keeps both radii above zero even when a is 0.
    for (double v : {a + 1, a + 2, static_cast<double>(i % 90)}) put(s, v);
    // The two flags pass through all four combinations in four rounds: 0 0, 1 0, 0 1, 1 1.
    s += (i % 2) ? " 1" : " 0";
    s += ((i / 2) % 2) ? " 1" : " 0";
    for (double v : {b, a}) put(s, v);
    // z returns to the start of the subpath, so m1 1 starts the next one a unit further right and
    // down.
    s += " z m1 1";
  }
  return s;
}

void read_write(benchmark::State& state, const std::vector<std::string>& values, const Formatter& f) {
  size_t bytes = 0;
  for (const std::string& v : values) bytes += v.size();
  std::string out;
  for (auto _ : state) {
    for (const std::string& v : values) {
      // Clearing a string declared outside the loop lets its storage be reused from one value to
      // the next.
      out.clear();
      PathdataParser::append_path_commands(out, PathdataParser::parse_pathdata(v), f);
      benchmark::DoNotOptimize(out.data());
    }
  }
  // The rate counts the source text, not the text written, whose length depends on the formatter.
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

// What reading a d attribute does: the commands read and written under the editor formatter
// in one pass.
void read_and_write(benchmark::State& state, const std::vector<std::string>& values, const Formatter& f) {
  size_t bytes = 0;
  for (const std::string& v : values) bytes += v.size();
  for (auto _ : state) {
    for (const std::string& v : values) {
      PathdataParser::Reading reading = PathdataParser::read_and_write(v, f);
      benchmark::DoNotOptimize(reading.written.data());
      benchmark::DoNotOptimize(reading.commands.data());
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void BM_SyntheticReadWrite(benchmark::State& state) {
  // Static, because the library may call this function several times while it settles on an
  // iteration count; the path is built only once.
  static const std::vector<std::string> values{synthetic_path()};
  static const Formatter compact(Formatter::COMPACT);
  read_write(state, values, compact);
}
BENCHMARK(BM_SyntheticReadWrite)->Unit(benchmark::kMillisecond);

void BM_SyntheticRead(benchmark::State& state) {
  static const std::string path = synthetic_path();
  // The temporary commands are destroyed within the iteration, so freeing them is timed too.
  for (auto _ : state) benchmark::DoNotOptimize(PathdataParser::parse_pathdata(path).data());
  state.SetBytesProcessed(static_cast<int64_t>(path.size()) * state.iterations());
}
BENCHMARK(BM_SyntheticRead)->Unit(benchmark::kMillisecond);

void BM_SyntheticWrite(benchmark::State& state) {
  static const std::string path = synthetic_path();
  // Parsed before the loop, so that only the writing is timed.
  static const std::vector<PathCommand> commands = PathdataParser::parse_pathdata(path);
  static const Formatter compact(Formatter::COMPACT);
  std::string out;
  for (auto _ : state) {
    out.clear();
    PathdataParser::append_path_commands(out, commands, compact);
    benchmark::DoNotOptimize(out.data());
  }
  // Bytes of the source path, as in the reading benchmark, which keeps the two rates comparable.
  state.SetBytesProcessed(static_cast<int64_t>(path.size()) * state.iterations());
}
BENCHMARK(BM_SyntheticWrite)->Unit(benchmark::kMillisecond);

// One frame of a handle drag on a large path: one field set, the text rewritten and re-read.
void BM_SyntheticDragStep(benchmark::State& state) {
  static const std::string path = synthetic_path();
  AttributePathdata d("d");
  d.set_value(path);
  // The command must have an x to set. Counting the letters of the path, 100001 / 2 = 50000 is the
  // m that ends a round.
  const int idx = d.get_command_count() / 2;
  double x = 0;
  for (auto _ : state) {
    // x grows with each step, so no step sets the value the one before it left.
    x += 0.5;
    d.set_command_property(idx, "x", x);
  }
  state.SetBytesProcessed(static_cast<int64_t>(d.get_value().size()) * state.iterations());
}
BENCHMARK(BM_SyntheticDragStep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Takes the benchmark flags it knows out of argv, so this must come before the loop that reads
  // the remaining arguments as files.
  benchmark::Initialize(&argc, argv);
  // Static, so the lambdas below can use both without capturing them.
  static const Formatter compact(Formatter::COMPACT), pretty(Formatter::PRETTY);
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      continue;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // Shared by both lambdas, which run after this iteration has ended and keep the values alive
    // until then.
    auto values = std::make_shared<std::vector<std::string>>(d_values(ss.str()));
    if (values->empty()) {
      std::fprintf(stderr, "no d attributes in %s\n", argv[i]);
      continue;
    }
    benchmark::RegisterBenchmark((std::string("BM_FileReadWrite/") + argv[i]).c_str(),
                                 [values](benchmark::State& state) { read_write(state, *values, compact); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_FileReadAndWrite/") + argv[i]).c_str(),
                                 [values](benchmark::State& state) { read_and_write(state, *values, pretty); })
        ->Unit(benchmark::kMillisecond);
  }
  // The synthetic benchmarks run as well, even when every file was skipped.
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
