#include <gtest/gtest.h>

#include "canvas/code_editor.h"
#include "editor/configs.h"
#include "program_fixture.h"
#include "shell/editor_scene.h"
#include "shell/global_actions.h"
#include "shell/layout_popup.h"
#include "shell/offset_splitter.h"

namespace skivra::testing {
namespace {

using Part = Utils::LayoutPart;
using Loc = SaveData::LayoutLocation;

// The layout editor opened by the top bar's layout button, driven by pointer events in
// interface units.
class LayoutPopupTest : public ProgramEnv {
protected:
  LayoutPopup* open() {
    QPushButton* button = program->scene()->global_actions()->layout_button();
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    settle();
    const auto popups = shown_popups();
    return popups.size() == 1 ? popups[0] : nullptr;
  }
  // LayoutPopup has no meta-object of its own: found by its C++ type.
  std::vector<LayoutPopup*> shown_popups() {
    std::vector<LayoutPopup*> found;
    for (QWidget* w : window().findChildren<QWidget*>())
      if (auto* popup = dynamic_cast<LayoutPopup*>(w)) found.push_back(popup);
    return found;
  }
  static QPointF px(double x, double y) { return QPointF(x, y) * UiScale::get(); }
  static void send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, {});
    QCoreApplication::sendEvent(w, &event);
  }
  // Presses on a part's square and drags it to a point, in steps, then releases.
  void drag(LayoutPopup* popup, Part part, double x, double y) {
    const auto& r = popup->areas().parts.at(part);
    const QPointF from = px(r.center_x(), r.center_y());
    const QPointF to = px(x, y);
    send(popup, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i) send(popup, QEvent::MouseMove, from + (to - from) * (i / 4.0), Qt::LeftButton);
    send(popup, QEvent::MouseButtonRelease, to, Qt::NoButton);
  }
};

TEST_F(LayoutPopupTest, EachDropRebuildsTheWindowOnceAndTheRecordIsWritten) {
  using S = SaveData::ScalingApproach;
  for (S scale : {S::CONSTANT_100, S::CONSTANT_200}) {
    SCOPED_TRACE(static_cast<int>(scale));
    start({}, {1280, 800}, scale);
    int announced = 0;
    sigc::connection counter = program->configs().layout_changed.connect([&] { ++announced; });
    LayoutPopup* popup = open();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isVisible());

    // Hovering a part shows it with the pointing hand and its tooltip.
    const auto& code = popup->areas().parts.at(Part::CODE_EDITOR);
    send(popup, QEvent::MouseMove, px(code.center_x(), code.center_y()), Qt::NoButton);
    EXPECT_EQ(popup->hovered_part(), Part::CODE_EDITOR);
    EXPECT_EQ(popup->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(popup->tooltip_text_at({code.center_x(), code.center_y()}).toStdString(),
              "Code editor\nDrag and drop to change the layout");
    EXPECT_EQ(popup->tooltip_text_at({150, 64}).toStdString(), "Viewport");

    // The code editor to the bottom quarter of the section: a split, announced once.
    drag(popup, Part::CODE_EDITOR, 52, 120);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(data().get_layout_parts(Loc::TOP_LEFT), (std::vector<Part>{Part::INSPECTOR}));
    EXPECT_EQ(data().get_layout_parts(Loc::BOTTOM_LEFT), (std::vector<Part>{Part::CODE_EDITOR}));
    EXPECT_FALSE(popup->drag_data());
    EXPECT_FALSE(popup->proposal().offered());
    settle();
    ASSERT_TRUE(program->scene()->vertical_splitter());
    // The popup stays open and shows the new layout; the settings file holds it.
    ASSERT_EQ(shown_popups().size(), 1u);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->areas().sections.count(Loc::BOTTOM_LEFT));
    EXPECT_EQ(read_file(settings_path()), data().to_text());

    // The inspector into the excluded row: the code editor alone, one more announcement.
    drag(popup, Part::INSPECTOR, 20, 160);
    EXPECT_EQ(announced, 2);
    settle();
    EXPECT_FALSE(program->inspector());
    ASSERT_TRUE(program->code_editor());
    EXPECT_TRUE(program->code_editor()->isVisible());
    // The last shown part cannot go: nothing is offered and nothing announced.
    drag(popup, Part::CODE_EDITOR, 60, 160);
    EXPECT_EQ(announced, 2);
    EXPECT_TRUE(program->code_editor());
    // A press that does not travel is no drag.
    const auto& inspector = popup->areas().parts.at(Part::INSPECTOR);
    send(popup, QEvent::MouseButtonPress, px(inspector.center_x(), inspector.center_y()), Qt::LeftButton);
    send(popup, QEvent::MouseButtonRelease, px(inspector.center_x(), inspector.center_y()), Qt::NoButton);
    EXPECT_EQ(announced, 2);
    counter.disconnect();
    program.reset();
    settle();
    std::filesystem::remove(settings_path());
  }
}

}  // namespace
}  // namespace skivra::testing
