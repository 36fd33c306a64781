#include <gtest/gtest.h>

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

#include <ostream>
#include <string>

#include "canvas/canvas_view.h"
#include "canvas/display_texture.h"
#include "canvas/handles_layer.h"
#include "canvas/handles_manager.h"
#include "canvas/viewport_widget.h"
#include "canvas/zoom_menu_widget.h"
#include "editor/tab_data.h"
#include "model/element_root.h"
#include "model/same_tree.h"
#include "model/svg_parser.h"
#include "program_fixture.h"

namespace skivra::testing {
namespace {

// A map-like drawing: many paths of many points, whose first rendering takes a while.
// With outlines, or filled only, as a map of regions is (its first image is drawn in bands).
std::string many_paths(bool stroked = true) {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\" viewBox=\"0 0 800 500\">";
  for (int i = 0; i < 60; ++i) {
    s += "<path fill=\"#" + std::string(i % 2 ? "36c" : "c63") + (stroked ? "\" stroke=\"#222" : "") + "\" d=\"M" +
         std::to_string(10 + (i % 10) * 78) + " " + std::to_string(10 + (i / 10) * 80);
    for (int k = 0; k < 120; ++k) s += " l" + std::to_string(k % 7 - 3) + " " + std::to_string((k * 5) % 9 - 4);
    s += "z\"/>";
  }
  return s + "</svg>";
}

struct OpenCase {
  const char* name;
  // A fixture's name, or the document itself.
  const char* file;
  std::string document;
};
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

// A document opened into a tab of its own, as an import does once checked.
class OpenTest : public ProgramEnv, public ::testing::WithParamInterface<OpenCase> {
protected:
  DisplayTexture& texture() { return program->canvas()->display_texture(); }
  QImage shown() { return window().screen()->grabWindow(window().winId()).toImage(); }
  QRect in_window(const QWidget& w) { return QRect(w.mapTo(&window(), QPoint(0, 0)), w.size()); }
  QRect canvas_rect() { return in_window(*program->canvas()->viewport_widget()); }
  QRect zoom_menu_rect() { return in_window(*program->canvas()->zoom_menu_widget()); }
  // One frame as the program runs it: the frame loop until it has nothing left, then the
  // paint of the window.
  void frame() {
    int count = 0;
    do {
      step();
      QCoreApplication::sendPostedEvents(nullptr, 0);
    } while (frame_loop().has_pending_work() && ++count < 100);
  }
  QTemporaryDir dir;
};

// The first frame after the open shows the drawing, the panels and the handles exactly as
// the window shows them once everything settled and the whole was rendered and painted again.
// The panels are painted before the canvas, which waits for its image at its paint.
TEST_P(OpenTest, TheFirstFrameShowsWhatTheSettledWindowShows) {
  const OpenCase& c = GetParam();
  const std::string path = c.file ? fixture_path(c.file) : write_file(dir, "drawing.svg", c.document);
  const std::string small = write_file(
      dir, "small.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><circle cx=\"8\" cy=\"8\" r=\"4\"/></svg>");
  ASSERT_FALSE(path.empty() || small.empty());
  start({small}, {1280, 800});
  QFile in(QString::fromStdString(path));
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));

  ASSERT_TRUE(data().add_tab_with_path(path));
  // The tab is bound to the file, which it has not read yet: it shows an empty document.
  const std::uint64_t renders = texture().render_count();
  data().get_active_tab()->setup_svg_text(text);
  state().sync_elements();
  // Rendered once, elsewhere, for the view the canvas ends at.
  EXPECT_TRUE(texture().rendering_elsewhere());
  frame();
  const QImage first = shown();
  EXPECT_EQ(texture().render_count(), renders + 1);
  const std::string editor_text = state().svg_text;
  const HandleOverlay::Group handles = program->canvas()->handles_layer().manager().overlay.group(0);

  settle(3);
  texture().queue_update();
  settle(2);
  program->canvas()->viewport_widget()->repaint();
  window().repaint();
  settle(1);
  const QImage settled = shown();
  ASSERT_EQ(first.size(), settled.size());
  // The canvas and the panels beside it. The zoom menu lays its label out for the new zoom a
  // frame later, and the inspector's list shows its scroll bar once its frames are measured:
  // they are left out.
  const QWidget* panels = window().findChild<QWidget*>("left_column");
  const QWidget* inspector_list = window().findChild<QWidget*>("element_container");
  const QWidget* scroll_bar =
      inspector_list ? inspector_list->findChild<QWidget*>("qt_scrollarea_vcontainer") : nullptr;
  ASSERT_TRUE(panels && scroll_bar);
  const QRegion compared = QRegion(canvas_rect())
                               .united(QRegion(in_window(*panels)))
                               .subtracted(QRegion(zoom_menu_rect()))
                               .subtracted(QRegion(in_window(*scroll_bar)));
  int differing = 0;
  for (const QRect& r : compared)
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) differing += first.pixel(x, y) != settled.pixel(x, y) ? 1 : 0;
  EXPECT_EQ(differing, 0);

  // The tree is the text's, and the editor text and the handles are the tree's.
  const ParseResult read = SVGParser::text_to_root(text);
  ASSERT_TRUE(read.svg);
  EXPECT_TRUE(same_tree(*read.svg, *state().root_element));
  EXPECT_EQ(editor_text, SVGParser::root_to_editor_text(read.svg));
  EXPECT_EQ(state().svg_text, editor_text);
  const HandleOverlay::Group now = program->canvas()->handles_layer().manager().overlay.group(0);
  EXPECT_EQ(handles.outline_points, now.outline_points);
  EXPECT_EQ(handles.sprites.size(), now.sprites.size());
  EXPECT_FALSE(now.sprites.empty());
}

INSTANTIATE_TEST_SUITE_P(Documents, OpenTest,
                         ::testing::Values(OpenCase{"ShapesAndGradient", "shapes_and_gradient.svg", {}},
                                           OpenCase{"Gradients", "gradients.svg", {}},
                                           OpenCase{"TextSpacing", "text_spacing.svg", {}},
                                           OpenCase{"ManyPaths", nullptr, many_paths()},
                                           OpenCase{"ManyFilledPaths", nullptr, many_paths(false)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skivra::testing
