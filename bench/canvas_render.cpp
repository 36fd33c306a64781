// The canvas's share of a frame on a large document in a 1920 x 1080 canvas: rasterising the
// visible cut-out at zoom 1 (an image of the canvas's size) and at zoom 8, and one full step of a handle drag
// (an attribute set, the editor text regenerated, the cut-out rendered). SVG files given as
// arguments are measured too; without any, a generated document of about 2 MB is used.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_session.h"
#include "canvas/camera.h"
#include "canvas/display_texture.h"
#include "canvas/viewport.h"
#include "canvas/zoom_menu.h"
#include "model/svg_parser.h"

using namespace skivra;
namespace fs = std::filesystem;

namespace {

using bench::append_number;
using bench::read_file;

// Shapes of every kind spread over a 1920 x 1080 frame, grouped and filled, some stroked.
std::string generated_document() {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\">\n";
  s.reserve(2'100'000);
  for (int i = 0; s.size() < 2'000'000; ++i) {
    const int x = (i * 37) % 1900, y = (i * 53) % 1060;
    s += "<g transform=\"translate(";
    append_number(s, i % 7);
    s += ' ';
    append_number(s, i % 5);
    s += ")\"><rect x=\"";
    append_number(s, x);
    s += "\" y=\"";
    append_number(s, y);
    s += "\" width=\"14\" height=\"9\" fill=\"#";
    s += (i % 3 == 0) ? "f0a" : (i % 3 == 1 ? "3a7" : "48c");
    s += "\"/><circle cx=\"";
    append_number(s, (x + 11) % 1920);
    s += "\" cy=\"";
    append_number(s, (y + 7) % 1080);
    s += "\" r=\"5\" fill=\"none\" stroke=\"#222\"/><path d=\"M";
    append_number(s, x);
    s += ' ';
    append_number(s, y);
    s += " c 4 -8 12 -8 16 0 s 12 8 16 0 l -8 12 z\" fill=\"#fc3\" fill-opacity=\"0.8\"/></g>\n";
  }
  return s + "</svg>";
}

// The canvas over a document: services, view logic and rendering layer, as the widget wires them.
class Canvas : public bench::BenchSession {
public:
  explicit Canvas(const std::string& document) : BenchSession(document) {
    camera = std::make_unique<Camera>(*state, *configs);
    texture = std::make_unique<DisplayTexture>(*state);
    viewport = std::make_unique<Viewport>(*state, *configs, zoom_menu, *camera, *texture);
    camera->start();
    texture->start();
    viewport->set_canvas_size({1920, 1080});
    viewport->start();
    frames.loop.step(2);
  }
  bool ok() const { return loaded(); }
  // Zoom about the document's centre.
  void zoom_at_centre(float level) {
    zoom_menu.set_zoom(level);
    const auto& root = *state->root_element;
    const float z = zoom_menu.get_zoom();
    viewport->set_view({static_cast<float>(root.width) / 2 - 960 / z, static_cast<float>(root.height) / 2 - 540 / z});
    frames.loop.step();
  }
  void report(benchmark::State& bench) const {
    bench.counters["image_px"] = static_cast<double>(texture->image().width()) * texture->image().height();
    bench.counters["renders"] = static_cast<double>(texture->render_count());
  }

  ZoomMenu zoom_menu;
  std::unique_ptr<Camera> camera;
  std::unique_ptr<DisplayTexture> texture;
  std::unique_ptr<Viewport> viewport;
};

// One rendering of the visible cut-out per iteration; zoom 0 keeps the fit.
void BM_RenderCutout(benchmark::State& bench, const std::string& document, float zoom) {
  Canvas canvas(document);
  if (!canvas.ok()) {
    bench.SkipWithError("the document did not load");
    return;
  }
  if (zoom > 0) canvas.zoom_at_centre(zoom);
  for (auto _ : bench) {
    canvas.texture->queue_update();
    canvas.frames.loop.step();
  }
  canvas.report(bench);
}

// The cut-out text alone (the share of the rendering that is ours, not the rasteriser's).
void BM_CutoutText(benchmark::State& bench, const std::string& document) {
  Canvas canvas(document);
  if (!canvas.ok()) {
    bench.SkipWithError("the document did not load");
    return;
  }
  const auto& root = *canvas.state->root_element;
  for (auto _ : bench) {
    std::string text = SVGParser::root_cutout_to_text(root, 1920, 1080, Rect2{0, 0, 1920, 1080});
    benchmark::DoNotOptimize(text.data());
  }
}

// One frame of a handle drag: an attribute set, the text regenerated, the cut-out rendered.
void BM_DragStep(benchmark::State& bench, const std::string& document, float zoom) {
  Canvas canvas(document);
  if (!canvas.ok()) {
    bench.SkipWithError("the document did not load");
    return;
  }
  if (zoom > 0) canvas.zoom_at_centre(zoom);
  std::shared_ptr<Element> target;
  for (const auto& e : canvas.state->root_element->get_all_element_descendants())
    if (e->name() == "rect" || e->name() == "circle" || e->name() == "path") {
      target = e;
      break;
    }
  if (!target) {
    bench.SkipWithError("the document has no shape to drag");
    return;
  }
  int i = 0;
  for (auto _ : bench) {
    target->set_attribute("opacity", (++i % 2) ? 0.5 : 0.75);
    canvas.frames.loop.step();
    benchmark::DoNotOptimize(canvas.state->svg_text.size());
  }
  canvas.report(bench);
}

// The canvas's share of a drag frame in layers: the dragged path moved (its text regenerated
// outside the timing), then the texture's rendering step alone, which renders the path and
// composites it between the layers rendered at the press. Counters: full_render_ms, the same view
// rendered whole by the texture (best of 5); frame_ms, the layered step; frame_per_full, their
// ratio; layered, 1 when the drag was drawn in layers; d_bytes, the size of the path's data.
void BM_LayeredDragStep(benchmark::State& bench, const std::string& document, bool largest) {
  Canvas canvas(document);
  if (!canvas.ok()) {
    bench.SkipWithError("the document did not load");
    return;
  }
  std::shared_ptr<Element> target;
  size_t target_size = 0;
  for (const auto& e : canvas.state->root_element->get_all_element_descendants()) {
    if (e->name() != "path") continue;
    const size_t size = e->get_attribute_value("d").size();
    if (size && (!target || (largest ? size > target_size : size < target_size))) {
      target = e;
      target_size = size;
    }
  }
  if (!target) {
    bench.SkipWithError("the document has no path to drag");
    return;
  }
  DisplayTexture& texture = *canvas.texture;
  double full = 1e30;
  for (int i = 0; i < 5; ++i) {
    texture.queue_update();
    const auto start = std::chrono::steady_clock::now();
    texture._update();
    full = std::min(full, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    canvas.frames.loop.step();
  }
  texture.begin_drag(target->xid);
  canvas.frames.loop.step();
  int i = 0;
  double total = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    target->set_attribute("transform", (++i % 2) ? std::string("translate(1 1)") : std::string("translate(2 0)"));
    texture.queue_update();
    bench.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    texture._update();
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    bench.PauseTiming();
    canvas.frames.loop.step();
    bench.ResumeTiming();
  }
  const double frame = bench.iterations() ? total / static_cast<double>(bench.iterations()) : 0;
  bench.counters["frame_ms"] = frame;
  bench.counters["frame_per_full"] = full > 0 ? frame / full : 0;
  bench.counters["full_render_ms"] = full;
  bench.counters["layered"] = texture.image_is_layered() ? 1 : 0;
  bench.counters["d_bytes"] = static_cast<double>(target_size);
  canvas.report(bench);
}

void register_document(const std::string& name, const std::string& document) {
  benchmark::RegisterBenchmark(("BM_RenderCutout/zoom1/" + name).c_str(), BM_RenderCutout, document, 1.0f)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_RenderCutout/zoom8/" + name).c_str(), BM_RenderCutout, document, 8.0f)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_CutoutText/" + name).c_str(), BM_CutoutText, document)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_DragStep/zoom1/" + name).c_str(), BM_DragStep, document, 1.0f)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark(("BM_DragStep/zoom8/" + name).c_str(), BM_DragStep, document, 8.0f)
      ->Unit(benchmark::kMillisecond);
  for (bool largest : {true, false})
    benchmark::RegisterBenchmark(("BM_LayeredDragStep/" + std::string(largest ? "largest" : "smallest") + "_path/" +
                                  name).c_str(),
                                 BM_LayeredDragStep, document, largest)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) { return bench::run_over_files(argc, argv, register_document, generated_document); }
