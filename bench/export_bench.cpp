// Exporting the open document as PNG at scale 1 and 4: the rasterised copy and its encoding, as the
// export writes it. SVG files given as arguments are measured; without any, a generated document.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_session.h"
#include "shell/image_export_data.h"

using namespace skivra;
namespace fs = std::filesystem;

namespace {

using bench::append_number;

std::string generated_document() {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"500\">\n";
  // Both centre coordinates repeat after 1000 steps (1000 * 37 and 1000 * 53 leave no remainder),
  // so the 5000 circles lie five deep on 1000 centres.
  for (int i = 0; i < 5000; ++i) {
    s += "<circle cx=\"";
    append_number(s, (i * 37) % 1000);
    s += "\" cy=\"";
    append_number(s, (i * 53) % 500);
    s += "\" r=\"6\" fill=\"#48c\" stroke=\"#222\"/>\n";
  }
  return s + "</svg>";
}

void BM_ExportPng(benchmark::State& bench, const std::string& document, double scale) {
  bench::BenchSession session(document);
  if (!session.loaded()) {
    bench.SkipWithError("the document did not load");
    return;
  }
  ImageExportData data;
  data.set_format("png");
  data.set_upscale_amount(scale);
  // Declared outside the loop to outlive it: the counter reports the size of the last iteration's
  // encoding.
  std::size_t bytes = 0;
  for (auto _ : bench) {
    // The copy is rasterised anew in every iteration, while loading the document stays outside the
    // timed loop.
    const std::string encoded = data.image_to_buffer(*session.state, data.generate_image(*session.state));
    bytes = encoded.size();
    benchmark::DoNotOptimize(encoded.data());
  }
  bench.counters["png_bytes"] = static_cast<double>(bytes);
}

void register_document(const std::string& name, const std::string& document) {
  for (double scale : {1.0, 4.0}) {
    // The scale enters the name as a whole number, 4.0 as scale4; a fractional one such as 1.5
    // would be cut to scale1 and share its name. The registration keeps its own copy of document
    // for the later run.
    benchmark::RegisterBenchmark(("BM_ExportPng/scale" + std::to_string(static_cast<int>(scale)) + "/" + name).c_str(),
                                 BM_ExportPng, document, scale)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) { return bench::run_over_files(argc, argv, register_document, generated_document); }
