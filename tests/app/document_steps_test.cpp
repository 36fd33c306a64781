// Steps that show a document again from what the program kept (a tab shown again, an undo, a
// redo): once their frame is painted, the window shows what a fresh read of the tab's text
// shows: the same canvas pixels, tree and editor text.
#include <gtest/gtest.h>

#include <QFile>
#include <QMouseEvent>
#include <QTest>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "canvas/camera.h"
#include "canvas/canvas_view.h"
#include "canvas/code_editor.h"
#include "canvas/display_texture.h"
#include "canvas/handles_layer.h"
#include "canvas/viewport_widget.h"
#include "editor/tab_data.h"
#include "model/element_root.h"
#include "model/same_tree.h"
#include "model/svg_parser.h"
#include "program_fixture.h"

namespace skivra::testing {
namespace {

class DocumentStepsTest : public ProgramEnv {
protected:
  struct Shown {
    QImage canvas;
    QImage drawing;
    std::string editor_text;
    QString code_editor;
    std::shared_ptr<ElementRoot> root;
  };
  Shown shown() {
    QWidget& c = *program->canvas()->viewport_widget();
    const QPoint at = c.mapTo(&window(), QPoint(0, 0));
    return {window().screen()->grabWindow(window().winId(), at.x(), at.y(), c.width(), c.height()).toImage(),
            texture().image(), state().svg_text, program->code_editor()->field_text(), state().root_element};
  }
  // The tab's text read anew, with the handles' pictures drawn anew.
  Shown fresh() {
    state().sync_elements();
    handles().render_handle_textures();
    settle(3);
    return shown();
  }
  // The same drawing, tree and texts; the canvas the same but for `overlay_rounding` in a
  // channel, where handles drawn over a kept picture of the others blend through it.
  static void expect_same(const Shown& step, const Shown& fresh, int overlay_rounding = 0) {
    EXPECT_TRUE(step.drawing == fresh.drawing) << "the drawing differs";
    ASSERT_EQ(step.canvas.size(), fresh.canvas.size());
    int differing = 0;
    for (int y = 0; y < fresh.canvas.height(); ++y) {
      for (int x = 0; x < fresh.canvas.width(); ++x) {
        const QRgb a = step.canvas.pixel(x, y), b = fresh.canvas.pixel(x, y);
        differing += std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                               std::abs(qBlue(a) - qBlue(b))}) > overlay_rounding;
      }
    }
    EXPECT_EQ(differing, 0) << "canvas pixels differ";
    EXPECT_EQ(step.editor_text, fresh.editor_text);
    EXPECT_EQ(step.code_editor, fresh.code_editor);
    ASSERT_TRUE(step.root && fresh.root);
    EXPECT_NE(step.root, fresh.root);
    EXPECT_TRUE(same_tree(*step.root, *fresh.root));
  }
  // Opens a file in a new tab, as an import does once checked.
  void open_tab(const std::string& path) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    data().add_tab_with_path(path);
    data().get_active_tab()->setup_svg_text(file.readAll().toStdString());
    state().sync_elements();
    settle(3);
  }
  QPointF screen(Vec2 canvas_units) {
    const Vec2 s = program->canvas()->camera().world_to_screen(state().root_element->canvas_to_world(canvas_units));
    return {s.x, s.y};
  }
  void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget& canvas = *program->canvas()->viewport_widget();
    QMouseEvent event(type, at, canvas.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &event);
  }
  // Frames until the whole image rendered elsewhere is shown.
  void settle_rendering() {
    for (int i = 0; i < 500 && texture().rendering_whole_elsewhere(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      settle(1);
    }
    ASSERT_FALSE(texture().rendering_whole_elsewhere());
  }
  DisplayTexture& texture() { return program->canvas()->display_texture(); }
  HandlesLayer& handles() { return program->canvas()->handles_layer(); }
};

TEST_F(DocumentStepsTest, ATabShownAgainShowsItsKeptPicturesAsAFreshReadShowsIt) {
  start({fixture_path("shapes_and_gradient.svg")});
  open_tab(fixture_path("gradients.svg"));
  ASSERT_EQ(data().get_tab_count(), 2);
  for (int tab : {0, 1, 0}) {
    data().set_active_tab_index(tab);
    settle(3);
  }
  const auto renders = texture().render_count();
  const auto pictures = handles().whole_picture_count();
  data().set_active_tab_index(1);
  settle(3);
  ASSERT_EQ(state().root_element->get_child_count() > 0, true);
  // Shown from what was kept: no rendering, no picture of the handles drawn.
  EXPECT_EQ(texture().render_count(), renders);
  EXPECT_EQ(handles().whole_picture_count(), pictures);
  const Shown back = shown();
  expect_same(back, fresh());
  // A changed view draws anew.
  EXPECT_GT(handles().whole_picture_count(), pictures);
}

class DocumentStepsUndoTest : public DocumentStepsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DocumentStepsUndoTest, AnUndoOrARedoOfADragShowsWhatAFreshReadShows) {
  const bool redo = GetParam();
  {
    start({fixture_path("shapes_and_gradient.svg")});
    const std::string loaded = state().svg_text;
    // A path's point dragged on the canvas, then the pointer away and nothing selected.
    const QPointF at = screen({100, 90});
    mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    settle(1);
    for (int i = 1; i <= 3; ++i) {
      mouse(QEvent::MouseMove, at + QPointF(4 * i, -3 * i), Qt::NoButton, Qt::LeftButton);
      settle(1);
    }
    mouse(QEvent::MouseButtonRelease, at + QPointF(12, -9), Qt::LeftButton, Qt::NoButton);
    mouse(QEvent::MouseMove, QPointF(2, 2), Qt::NoButton, Qt::NoButton);
    state().clear_all_selections();
    settle(2);
    const std::string dragged = state().svg_text;
    ASSERT_NE(dragged, loaded);
    const auto root = state().root_element;
    auto key = [this](bool forward) {
      QTest::keyClick(&window(), Qt::Key_Z, forward ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
      settle(1);
    };
    key(false);
    if (redo) {
      settle_rendering();
      key(true);
    }
    // In place, composited from the drag's layers until the whole arrives.
    EXPECT_EQ(state().root_element, root);
    EXPECT_EQ(state().svg_text, redo ? dragged : loaded);
    EXPECT_TRUE(texture().image_is_layered());
    settle_rendering();
    EXPECT_FALSE(texture().image_is_layered());
    // The handles of the changed path are drawn over a kept picture of the others.
    const Shown after = shown();
    expect_same(after, fresh(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, DocumentStepsUndoTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Redo" : "Undo"; });

}  // namespace
}  // namespace skivra::testing
