/*
 * Tests a field with a side button that paints itself while idle and swaps in a real line edit and
 * button while it is hovered or focused. The tests call these two states drawn and live. They
 * compare grabbed images of both states, and they record the widget's signals as strings so that
 * order and content can be checked together. Entering and leaving live mode happens within the
 * mouse or focus event, but the inner widgets are freed at the end of the frame, so a test that
 * looks for their removal has to step first.
 */
#include "gui/widgets/line_edit_button.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include "../ui_scale_guard.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/widgets/better_line_edit.h"
#include "widget_fixture.h"

namespace skivra {
namespace {

using widget_test::WidgetEnv;

// Places one widget of 160 by 22 in the window and logs its signals into events. The log is
// emptied after showing, so a test starts with its own signals.
class LineEditButtonTest : public WidgetEnv {
protected:
  LineEditButtonTest() {
    widget = new LineEditButton(&window);
    widget->setGeometry(20, 20, 160, 22);
    QObject::connect(widget, &LineEditButton::text_changed, widget,
                     [this](const QString& text) { events.push_back("changed:" + text.toStdString()); });
    QObject::connect(widget, &LineEditButton::text_submitted, widget, [this](const QString& text) {
      // The state is read while the signal is being emitted, which shows whether the widget had
      // already returned to drawn mode by then.
      events.push_back("submitted:" + text.toStdString() + (widget->is_active() ? " (live)" : " (drawn)"));
    });
    QObject::connect(widget, &LineEditButton::text_change_canceled, widget, [this] { events.push_back("canceled"); });
    QObject::connect(widget, &LineEditButton::pressed, widget, [this] { events.push_back("pressed"); });
    QObject::connect(widget, &LineEditButton::focus_entered, widget, [this] { events.push_back("focus"); });
    show();
    step();
    events.clear();
  }

  // Qt drops a motion to where the pointer already is, so every move first leaves.
  void move_into(QPoint local) {
    QTest::mouseMove(handle(), QPoint(390, 290));
    QTest::mouseMove(handle(), at(widget, local));
  }
  // The target shifts with the number of logged events, so that repeated calls do not all aim at
  // the same point. It lies outside the widget, even at the larger size used in the scale test.
  void move_out() { QTest::mouseMove(handle(), QPoint(300 + static_cast<int>(events.size()), 250)); }
  // Fixing the pixel format makes the values of two grabs directly comparable.
  QImage image() { return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

  LineEditButton* widget = nullptr;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

// Gives -1 for images of different size. That fails a check for equality and a check for more than
// 0 alike, so a size change cannot pass as a difference in colour.
int differing_pixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) ++count;
  return count;
}

TEST_F(LineEditButtonTest, TurningLiveMovesNothingByAPixel) {
  struct Case {
    const char* name;
    QString text;
    QString placeholder;
  };
  const Case cases[] = {{"text", "12.5 px", ""}, {"placeholder", "", "none"}, {"empty", "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    widget->set_text(c.text);
    widget->set_placeholder_text(c.placeholder);
    // Ends the live mode left over from the previous case; otherwise the first image would show
    // the live widgets too.
    move_out();
    step();
    ASSERT_FALSE(widget->is_active());
    const QImage drawn = image();
    move_into(QPoint(40, 11));
    ASSERT_TRUE(widget->is_active());
    ASSERT_NE(widget->temp_line_edit(), nullptr);
    ASSERT_NE(widget->temp_button(), nullptr);
    // The two parts tile the widget exactly: the field takes 0 to 145 and the button the 14 pixels
    // from 146 on, 160 in all.
    EXPECT_EQ(widget->temp_line_edit()->geometry(), QRect(0, 0, 146, 22));
    EXPECT_EQ(widget->temp_button()->geometry(), QRect(146, 0, 14, 22));
    EXPECT_EQ(widget->geometry(), QRect(20, 20, 160, 22));
    const QImage live = image();
    EXPECT_EQ(differing_pixels(drawn, live), 0);
    // A sample inside the text and one on the dividing line.
    EXPECT_EQ(drawn.pixel(10, 11), live.pixel(10, 11));
    EXPECT_EQ(drawn.pixel(145, 11), live.pixel(145, 11));
  }
}

TEST_F(LineEditButtonTest, TurningLiveMovesNothingAtAnotherScaleEither) {
  widget->set_text("12.5 px");
  move_into(QPoint(40, 11));
  ASSERT_TRUE(widget->is_active());
  {
    // The scale holds until the end of this block, so everything that depends on it has to stay
    // inside.
    testing::UiScaleGuard scale(2.0);
    widget->setGeometry(20, 20, 240, 44);
    // At scale 2 the strip of 14 becomes 28, and 240 - 28 puts its left edge at 212.
    EXPECT_EQ(widget->temp_button()->geometry(), QRect(212, 0, 28, 44)) << "live widgets follow a new scale";
    EXPECT_EQ(widget->temp_line_edit()->font(), widget->_get_font());
    move_out();
    step();
    ASSERT_FALSE(widget->is_active());
    const QImage drawn = image();
    move_into(QPoint(40, 20));
    ASSERT_TRUE(widget->is_active());
    EXPECT_EQ(differing_pixels(drawn, image()), 0);
  }
  move_out();
}

TEST_F(LineEditButtonTest, TextSetterAnnouncesOnlyChangesWhileDrawn) {
  widget->set_text("a");
  // Setting an equal text is silent, so the log holds a single entry after both calls.
  widget->set_text("a");
  EXPECT_EQ(events, (Events{"changed:a"}));
  move_into(QPoint(40, 11));
  ASSERT_TRUE(widget->is_active());
  widget->set_text("b");
  EXPECT_EQ(events, (Events{"changed:a"})) << "live, the inner field shows it silently";
  EXPECT_EQ(widget->temp_line_edit()->text(), "b");
  EXPECT_EQ(widget->text(), "b");
}

TEST_F(LineEditButtonTest, TypingRelaysEachEditButKeepsTheText) {
  widget->set_text("1");
  events.clear();
  move_into(QPoint(40, 11));
  BetterLineEdit* field = widget->temp_line_edit();
  // Focus by Tab selects the whole text, so typing replaces the "1": the first change reads "4"
  // and not "14".
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(field, "42");
  EXPECT_EQ(events, (Events{"focus", "changed:4", "changed:42"}));
  // Edits are announced but not stored; the widget's own text does not follow the typing.
  EXPECT_EQ(widget->text(), "1");
}

TEST_F(LineEditButtonTest, EndOfAnEditOutsideTheWidget) {
  struct Case {
    const char* name;
    bool by_enter;
    Events expected;
  };
  // A click elsewhere relays the submission while live; Enter goes back to drawn first.
  const Case cases[] = {{"click elsewhere", false, {"focus", "changed:7", "submitted:7 (live)"}},
                        {"enter", true, {"focus", "changed:7", "submitted:7 (drawn)"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    widget->set_text("");
    // Both passes start from an empty text, and the reset may itself be announced, so the log is
    // cleared after it.
    events.clear();
    move_into(QPoint(40, 11));
    // Lets the test see the deletion of the inner field, which is still allocated when live mode
    // ends and gone after the step.
    QPointer<BetterLineEdit> field = widget->temp_line_edit();
    ASSERT_TRUE(field);
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, "7");
    move_out();
    EXPECT_TRUE(widget->is_active()) << "focus keeps it live outside";
    if (c.by_enter) {
      QTest::keyClick(field, Qt::Key_Return);
    } else {
      click(QPoint(300, 250));
    }
    EXPECT_EQ(events, c.expected);
    EXPECT_FALSE(widget->is_active());
    step();
    EXPECT_FALSE(field) << "freed at the end of the frame";
    EXPECT_EQ(widget->temp_line_edit(), nullptr);
  }
}

TEST_F(LineEditButtonTest, EscapeRelaysTheCancelAndRestores) {
  widget->set_text("5");
  events.clear();
  move_into(QPoint(40, 11));
  BetterLineEdit* field = widget->temp_line_edit();
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(field, "9");
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(events, (Events{"focus", "changed:9", "canceled"}));
  // The inner field is back at the text from before the edit. Reading it through the plain pointer
  // is valid because the widget is still live.
  EXPECT_EQ(field->text(), "5");
  EXPECT_TRUE(widget->is_active()) << "the pointer is still inside";
}

TEST_F(LineEditButtonTest, SideButtonPressDragOutAndReleaseEndsLiveModeAtTheRelease) {
  move_into(QPoint(40, 11));
  QAbstractButton* button = widget->temp_button();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  int inputs = 0;
  QObject::connect(widget, &LineEditButton::button_gui_input, widget, [&inputs](QEvent*) { ++inputs; });
  // x = 152 falls inside the button, which covers 146 to 159.
  const QPoint on_button = at(widget, QPoint(152, 11));
  QTest::mouseMove(handle(), on_button);
  press(on_button);
  EXPECT_EQ(events, (Events{"focus"})) << "focus notification at the press";
  QTest::mouseMove(handle(), QPoint(300, 250), -1);
  EXPECT_TRUE(widget->is_active()) << "held down, it stays live outside";
  // The release happens outside, so it ends live mode and the pressed signal is not expected from
  // this drag.
  release(QPoint(300, 250));
  EXPECT_FALSE(widget->is_active());
  EXPECT_GT(inputs, 0);

  // A click on the button raises pressed.
  events.clear();
  move_into(QPoint(152, 11));
  click(at(widget, QPoint(152, 11)));
  EXPECT_EQ(events, (Events{"focus", "pressed"}));
}

TEST_F(LineEditButtonTest, DrawnTextIsCutAtAWholeCharacterWithoutEllipsis) {
  widget->set_text("");
  widget->set_placeholder_text("");
  EXPECT_TRUE(widget->drawn_text().isEmpty());
  widget->set_placeholder_text("hint");
  EXPECT_EQ(widget->drawn_text(), "hint");

  const QString long_text = "0123456789abcdefghijklmnopqrstuvwxyz";
  widget->set_text(long_text);
  const QString shown = widget->drawn_text();
  const QFontMetricsF metrics(widget->_get_font());
  // 160 - 24 leaves 136 pixels for the text: 14 go to the strip and 10 to the margins.
  const double available = widget->width() - 24;  // the strip and the box's side margins
  EXPECT_FALSE(shown.isEmpty());
  EXPECT_TRUE(long_text.startsWith(shown));
  EXPECT_LE(metrics.horizontalAdvance(shown), available);
  // Together with the check above this pins the cut exactly: the shown prefix fits, and one more
  // character would not.
  EXPECT_GT(metrics.horizontalAdvance(long_text.left(shown.size() + 1)), available);
}

TEST_F(LineEditButtonTest, PlaceholderIsDrawnInThePlaceholderColour) {
  widget->set_text("");
  widget->set_placeholder_text("WWWW");
  const auto placeholder = Theme::program_default().get_color(ThemeTypes::LINE_EDIT, ThemeSlots::FONT_PLACEHOLDER_COLOR);
  ASSERT_TRUE(placeholder);
  const QImage with_placeholder = image();
  // The same letters are used as text and as placeholder, so a difference between the two images
  // comes from how they are painted and not from their shapes.
  widget->set_text("WWWW");
  const QImage with_text = image();
  EXPECT_GT(differing_pixels(with_placeholder, with_text), 0) << "the two colours differ";
  widget->set_text("");
  widget->set_placeholder_text("");
  const QImage empty = image();
  // Comparing with an empty widget shows that the placeholder was painted at all.
  EXPECT_GT(differing_pixels(with_placeholder, empty), 0);
}

// A subclass painting a swatch into the strip, as the colour fields do.
class SwatchField : public LineEditButton {
public:
  using LineEditButton::LineEditButton;
  int draws = 0;

protected:
  void _draw(QPainter& painter) override {
    // The base class paints first; the swatch goes on top of it and the border last, so that the
    // fill cannot cover the border.
    LineEditButton::_draw(painter);
    ++draws;
    painter.fillRect(QRectF(width() - button_width() + 3, 3, 8, height() - 6), Qt::green);
    draw_button_border(painter, button_state());
  }
};

TEST_F(LineEditButtonTest, SubclassPaintingLiesOverTheSideButton) {
  auto* swatch = new SwatchField(&window);
  swatch->setGeometry(20, 100, 160, 22);
  swatch->show();
  // The swatch starts at 160 - 14 + 3 = 149 and is 8 wide, and it spans y from 3 to 18, so the
  // sample at (153, 11) lies well inside it.
  EXPECT_EQ(swatch->grab().toImage().pixelColor(153, 11), QColor(Qt::green));
  QTest::mouseMove(handle(), QPoint(390, 290));
  QTest::mouseMove(handle(), swatch->mapTo(&window, QPoint(40, 11)));
  ASSERT_TRUE(swatch->is_active());
  // A real button now occupies the strip, so green here means that the subclass's painting ends up
  // above that child.
  EXPECT_EQ(swatch->grab().toImage().pixelColor(153, 11), QColor(Qt::green));
  EXPECT_GT(swatch->draws, 0);
}

}  // namespace
}  // namespace skivra

namespace skivra {
namespace {

TEST_F(LineEditButtonTest, KeyboardFocusGoesToTheLiveInnerField) {
  widget->set_text("3.5");
  events.clear();
  // Focus given to the outer widget makes it live and is passed on to the inner field within this
  // call, so no step is needed before the checks.
  widget->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(widget->is_active());
  BetterLineEdit* field = widget->temp_line_edit();
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(field->selectedText(), "3.5");
  EXPECT_EQ(events, (Events{"focus", "focus"})) << "the widget's focus, then its inner field's";
}

TEST_F(LineEditButtonTest, TabAndShiftTabPassThroughTheLiveField) {
  auto* before = new BetterLineEdit(&window);
  before->setGeometry(20, 100, 100, 22);
  // Qt's default tab order follows creation, so this widget comes right after the plain field.
  auto* second = new LineEditButton(&window);
  second->setGeometry(20, 140, 160, 22);
  before->show();
  second->show();
  before->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(before, Qt::Key_Tab);
  ASSERT_TRUE(second->is_active());
  ASSERT_TRUE(second->temp_line_edit()->hasFocus());
  QTest::keyClick(second->temp_line_edit(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(before->hasFocus());
  // The pointer was not moved onto this widget, so focus alone kept it live, and losing focus ends
  // that.
  EXPECT_FALSE(second->is_active());
}

TEST_F(LineEditButtonTest, DestroyedWhileItsFieldIsFocusedCommitsNothing) {
  move_into(QPoint(40, 11));
  BetterLineEdit* field = widget->temp_line_edit();
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(field, "8");
  int submissions = 0;
  // Listens to the inner field directly, because the outer widget's own signals could not report a
  // submission made while it is being destroyed. The window serves as context since it outlives
  // both.
  QObject::connect(field, &BetterLineEdit::text_submitted, &window, [&submissions] { ++submissions; });
  delete widget;
  // The fixture's pointer would otherwise dangle.
  widget = nullptr;
  // Gives work deferred to the end of the frame a chance to run before the submissions are
  // counted.
  step();
  EXPECT_EQ(submissions, 0);
}

}  // namespace
}  // namespace skivra
