// The code editor's part of one drag frame: a large document (about 1 MB) changes one
// attribute, and the regenerated editor text is applied to the code editor panel (smallest
// replacement, recolouring of the changed line). Also the whole frame with regeneration, and
// the same over SVG files given as arguments.
//   bench_code_editor [benchmark flags] [file.svg ...]
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "bench_session.h"
#include "canvas/code_editor.h"
#include "gui/widgets/better_text_edit.h"
#include "model/element.h"
#include "model/svg_parser.h"

using namespace skivra;

namespace {

std::string generated_document() {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1024\" height=\"768\">\n";
  int i = 0;
  while (s.size() < 1'000'000) {
    s += "  <g id=\"g" + std::to_string(i) + "\" opacity=\"0.9\">\n";
    s += "    <rect x=\"" + std::to_string(i % 1000) + "\" y=\"20\" width=\"30\" height=\"40\" fill=\"#336699\"/>\n";
    s += "    <path d=\"M10 10 C20 20 30 30 40 40 C50 50 60 60 70 70 L" + std::to_string(i) +
         " 5 Z\" stroke=\"black\"/>\n  </g>\n";
    ++i;
  }
  return s + "</svg>\n";
}

// The document state over fresh settings in a temporary data folder, with the panel shown.
class Session : public bench::BenchSession {
public:
  explicit Session(const std::string& text) : BenchSession(text) {
    editor = std::make_unique<CodeEditor>(*state, nullptr);
    editor->resize(600, 900);
    editor->show();
    QApplication::processEvents();
    // Shown alone, the panel's field takes the focus; the document drives it only without.
    editor->text_edit()->clearFocus();
    step();
  }
  // The first element that has the attribute, and that attribute.
  std::shared_ptr<Element> first_with(const char* name) {
    for (const auto& e : state->root_element->get_all_element_descendants())
      if (e->has_attribute(name)) return e;
    return nullptr;
  }

  std::unique_ptr<CodeEditor> editor;
};

// The editor text of the document with one attribute of a middle element changed, and back.
void apply_regenerated_text(benchmark::State& bench, const std::string& text) {
  Session session(text);
  auto& st = *session.state;
  const std::string before = st.svg_text;
  auto changed = SVGParser::text_to_root(before);
  std::shared_ptr<Element> target;
  if (changed.svg) {
    const auto all = changed.svg->get_all_element_descendants();
    if (!all.empty()) target = all[all.size() / 2];
  }
  if (!target) {
    bench.SkipWithError("the document has no element");
    return;
  }
  target->set_attribute("opacity", "0.123");
  const std::string after = SVGParser::root_to_editor_text(changed.svg);
  bool flip = false;
  for (auto _ : bench) {
    st.svg_text = flip ? before : after;
    flip = !flip;
    st.svg_changed.emit();
  }
  if (session.editor->is_editing() || session.editor->field_text().toStdString() != st.svg_text)
    bench.SkipWithError("the panel does not show the document's text");
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * static_cast<int64_t>(before.size()));
}

// Attribute write, regeneration of the whole editor text and its application in one frame.
void drag_frame(benchmark::State& bench, const std::string& text) {
  Session session(text);
  auto element = session.first_with("x");
  const char* name = "x";
  if (!element) {
    element = session.first_with("opacity");
    name = "opacity";
  }
  if (!element) {
    bench.SkipWithError("the document has no element with x or opacity");
    return;
  }
  int i = 0;
  for (auto _ : bench) {
    element->set_attribute(name, 0.25 + (++i % 100));
    session.step();
  }
  bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) *
                          static_cast<int64_t>(session.state->svg_text.size()));
}

using bench::read_file;

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  const std::string big = generated_document();
  benchmark::RegisterBenchmark("ApplyRegeneratedText/generated_1MB",
                               [big](benchmark::State& s) { apply_regenerated_text(s, big); })
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("DragFrame/generated_1MB", [big](benchmark::State& s) { drag_frame(s, big); })
      ->Unit(benchmark::kMicrosecond);
  for (int i = 1; i < argc; ++i) {
    const std::string path = argv[i];
    const std::string text = read_file(path);
    if (text.empty()) continue;
    const std::string name = std::filesystem::path(path).filename().string();
    benchmark::RegisterBenchmark(("ApplyRegeneratedText/" + name).c_str(),
                                 [text](benchmark::State& s) { apply_regenerated_text(s, text); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
