#pragma once
// What the editor's benchmarks start from: the program's services over fresh settings in a
// temporary data folder, driven by a manual frame loop, with one document loaded.
#include <stdlib.h>

#include <charconv>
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

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace skivra::bench {

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void append_number(std::string& s, int v) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  s.append(buf, r.ptr);
}

// A fresh temporary data folder for the program's settings and files, with the default key
// bindings, for the lifetime of the object.
class DataFolder {
public:
  DataFolder() {
    folder = (std::filesystem::temp_directory_path() / "skivra-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) folder.clear();
    Platform::set_data_folder(folder);
    ActionMap::main().clear();
    ShortcutUtils::install_default_bindings();
  }
  ~DataFolder() {
    Platform::set_data_folder("");
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  std::string folder;
};

class BenchSession : public DataFolder {
public:
  explicit BenchSession(const std::string& document) {
    configs = std::make_unique<Configs>();
    state = std::make_unique<State>(*configs);
    configs->start();
    state->start();
    frames.loop.step();
    state->apply_svg_text(document);
    frames.loop.step();
  }
  ~BenchSession() {
    state.reset();
    configs.reset();
  }
  BenchSession(const BenchSession&) = delete;
  BenchSession& operator=(const BenchSession&) = delete;

  // The data folder was made and the document has content.
  bool loaded() const { return !folder.empty() && state->root_element->get_child_count() > 0; }
  void step(int frames_count = 1) { frames.loop.step(frames_count); }

  ScopedManualFrameLoop frames;
  std::unique_ptr<Configs> configs;
  std::unique_ptr<State> state;
};

// A benchmark program's main: registers each SVG file given on the command line, or the generated
// document when there are none, then runs.
inline int run_over_files(int argc, char** argv,
                          const std::function<void(const std::string&, const std::string&)>& register_document,
                          const std::function<std::string()>& generated_document) {
  benchmark::Initialize(&argc, argv);
  std::vector<std::string> files(argv + 1, argv + argc);
  if (files.empty()) {
    register_document("generated", generated_document());
  } else {
    for (const auto& f : files) register_document(std::filesystem::path(f).filename().string(), read_file(f));
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace skivra::bench
