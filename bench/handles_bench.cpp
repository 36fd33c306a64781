// The handles' share of a frame on a large document: rebuilding the whole handle list,
// rebuilding the whole overlay (outlines, guides, sprites of every shape), and one pointer
// motion of a drag of a point of the last path and of the largest one (the point written, the
// path's handles made anew, the editor text and the path's part of the overlay rebuilt once). SVG files given as arguments are measured too; without any, a
// generated document of about 2 MB is used.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_session.h"
#include "canvas/camera.h"
#include "canvas/handles_manager.h"

using namespace skivra;

namespace {

using bench::append_number;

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
  for (auto _ : bench) h.manager->overlay.build(*h.state->root_element, *h.state, h.manager->handles, h.manager->zoom());
  bench.counters["outlines"] = static_cast<double>(h.manager->overlay.group(0).outline_count());
}

// The first point of the last path, or of the path with the most handles.
const Handle* path_point(const HandleList& handles, bool largest) {
  const Handle* found = nullptr;
  size_t most = 0;
  for (const HandleList::Owner& owner : handles.owners()) {
    const auto own = handles.handles_of(owner);
    if (own.empty() || own.back().kind != Handle::Kind::PATH) continue;
    if (largest && own.size() <= most) continue;
    most = own.size();
    found = &own.back();
  }
  return found;
}

// One frame of a drag of a path point: one motion, then the end of the frame.
void BM_PathDragMotion(benchmark::State& bench, const std::string& document, bool largest) {
  Handles h(document);
  if (!h.ok()) return bench.SkipWithError("the document has no handles");
  const Handle* target = path_point(h.manager->handles, largest);
  if (!target) return bench.SkipWithError("the document has no path");
  const auto path_handles = static_cast<double>(h.manager->handles.owner(*target).end - h.manager->handles.owner(*target).begin);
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
  bench.counters["path_handles"] = path_handles;
}

void register_document(const std::string& name, const std::string& document) {
  benchmark::RegisterBenchmark(("BM_RebuildHandles/" + name).c_str(), BM_RebuildHandles, document)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_RebuildOverlay/" + name).c_str(), BM_RebuildOverlay, document)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_PathDragMotion/last/" + name).c_str(), BM_PathDragMotion, document, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_PathDragMotion/largest/" + name).c_str(), BM_PathDragMotion, document, true)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) { return bench::run_over_files(argc, argv, register_document, generated_document); }
