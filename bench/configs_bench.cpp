// Start-up of the settings store with 50 tabs: reading the settings file, activating the
// active tab and the first frame, in which every tab computes its status (reads and parses its
// edited copy) and the record is written back. Bound tabs also compare with their files. The
// SVG files given as arguments are the tabs' documents (cycled); without arguments a generated
// document of a few hundred elements is used.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/action_map.h"
#include "base/frame_loop.h"
#include "base/platform.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/shortcut_utils.h"
#include "editor/tab_data.h"

using namespace skivra;
namespace fs = std::filesystem;

namespace {

constexpr int TAB_COUNT = 50;

std::string num(int v) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string generated_document() {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\">\n";
  for (int i = 0; i < 300; ++i) {
    s += "\t<g transform=\"translate(" + num(i % 17) + " " + num(i % 23) + ")\">\n";
    s += "\t\t<rect x=\"" + num(i) + "\" y=\"" + num(i * 2 % 500) + "\" width=\"10\" height=\"12\" fill=\"#f0a\" />\n";
    s += "\t\t<path d=\"M" + num(i) + " 10 L20 " + num(i) + " C 5 5 10 10 " + num(i % 50) + " 30 z\" />\n";
    s += "\t</g>\n";
  }
  return s + "</svg>";
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void write_file(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A data folder holding the settings of 50 tabs (every fifth bound to a file) and their copies.
std::string make_data_folder(const std::vector<std::string>& documents) {
  std::string tmpl = (fs::temp_directory_path() / "skivra-configs-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) return {};
  Platform::set_data_folder(tmpl);
  ActionMap::main().clear();
  ShortcutUtils::install_default_bindings();
  {
    ScopedManualFrameLoop frames;
    Configs configs;
    configs.start();
    SaveData& rec = *configs.savedata();
    for (int i = 0; i < TAB_COUNT; ++i) {
      const std::string& text = documents[i % documents.size()];
      if (i > 0) {
        if (i % 5 == 0) {
          std::string bound = tmpl + "/files/doc" + num(i) + ".svg";
          write_file(bound, text);
          rec.add_tab_with_path(bound);
        } else {
          rec.add_empty_tab();
        }
      }
      rec.get_active_tab()->setup_svg_text(text);
    }
    rec.set_active_tab_index(TAB_COUNT / 2);
    frames.loop.step();
  }
  return tmpl;
}

void BM_StartWith50Tabs(benchmark::State& state, const std::vector<std::string>& documents) {
  std::string folder = make_data_folder(documents);
  if (folder.empty()) {
    state.SkipWithError("cannot make a data folder");
    return;
  }
  for (auto _ : state) {
    ActionMap::main().clear();
    ShortcutUtils::install_default_bindings();
    ScopedManualFrameLoop frames;
    Configs configs;
    configs.start();
    frames.loop.step();
    benchmark::DoNotOptimize(configs.savedata()->get_tab_count());
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  Platform::set_data_folder("");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::string> documents;
  for (int i = 1; i < argc; ++i) {
    std::string text = read_file(argv[i]);
    if (text.empty()) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      continue;
    }
    documents.push_back(std::move(text));
  }
  std::string name = documents.empty() ? "generated" : "files";
  if (documents.empty()) documents.push_back(generated_document());
  benchmark::RegisterBenchmark(("configs_start_50_tabs/" + name).c_str(),
                               [documents](benchmark::State& s) { BM_StartWith50Tabs(s, documents); })
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
