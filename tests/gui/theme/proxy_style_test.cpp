/*
 * Checks that the application-wide ProxyStyle turns theme types into sizes, fonts, margins and
 * pixels. A widget's class and its variation property select a theme type; the metric tests then
 * ask the style for sizes at interface scales 1 and 2, and the drawing tests render unshown
 * widgets into transparent images and sample single pixels. The theme and the scale are shared by
 * the whole application, so the theme is applied before a suite starts and scale changes are
 * confined to a scope.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <QToolTip>

#include <cmath>

#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"
#include "theme_test_support.h"

namespace skivra {
namespace {

using test::describe;
using test::near_color;

QColor q(Color c) {
  return StyleBoxPainter::to_qcolor(c);
}

// The expected device pixels of one theme measure. Margins are rounded one by one and then added,
// not added and then rounded. At the scales 1 and 2 used here the products are whole, so the order
// would matter only with a fractional scale.
int px(double units, double scale) {
  return static_cast<int>(std::lround(units * scale));
}

// What the widget draws itself, without a window background.
QImage render(QWidget& widget) {
  // These widgets are never shown, and showing is what normally polishes a widget, so it is done
  // here to settle fonts and margins first.
  widget.ensurePolished();
  QImage image = test::transparent_image(widget.width(), widget.height());
  // Passing DrawChildren alone drops the default flag for the window background. Pixels the style
  // does not paint therefore keep alpha 0, which the tests use to tell an empty spot from a drawn
  // one.
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

class ProxyStyleTest : public ::testing::Test {
protected:
  // Runs once for a suite, not for each test. The parameterized fixtures below inherit it and so
  // get the theme too.
  static void SetUpTestSuite() { test::ensure_theme_applied(); }
};

TEST_F(ProxyStyleTest, TheApplicationRunsOnTheThemeStyle) {
  // The cast also fails if another style wraps this one, so it proves that ProxyStyle is the
  // outermost style.
  EXPECT_NE(dynamic_cast<ProxyStyle*>(QApplication::style()), nullptr);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), q(ThemeUtils::overlay_panel_inner_color));
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), q(ThemeUtils::common_panel_inner_color));
}

// The variation can move a widget to another family, but only where the two fit: a label with
// "TextBox" counts as a panel, while a button given "MiniLineEdit" stays a plain "Button".
TEST_F(ProxyStyleTest, WidgetsFindTheirThemeType) {
  QPushButton button;
  QLineEdit line_edit;
  QCheckBox check_box;
  QFrame frame;
  QLabel label;
  QScrollBar bar(Qt::Horizontal);
  struct Case {
    QWidget* widget;
    const char* variation;  // nullptr: none set
    ThemeFamily family;
    std::string type;
  };
  const Case cases[] = {
      {&button, nullptr, ThemeFamily::BUTTON, "Button"},
      {&button, "FlatButton", ThemeFamily::BUTTON, "FlatButton"},
      // An unknown variation, or one of another family, keeps the standard type.
      {&button, "NoSuchVariation", ThemeFamily::BUTTON, "Button"},
      {&button, "MiniLineEdit", ThemeFamily::BUTTON, "Button"},
      {&line_edit, "MiniLineEdit", ThemeFamily::LINE_EDIT, "MiniLineEdit"},
      {&check_box, "ToggleSwitch", ThemeFamily::CHECK_BOX, "ToggleSwitch"},
      {&frame, "DarkPanel", ThemeFamily::PANEL, "DarkPanel"},
      {&label, "TextBox", ThemeFamily::PANEL, "TextBox"},
      {&label, nullptr, ThemeFamily::LABEL, "Label"},
      {&bar, nullptr, ThemeFamily::SCROLL_BAR, "HScrollBar"},
      // A plain frame is no theme type: it keeps Fusion's look.
      {&frame, nullptr, ThemeFamily::NONE, ""},
  };
  for (const Case& c : cases) {
    // Widgets are reused between cases. An invalid QVariant removes the property, so the last case
    // sees the frame without the "DarkPanel" set on it earlier.
    c.widget->setProperty(ProxyStyle::VARIATION_PROPERTY, c.variation ? QVariant(c.variation) : QVariant());
    const ThemedWidget themed = ProxyStyle::themed(c.widget);
    EXPECT_EQ(themed.family, c.family) << c.type << " " << (c.variation ? c.variation : "-");
    EXPECT_EQ(themed.type, c.type) << (c.variation ? c.variation : "-");
  }
}

// ---- Metrics at two interface scales ---------------------------------------------------------

class ProxyStyleMetrics : public ProxyStyleTest, public ::testing::WithParamInterface<double> {};

TEST_P(ProxyStyleMetrics, SizesFollowTheBoxesAtTheScale) {
  const double s = GetParam();
  QLineEdit early;  // made before the scale changes: polished again by it
  early.ensurePolished();
  // Declared after early and before the other widgets, so those are gone when the scale is put
  // back, while early lives through both changes.
  test::ScopedUiScale scale(s);
  QStyle* style = QApplication::style();

  QPushButton button;
  button.ensurePolished();
  QStyleOptionButton button_option;
  button_option.initFrom(&button);
  // The contents size is passed in device pixels and is not scaled; only the box margins are. At
  // scale 2 the result is 40 + 24 by 14 + 12, so 64 by 26.
  EXPECT_EQ(style->sizeFromContents(QStyle::CT_PushButton, &button_option, QSize(40, 14), &button),
            QSize(40 + px(12, s), 14 + px(6, s)));
  // The same option is used again: the style must take the type from the widget, not from the
  // option. The flat box adds 4 both ways where the standard one adds 12 and 6.
  set_theme_variation(&button, "FlatButton");
  EXPECT_EQ(style->sizeFromContents(QStyle::CT_PushButton, &button_option, QSize(40, 14), &button),
            QSize(40 + px(4, s), 14 + px(4, s)));
  set_theme_variation(&button, "IconButton");
  EXPECT_EQ(style->sizeFromContents(QStyle::CT_PushButton, &button_option, QSize(16, 16), &button),
            QSize(16 + px(8, s), 16 + px(8, s)));
  EXPECT_EQ(style->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, &button), px(16, s));

  QLineEdit line_edit;
  line_edit.ensurePolished();
  QStyleOptionFrame frame_option;
  frame_option.initFrom(&line_edit);
  frame_option.rect = QRect(0, 0, 100, 30);
  EXPECT_EQ(style->sizeFromContents(QStyle::CT_LineEdit, &frame_option, QSize(50, 10), &line_edit),
            QSize(50 + px(10, s), 10 + px(4, s)));
  // The contents rectangle has to agree with the size asked for above: 5 left and 5 right make the
  // 10 added to the width, 2 and 2 the 4 added to the height. At scale 2 the 100 by 30 frame
  // leaves 80 by 22, starting at 10, 4.
  EXPECT_EQ(style->subElementRect(QStyle::SE_LineEditContents, &frame_option, &line_edit),
            QRect(0, 0, 100, 30).adjusted(px(5, s), px(2, s), -px(5, s), -px(2, s)));
  EXPECT_EQ(line_edit.font().pixelSize(), px(12, s));
  // Polished at the old scale, yet it must have the same font as a line edit made after the
  // change.
  EXPECT_EQ(early.font().pixelSize(), px(12, s));
  set_theme_variation(&line_edit, "MiniLineEdit");
  // Read without another ensurePolished(): set_theme_variation() has to update a widget that is
  // already polished.
  EXPECT_EQ(line_edit.font().pixelSize(), px(10, s));
  EXPECT_EQ(style->sizeFromContents(QStyle::CT_LineEdit, &frame_option, QSize(50, 10), &line_edit),
            QSize(50 + px(6, s), 10));  // bottom line only, margins L3 R3 B0

  QScrollBar vertical(Qt::Vertical);
  QScrollBar horizontal(Qt::Horizontal);
  EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &vertical), px(8, s));
  EXPECT_EQ(style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &horizontal), px(8, s));

  QCheckBox check_box;
  QStyleOptionButton check_option;
  check_option.initFrom(&check_box);
  EXPECT_EQ(style->pixelMetric(QStyle::PM_IndicatorWidth, &check_option, &check_box), px(16, s));
  EXPECT_EQ(style->pixelMetric(QStyle::PM_IndicatorHeight, &check_option, &check_box), px(16, s));
  EXPECT_EQ(style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &check_option, &check_box), px(5, s));
  set_theme_variation(&check_box, "ToggleSwitch");
  // Only the width is checked again: the switch is wider than the 16 of a normal indicator.
  EXPECT_EQ(style->pixelMetric(QStyle::PM_IndicatorWidth, &check_option, &check_box), px(28, s));

  QTabBar tab_bar;
  tab_bar.ensurePolished();
  EXPECT_EQ(style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tab_bar), px(24, s));
  EXPECT_EQ(style->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, &tab_bar), px(6, s));
  EXPECT_EQ(tab_bar.font().pixelSize(), px(14, s));

  QPlainTextEdit text_edit;
  text_edit.ensurePolished();
  EXPECT_EQ(style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &text_edit), px(2, s));
  EXPECT_EQ(text_edit.font().pixelSize(), px(12, s));

  QLabel label;
  label.ensurePolished();
  // A label without a variation has the application's font of 13, while tooltips use 14.
  EXPECT_EQ(QApplication::font().pixelSize(), px(13, s));
  EXPECT_EQ(label.font().pixelSize(), px(13, s));
  EXPECT_EQ(QToolTip::font().pixelSize(), px(14, s));
}

TEST_P(ProxyStyleMetrics, ButtonIconAndTextAreSpacedByTheTheme) {
  const double s = GetParam();
  test::ScopedUiScale scale(s);
  QPixmap white(16, 16);
  white.fill(Qt::white);
  QPushButton lone;
  lone.setIcon(QIcon(white));
  set_theme_variation(&lone, "IconButton");
  // With no text the hint is the icon plus the box margins, without the space between icon and
  // text: 16 + 8 = 24 at scale 1 and 48 at scale 2.
  EXPECT_EQ(lone.sizeHint(), QSize(px(16, s) + px(8, s), px(16, s) + px(8, s)));

  QPushButton both("Save");
  both.setIcon(QIcon(white));
  both.ensurePolished();
  // The width Qt gives the label itself.
  const int text = both.fontMetrics().size(Qt::TextShowMnemonic, "Save").width();
  // The text width is not passed through px(), because it was measured with a font that already
  // has the scale. At scale 1 the rest comes to 16 + 5 + 12 = 33.
  EXPECT_EQ(both.sizeHint().width(), px(16, s) + px(5, s) + text + px(12, s));
}

TEST_P(ProxyStyleMetrics, PanelMarginsFollowTheScale) {
  const double s = GetParam();
  test::ScopedUiScale scale(s);
  QFrame frame;
  // Before the first polish setting the property is enough, as polishing reads it. Once the frame
  // is polished, the change below goes through set_theme_variation() so that the margins follow at
  // once.
  frame.setProperty(ProxyStyle::VARIATION_PROPERTY, "OverlayPanel");
  frame.ensurePolished();
  EXPECT_EQ(frame.contentsMargins(), QMargins(px(8, s), px(6, s), px(10, s), px(10, s)));
  set_theme_variation(&frame, "SpaciousPanel");
  EXPECT_EQ(frame.contentsMargins(), QMargins(px(10, s), px(4, s), px(10, s), px(8, s)));
}

// Counts the style changes it is told of.
class StyleChangeCounter : public QWidget {
public:
  int changes = 0;

protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::StyleChange) ++changes;
    QWidget::changeEvent(event);
  }
};

TEST_P(ProxyStyleMetrics, ScaleChangeTellsEveryWidget) {
  StyleChangeCounter counter;
  // Polished before the count is read, so that a style change caused by the first polish is not
  // taken for one caused by the scale.
  counter.ensurePolished();
  const int before = counter.changes;
  {
    // The added 0.25 keeps the factor away from 1.0, so there is a real change for the first
    // parameter too. One event is expected on entering the scope and one on leaving it, though the
    // widget has no theme type.
    test::ScopedUiScale scale(GetParam() + 0.25);
    EXPECT_EQ(counter.changes, before + 1);
  }
  EXPECT_EQ(counter.changes, before + 2);
}

INSTANTIATE_TEST_SUITE_P(Scales, ProxyStyleMetrics, ::testing::Values(1.0, 2.0));

// ---- What the style draws --------------------------------------------------------------------

TEST_F(ProxyStyleTest, PushButtonDrawsItsStateBoxes) {
  QPushButton button;
  button.resize(60, 24);
  QImage image = render(button);
  // Samples at half height avoid the corners: x = 0 lies on the left border and x = 4 in the fill.
  // The corner pixel itself must stay empty.
  EXPECT_TRUE(near_color(image.pixelColor(0, 12), q(ThemeUtils::common_button_border_color_normal)))
      << describe(image.pixelColor(0, 12));
  EXPECT_TRUE(near_color(image.pixelColor(4, 12), q(ThemeUtils::common_button_inner_color_normal)))
      << describe(image.pixelColor(4, 12));
  EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);

  button.setDown(true);
  image = render(button);
  EXPECT_TRUE(near_color(image.pixelColor(4, 12), q(ThemeUtils::common_button_inner_color_pressed)));
  // Released before it is disabled, so that the pressed look cannot mix with the disabled one.
  button.setDown(false);
  button.setEnabled(false);
  image = render(button);
  EXPECT_TRUE(near_color(image.pixelColor(0, 12), q(ThemeUtils::common_border_color_disabled)));
}

TEST_F(ProxyStyleTest, DisabledConnectedButtonLooksAsAtRest) {
  QPushButton button;
  button.resize(40, 24);
  set_theme_variation(&button, "LeftConnectedButton");
  const QImage enabled = render(button);
  button.setEnabled(false);
  const QImage disabled = render(button);
  // The whole images can be compared because the button has neither text nor icon, which could
  // look different when disabled.
  EXPECT_EQ(enabled, disabled);
  EXPECT_TRUE(near_color(enabled.pixelColor(20, 1), q(ThemeUtils::connected_button_border_color_normal)));
  EXPECT_TRUE(near_color(enabled.pixelColor(0, 12), q(ThemeUtils::connected_button_border_color_normal)));
  // The left border is one pixel wide, so the fill already starts at x = 1, whereas at the top row
  // 1 still belongs to the border.
  EXPECT_TRUE(near_color(enabled.pixelColor(1, 12), q(ThemeUtils::connected_button_inner_color_normal)));
}

TEST_F(ProxyStyleTest, FlatButtonTintsItsWhiteIconByState) {
  QPixmap white(16, 16);
  white.fill(Qt::white);
  QPushButton button;
  // A white icon shows the tint as the plain theme colour. Centred in 40 by 24 it covers x 12 to
  // 27 and y 4 to 19, so the pixel at 20, 12 is well inside and the one at 1, 1 is outside.
  button.setIcon(QIcon(white));
  button.resize(40, 24);
  set_theme_variation(&button, "FlatButton");
  QImage image = render(button);
  // Nothing drawn at rest but the icon, in the icon colour at rest.
  EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
  EXPECT_TRUE(near_color(image.pixelColor(20, 12), q(ThemeUtils::icon_normal_color)))
      << describe(image.pixelColor(20, 12));
  button.setDown(true);
  image = render(button);
  EXPECT_TRUE(near_color(image.pixelColor(20, 12), q(ThemeUtils::icon_pressed_color)))
      << describe(image.pixelColor(20, 12));
  // The plain push button sets no icon colours: the icon stays white.
  set_theme_variation(&button, "");
  button.setDown(false);
  image = render(button);
  EXPECT_TRUE(near_color(image.pixelColor(20, 12), QColor(Qt::white))) << describe(image.pixelColor(20, 12));
}

TEST_F(ProxyStyleTest, IconAndTextAreCentredTogether) {
  QPixmap white(16, 16);
  white.fill(Qt::white);
  QPushButton button("W");
  button.setIcon(QIcon(white));
  set_theme_variation(&button, "TextButton");  // no box: only the icon and the text draw
  // At exactly the hinted size there is no spare width, so centring leaves just the margins beside
  // the contents and the pixel columns below are fixed.
  button.resize(button.sizeHint());
  const QImage image = render(button);
  // Margins L2 R2: the icon starts 2 in, then 5 of space before the text.
  const int y = button.height() / 2;
  EXPECT_EQ(image.pixelColor(1, y).alpha(), 0);
  EXPECT_GT(image.pixelColor(2, y).alpha(), 200);
  EXPECT_GT(image.pixelColor(17, y).alpha(), 200);
  // The icon fills columns 2 to 17, so the gap is 18 to 22. Each row is checked, so no part of the
  // text may reach into it at any height.
  for (int x = 18; x < 18 + 5; ++x) {
    for (int row = 0; row < button.height(); ++row) {
      EXPECT_EQ(image.pixelColor(x, row).alpha(), 0) << x << ", " << row;
    }
  }
}

TEST_F(ProxyStyleTest, LineEditDrawsNormalOrReadOnlyBox) {
  QLineEdit line_edit;
  line_edit.resize(80, 24);
  QImage image = render(line_edit);
  EXPECT_TRUE(near_color(image.pixelColor(0, 12), q(ThemeUtils::line_edit_normal_border_color)));
  EXPECT_TRUE(near_color(image.pixelColor(3, 12), q(ThemeUtils::line_edit_background_color)));
  line_edit.setReadOnly(true);
  image = render(line_edit);
  // Read-only takes the disabled border and fill, although the widget is still enabled.
  EXPECT_TRUE(near_color(image.pixelColor(0, 12), q(ThemeUtils::common_border_color_disabled)));
  EXPECT_TRUE(near_color(image.pixelColor(3, 12), q(ThemeUtils::common_inner_color_disabled)));
}

TEST_F(ProxyStyleTest, PanelBoxCoversTheWholeFrame) {
  QLabel label("panel");
  label.setProperty(ProxyStyle::VARIATION_PROPERTY, "OverlayPanel");
  label.resize(80, 40);
  const QImage image = render(label);
  // The box's margins sit inside it, as the label's contents margins.
  EXPECT_TRUE(near_color(image.pixelColor(0, 20), q(ThemeUtils::overlay_panel_border_color)))
      << describe(image.pixelColor(0, 20));
  EXPECT_TRUE(near_color(image.pixelColor(40, 39), q(ThemeUtils::overlay_panel_border_color)));
  EXPECT_TRUE(near_color(image.pixelColor(3, 3), q(ThemeUtils::overlay_panel_inner_color)));
  // Left and right margins are 8 + 10 = 18, top and bottom 6 + 10 = 16. They are in place only
  // after render() has polished the label, so this check comes last.
  EXPECT_EQ(label.contentsRect(), QRect(8, 6, 80 - 18, 40 - 16));
}

// Takes the theme set-up and the scale parameter from its base but none of the base's tests, as
// these belong to the other suite. For the same reason it needs the instantiation of its own
// below.
class ProxyStyleCheckBox : public ProxyStyleMetrics {};

TEST_P(ProxyStyleCheckBox, IndicatorIsTheThemeIconAtTheScale) {
  const double s = GetParam();
  test::ScopedUiScale scale(s);
  QCheckBox check_box;
  check_box.resize(check_box.sizeHint());
  QStyleOptionButton option;
  option.initFrom(&check_box);
  option.rect = check_box.rect();
  const QRect indicator = QApplication::style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &check_box);
  EXPECT_EQ(indicator.size(), QSize(px(16, s), px(16, s)));
  EXPECT_EQ(indicator.left(), px(3, s));
  // Inside the drawn box, away from its outline and the tick.
  const QPoint inside = indicator.topLeft() + QPoint(px(4, s), px(4, s));
  QImage image = render(check_box);
  EXPECT_TRUE(near_color(image.pixelColor(inside), QColor(0x10, 0x10, 0x1a), 3)) << describe(image.pixelColor(inside));
  check_box.setChecked(true);
  image = render(check_box);
  EXPECT_TRUE(near_color(image.pixelColor(inside), QColor(0x3d, 0x54, 0x99), 3)) << describe(image.pixelColor(inside));
}

INSTANTIATE_TEST_SUITE_P(Scales, ProxyStyleCheckBox, ::testing::Values(1.0, 2.0));

}  // namespace
}  // namespace skivra
