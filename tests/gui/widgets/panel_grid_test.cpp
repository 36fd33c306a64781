/*
 * Checks the grid of text cells by its numbers and by its pixels. Column and row counts, row
 * height and cell rectangles are compared with values worked out from the item count, the font and
 * the UI scale. Drawing is checked by rendering the grid into a transparent image and sampling
 * points inside cells, on outlines and in the empty part of the last row. The last tests use a
 * shown window to see that painting asks for no new layout and that a scale change measures the
 * widgets again.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QVBoxLayout>

#include <cmath>

#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/widgets/h_titled_panel.h"
#include "gui/widgets/panel_grid.h"

namespace skivra {
namespace {

// The UI scale is global. The destructor sets it back to 1.0 even when a failed assertion leaves
// the scope early, so later tests don't inherit it.
class ScaleGuard {
public:
  explicit ScaleGuard(double scale) { UiScale::set(scale); }
  ~ScaleGuard() { UiScale::set(1.0); }
};

std::vector<std::string> items(int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back("Name " + std::to_string(i));
  return out;
}

QImage render(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  // DrawChildren alone leaves out the window background, so places the grid doesn't paint stay
  // transparent and can be recognised by alpha 0.
  widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// The brightest pixel of a rectangle (text is drawn lighter than the cells).
int brightest(const QImage& image, QRect rect) {
  int best = 0;
  // Cutting the rectangle to the image keeps pixel() within range; with no overlap the loops don't
  // run and the result is 0.
  rect = rect.intersected(image.rect());
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) best = std::max(best, qRed(image.pixel(x, y)));
  return best;
}

// The column count is at least 1 and at most the number of items: 0 becomes 1, and 7 columns for 4
// items become 4. Rows are rounded up, so 8 items in 3 columns need 3. With no items both counts
// are 0.
TEST(PanelGrid, ColumnsAreClampedToTheItems) {
  struct Case {
    int columns;
    int n;
    int used;
    int rows;
  };
  const Case cases[] = {
      {0, 5, 1, 5}, {-3, 2, 1, 2}, {1, 3, 1, 3}, {7, 4, 4, 1}, {3, 8, 3, 3}, {3, 9, 3, 3}, {2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " columns, " << c.n << " items");
    PanelGrid grid;
    grid.set_columns(c.columns);
    grid.set_items(items(c.n));
    EXPECT_EQ(grid.used_columns(), c.used);
    EXPECT_EQ(grid.row_count(), c.rows);
  }
}

TEST(PanelGrid, MinimumHeightFitsTheRowsAtTwoScales) {
  for (double scale : {1.0, 2.0}) {
    SCOPED_TRACE(scale);
    ScaleGuard guard(scale);
    PanelGrid grid;
    grid.set_columns(3);
    grid.set_items(items(8));
    // Fetched while the guard is active, so the font is measured at the same scale as the grid.
    const QFont font = ThemeUtils::font(ThemeFont::REGULAR, 13);
    EXPECT_NEAR(grid.row_height(), QFontMetricsF(font).height() + 4 * scale, 1e-9);
    // The small subtraction stops rounding noise just above a whole number from adding a pixel.
    EXPECT_EQ(grid.minimumHeight(), static_cast<int>(std::ceil(grid.row_height() * 3 - 1e-9)));
    grid.set_items(items(2));
    // Two items fill one row, even though three columns were asked for.
    EXPECT_EQ(grid.minimumHeight(), static_cast<int>(std::ceil(grid.row_height() - 1e-9)));
    // An emptied grid keeps the height it had.
    const int before = grid.minimumHeight();
    grid.set_items({});
    EXPECT_EQ(grid.minimumHeight(), before);
    // The cells share the width.
    grid.set_items(items(8));
    grid.resize(300, grid.minimumHeight());
    // Item 4 in three columns is row 1, column 1: it starts at x = 300 / 3 = 100, one row down.
    EXPECT_EQ(grid.cell_rect(4), QRectF(100, grid.row_height(), 100, grid.row_height()));
  }
}

TEST(PanelGrid, LastRowFillsOnlyItsCells) {
  PanelGrid grid;
  grid.set_columns(3);
  grid.set_items({"", "", "", "", "", "", "", ""});  // no text, only cells
  grid.resize(300, grid.minimumHeight());
  const QImage image = render(grid);
  const QColor fill = StyleBoxPainter::to_qcolor(PanelGrid::inner_color);
  const QColor outline = StyleBoxPainter::to_qcolor(PanelGrid::border_color);
  const double h = grid.row_height();
  // The middle of the third row. Its eight items leave two cells there, covering x from 0 to 200,
  // so x = 250 and 299 fall in the empty place.
  const int last_row_mid = static_cast<int>(2.5 * h);
  EXPECT_EQ(QColor(image.pixel(50, static_cast<int>(0.5 * h))), fill);
  EXPECT_EQ(QColor(image.pixel(150, last_row_mid)), fill);
  // The ninth cell is empty: neither filled nor outlined.
  EXPECT_EQ(qAlpha(image.pixel(250, last_row_mid)), 0);
  EXPECT_EQ(qAlpha(image.pixel(299, last_row_mid)), 0);
  // Cells are outlined; the first column's outline starts one pixel in.
  EXPECT_EQ(QColor(image.pixel(100, static_cast<int>(0.5 * h))), outline);
  EXPECT_EQ(QColor(image.pixel(1, static_cast<int>(0.5 * h))), outline);
}

// Three equal texts in two columns put the last one alone in the second row. Equal texts make the
// brightness comparable, and without dimming all three must match.
TEST(PanelGrid, DimsOnlyTheLastText) {
  for (bool dim : {false, true}) {
    SCOPED_TRACE(dim);
    PanelGrid grid;
    grid.set_columns(2);
    grid.set_items({"WWWW", "WWWW", "WWWW"});
    grid.set_dim_last_item(dim);
    grid.resize(200, grid.minimumHeight());
    const QImage image = render(grid);
    const int h = static_cast<int>(grid.row_height());
    // The areas keep 2 pixels away from the cell edges, so the outlines don't enter the
    // comparison.
    const int first = brightest(image, QRect(2, 2, 96, h - 4));
    const int second = brightest(image, QRect(102, 2, 96, h - 4));
    const int last = brightest(image, QRect(2, h + 2, 96, h - 4));
    // Makes sure that text was drawn at all; equal brightness alone would also hold for blank
    // cells.
    EXPECT_GT(first, 0x80);
    EXPECT_EQ(first, second);
    if (dim) {
      EXPECT_LT(last, first);
    } else {
      EXPECT_EQ(last, first);
    }
  }
}

// Counts layout requests that reach a widget.
class LayoutRequestCounter : public QObject {
public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) ++count;
    // Returning false passes the event on, so counting doesn't disturb the layout.
    return false;
  }
};

TEST(PanelGrid, DrawingChangesNoSize) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* grid = new PanelGrid;
  layout->addWidget(grid);
  grid->set_columns(2);
  grid->set_items(items(5));
  window.resize(240, 200);
  window.show();
  // Delivers the layout requests caused by the setup, so the counter installed below starts from a
  // settled window.
  QCoreApplication::sendPostedEvents();
  const int height = grid->minimumHeight();
  LayoutRequestCounter counter;
  window.installEventFilter(&counter);
  grid->installEventFilter(&counter);
  for (int i = 0; i < 3; ++i) {
    render(*grid);
    // Layout requests are posted events: without delivering them here, one caused by painting
    // would not be counted in time.
    QCoreApplication::sendPostedEvents();
  }
  EXPECT_EQ(counter.count, 0);
  EXPECT_EQ(grid->minimumHeight(), height);
  EXPECT_GE(grid->height(), height);
}

TEST(PanelGrid, AScaleChangeMeasuresPanelsAndGridAgain) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* panel = new HTitledPanel;
  panel->title_margin = 2;
  panel->border_width = 1;
  auto* title = new QWidget(panel);
  title->setMinimumSize(20, 10);
  new QWidget(panel);
  auto* grid = new PanelGrid;
  grid->set_columns(2);
  grid->set_items(items(4));
  layout->addWidget(panel);
  layout->addWidget(grid);
  window.resize(300, 200);
  window.show();
  QCoreApplication::sendPostedEvents();
  const double row = grid->row_height();
  // 20 + 2 + 1 = 23 wide and 10 + 2 * 2 = 14 high. At scale 2 margin and border double while the
  // title's own minimum stays: 20 + 4 + 2 = 26 and 10 + 2 * 4 = 18.
  EXPECT_EQ(panel->minimumSizeHint(), QSize(23, 14));
  ThemeUtils::apply_ui_scale(2.0);
  QCoreApplication::sendPostedEvents();
  EXPECT_GT(grid->row_height(), row);
  EXPECT_EQ(grid->minimumHeight(), static_cast<int>(std::ceil(grid->row_height() * 2 - 1e-9)));
  EXPECT_EQ(panel->minimumSizeHint(), QSize(26, 18));
  EXPECT_EQ(title->pos(), QPoint(4, 4));
  // Going back must restore the first measurements exactly, and it also leaves the global scale at
  // 1.0 for other tests.
  ThemeUtils::apply_ui_scale(1.0);
  QCoreApplication::sendPostedEvents();
  EXPECT_DOUBLE_EQ(grid->row_height(), row);
  EXPECT_EQ(title->pos(), QPoint(2, 2));
}

}  // namespace
}  // namespace skivra
