// Steps that show a document again from what the program kept (a tab shown again, an undo, a
// redo): once their frame is painted, the window shows what a fresh read of the tab's text
// shows: the same canvas pixels, tree and editor text.
#include <gtest/gtest.h>

#include <QFile>
#include <QScreen>

#include <memory>
#include <string>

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
    std::string editor_text;
    QString code_editor;
    std::shared_ptr<ElementRoot> root;
  };
  Shown shown() {
    QWidget& c = *program->canvas()->viewport_widget();
    const QPoint at = c.mapTo(&window(), QPoint(0, 0));
    return {window().screen()->grabWindow(window().winId(), at.x(), at.y(), c.width(), c.height()).toImage(),
            state().svg_text, program->code_editor()->field_text(), state().root_element};
  }
  // The tab's text read anew, with the handles' pictures drawn anew.
  Shown fresh() {
    state().sync_elements();
    program->canvas()->handles_layer().render_handle_textures();
    settle(3);
    return shown();
  }
  static void expect_same(const Shown& step, const Shown& fresh) {
    ASSERT_EQ(step.canvas.size(), fresh.canvas.size());
    int differing = 0;
    for (int y = 0; y < fresh.canvas.height(); ++y)
      for (int x = 0; x < fresh.canvas.width(); ++x) differing += step.canvas.pixel(x, y) != fresh.canvas.pixel(x, y);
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

}  // namespace
}  // namespace skivra::testing
