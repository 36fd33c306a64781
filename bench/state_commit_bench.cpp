// One commit of a large document: an attribute changes, the editor text is regenerated and the
// end of the frame commits it into the active tab (history step, edited copy written). The SVG
// file given as argument is the document; without one a generated document of about 1 MB is used.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "base/action_map.h"
#include "base/frame_loop.h"
#include "base/platform.h"
#include "editor/configs.h"
#include "editor/shortcut_utils.h"
#include "editor/state.h"
#include "model/element_root.h"

using namespace skivra;
namespace fs = std::filesystem;

namespace {

std::string num(int v) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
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

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void BM_CommitOfALargeDocument(benchmark::State& bench, const std::string& document) {
  std::string folder = (fs::temp_directory_path() / "skivra-commit-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    bench.SkipWithError("cannot make a data folder");
    return;
  }
  Platform::set_data_folder(folder);
  ActionMap::main().clear();
  ShortcutUtils::install_default_bindings();
  {
    ScopedManualFrameLoop frames;
    Configs configs;
    State state(configs);
    configs.start();
    state.start();
    frames.loop.step();
    state.apply_svg_text(document);
    frames.loop.step();
    auto first = state.root_element->get_element({0});
    if (!first) {
      bench.SkipWithError("the document has no element");
    } else {
      int i = 0;
      for (auto _ : bench) {
        first->set_attribute("opacity", (++i % 2) ? 0.5 : 0.25);
        state.queue_svg_save();
        frames.loop.step();
        benchmark::DoNotOptimize(state.svg_text.size());
      }
      if (state.svg_text.find("opacity=") == std::string::npos) bench.SkipWithError("the change did not reach the text");
      bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * static_cast<int64_t>(document.size()));
    }
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  Platform::set_data_folder("");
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
