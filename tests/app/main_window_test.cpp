#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QSplitterHandle>

#include <filesystem>

#include "canvas/canvas_view.h"
#include "canvas/code_editor.h"
#include "canvas/display.h"
#include "editor/tab_data.h"
#include "gui/widgets/context_popup.h"
#include "program_fixture.h"
#include "shell/current_file_button.h"
#include "shell/editor_scene.h"
#include "shell/global_actions.h"
#include "shell/offset_splitter.h"

namespace skivra::testing {
namespace {

using Part = Utils::LayoutPart;
using Loc = SaveData::LayoutLocation;

class MainWindowTest : public ProgramEnv {
protected:
  EditorScene& scene() { return *program->scene(); }
  GlobalActions& bar() { return *scene().global_actions(); }
  void set_layout(const SaveData::Layout& layout) {
    data().set_layout(SaveData::to_raw_layout(layout));
    // The record's plain assignment does not announce: the frame is rebuilt as on a drop.
    data().configs().layout_changed.emit();
    settle();
  }
  static std::vector<std::string> texts(const std::vector<QAbstractButton*>& buttons) {
    std::vector<std::string> out;
    for (auto* b : buttons) out.push_back(ContextPopup::entry_text(b).toStdString());
    return out;
  }
  // Drags a splitter's handle by `delta` pixels with the mouse, as the user does.
  void drag_handle(QSplitter& splitter, int delta) {
    QSplitterHandle* handle = splitter.handle(1);
    ASSERT_TRUE(handle);
    const QPoint from = handle->rect().center();
    const QPoint to = splitter.orientation() == Qt::Horizontal ? from + QPoint(delta, 0) : from + QPoint(0, delta);
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), handle->mapToGlobal(QPointF(to)), Qt::LeftButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    settle();
  }
};

TEST_F(MainWindowTest, LayoutCasesOfTheLeftColumn) {
  start({fixture_path("shapes_and_gradient.svg")});
  // Fresh settings: the toggle row with the inspector shown.
  ASSERT_EQ(texts(scene().toggle_buttons()), (std::vector<std::string>{"Inspector", "Code editor"}));
  EXPECT_TRUE(scene().toggle_buttons()[0]->isChecked());
  EXPECT_TRUE(program->inspector()->isVisible());
  EXPECT_FALSE(program->code_editor()->isVisible());
  EXPECT_FALSE(scene().vertical_splitter());
  EXPECT_TRUE(program->canvas()->isVisible());
  // Pressing the other button switches the panels; pressing it again keeps it pressed.
  QTest::mousePress(scene().toggle_buttons()[1], Qt::LeftButton);
  QTest::mouseRelease(scene().toggle_buttons()[1], Qt::LeftButton);
  QTest::mousePress(scene().toggle_buttons()[1], Qt::LeftButton);
  QTest::mouseRelease(scene().toggle_buttons()[1], Qt::LeftButton);
  EXPECT_TRUE(scene().toggle_buttons()[1]->isChecked());
  EXPECT_TRUE(program->code_editor()->isVisible());
  EXPECT_FALSE(program->inspector()->isVisible());
  // "View in Inspector" presses the inspector's button.
  state().view_in_inspector({1}, -1);
  EXPECT_TRUE(scene().toggle_buttons()[0]->isChecked());
  EXPECT_TRUE(program->inspector()->isVisible());

  // A top/bottom split: the code editor above, the inspector below, the divider at the offset.
  // The old panels outlive the rebuild until the end of the frame (a handler of theirs may be running).
  QPointer<Inspector> old_inspector = program->inspector();
  data().set_layout(SaveData::to_raw_layout({{Loc::TOP_LEFT, {Part::CODE_EDITOR}}, {Loc::BOTTOM_LEFT, {Part::INSPECTOR}}}));
  data().configs().layout_changed.emit();
  ASSERT_TRUE(old_inspector);
  EXPECT_FALSE(old_inspector->isVisible());
  EXPECT_NE(program->inspector(), old_inspector.data());
  settle();
  EXPECT_FALSE(old_inspector);
  ASSERT_TRUE(scene().vertical_splitter());
  EXPECT_TRUE(scene().toggle_buttons().empty());
  OffsetSplitter& split = *scene().vertical_splitter();
  EXPECT_EQ(split.widget(0), static_cast<QWidget*>(program->code_editor()));
  EXPECT_EQ(split.widget(1), static_cast<QWidget*>(program->inspector()));
  EXPECT_EQ(split.sizes().value(1), 240);
  EXPECT_TRUE(program->code_editor()->isVisible());
  EXPECT_TRUE(program->inspector()->isVisible());

  // One part excluded: the other fills the column, no toggle row.
  set_layout({{Loc::TOP_LEFT, {Part::INSPECTOR}}, {Loc::EXCLUDED, {Part::CODE_EDITOR}}});
  EXPECT_FALSE(program->code_editor());
  EXPECT_TRUE(scene().toggle_buttons().empty());
  EXPECT_FALSE(scene().vertical_splitter());
  ASSERT_TRUE(program->inspector());
  EXPECT_TRUE(program->inspector()->isVisible());
  EXPECT_GT(program->inspector()->height(), 600);
  // The canvas is rebuilt with the frame and the zoom actions reach the new one.
  const double zoom = state().zoom;
  gui().throw_action_event("zoom_in");
  settle();
  EXPECT_GT(state().zoom, zoom);
}

TEST_F(MainWindowTest, DividerOffsetsSurviveARestartAndAResize) {
  start({});
  data().set_layout(SaveData::to_raw_layout({{Loc::TOP_LEFT, {Part::CODE_EDITOR}}, {Loc::BOTTOM_LEFT, {Part::INSPECTOR}}}));
  data().configs().layout_changed.emit();
  settle();
  OffsetSplitter* horizontal = scene().horizontal_splitter();
  OffsetSplitter* vertical = scene().vertical_splitter();
  ASSERT_TRUE(horizontal && vertical);
  // The defaults: the left column at its minimum width, the lower section 240 high.
  EXPECT_EQ(horizontal->sizes().value(0), 408);
  EXPECT_EQ(vertical->sizes().value(1), 240);
  drag_handle(*horizontal, 150);
  drag_handle(*vertical, -100);
  const int left = horizontal->sizes().value(0);
  const int lower = vertical->sizes().value(1);
  EXPECT_EQ(left, 558);
  EXPECT_EQ(lower, 340);
  EXPECT_EQ(data().get_int(SaveData::HORIZONTAL_SPLITTER_OFFSET), 558);
  EXPECT_EQ(data().get_int(SaveData::LEFT_VERTICAL_SPLITTER_OFFSET), -340);

  // A resize keeps the stored offsets and the sizes they give.
  window().resize(1600, 1000);
  settle();
  EXPECT_EQ(horizontal->sizes().value(0), left);
  EXPECT_EQ(vertical->sizes().value(1), lower);
  EXPECT_EQ(data().get_int(SaveData::HORIZONTAL_SPLITTER_OFFSET), 558);
  window().resize(1280, 800);
  settle();

  // Quitting writes the settings; the next start puts the dividers back.
  program->finish();
  program.reset();
  settle();
  start({});
  ASSERT_TRUE(scene().vertical_splitter());
  EXPECT_EQ(scene().horizontal_splitter()->sizes().value(0), left);
  EXPECT_EQ(scene().vertical_splitter()->sizes().value(1), lower);
  // The column's minimum width is in interface units: at scale 2 the stored offset stops at it.
  set_scale(SaveData::ScalingApproach::CONSTANT_200);
  EXPECT_EQ(scene().horizontal_splitter()->sizes().value(0), 816);
  EXPECT_EQ(data().get_int(SaveData::HORIZONTAL_SPLITTER_OFFSET), 558);
}

TEST_F(MainWindowTest, SizeButton) {
  start({});
  // The empty new document: nothing to optimize.
  PlainTextButton* size = bar().size_button();
  EXPECT_FALSE(size->isEnabled());
  EXPECT_EQ(size->text().toStdString(), GlobalActions::human_readable_size(state().svg_text.size()));
  EXPECT_EQ(size->toolTip().toStdString(), std::to_string(state().svg_text.size()) + " B");

  // Bytes of the UTF-8 text, not characters; an optimizable document enables the button.
  const std::string text =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"><g><rect width=\"4\" height=\"4\"/>"
      "</g><!-- Grüße, 日本 --></svg>";
  state().apply_svg_text(text);
  settle();
  const std::size_t bytes = state().svg_text.size();
  EXPECT_GT(bytes, QString::fromStdString(state().svg_text).size());
  EXPECT_EQ(size->toolTip().toStdString(), std::to_string(bytes) + " B");
  EXPECT_EQ(size->text().toStdString(), GlobalActions::human_readable_size(bytes));
  EXPECT_TRUE(size->isEnabled());
  EXPECT_EQ(size->cursor().shape(), Qt::PointingHandCursor);
  auto* popup = bar().open_size_popup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(texts(popup->entries()), (std::vector<std::string>{"Optimize"}));

  const struct {
    std::size_t bytes;
    const char* text;
  } sizes[] = {{0, "0 B"},        {999, "999 B"},       {1000, "1 kB"},     {1234, "1.23 kB"},
               {12345, "12.3 kB"}, {456789, "457 kB"}, {7800000, "7.8 MB"}};
  for (const auto& s : sizes) EXPECT_EQ(GlobalActions::human_readable_size(s.bytes), s.text);
}

TEST_F(MainWindowTest, MoreOptionsMenu) {
  start({});
  auto* popup = bar().open_more_options();
  ASSERT_TRUE(popup);
  EXPECT_EQ(texts(popup->entries()),
            (std::vector<std::string>{"Check for updates", "View savedata", "About\u2026", "Donate\u2026",
                                      "Skivra repository", "Skivra website"}));
  EXPECT_EQ(bar().layout_button()->toolTip().toStdString(), "Layout");
}

// The file's name fits its button at the interface scale, also for the tab a restart restores
// at the scale saved, and whenever the button's font changes later (as the window's screen sets it).
TEST_F(MainWindowTest, TheFileButtonFitsItsNameInItsFont) {
  const std::string path = folder.path + "/drawing.svg";
  write_file(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>");
  const auto fits = [](const CurrentFileButton& button) {
    return button.width() >= QFontMetricsF(button.font()).horizontalAdvance(button.text());
  };
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restored" : "opened");
    start(restart ? std::vector<std::string>{} : std::vector<std::string>{path}, {1280, 800},
          SaveData::ScalingApproach::CONSTANT_200);
    CurrentFileButton& button = *bar().file_button();
    EXPECT_EQ(button.text().toStdString(), "drawing.svg");
    EXPECT_TRUE(fits(button));
    QFont larger = button.font();
    larger.setPixelSize(QFontInfo(button.font()).pixelSize() + 6);
    button.setFont(larger);
    settle();
    EXPECT_TRUE(fits(button));
    program.reset();
    step();
  }
}

TEST_F(MainWindowTest, FileMenuStatesFollowTheBoundFile) {
  const std::string path = folder.path + "/drawing.svg";
  write_file(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"/>");
  start({path});
  ASSERT_EQ(data().get_tab_count(), 1);
  data().add_empty_tab();
  settle();
  CurrentFileButton& button = *bar().file_button();
  auto states = [&] { return button.menu_states(); };
  // An unbound tab: no file to reset to, open or show, and no tooltip.
  EXPECT_FALSE(states().reset_svg);
  EXPECT_FALSE(states().open_externally);
  EXPECT_FALSE(states().open_in_folder);
  EXPECT_TRUE(button.toolTip().isEmpty());
  auto* popup = button.open_file_menu();
  ASSERT_TRUE(popup);
  EXPECT_EQ(texts(popup->entries()), (std::vector<std::string>{"Save SVG", "Save SVG as\u2026", "Export", "Reset SVG",
                                                               "Open externally", "Show in File Manager"}));
  EXPECT_TRUE(popup->entries()[0]->isEnabled());
  EXPECT_FALSE(popup->entries()[3]->isEnabled());
  gui().remove_all_popups();
  settle();

  data().set_active_tab_index(0);
  settle(3);
  EXPECT_EQ(button.text().toStdString(), "drawing.svg");
  EXPECT_FALSE(button.toolTip().isEmpty());
  EXPECT_TRUE(states().open_externally);
  EXPECT_FALSE(states().reset_svg);
  // An edit makes the document differ from its file.
  state().apply_svg_text("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"8\"/>");
  settle();
  EXPECT_TRUE(states().reset_svg);
  // An empty file on disk: nothing to reset to, but it can still be opened and shown.
  write_file(path, "");
  EXPECT_FALSE(states().reset_svg);
  EXPECT_TRUE(states().open_externally);
  EXPECT_TRUE(states().open_in_folder);
  // The file deleted on disk.
  std::filesystem::remove(path);
  EXPECT_FALSE(states().reset_svg);
  EXPECT_FALSE(states().open_externally);
  EXPECT_FALSE(states().open_in_folder);
}

}  // namespace
}  // namespace skivra::testing
