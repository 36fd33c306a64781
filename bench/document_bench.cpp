// Whole-program steps on a large document, as the user feels them: the program as main() wires
// it (document state, canvas, code editor, inspector) in a 1920 x 1080 window, each step run
// until the frame loop has nothing left and the window painted.
//   BM_Open      a tab bound to the file opened and shown, to the first full frame;
//   BM_Close     that tab closed;
//   BM_Undo      one undo of a drag of a point of the document's largest path;
//   BM_Redo      one redo of that drag, undone before (its frames all done);
//   BM_SwitchTo  switching to the document's tab from a small one.
// SVG files given on the command line are measured; without any, a generated document of 20,000
// elements in groups.
//   bench_document_bench [benchmark flags] [file.svg ...]
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>

#include <chrono>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "app/program.h"
#include "bench_session.h"
#include "program_session.h"
#include "canvas/canvas_view.h"
#include "canvas/display_texture.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "editor/tab_data.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/menu_stack.h"
#include "model/attribute_pathdata.h"
#include "model/element_root.h"
#include "shell/file_utils.h"

using namespace skivra;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// 2,000 groups of a circle, a rectangle and a path, four deep in places: 20,000 elements.
std::string generated_document() {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000\" height=\"1000\" viewBox=\"0 0 2000 1000\">\n";
  for (int i = 0; i < 2'000; ++i) {
    std::string x, y;
    bench::append_number(x, (i * 37) % 2000);
    bench::append_number(y, (i * 53) % 1000);
    s += "<g transform=\"translate(" + x + " " + y + ")\"><g opacity=\"0.8\">";
    s += "<circle r=\"6\" fill=\"#c8d\"/><rect width=\"8\" height=\"5\" fill=\"#9b6\"/>";
    s += "<path d=\"M0 0l10 4l-3 7l-6 -2z\" fill=\"none\" stroke=\"#333\"/></g>";
    s += "<circle cx=\"3\" r=\"2\"/><circle cy=\"3\" r=\"2\"/><rect x=\"-4\" width=\"2\" height=\"2\"/>";
    s += "<g><ellipse rx=\"3\" ry=\"2\"/></g></g>\n";
  }
  return s + "</svg>\n";
}

// The program over a fresh data folder with a small document in its first tab.
class DocumentSession : public bench::ProgramSession {
public:
  explicit DocumentSession(const std::string& document) {
    if (folder.empty()) return;
    path = folder + "/document.svg";
    std::ofstream(path, std::ios::binary) << document;
    const std::string small = folder + "/small.svg";
    std::ofstream(small, std::ios::binary) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                                              "<circle cx=\"8\" cy=\"8\" r=\"4\"/></svg>";
    repaint_each_frame = true;
    start({small});
    use_scale_one();
    program->window().resize(1920 + 600, 1080 + 100);
    settle();
  }

  SaveData& data() { return *program->configs().savedata(); }
  int document_tab() {
    for (int i = 0; i < data().get_tab_count(); ++i) {
      if (data().get_tab(i)->svg_file_path() == path) return i;
    }
    return -1;
  }
  bool shows_document() {
    auto root = program->state().root_element;
    return document_tab() == data().get_active_tab_index() && root && root->get_child_count() > 0;
  }

  // Opens the document's tab as an import does once checked: read, bound to the file, shown;
  // true when it shows.
  bool open() {
    const std::string text = bench::read_file(path);
    data().add_tab_with_path(path);
    if (auto tab = data().get_active_tab()) tab->setup_svg_text(text);
    program->state().sync_elements();
    finish_frame();
    return shows_document();
  }

  std::string path;
};

enum class Step { OPEN, CLOSE, UNDO, REDO, SWITCH };

// The path with the most commands, or null.
std::shared_ptr<Element> largest_path(const ElementRoot& root) {
  std::shared_ptr<Element> best;
  int most = 0;
  for (const auto& e : root.get_all_element_descendants()) {
    auto data = e->name() == "path" ? std::dynamic_pointer_cast<AttributePathdata>(e->find_attribute("d")) : nullptr;
    if (data && data->get_command_count() > most) most = data->get_command_count(), best = e;
  }
  return best;
}

void BM_Step(benchmark::State& bench, const std::string& document, Step step) {
  DocumentSession session(document);
  if (!session.program) return bench.SkipWithError("no data folder");
  if (step != Step::OPEN && !session.open()) return bench.SkipWithError("the document did not open");
  State& state = session.program->state();
  double slowest = 0;
  int drag = 0;
  int opened = 0;
  for (auto _ : bench) {
    // What comes before the step, not timed.
    switch (step) {
      case Step::OPEN:
        // Each open in a window a pixel wider than before: nothing drawn for an earlier open of
        // the same document (a picture of its handles) fits, as for a document opened anew.
        session.program->window().resize(1920 + 600 + ++opened, 1080 + 100);
        session.settle(1);
        break;
      case Step::CLOSE:
        if (session.document_tab() < 0 && !session.open()) return bench.SkipWithError("the document did not open");
        break;
      case Step::UNDO:
      case Step::REDO: {
        // A drag: the first point of the largest path moved, committed at the release, the
        // canvas told of its press and release as a handle drag tells it.
        auto path = largest_path(*state.root_element);
        auto data = path ? std::dynamic_pointer_cast<AttributePathdata>(path->find_attribute("d")) : nullptr;
        if (!data) return bench.SkipWithError("the document has no path");
        DisplayTexture& texture = session.program->canvas()->display_texture();
        texture.begin_drag(path->xid);
        session.settle(1);
        const double x = data->get_command(0).get_field(PathCommand::Field::X);
        data->set_command_property(0, "x", x + (++drag % 2 ? 3 : -2));
        session.settle(1);
        texture.end_drag();
        state.queue_svg_save();
        session.settle(1);
        if (step == Step::REDO) {
          session.data().get_active_tab()->undo();
          session.settle(1);
          // The undo's whole image, rendered elsewhere, shown before the redo.
          while (texture.rendering_whole_elsewhere()) session.settle(1);
        }
        break;
      }
      case Step::SWITCH:
        session.data().set_active_tab_index(session.document_tab() == 0 ? 1 : 0);
        session.settle(1);
        break;
    }
    const auto start = Clock::now();
    switch (step) {
      case Step::OPEN: session.open(); break;
      case Step::CLOSE: FileUtils::close_tabs(session.document_tab()); break;
      case Step::UNDO: session.data().get_active_tab()->undo(); break;
      case Step::REDO: session.data().get_active_tab()->redo(); break;
      case Step::SWITCH: session.data().set_active_tab_index(session.document_tab()); break;
    }
    session.finish_frame();
    const double s = seconds_since(start);
    bench.SetIterationTime(s);
    slowest = std::max(slowest, s);
    // What the step left, checked and undone, not timed.
    const bool shows = session.shows_document();
    if (step == Step::CLOSE ? session.document_tab() >= 0 : !shows)
      return bench.SkipWithError("the step did not do what it should");
    if (session.program->gui().menu_stack().has_menus()) return bench.SkipWithError("a dialog opened");
    if (step == Step::OPEN) {
      FileUtils::close_tabs(session.document_tab());
      session.settle(1);
    }
  }
  bench.counters["slowest_ms"] = slowest * 1000;
}

void register_document(const std::string& name, const std::string& document) {
  const std::pair<const char*, Step> steps[] = {
      {"BM_Open", Step::OPEN}, {"BM_Close", Step::CLOSE}, {"BM_Undo", Step::UNDO},
      {"BM_Redo", Step::REDO}, {"BM_SwitchTo", Step::SWITCH}};
  for (const auto& [label, step] : steps)
    benchmark::RegisterBenchmark((std::string(label) + "/" + name).c_str(), BM_Step, document, step)
        ->Iterations(5)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return bench::run_over_files(argc, argv, register_document, generated_document);
}
