// The handles' share of a frame on a large document: rebuilding the whole handle list,
// rebuilding the overlay (outlines, guides, sprites of every shape), and one pointer motion of
// a path point drag (the point written, the path's handles regenerated, the editor text and
// the overlay rebuilt once). SVG files given as arguments are measured too; without any, a
// generated document of about 2 MB is used.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_session.h"
#include "canvas/camera.h"
#include "canvas/handles_manager.h"

using namespace skivra;
namespace fs = std::filesystem;

namespace {

using bench::append_number;
using bench::read_file;

// Grouped rects, circles and curved paths over a 1920 x 1080 frame.
std::string generated_document() {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\">\n";
  s.reserve(2'100'000);
  for (int i = 0; s.size() < 2'000'000; ++i) {
    const int x = (i * 37) % 1900, y = (i * 53) % 1060;
    s += "<g transform=\"translate(";
    append_number(s, i % 7);
    s += " 0)\"><rect x=\"";
    append_number(s, x);
    s += "\" y=\"";
    append_number(s, y);
    s += "\" width=\"14\" height=\"9\" rx=\"2\"/><circle cx=\"";
    append_number(s, x + 11);
    s += "\" cy=\"";
    append_number(s, y + 7);
    s += "\" r=\"5\"/><path d=\"M";
    append_number(s, x);
    s += ' ';
    append_number(s, y);
    s += " c 4 -8 12 -8 16 0 s 12 8 16 0 a 5 5 0 0 1 -8 12 z\"/></g>\n";
  }
  return s + "</svg>";
}

class Handles : public bench::BenchSession {
public:
  explicit Handles(const std::string& document) : BenchSession(document) {
    camera = std::make_unique<Camera>(*state, *configs);
    camera->start();
    state->set_zoom(1.0);
    manager = std::make_unique<HandlesManager>(*state, *configs, *camera);
    manager->start();
    frames.loop.step();
  }
  bool ok() const { return !folder.empty() && !manager->handles.empty(); }

  std::unique_ptr<Camera> camera;
  std::unique_ptr<HandlesManager> manager;
};

void BM_RebuildHandles(benchmark::State& bench, const std::string& document) {
  Handles h(document);
  if (!h.ok()) return bench.SkipWithError("the document has no handles");
  for (auto _ : bench) {
    h.manager->queue_update_handles();
    h.manager->update_handles();
  }
  bench.counters["handles"] = static_cast<double>(h.manager->handles.size());
}

void BM_RebuildOverlay(benchmark::State& bench, const std::string& document) {
  Handles h(document);
  if (!h.ok()) return bench.SkipWithError("the document has no handles");
  for (auto _ : bench) h.manager->_redraw();
  bench.counters["outlines"] = static_cast<double>(h.manager->overlay.groups[0].outline_count());
}

// One frame of a drag of the last path point: one motion, then the end of the frame.
void BM_PathDragMotion(benchmark::State& bench, const std::string& document) {
  Handles h(document);
  if (!h.ok()) return bench.SkipWithError("the document has no handles");
  std::shared_ptr<Handle> target;
  for (const auto& handle : h.manager->handles)
    if (handle->kind() == Handle::Kind::PATH) target = handle;
  if (!target) return bench.SkipWithError("the document has no path");
  const Vec2 start = h.camera->world_to_screen(h.manager->handle_world_pos(*target));
  HandleInput in;
  in.position = start;
  h.manager->handle_input(in);
  in.kind = HandleInput::Kind::PRESS;
  in.button = HandleInput::Button::LEFT;
  h.manager->handle_input(in);
  in.kind = HandleInput::Kind::MOTION;
  in.button = HandleInput::Button::NONE;
  in.left_held = true;
  int i = 0;
  for (auto _ : bench) {
    in.position = start + Vec2{static_cast<float>(++i % 2 ? 3 : 0), 0};
    h.manager->handle_input(in);
    h.frames.loop.step();
    benchmark::DoNotOptimize(h.state->svg_text.size());
  }
}

void register_document(const std::string& name, const std::string& document) {
  benchmark::RegisterBenchmark(("BM_RebuildHandles/" + name).c_str(), BM_RebuildHandles, document)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_RebuildOverlay/" + name).c_str(), BM_RebuildOverlay, document)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_PathDragMotion/" + name).c_str(), BM_PathDragMotion, document)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bool any = false;
  for (int i = 1; i < argc; ++i) {
    const std::string content = read_file(argv[i]);
    if (content.empty()) continue;
    register_document(fs::path(argv[i]).filename().string(), content);
    any = true;
  }
  if (!any) register_document("generated", generated_document());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
