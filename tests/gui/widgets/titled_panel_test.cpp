/*
 * Checks a box that arranges a title and a panel side by side or one above the other, and paints a
 * background, a border and a separator between them. The first child created is the title and the
 * second the panel, so the order of the child_of_min_size calls matters. Geometry is read after
 * resize and show, colours from an image made by render. Margins and borders grow with UiScale,
 * the children's own minimum sizes do not.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <memory>

#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/widgets/h_titled_panel.h"
#include "gui/widgets/v_titled_panel.h"

namespace skivra {
namespace {

// Sets the interface scale for one scope. The destructor goes back to 1.0, not to the value found
// before, so guards must not be nested: once an inner one ends, the rest of the outer scope would
// run at 1.0.
class ScaleGuard {
public:
  explicit ScaleGuard(double scale) { UiScale::set(scale); }
  ~ScaleGuard() { UiScale::set(1.0); }
};

// The parent owns the child; callers keep the pointer only to read or change it.
QWidget* child_of_min_size(QWidget* parent, int w, int h) {
  auto* child = new QWidget(parent);
  child->setMinimumSize(w, h);
  return child;
}

// Leaves out DrawWindowBackground, so pixels that nothing paints keep alpha 0. The fill has to
// come first, since a new QImage holds undefined data.
QImage render(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

std::unique_ptr<TitledPanel> make_panel(bool vertical) {
  if (vertical) return std::make_unique<VTitledPanel>();
  return std::make_unique<HTitledPanel>();
}

// The title area and the panel area overlap by one border width. Horizontally at scale 1 that
// gives (30 + 2 * 2) + (50 + 2 * 3) - 2 = 88 wide and max(10 + 4, 40 + 6) = 46 high. At scale 2
// the margins are 4 and 6 and the border 4, so the width is 38 + 62 - 4 = 96.
TEST(TitledPanel, MinimumSizeAndLayoutAtTwoScales) {
  struct Case {
    bool vertical;
    double scale;
    QSize minimum;
    QRect title;
    QRect panel;
  };
  // Title minimum 30x10, panel minimum 50x40, title margin 2, panel margin 3, border 2;
  // horizontal panels are resized to 200x100, vertical ones to 100x200.
  const Case cases[] = {
      {false, 1.0, {88, 46}, {2, 2, 30, 96}, {35, 3, 162, 94}},
      {false, 2.0, {96, 52}, {4, 4, 30, 92}, {40, 6, 154, 88}},
      {true, 1.0, {56, 58}, {2, 2, 96, 10}, {3, 15, 94, 182}},
      {true, 2.0, {62, 66}, {4, 4, 92, 10}, {6, 20, 88, 174}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical" : "horizontal") << " at " << c.scale);
    // Declared before the panel, so the panel is destroyed while the case's scale is still set.
    ScaleGuard scale(c.scale);
    auto panel = make_panel(c.vertical);
    panel->title_margin = 2;
    panel->panel_margin = 3;
    panel->border_width = 2;
    QWidget* title = child_of_min_size(panel.get(), 30, 10);
    QWidget* body = child_of_min_size(panel.get(), 50, 40);
    EXPECT_EQ(panel->title(), title);
    EXPECT_EQ(panel->panel(), body);
    EXPECT_EQ(panel->minimumSizeHint(), c.minimum);
    // Spare length goes to the panel alone. Horizontally at scale 1 it starts at 34 + 3 - 2 = 35
    // and takes 200 - 35 - 3 = 162, while the title stays 30 wide and fills the height between its
    // margins.
    panel->resize(c.vertical ? QSize(100, 200) : QSize(200, 100));
    panel->show();
    EXPECT_EQ(title->geometry(), c.title);
    EXPECT_EQ(body->geometry(), c.panel);
    // The panel ends panel_margin before the far edge.
    const int far = c.vertical ? body->geometry().bottom() + 1 : body->geometry().right() + 1;
    // The side along which the two children follow each other is 200 in both directions. QRect's
    // right() and bottom() name the last pixel inside, hence the + 1 above.
    EXPECT_EQ(far, 200 - static_cast<int>(3 * c.scale));
  }
}

TEST(TitledPanel, OtherChildCountsAskForNothingAndDrawNothing) {
  for (int count : {0, 1, 3}) {
    SCOPED_TRACE(count);
    HTitledPanel panel;
    // Non-zero values, so that a box which counted its border or margins without having two
    // children would fail the size hint check.
    panel.border_width = 2;
    panel.title_margin = 4;
    std::vector<QWidget*> children;
    for (int i = 0; i < count; ++i) {
      children.push_back(child_of_min_size(&panel, 2, 2));
      // A marker geometry: if it is unchanged after resize and show, the box has left the child
      // alone.
      children.back()->setGeometry(1, 1, 5, 5);
    }
    EXPECT_EQ(panel.minimumSizeHint(), QSize(0, 0));
    EXPECT_EQ(panel.title(), nullptr);
    panel.resize(120, 60);
    panel.show();
    for (QWidget* child : children) EXPECT_EQ(child->geometry(), QRect(1, 1, 5, 5));
    const QImage image = render(panel);
    bool any = false;
    for (int y = 0; y < image.height() && !any; ++y)
      for (int x = 0; x < image.width() && !any; ++x) any = qAlpha(image.pixel(x, y)) != 0;
    EXPECT_FALSE(any);
  }
}

TEST(TitledPanel, TitleStripAndSeparator) {
  const QColor body_color(0, 0, 255), border(255, 0, 0), strip(0, 255, 0);
  // Without a title colour the title area shows the panel's own colour, so both runs share every
  // other expectation.
  for (bool with_title_color : {false, true}) {
    SCOPED_TRACE(with_title_color);
    HTitledPanel panel;
    panel.title_margin = 2;
    panel.panel_margin = 3;
    panel.border_width = 2;
    panel.color = Color{0, 0, 1, 1};
    panel.border_color = Color{1, 0, 0, 1};
    if (with_title_color) panel.title_color = Color{0, 1, 0, 1};
    QWidget* title = child_of_min_size(&panel, 30, 10);
    QWidget* body = child_of_min_size(&panel, 50, 40);
    panel.resize(200, 100);
    panel.show();
    const QImage image = render(panel);
    const int mid = 50;
    // Title area ends at 30 + 2 * 2 = 34; the 2-pixel separator is centred 1 pixel before it.
    EXPECT_EQ(QColor(image.pixel(31, mid)), with_title_color ? strip : body_color);
    EXPECT_EQ(QColor(image.pixel(32, mid)), border);
    EXPECT_EQ(QColor(image.pixel(33, mid)), border);
    EXPECT_EQ(QColor(image.pixel(34, mid)), body_color);
    // The panel starts panel_margin - border_width after the title area.
    EXPECT_EQ(body->x(), 34 + 3 - 2);
    EXPECT_EQ(title->width(), 30);
    // One border around the whole box.
    EXPECT_EQ(QColor(image.pixel(0, mid)), border);
    EXPECT_EQ(QColor(image.pixel(199, mid)), border);
    EXPECT_EQ(QColor(image.pixel(10, 0)), border);
    // Row 2 is the first one below the 2-pixel top border. Row 96, read next, still lies above the
    // bottom border in rows 98 and 99.
    EXPECT_EQ(QColor(image.pixel(10, 2)), with_title_color ? strip : body_color);
    EXPECT_EQ(QColor(image.pixel(100, 96)), body_color);
  }
}

TEST(TitledPanel, VerticalSeparatorAndRoundedCorners) {
  VTitledPanel panel;
  // An odd width exercises the rounding: half of 1 rounds down to 0, so the line starts right
  // where the title area ends.
  panel.border_width = 1;
  panel.corner_radius_top_left = panel.corner_radius_top_right = 6;
  panel.corner_radius_bottom_left = panel.corner_radius_bottom_right = 6;
  panel.color = Color{0, 0, 1, 1};
  panel.border_color = Color{1, 0, 0, 1};
  panel.title_color = Color{0, 1, 0, 1};
  child_of_min_size(&panel, 10, 20);
  child_of_min_size(&panel, 10, 30);
  panel.resize(80, 120);
  panel.show();
  const QImage image = render(panel);
  // The separator lies across the panel at y = 20 - floor(1 / 2) = 20.
  EXPECT_EQ(QColor(image.pixel(40, 20)), QColor(255, 0, 0));
  EXPECT_EQ(QColor(image.pixel(40, 10)), QColor(0, 255, 0));
  EXPECT_EQ(QColor(image.pixel(40, 60)), QColor(0, 0, 255));
  // The corners are cut off.
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(image.pixel(79, 119)), 0);
}

TEST(TitledPanel, FollowsChildrenThatChange) {
  HTitledPanel panel;
  QWidget* title = child_of_min_size(&panel, 30, 10);
  QWidget* body = child_of_min_size(&panel, 50, 40);
  EXPECT_EQ(panel.minimumSizeHint(), QSize(80, 40));
  title->setMinimumSize(60, 10);
  // Read before any posted event is delivered, so the hint has to follow the new minimum at once:
  // 60 + 50 = 110.
  EXPECT_EQ(panel.minimumSizeHint(), QSize(110, 40));
  panel.resize(200, 50);
  panel.show();
  // Layout requests are posted, not sent, so they must be delivered before the geometry is read.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(title->geometry(), QRect(0, 0, 60, 50));
  EXPECT_EQ(body->geometry(), QRect(60, 0, 140, 50));
  // A third child: nothing more is arranged or asked for.
  auto* extra = new QWidget(&panel);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(panel.minimumSizeHint(), QSize(0, 0));
  // Deleting a child also takes it out of its parent, which leaves the first title and panel as
  // the only two again.
  delete extra;
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(panel.minimumSizeHint(), QSize(110, 40));
}

TEST(TitledPanel, FixedTitleKeepsItsHint) {
  HTitledPanel panel;
  QWidget* title = child_of_min_size(&panel, 30, 10);
  // Fixed has no grow flag, unlike the default policy, under which the title fills the height. A
  // plain QWidget has no size hint of its own, so its minimum is what counts.
  title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  child_of_min_size(&panel, 50, 40);
  panel.resize(200, 100);
  panel.show();
  // A title that cannot grow keeps its hint (here its minimum) across the panel too.
  EXPECT_EQ(title->geometry(), QRect(0, 0, 30, 10));
}

// Rows that wrap: 6000 square units whatever the width, at least 20 high.
class WrappingRows : public QWidget {
public:
  explicit WrappingRows(QWidget* parent) : QWidget(parent) { setMinimumSize(40, 20); }
  bool hasHeightForWidth() const override { return true; }
  // Width 100 gives 60 and width 300 gives 20; at 1000 the division yields 6 and the floor of 20
  // applies. The inner max keeps a width of 0 from dividing by zero.
  int heightForWidth(int width) const override { return std::max(20, 6000 / std::max(width, 1)); }
};

// With the title at the left, a width of 138 leaves the rows 138 - 4 - 6 - 30 + 2 = 100, so they
// need 60. At 1038 they get 1000 and their floor of 20, plus 6, still exceeds the title's 14.
TEST(TitledPanel, TakesTheHeightItsWrappingPanelNeedsAtItsWidth) {
  struct Case {
    bool vertical;
    int width;
    int height;
  };
  // Title minimum 30x10, title margin 2, panel margin 3, border 2.
  const Case cases[] = {
      // Above: 10 + 6000 / (width - 6) + 4 + 6 - 2.
      {true, 106, 10 + 60 + 8},
      {true, 306, 10 + 20 + 8},
      // At the left: the panel is width - 4 - 6 - 30 + 2 wide; max(10 + 4, rows + 6).
      {false, 138, 60 + 6},
      {false, 1038, 20 + 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.vertical ? "vertical" : "horizontal") << " at " << c.width);
    auto panel = make_panel(c.vertical);
    panel->title_margin = 2;
    panel->panel_margin = 3;
    panel->border_width = 2;
    child_of_min_size(panel.get(), 30, 10);
    auto* rows = new WrappingRows(panel.get());
    EXPECT_TRUE(panel->hasHeightForWidth());
    EXPECT_EQ(panel->heightForWidth(c.width), c.height);
    // A layout that holds the box gives it that height, and the rows theirs.
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel.get());
    // The stretch takes the rest of the 2000 pixels, so the box is not pulled taller than it asks
    // to be.
    layout->addStretch(1);
    holder.resize(c.width, 2000);
    holder.show();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(panel->height(), c.height);
    EXPECT_EQ(rows->height(), rows->heightForWidth(rows->width()));
    layout->removeWidget(panel.get());
    // Adding the box to the layout made holder its parent. holder is destroyed before the
    // unique_ptr, so without this both would delete the box.
    panel->setParent(nullptr);
  }
  // Without a wrapping child the box keeps its plain minimum.
  VTitledPanel plain;
  child_of_min_size(&plain, 30, 10);
  child_of_min_size(&plain, 50, 40);
  EXPECT_FALSE(plain.hasHeightForWidth());
}

}  // namespace
}  // namespace skivra
