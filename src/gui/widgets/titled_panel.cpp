/*
 * Lays out and paints a box from two child widgets, with the geometry written as lengths along and
 * across the stacking axis so that one set of formulas serves both orientations. Minimum size,
 * height for width and child placement use the same margins and the same overlap of one border
 * width, so they must change together. Layout requests, showing, resizing and style or font
 * changes rearrange the children; painting then reads the title's actual size to place the
 * separator.
 */
#include "gui/widgets/titled_panel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>

#include <algorithm>

#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box.h"
#include "gui/theme/style_box_painter.h"

namespace skivra {

namespace {

// A child's minimum: its own hint, raised to an explicit minimum size.
QSize combined_minimum(const QWidget* widget) {
  const QSize hint = widget->minimumSizeHint();
  const QSize explicit_min = widget->minimumSize();
  return {std::max({0, hint.width(), explicit_min.width()}), std::max({0, hint.height(), explicit_min.height()})};
}

// A child's height at a width: what it needs there, never below its minimum.
int child_height_at(const QWidget* child, int width) {
  const int minimum = combined_minimum(child).height();
  if (!child->hasHeightForWidth()) return minimum;
  // A width below the child's minimum is raised to it first, because fit_child_in_rect does not
  // make the child narrower than that.
  return std::max(minimum, child->heightForWidth(std::max(width, combined_minimum(child).width())));
}

// For a size 30 wide and 80 high, along gives 80 and across gives 30 when stacking vertically, and
// the reverse when stacking horizontally.
int along(const QSize& size, bool vertical) { return vertical ? size.height() : size.width(); }
int across(const QSize& size, bool vertical) { return vertical ? size.width() : size.height(); }

// A rectangle given by its extent along the stacking axis (s) and the other one (o).
QRect axis_rect(bool vertical, int s_pos, int o_pos, int s_len, int o_len) {
  return vertical ? QRect(o_pos, s_pos, o_len, s_len) : QRect(s_pos, o_pos, s_len, o_len);
}
QRectF axis_rect_f(bool vertical, double s_pos, double o_pos, double s_len, double o_len) {
  return vertical ? QRectF(o_pos, s_pos, o_len, s_len) : QRectF(s_pos, o_pos, s_len, o_len);
}

// Cuts the length to the hint (or the minimum, if larger) when growing is not allowed, then raises
// it to the minimum and last limits it by the maximum. A minimum above the maximum wins. With 100
// available, minimum 20, maximum 500 and hint 40 the result is 40 without growth and 100 with it.
int fit_length(int available, int minimum, int maximum, int hint, bool can_grow) {
  int len = std::max(0, available);
  if (!can_grow) len = std::min(len, std::max(hint, minimum));
  len = std::max(len, minimum);
  return std::min(len, std::max(minimum, maximum));
}

// Fits a child into a rectangle: it fills it, unless its size policy cannot grow (then it takes
// at most its size hint or minimum, at the rectangle's start); never below its minimum.
void fit_child_in_rect(QWidget* child, const QRect& rect) {
  const QSize min = combined_minimum(child);
  const QSize max = child->maximumSize();
  const QSize hint = child->sizeHint();
  const QSizePolicy policy = child->sizePolicy();
  const int w = fit_length(rect.width(), min.width(), max.width(), hint.width(),
                           (policy.horizontalPolicy() & QSizePolicy::GrowFlag) != 0);
  const int h = fit_length(rect.height(), min.height(), max.height(), hint.height(),
                           (policy.verticalPolicy() & QSizePolicy::GrowFlag) != 0);
  const QRect target(rect.topLeft(), QSize(w, h));
  if (child->geometry() != target) child->setGeometry(target);
}

StyleBox flat_box(Color fill, std::array<int, 4> radii) {
  StyleBox box = StyleBox::flat(fill);
  box.corner_radius = radii;
  return box;
}

}  // namespace

TitledPanel::TitledPanel(bool vertical, QWidget* parent) : QWidget(parent), _vertical(vertical) {
  setAttribute(Qt::WA_StyledBackground, false);
  // Layouts ask hasHeightForWidth() of the widget, which answers by its children.
  QSizePolicy policy = sizePolicy();
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// Counts the direct child widgets, passing over plain objects such as layouts and children that
// are windows of their own. Hidden children count too. The roles follow the order of children(),
// so raising or lowering a child can swap title and panel. Both outputs are null when the result
// is false.
bool TitledPanel::_children(QWidget*& title, QWidget*& panel) const {
  title = panel = nullptr;
  int count = 0;
  for (QObject* object : children()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->isWindow()) continue;
    if (count == 0) title = widget;
    if (count == 1) panel = widget;
    ++count;
  }
  if (count == 2) return true;
  title = panel = nullptr;
  return false;
}

QWidget* TitledPanel::title() const {
  QWidget *t, *p;
  return _children(t, p) ? t : nullptr;
}

QWidget* TitledPanel::panel() const {
  QWidget *t, *p;
  return _children(t, p) ? p : nullptr;
}

QSize TitledPanel::_get_minimum_size_common_logic(bool vertical) const {
  QWidget *title, *panel;
  if (!_children(title, panel)) return {0, 0};
  const int bw = ui_round(border_width), tm = ui_round(title_margin), pm = ui_round(panel_margin);
  const QSize t = combined_minimum(title), p = combined_minimum(panel);
  // Lengths and margins add up along the axis, less one border width because the two areas share
  // the separator. Title 20, panel 50, margins 4 and 6, border 2: 20 + 50 + 8 + 12 - 2 = 88.
  const int s = along(t, vertical) + along(p, vertical) + 2 * tm + 2 * pm - bw;
  const int o = std::max(across(t, vertical) + 2 * tm, across(p, vertical) + 2 * pm);
  return vertical ? QSize(std::max(0, o), std::max(0, s)) : QSize(std::max(0, s), std::max(0, o));
}

QSize TitledPanel::minimumSizeHint() const {
  return _get_minimum_size_common_logic(_vertical);
}

QSize TitledPanel::sizeHint() const {
  return minimumSizeHint();
}

bool TitledPanel::hasHeightForWidth() const {
  QWidget *title, *panel;
  return _children(title, panel) && (title->hasHeightForWidth() || panel->hasHeightForWidth());
}

int TitledPanel::_panel_width_at(int width, const QWidget* title) const {
  const int bw = ui_round(border_width), tm = ui_round(title_margin), pm = ui_round(panel_margin);
  if (_vertical) return width - 2 * pm;
  // Side by side, the title takes its minimum width first. At width 200 with title 60, margins 4
  // and 6 and border 2, the panel gets 200 - 8 - 12 - 60 + 2 = 122.
  return width - 2 * tm - 2 * pm - combined_minimum(title).width() + bw;
}

int TitledPanel::heightForWidth(int width) const {
  QWidget *title, *panel;
  if (!_children(title, panel)) return 0;
  const int bw = ui_round(border_width), tm = ui_round(title_margin), pm = ui_round(panel_margin);
  const int panel_h = child_height_at(panel, _panel_width_at(width, title));
  if (_vertical) return child_height_at(title, width - 2 * tm) + panel_h + 2 * tm + 2 * pm - bw;
  // Side by side, the taller of the two with its margins decides. The title is measured at its
  // minimum width, which is the width _arrange_children offers it.
  return std::max(child_height_at(title, combined_minimum(title).width()) + 2 * tm, panel_h + 2 * pm);
}

void TitledPanel::_arrange_children() {
  QWidget *title, *panel;
  if (!_children(title, panel)) return;
  const bool v = _vertical;
  const int bw = ui_round(border_width), tm = ui_round(title_margin), pm = ui_round(panel_margin);
  const int size_s = along(size(), v), size_o = across(size(), v);
  // The title keeps its minimum along the stacking axis (a wrapping title above the panel the
  // height it needs at its width), so the layout matches heightForWidth and the minimum size.
  const int title_s = v ? child_height_at(title, size_o - 2 * tm) : along(combined_minimum(title), v);
  fit_child_in_rect(title, axis_rect(v, tm, tm, title_s, size_o - 2 * tm));
  // Read back after fitting: a maximum size or a policy that cannot grow may leave the title
  // shorter than title_s, and the panel follows the real length.
  const int t = along(title->size(), v);
  // With title 20, margins 4 and 6, border 2 and a total length of 88, the panel starts at 20 + 8
  // + 6 - 2 = 32 and gets 88 - 8 - 12 - 20 + 2 = 50, which ends one panel margin before the edge.
  fit_child_in_rect(panel, axis_rect(v, t + 2 * tm + pm - bw, pm, size_s - 2 * tm - 2 * pm - t + bw, size_o - 2 * pm));
}

void TitledPanel::_draw_box(QPainter& painter) const {
  QWidget *title, *panel;
  if (!_children(title, panel)) return;
  const bool v = _vertical;
  const int bw = ui_round(border_width), tm = ui_round(title_margin);
  const int tl = ui_round(corner_radius_top_left), tr = ui_round(corner_radius_top_right);
  const int bl = ui_round(corner_radius_bottom_left), br = ui_round(corner_radius_bottom_right);
  const double size_s = along(size(), v), size_o = across(size(), v);
  // The line where the title and panel fills meet, with the separator drawn over it. Title 20,
  // margin 4 and border 2 give 20 + 8 - 1 = 27, and the separator covers 26 to 28.
  const double p = along(title->size(), v) + 2 * tm - bw / 2;
  const QRectF whole(rect());

  // Radii by Corner: top left, top right, bottom right, bottom left.
  if (title_color.a > 0.0f) {
    // Each fill rounds only its outer corners; the corners at the separator stay square so that
    // the two fills join without gaps.
    const std::array<int, 4> title_radii = v ? std::array<int, 4>{tl, tr, 0, 0} : std::array<int, 4>{tl, 0, 0, bl};
    const std::array<int, 4> panel_radii = v ? std::array<int, 4>{0, 0, br, bl} : std::array<int, 4>{0, tr, br, 0};
    StyleBoxPainter::draw(painter, flat_box(title_color, title_radii), axis_rect_f(v, 0, 0, p, size_o), 1.0);
    StyleBoxPainter::draw(painter, flat_box(color, panel_radii), axis_rect_f(v, p, 0, size_s - p, size_o), 1.0);
    // The border is a box of its own without fill, drawn after both fills so that neither covers
    // it.
    StyleBox border = flat_box(Color{0, 0, 0, 0}, {tl, tr, br, bl});
    border.set_no_fill();
    border.set_border(border_color, bw);
    StyleBoxPainter::draw(painter, border, whole, 1.0);
  } else {
    // With a fully transparent title colour the panel colour fills the title strip as well, so one
    // box with its border is enough.
    StyleBox box = flat_box(color, {tl, tr, br, bl});
    box.set_border(border_color, bw);
    StyleBoxPainter::draw(painter, box, whole, 1.0);
  }
  if (bw > 0) {
    painter.fillRect(axis_rect_f(v, p - bw / 2.0, 0, bw, size_o), StyleBoxPainter::to_qcolor(border_color));
  }
}

bool TitledPanel::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::LayoutRequest:
      // A child's new size hint changes the box's own hints, so the parent layout is told before
      // the children are placed in the current size.
      updateGeometry();
      _arrange_children();
      break;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
      // The child may be half made or half gone: arrange once the event loop comes back.
      QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
      break;
    case QEvent::Show:
      _arrange_children();
      break;
    case QEvent::StyleChange:
    case QEvent::FontChange:
      // The interface scale may have changed the margins.
      updateGeometry();
      _arrange_children();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void TitledPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _arrange_children();
}

void TitledPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  _draw_box(painter);
}

}  // namespace skivra
