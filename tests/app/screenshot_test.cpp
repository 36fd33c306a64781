/*
 * Walks five elements of one document at two window sizes, checking geometry and saving a picture
 * at each stage. An element is selected, scrolled into view and settled before its frame is looked
 * up and measured. Where the table names a colour, the matching field's popup is then opened,
 * checked and saved in both modes. The pictures are not compared with anything; the expectations
 * on widget geometry decide the result, along with whether each file could be saved.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QPushButton>
#include <QScrollArea>

#include <string>

#include "inspector/color/color_field.h"
#include "inspector/color/color_field_popup.h"
#include "inspector/color/good_color_picker.h"
#include "inspector/fields/attribute_field.h"
#include "inspector/frames/element_container.h"
#include "inspector/frames/element_frame.h"
#include "model/element.h"
#include "program_fixture.h"

namespace skivra::testing {
namespace {

// The program on the fixture with a rect, a circle, a path and a gradient: each element is
// selected and shown in the inspector, each colour popup opened in both modes, and the live
// window is saved as PNG screenshots under the build folder (tests/screenshots) while its
// geometry is checked.
class ScreenshotTest : public ProgramEnv {
protected:
  // Creates the folder if needed; the .png ending selects the image format.
  void shot(const std::string& name) {
    QDir().mkpath(SKIVRA_SCREENSHOTS);
    const QString path = QString::fromStdString(std::string(SKIVRA_SCREENSHOTS) + "/" + name + ".png");
    EXPECT_TRUE(window().grab().save(path)) << path.toStdString();
  }
  // Follows the index path down from a top-level frame: {0, 1} takes frame 0, then its child
  // editor 1. The path must hold at least one index.
  ElementFrame* frame_of(const XID& xid) {
    QWidget* f = inspector().container()->frames().at(static_cast<size_t>(xid[0]));
    for (size_t i = 1; i < xid.size() && f; ++i) f = dynamic_cast<ElementFrame*>(f)->get_xnode_editor(xid[i]);
    return dynamic_cast<ElementFrame*>(f);
  }
  // The frame lies across the visible width, and every field inside it.
  void expect_frame_whole(ElementFrame* frame, const std::string& what) {
    QWidget* viewport = inspector().container()->scroll_area()->viewport();
    const int left = frame->mapTo(viewport, QPoint(0, 0)).x();
    // Only the horizontal extent is checked against the viewport, so a frame taller than the
    // visible area still passes.
    EXPECT_GE(left, 0) << what;
    EXPECT_LE(left + frame->width(), viewport->width()) << what;
    int fields = 0;
    for (QWidget* w : frame->findChildren<QWidget*>()) {
      // Visibility is judged relative to the frame, so fields scrolled out of view are still
      // checked while those hidden inside it are skipped.
      if (!AttributeField::of(w) || !w->isVisibleTo(frame)) continue;
      ++fields;
      EXPECT_TRUE(frame->rect().contains(QRect(w->mapTo(frame, QPoint(0, 0)), w->size())))
          << what << ": " << AttributeField::of(w)->attribute_name();
    }
    // Keeps the loop from passing without having checked anything.
    EXPECT_GE(fields, 3) << what;
  }
};

TEST_F(ScreenshotTest, EachElementAndBothColourPopupModesOnTheLiveWindow) {
  for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
    start({fixture_path("shapes_and_gradient.svg")}, size);
    const std::string at = std::to_string(size.width()) + "x" + std::to_string(size.height());
    const struct {
      XID xid;
      const char* tag;
      const char* color;
    } kinds[] = {{{1}, "rect", "stroke"}, {{2}, "circle", "fill"}, {{3}, "path", "fill"},
                 {{0}, "linearGradient", nullptr}, {{0, 1}, "stop", "stop-color"}};
    for (const auto& kind : kinds) {
      const std::string what = std::string(kind.tag) + " at " + at;
      state().normal_select(kind.xid);
      inspector().container()->scroll_to_view_element_editor(kind.xid);
      settle();
      ElementFrame* frame = frame_of(kind.xid);
      ASSERT_TRUE(frame) << what;
      // Ties the table to the fixture: if its elements were reordered, this would fail before a
      // picture is saved under the wrong tag.
      ASSERT_EQ(frame->element()->name(), kind.tag);
      expect_frame_whole(frame, what);
      shot(at + "-" + kind.tag);
      if (!kind.color) continue;
      ColorField* field = nullptr;
      for (QWidget* w : frame->findChildren<QWidget*>())
        if (AttributeField* f = AttributeField::of(w); f && f->attribute_name() == kind.color)
          field = dynamic_cast<ColorField*>(w);
      ASSERT_TRUE(field) << what;
      Q_EMIT field->pressed();
      settle();
      auto* popup = dynamic_cast<ColorFieldPopup*>(gui().menu_stack().top_popup());
      ASSERT_TRUE(popup) << what;
      // A lambda, so that the popup's place is measured again after the mode switch.
      auto inside = [&] { return window().rect().contains(QRect(popup->mapTo(&window(), QPoint(0, 0)), popup->size())); };
      EXPECT_TRUE(inside()) << what;
      EXPECT_GE(popup->width(), popup->sizeHint().width()) << what;
      // Names come out like 1280x800-rect-palettes.png, so neither sizes nor modes overwrite one
      // another.
      shot(at + "-" + kind.tag + "-palettes");
      popup->mode_button()->click();
      settle();
      GoodColorPicker* picker = popup->picker();
      ASSERT_TRUE(picker && picker->isVisible()) << what;
      EXPECT_GE(picker->width(), picker->sizeHint().width()) << what;
      EXPECT_GE(picker->height(), picker->sizeHint().height()) << what;
      EXPECT_TRUE(inside()) << what;
      shot(at + "-" + kind.tag + "-picker");
      // An open popup would cover the next element's picture and could be taken for its own.
      gui().remove_all_popups();
      settle();
    }
    program.reset();
    settle();
  }
}

}  // namespace
}  // namespace skivra::testing
