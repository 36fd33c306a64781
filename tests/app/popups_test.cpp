/*
 * Opens the colour popup from two inspector fields at two window sizes and checks that both of its
 * modes get the room they ask for without leaving the window. For each field the test goes from
 * palettes to picker and measures after settling, since the popup may resize on the switch. Popups
 * are closed between fields, and the program is ended between sizes.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollArea>

#include "gui/frame/menu_stack.h"
#include "inspector/color/color_field.h"
#include "inspector/color/color_field_popup.h"
#include "inspector/color/color_swatch.h"
#include "inspector/color/good_color_picker.h"
#include "inspector/fields/attribute_field.h"
#include "inspector/frames/element_container.h"
#include "program_fixture.h"

namespace skivra::testing {
namespace {

class PopupsTest : public ProgramEnv {
protected:
  // Searches the top-level frame at that index, which must exist. The result is null when no field
  // has the name or when the field found is not a colour field.
  ColorField* color_field_of(int top_index, const std::string& name) {
    QWidget* frame = inspector().container()->frames().at(static_cast<size_t>(top_index));
    for (QWidget* w : frame->findChildren<QWidget*>()) {
      AttributeField* f = AttributeField::of(w);
      if (f && f->attribute_name() == name) return dynamic_cast<ColorField*>(w);
    }
    return nullptr;
  }
  static bool covers(QSize outer, QSize inner) { return outer.width() >= inner.width() && outer.height() >= inner.height(); }
};

TEST_F(PopupsTest, TheColourPopupTakesTheRoomOfEitherModeInsideTheWindow) {
  for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    start({fixture_path("shapes_and_gradient.svg")}, size);
    // The circle's fill and the rect's stroke: one near the top, one further down.
    for (const auto& [frame, name] : {std::pair{2, "fill"}, std::pair{1, "stroke"}}) {
      SCOPED_TRACE(name);
      ColorField* field = color_field_of(frame, name);
      ASSERT_TRUE(field);
      // Emitting the signal opens the popup without a mouse event, so the field's place on screen
      // plays no part.
      Q_EMIT field->pressed();
      settle();
      auto* popup = dynamic_cast<ColorFieldPopup*>(gui().menu_stack().top_popup());
      ASSERT_TRUE(popup);
      const QRect in_window(popup->mapTo(&window(), QPoint(0, 0)), popup->size());
      EXPECT_TRUE(window().rect().contains(in_window));
      // Palettes: a whole row of swatches shows without a horizontal scroll.
      ASSERT_TRUE(popup->palette_mode);
      EXPECT_TRUE(covers(popup->size(), popup->sizeHint()));
      ASSERT_FALSE(popup->swatches().empty());
      auto* scroll = popup->findChild<QScrollArea*>();
      ASSERT_TRUE(scroll);
      // Ends as the rightmost swatch edge in viewport coordinates: a swatch 20 wide at x 100
      // counts as 120. Anything beyond the viewport's width would need a horizontal scroll.
      int row_right = 0;
      for (ColorSwatch* swatch : popup->swatches())
        row_right = std::max(row_right, swatch->mapTo(scroll->viewport(), QPoint(swatch->width(), 0)).x());
      EXPECT_LE(row_right, scroll->viewport()->width());
      // The picker: the popup grows to it when the mode switches.
      popup->mode_button()->click();
      settle();
      ASSERT_FALSE(popup->palette_mode);
      GoodColorPicker* picker = popup->picker();
      ASSERT_TRUE(picker && picker->isVisible());
      EXPECT_TRUE(covers(picker->size(), picker->sizeHint()))
          << picker->width() << "x" << picker->height() << " for " << picker->sizeHint().width() << "x"
          << picker->sizeHint().height();
      EXPECT_TRUE(covers(popup->size(), picker->sizeHint()));
      // Mapped afresh, because the switch to the picker may have moved or resized the popup.
      const QRect picker_in_window(popup->mapTo(&window(), QPoint(0, 0)), popup->size());
      EXPECT_TRUE(window().rect().contains(picker_in_window));
      gui().remove_all_popups();
      settle();
    }
    // start() builds the new Program before its assignment destroys the old one, so without this
    // reset two would exist at once.
    program.reset();
    settle();
  }
}

}  // namespace
}  // namespace skivra::testing
