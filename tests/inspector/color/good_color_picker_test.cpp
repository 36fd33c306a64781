/*
 * Drives the picker's widgets with synthetic mouse and key events and checks what reaches the
 * document, the save data and the signals. The picker is tried inside a colour field's popup,
 * inside the settings popup and on its own. In the field's popup a drag writes the attribute live,
 * and the history step is taken after the popup has closed. step() lets the state run a frame, so
 * the history counts are compared after it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "editor/save_data.h"
#include "../field_fixture.h"
#include "gui/widgets/better_line_edit.h"
#include "inspector/color/color_edit_popup.h"
#include "inspector/color/color_field.h"
#include "inspector/color/color_field_popup.h"
#include "inspector/color/good_color_picker.h"

namespace skivra::testing {
namespace {

class GoodColorPickerTest : public FieldEnv {
protected:
  // Drags along a horizontal track from one fraction of its width to another.
  static void drag(QWidget* track, double from, double to) {
    const int y = track->height() / 2;
    // The track keeps 3 pixels free at each end: at a width of 106, fraction 0 falls on x = 3 and
    // fraction 1 on x = 103.
    auto at = [track, y](double f) { return QPoint(3 + static_cast<int>(f * (track->width() - 6)), y); };
    QTest::mousePress(track, Qt::LeftButton, {}, at(from));
    // A move has no button of its own, so the button is NoButton and the held left button is
    // passed separately. A slider that looks at the held buttons would otherwise not see a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at(to)), track->mapToGlobal(QPointF(at(to))), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(track, &move);
    QTest::mouseRelease(track, Qt::LeftButton, {}, at(to));
  }
};

TEST_F(GoodColorPickerTest, SliderDragChangesColourLiveAndCommitsOnceOnClose) {
  open("<rect fill=\"#ff0000\"/>");
  auto* field = dynamic_cast<ColorField*>(make("fill", {0}));
  ASSERT_NE(field, nullptr);
  const size_t before = steps();
  auto* popup = field->create_color_popup();
  popup->resize(300, 400);
  popup->show();
  ASSERT_NE(popup->picker(), nullptr);
  EXPECT_EQ(popup->mode_button()->text().toStdString(), "Palettes");
  // The popup opens on the palettes. The picker has to be the visible page before its sliders are
  // measured and dragged.
  popup->toggle_mode();
  EXPECT_EQ(popup->mode_button()->text().toStdString(), "Color Picker");
  EXPECT_TRUE(popup->picker()->isVisible());
  GoodColorPicker* picker = popup->picker();
  QWidget* green = picker->slider(2);
  ASSERT_GT(green->width(), 10);
  drag(green, 0.0, 1.0);
  step();
  // Full green turns ff0000 into ffff00, which the attribute stores under its colour name.
  EXPECT_EQ(value("fill"), "yellow");  // live, written without a step
  EXPECT_EQ(steps(), before);
  EXPECT_EQ(picker->number_field(2)->text().toStdString(), "255");
  // The picker's own undo puts the start colour back.
  EXPECT_TRUE(picker->model().undo());
  EXPECT_EQ(picker->model().color(), "red");
  // Redo brings yellow back before the popup closes; left at the start colour, there would be no
  // change to commit.
  picker->model().redo();
  popup->hide();
  delete popup;
  step();
  EXPECT_EQ(value("fill"), "yellow");
  // The drag, the undo and the redo together count as one step in the document's history.
  EXPECT_EQ(steps(), before + 1);
}

TEST_F(GoodColorPickerTest, ModeButtonsAndSubmittedNumbers) {
  open("");
  GoodColorPicker picker(&data(), true);
  picker.setup_color("#ff000080", {0, 0, 0, 1});
  picker.resize(260, 320);
  picker.show();
  QSignalSpy spy(&picker, &GoodColorPicker::color_changed);
  EXPECT_TRUE(picker.mode_button(SliderMode::RGB)->isChecked());
  // Field 4 is the alpha in percent: 0x80 is 128/255, about 0.502, shown as 50.
  EXPECT_EQ(picker.number_field(4)->text().toStdString(), "50");
  picker.number_field(1)->setText("0");
  // Setting the text alone submits nothing, so the signal is emitted by hand. Red becomes 00 while
  // the alpha 80 is kept.
  Q_EMIT picker.number_field(1)->text_submitted("0");
  ASSERT_GE(spy.count(), 1);
  EXPECT_EQ(spy.back().at(0).toString().toStdString(), "00000080");
  QTest::mousePress(picker.mode_button(SliderMode::HSV), Qt::LeftButton);
  QTest::mouseRelease(picker.mode_button(SliderMode::HSV), Qt::LeftButton);
  EXPECT_EQ(picker.model().slider_mode(), SliderMode::HSV);
  EXPECT_EQ(data().get_int(SaveData::COLOR_PICKER_SLIDER_MODE), 1);
  GoodColorPicker next(&data(), false);
  next.setup_color("#00ff00", {0, 0, 0, 1});
  // The second picker takes its mode from the save data written by the first. Green has hue 1/3,
  // which is 120 degrees.
  EXPECT_TRUE(next.mode_button(SliderMode::HSV)->isChecked());
  EXPECT_EQ(next.number_field(1)->text().toStdString(), "120");
}

TEST_F(GoodColorPickerTest, KeywordButtonShownOnlyWithKeywords) {
  open("");
  GoodColorPicker picker(&data(), false);
  picker.update_keyword_button();
  picker.setup_color("", {0, 0, 0, 1});
  // A child of a hidden window is never visible, so the picker must be shown for the next check to
  // mean anything.
  picker.show();
  EXPECT_FALSE(picker.keyword_button()->isVisible());
  picker.set_keywords(true, false);
  picker.update_keyword_button();
  EXPECT_TRUE(picker.keyword_button()->isVisible());
  EXPECT_EQ(picker.keyword_button()->toolTip().toStdString(), "Color keywords");
}

}  // namespace
}  // namespace skivra::testing

namespace skivra::testing {
namespace {

TEST_F(GoodColorPickerTest, SettingsPopupSetsUpOneFrameLaterAndAnnouncesEveryChange) {
  open("");
  ColorEditPopup popup(&data(), false);
  popup.current_value = "#336699";
  QSignalSpy spy(&popup, &ColorEditPopup::color_picked);
  popup.resize(260, 320);
  popup.show();
  // The current value is not taken over until a frame has run, and taking it over announces
  // nothing.
  EXPECT_EQ(popup.picker()->model().color(), "");
  step();
  EXPECT_EQ(popup.picker()->model().color(), "#336699");
  EXPECT_EQ(spy.count(), 0);
  drag(popup.picker()->slider(1), 0.0, 1.0);
  // The press at the left end and the move to the right end both change the colour, hence at least
  // two signals. Red goes from 33 to ff and the other channels stay.
  ASSERT_GE(spy.count(), 2);
  EXPECT_EQ(spy.back().at(0).toString().toStdString(), "ff6699");
}

}  // namespace
}  // namespace skivra::testing

namespace skivra::testing {
namespace {

TEST_F(GoodColorPickerTest, UndoKeyGoesToThePickerHistoryOnly) {
  open("<rect fill=\"#ff0000\"/>");
  make("fill", {0});
  const size_t before = steps();
  GoodColorPicker picker(&data(), false);
  picker.setup_color("#ff0000", {0, 0, 0, 1});
  picker.resize(260, 320);
  picker.show();
  QTest::keyClick(&picker, Qt::Key_Z, Qt::ControlModifier);  // nothing to undo: still consumed
  picker.model().pick({0, 0, 1, 1});
  EXPECT_EQ(picker.model().color(), "0000ff");
  QTest::keyClick(&picker, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(picker.model().color(), "#ff0000");
  step();
  // The document keeps its step count and its fill, so the shortcut acted on the picker alone.
  EXPECT_EQ(steps(), before);
  EXPECT_EQ(value("fill"), "red");
}

}  // namespace
}  // namespace skivra::testing
