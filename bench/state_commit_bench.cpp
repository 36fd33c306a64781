// One commit of a large document: an attribute changes, the editor text is regenerated and the
// end of the frame commits it into the active tab (history step, edited copy written). The SVG
// file given as argument is the document; without one a generated document of about 1 MB is used.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench_session.h"

using namespace skivra;

namespace {

std::string num(int v) {
  std::string s;
  bench::append_number(s, v);
  return s;
}

std::string generated_document() {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"1024\">\n";
  while (s.size() < 1'000'000) {
    int i = static_cast<int>(s.size() % 997);
    s += "<g transform=\"translate(" + num(i % 17) + " " + num(i % 23) + ")\">";
    s += "<rect x=\"" + num(i) + "\" y=\"" + num(i * 2 % 500) + "\" width=\"10\" height=\"12\" fill=\"#f0a\"/>";
    s += "<path d=\"M" + num(i) + " 10 L20 " + num(i) + " C 5 5 10 10 " + num(i % 50) + " 30 z\"/></g>\n";
  }
  return s + "</svg>";
}

using bench::read_file;

void BM_CommitOfALargeDocument(benchmark::State& bench, const std::string& document) {
  bench::BenchSession session(document);
  auto first = session.state->root_element->get_element({0});
  if (!session.loaded() || !first) {
    bench.SkipWithError("the document did not load");
    return;
  }
  State& state = *session.state;
  int i = 0;
  for (auto _ : bench) {
    first->set_attribute("opacity", (++i % 2) ? 0.5 : 0.25);
    state.queue_svg_save();
    session.step();
    benchmark::DoNotOptimize(state.svg_text.size());
  }
  if (state.svg_text.find("opacity=") == std::string::npos) bench.SkipWithError("the change did not reach the text");
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * static_cast<int64_t>(document.size()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string document = argc > 1 ? read_file(argv[1]) : generated_document();
  if (document.empty()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  std::string name = argc > 1 ? "file" : "generated_1mb";
  benchmark::RegisterBenchmark(("state_commit/" + name).c_str(),
                               [document](benchmark::State& s) { BM_CommitOfALargeDocument(s, document); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
