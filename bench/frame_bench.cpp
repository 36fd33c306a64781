// A drag frame as the user feels it: the whole program as main() wires it (document state,
// camera, display texture, a 1920 x 1080 canvas, handles and overlay, editor text, code editor
// and inspector), a press on a point of a path and 20 pointer motions through the canvas widget,
// each iteration one motion and all the work of its frame: the frame loop run until nothing is
// left (rendering, handles, overlay, editor text) and the window painted.
//
// Counters, in milliseconds per motion unless said otherwise:
//   frame_ms        the whole frame (also the benchmark's time);
//   frame_max_ms    the slowest of the motions;
//   press_ms        the frame of the press;
//   raster_ms       the rasteriser's share of the frame (reading and drawing the rendered text);
//   rest_ms         frame_ms - raster_ms: everything that is not the rasteriser;
//   input_ms        of the frame, the motion's own handling (handles, the element's attributes
//                   and what hears of their change);
//   loop_ms         of the frame, the frame loop's work after it (rendering, the overlay, editor
//                   text, code editor, inspector), the rasteriser's share among it;
//   paint_ms        of the frame, the posted events after it: the window's painting;
//   full_render_ms  the same view rendered whole by the rasteriser alone (best of 5);
//   frame_per_full  frame_ms / full_render_ms;
//   commands        commands of the dragged path; loop_frames: frame loop frames per motion.
// One benchmark per document for its largest path and one for its smallest. SVG files given on
// the command line are measured; without any, a generated map of about 1.2 MB.
//   bench_frame_bench [benchmark flags] [file.svg ...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/program.h"
#include "bench_session.h"
#include "program_session.h"
#include "canvas/camera.h"
#include "canvas/canvas_view.h"
#include "canvas/display_texture.h"
#include "canvas/viewport_widget.h"
#include "editor/save_data.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/menu_stack.h"
#include "model/attribute_pathdata.h"
#include "model/element_root.h"
#include "model/svg_parser.h"
#include "raster/svg_rasterizer.h"
#include "shell/import_warning_menu.h"

using namespace skivra;

namespace {

using bench::append_number;
using Clock = std::chrono::steady_clock;

constexpr int MOTIONS = 20;
constexpr QSize CANVAS_SIZE{1920, 1080};

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A map-like document: 250 closed outlines of relative line commands with three decimals, of
// 20 to about 600 commands, and one of 12,000, over a 2000 x 1000 frame.
std::string generated_document() {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"1000\" viewBox=\"0 0 2000 1000\">\n";
  s.reserve(1'300'000);
  for (int i = 0; i < 251; ++i) {
    const int commands = i == 125 ? 12'000 : 20 + (i * 7919) % 580;
    const int cx = 40 + (i * 97) % 1920, cy = 40 + (i * 61) % 920;
    s += "<path id=\"p";
    append_number(s, i);
    s += "\" fill=\"#";
    s += (i % 3 == 0) ? "c8d" : (i % 3 == 1 ? "9b6" : "e94");
    s += "\" stroke=\"#333\" stroke-width=\"0.5\" d=\"M";
    append_number(s, cx);
    s += ' ';
    append_number(s, cy);
    // A polygon around (cx, cy) of radius about 30, walked in relative steps.
    double x = 30, y = 0;
    for (int k = 1; k <= commands; ++k) {
      const double a = 2 * std::numbers::pi * k / commands;
      const double r = 30 + 4 * std::sin(7 * a);
      const double nx = r * std::cos(a), ny = r * std::sin(a);
      char buf[48];
      const int len = std::snprintf(buf, sizeof buf, " l%.3f %.3f", nx - x, ny - y);
      s.append(buf, static_cast<size_t>(len));
      x = nx;
      y = ny;
    }
    s += "z\"/>\n";
  }
  return s + "</svg>\n";
}

// The program over a fresh data folder with one document open, its canvas 1920 x 1080.
class DragSession : public bench::ProgramSession {
public:
  explicit DragSession(const std::string& document) {
    if (folder.empty()) return;
    const std::string path = folder + "/document.svg";
    std::ofstream(path, std::ios::binary) << document;
    start({path});
    // Opening shows the import check first: the user imports.
    if (auto* check = dynamic_cast<ImportWarningMenu*>(program->gui().menu_stack().top_menu())) {
      check->import_button()->click();
      settle();
    }
    use_scale_one();
    settle();
    canvas = program->canvas();
    if (canvas) fit_canvas();
  }

  bool ok() const {
    return canvas && canvas->viewport_widget()->size() == CANVAS_SIZE && program->state().root_element &&
           program->state().root_element->get_child_count() > 0 && canvas->display_texture().has_image();
  }

  void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* target = canvas->viewport_widget();
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

  // Where a command's end point shows on the canvas.
  QPointF screen_point(const Element& element, const PathCommand& c) const {
    const double rx = c.is_relative() ? c.start_x : 0, ry = c.is_relative() ? c.start_y : 0;
    const double x = c.has_field(PathCommand::Field::X) ? c.get_field(PathCommand::Field::X) + rx : c.start_x;
    const double y = c.has_field(PathCommand::Field::Y) ? c.get_field(PathCommand::Field::Y) + ry : c.start_y;
    const Vec2 local = element.get_transform().apply(Vec2{static_cast<float>(x), static_cast<float>(y)});
    const Vec2 screen = canvas->camera().world_to_screen(program->state().root_element->canvas_to_world(local));
    return {screen.x, screen.y};
  }

  // Presses on an end point of the element's path that the press picks for this element (points
  // shared with a neighbour may go to it). True when the element is held.
  bool press_on_point(const Element& element) {
    auto data = std::dynamic_pointer_cast<AttributePathdata>(element.find_attribute("d"));
    if (!data) return false;
    const QRectF inside = QRectF(QPointF(0, 0), QSizeF(CANVAS_SIZE)).adjusted(80, 80, -80, -80);
    const int count = data->get_command_count();
    const int step = std::max(1, count / 16);
    for (int i = 0; i < count; i += step) {
      const PathCommand& c = data->get_command(i);
      if (c.get_kind() == 'Z') continue;
      const QPointF at = screen_point(element, c);
      if (!inside.contains(at)) continue;
      mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
      finish_frame();
      mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
      finish_frame();
      if (program->state().semi_selected_xid == element.xid) {
        press_at = at;
        return true;
      }
      mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
      settle();
    }
    return false;
  }

  CanvasView* canvas = nullptr;
  QPointF press_at;

private:
  // Resizes the window until the canvas is 1920 x 1080; the panels beside it may take a share
  // of every change.
  void fit_canvas() {
    QMainWindow& window = program->window();
    double share_x = 1, share_y = 1;
    for (int i = 0; i < 12; ++i) {
      const QSize now = canvas->viewport_widget()->size();
      if (now == CANVAS_SIZE) return;
      const int dx = static_cast<int>(std::lround((CANVAS_SIZE.width() - now.width()) / share_x));
      const int dy = static_cast<int>(std::lround((CANVAS_SIZE.height() - now.height()) / share_y));
      window.resize(window.size() + QSize(dx, dy));
      settle(2);
      const QSize after = canvas->viewport_widget()->size();
      if (dx != 0 && after.width() != now.width())
        share_x = std::clamp(static_cast<double>(after.width() - now.width()) / dx, 0.1, 1.0);
      if (dy != 0 && after.height() != now.height())
        share_y = std::clamp(static_cast<double>(after.height() - now.height()) / dy, 0.1, 1.0);
    }
  }
};

// The document's paths with most and fewest commands (at least three).
struct Targets {
  std::shared_ptr<Element> largest, smallest;
};
Targets find_targets(const ElementRoot& root) {
  Targets t;
  int most = 0, fewest = std::numeric_limits<int>::max();
  for (const auto& e : root.get_all_element_descendants()) {
    if (e->name() != "path") continue;
    auto data = std::dynamic_pointer_cast<AttributePathdata>(e->find_attribute("d"));
    const int count = data ? data->get_command_count() : 0;
    if (count < 3) continue;
    if (count > most) most = count, t.largest = e;
    if (count < fewest) fewest = count, t.smallest = e;
  }
  return t;
}

// The view the display texture last rendered, rendered whole by the rasteriser alone (best of
// five, in milliseconds); negative when it cannot be rendered.
double full_render_ms(const DragSession& session) {
  const DisplayTexture& texture = session.canvas->display_texture();
  const ElementRoot& root = *session.program->state().root_element;
  const RenderCutout& cut = texture.last_cutout();
  if (!cut.is_renderable()) return -1;
  // As the display texture maps its cut-out onto the document's own coordinates.
  const Transform2D& ct = root.canvas_transform();
  const Vec2 origin = root.world_to_canvas({cut.rect.x, cut.rect.y});
  const Rect2 viewbox{origin.x, origin.y, cut.rect.width / ct.a, cut.rect.height / ct.d};
  const std::string text = SVGParser::root_cutout_to_text(root, cut.rect.width, cut.rect.height, viewbox);
  QImage image;
  double best = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    if (!SvgRasterizer::render_into_scratch(image, text, cut.image_width, cut.image_height).ok) return -1;
    best = std::min(best, ms_since(start));
  }
  return best;
}

void BM_DragFrame(benchmark::State& bench, const std::string& document, bool largest) {
  DragSession session(document);
  if (!session.ok()) return bench.SkipWithError("the program did not show the document on a 1920 x 1080 canvas");
  State& state = session.program->state();
  const Targets targets = find_targets(*state.root_element);
  const std::shared_ptr<Element> target = largest ? targets.largest : targets.smallest;
  if (!target) return bench.SkipWithError("the document has no path");

  const auto press_start = Clock::now();
  if (!session.press_on_point(*target)) return bench.SkipWithError("no point of the path could be pressed");
  const double press_ms = ms_since(press_start);
  const std::string before = state.svg_text;

  double total_ms = 0, max_ms = 0, raster_s = 0, input_s = 0;
  bench::ProgramSession::FrameSplit split;
  int motions = 0, loop_frames = 0;
  for (auto _ : bench) {
    ++motions;
    const QPointF at = session.press_at + QPointF(2.0 * motions, motions % 2 ? 1.5 : -1.5);
    const SvgRasterizer::Totals raster_before = SvgRasterizer::totals();
    const auto start = Clock::now();
    session.mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    input_s += ms_since(start) / 1000;
    loop_frames += session.finish_frame(&split);
    const double ms = ms_since(start);
    raster_s += SvgRasterizer::totals().seconds - raster_before.seconds;
    total_ms += ms;
    max_ms = std::max(max_ms, ms);
  }
  const bool moved = state.svg_text != before;
  session.mouse(QEvent::MouseButtonRelease, session.press_at, Qt::LeftButton, Qt::NoButton);
  session.settle();
  if (!moved) return bench.SkipWithError("the drag did not change the document");

  const double frame_ms = total_ms / motions;
  const double raster_ms = raster_s * 1000 / motions;
  const double full_ms = full_render_ms(session);
  auto& c = bench.counters;
  c["frame_ms"] = frame_ms;
  c["frame_max_ms"] = max_ms;
  c["press_ms"] = press_ms;
  c["raster_ms"] = raster_ms;
  c["rest_ms"] = frame_ms - raster_ms;
  c["input_ms"] = input_s * 1000 / motions;
  c["loop_ms"] = split.loop * 1000 / motions;
  c["paint_ms"] = split.posted * 1000 / motions;
  c["full_render_ms"] = full_ms;
  c["frame_per_full"] = full_ms > 0 ? frame_ms / full_ms : 0;
  c["commands"] = std::dynamic_pointer_cast<AttributePathdata>(target->find_attribute("d"))->get_command_count();
  c["loop_frames"] = static_cast<double>(loop_frames) / motions;
}

void register_document(const std::string& name, const std::string& document) {
  for (const bool largest : {true, false})
    benchmark::RegisterBenchmark(("BM_DragFrame/" + name + (largest ? "/largest_path" : "/small_path")).c_str(),
                                 BM_DragFrame, document, largest)
        ->Iterations(MOTIONS)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless told otherwise, on a screen with room for a 1920 x 1080 canvas beside the
  // panels.
  QTemporaryDir dir;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    const QString config = dir.filePath("screen.json");
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(R"({"windowFrameMargins": false, "screens": [{"name": "screen", "x": 0, "y": 0,
        "width": 3840, "height": 2160, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
      file.close();
      qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    } else {
      qputenv("QT_QPA_PLATFORM", "offscreen");
    }
  }
  QApplication app(argc, argv);
  return bench::run_over_files(argc, argv, register_document, generated_document);
}
