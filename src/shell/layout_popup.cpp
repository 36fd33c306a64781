/*
 * Draws the miniature window and turns mouse events into layout changes, leaving the geometry and
 * the drop rules to LayoutLogic. A press is only remembered; enough movement turns it into a drag,
 * each further move refreshes the proposal, and the release stores an offered one and then clears
 * the drag. The areas, the pointer and the hit tests are in interface units, and conversion to
 * pixels happens while drawing. The cached areas must be rebuilt whenever the layout changes,
 * because painting, hovering and proposals share them. Settings data may be absent, in which case
 * dragging and most of the painting are skipped.
 */
#include "shell/layout_popup.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

#include "base/translator.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/translation_utils.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

namespace {
using L = LayoutLogic;
using Part = L::Part;
using Location = L::Location;
using Dir = L::DropDirection;

QColor qcolor(const Color& c) { return StyleBoxPainter::to_qcolor(c); }

// The way from interface units to widget pixels; _units goes the opposite way for mouse positions.
QRectF px(const L::Rect& r) { return {ui(r.x), ui(r.y), ui(r.width), ui(r.height)}; }

// Leaves the painter without a pen and with a new brush, so later drawing must set its own.
void fill_rounded(QPainter& p, const L::Rect& r, double radius, const QColor& color) {
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawRoundedRect(px(r), ui(radius), ui(radius));
}

// The icon is 16 units wide whatever the rectangle's size, centred in it and aligned outwards to
// whole pixels.
void draw_icon(QPainter& p, const char* name, const L::Rect& r) {
  const double side = ui(16.0);
  const QRectF box = px(r);
  const QRectF at(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  InterfaceIcons::get(name).paint(&p, at.toAlignedRect());
}

// An outline 2 units wide on the chosen sides of a rectangle, corners rounded by 5.
void draw_border(QPainter& p, const L::Rect& r, const QColor& color, bool top, bool bottom, bool left, bool right) {
  p.save();
  const QRectF box = px(r);
  const double w = ui(2.0);
  QPainterPath outer, inner;
  outer.addRoundedRect(box, ui(5.0), ui(5.0));
  // The border is what remains of the rounded shape after this rectangle is cut out. A chosen side
  // is inset by the line width; the others reach one pixel past the box so that no sliver is left
  // there.
  inner.addRect(box.adjusted(left ? w : -1, top ? w : -1, right ? -w : 1, bottom ? -w : 1));
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPath(outer.subtracted(inner));
  p.restore();
}
}  // namespace

LayoutPopup::LayoutPopup(Configs& configs, QWidget* parent) : PanelWidget(parent), _configs(configs) {
  setObjectName("layout_popup");
  // Without tracking, Qt sends move events only while a button is held, and hovering would not
  // work.
  setMouseTracking(true);
  // Equal minimum and maximum fix the size: 200 units wide and 0.75 * 200 + 38 + 4 = 192 high.
  const QSize size(ui_round(WIDTH), ui_round(L::popup_height(WIDTH)));
  setMinimumSize(size);
  setMaximumSize(size);
  update_areas();
  // A layout changed elsewhere is drawn as it is.
  _connections += configs.layout_changed.connect([this] { update_areas(); });
}

// The layout_changed handler captured this, so it must be cut off before the object goes.
LayoutPopup::~LayoutPopup() { _connections.disconnect_all(); }

SaveData* LayoutPopup::_data() const { return _configs.savedata(); }

QPointF LayoutPopup::_units(QPointF pixels) const { return pixels / ui(1.0); }

// Without settings data the previous areas stay in place. Call this after each layout change, or
// hit tests would use old squares.
void LayoutPopup::update_areas() {
  if (SaveData* data = _data()) _areas = L::compute_areas(data->get_layout(), WIDTH);
  update();
}

void LayoutPopup::clear_proposed_drop() {
  if (_proposal == L::Proposal{}) return;
  _proposal = {};
  update();
}

void LayoutPopup::showEvent(QShowEvent* event) {
  PanelWidget::showEvent(event);
  update_areas();
}

// The early return avoids a repaint and a cursor change for every move within the same part.
void LayoutPopup::_set_hovered(Part part) {
  if (_hovered == part) return;
  _hovered = part;
  setCursor(part == Part::NONE ? Qt::ArrowCursor : Qt::PointingHandCursor);
  update();
}

void LayoutPopup::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return PanelWidget::mousePressEvent(event);
  const QPointF at = _units(event->position());
  // The whole square takes a press, not only its shrunk area.
  for (const auto& [part, rect] : _areas.parts) {
    if (rect.contains(at.x(), at.y())) {
      // The start point is kept in units, so the drag threshold does not depend on the interface
      // scale.
      _press = std::make_pair(part, at);
      break;
    }
  }
  event->accept();
}

void LayoutPopup::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = _units(event->position());
  _pointer = at;
  SaveData* data = _data();
  // The left button must still be down and the travel long enough: from (30, 60) to (33, 63) is
  // about 4.24 units and starts a drag, to (32, 63) is about 3.6 and does not.
  if (!_drag && _press && (event->buttons() & Qt::LeftButton) && data &&
      QLineF(_press->second, at).length() >= DRAG_THRESHOLD) {
    const Part part = _press->first;
    // Location and index are taken once, at the start of the drag; propose_drop and drop_stores
    // use them to recognise a move within the same list.
    _drag = L::DragData{part, data->get_layout_part_location(part), data->get_layout_part_index(part)};
    _press.reset();
    _set_hovered(Part::NONE);
  }
  if (_drag && data) {
    const L::Proposal proposal = L::propose_drop(data->get_layout(), _areas, *_drag, at.x(), at.y());
    if (!(proposal == _proposal)) _proposal = proposal;
    // Repaints even when the proposal is unchanged, since the dragged square moves with the
    // pointer.
    update();
  } else {
    _set_hovered(L::part_at(_areas, at.x(), at.y()));
  }
  event->accept();
}

void LayoutPopup::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return PanelWidget::mouseReleaseEvent(event);
  _press.reset();
  if (_drag) {
    // The drop comes before _end_drag, which clears both the drag and the proposal it needs. The
    // hover test comes last, so that it sees the areas of the new layout.
    if (_proposal.offered()) _drop();
    _end_drag();
    const QPointF at = _units(event->position());
    _set_hovered(L::part_at(_areas, at.x(), at.y()));
  }
  event->accept();
}

void LayoutPopup::leaveEvent(QEvent* event) {
  PanelWidget::leaveEvent(event);
  // During a drag the hover is already cleared, and the drag itself goes on outside the popup
  // until the button is released.
  if (!_drag) _set_hovered(Part::NONE);
}

void LayoutPopup::_drop() {
  SaveData* data = _data();
  if (!data || !_drag) return;
  // All stores are worked out from one reading of the layout before the first is written, since
  // the writes alter that layout.
  const auto stores = L::drop_stores(data->get_layout(), *_drag, _proposal);
  // Every store but the last is silent: the window rebuilds once, from the finished layout.
  for (const auto& store : stores) data->set_layout_parts(store.location, store.parts, store.notify);
  clear_proposed_drop();
  update_areas();
}

void LayoutPopup::_end_drag() {
  _drag.reset();
  clear_proposed_drop();
  // clear_proposed_drop repaints only if there was a proposal, so this removes the floating square
  // in the other case.
  update();
}

// The canvas is tested first and gets only its name, without the hint, as it is not among the
// draggable squares.
QString LayoutPopup::tooltip_text_at(QPointF units) const {
  if (_areas.canvas.shrunk(L::BUFFER_SIZE).contains(units.x(), units.y()))
    return QString::fromStdString(TranslationUtils::get_layout_part_name(Part::VIEWPORT));
  const Part part = L::part_at(_areas, units.x(), units.y());
  if (part == Part::NONE) return {};
  return QString::fromStdString(TranslationUtils::get_layout_part_name(part)) + '\n' +
         QString::fromStdString(skivra::tr("Drag and drop to change the layout"));
}

bool LayoutPopup::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // An empty text during a drag hides a tooltip that is already open and stops new ones.
    const QString text = _drag ? QString() : tooltip_text_at(_units(help->pos()));
    if (text.isEmpty()) {
      QToolTip::hideText();
      return true;
    }
    const QStringList lines = text.split('\n');
    // The text becomes part of an HTML string, so characters such as < in a translation have to be
    // escaped to show as themselves.
    QString html = lines[0].toHtmlEscaped();
    if (lines.size() > 1) {
      // The translated text is filled in last, so a percent marker inside it is not replaced by
      // another argument.
      html += QStringLiteral("<div style=\"margin-top:%1px; color:%2\">%3</div>")
                  .arg(ui_round(2))
                  .arg(qcolor(ThemeUtils::common_dimmer_text_color).name(QColor::HexArgb))
                  .arg(lines[1].toHtmlEscaped());
    }
    QToolTip::showText(help->globalPos(), html, this);
    return true;
  }
  return PanelWidget::event(event);
}

// Paints from back to front: canvas, sections with the drop outline, parts, label, and the dragged
// square on top of them.
void LayoutPopup::paintEvent(QPaintEvent* event) {
  PanelWidget::paintEvent(event);
  SaveData* data = _data();
  if (!data) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double b = L::BUFFER_SIZE;
  const QColor valid = qcolor(data->get_color(SaveData::BASIC_COLOR_VALID));

  fill_rounded(p, _areas.canvas.shrunk(b), 4, qcolor(ThemeUtils::translucent_button_color_disabled));
  draw_icon(p, "Viewport", _areas.canvas);

  for (const auto& [location, rect] : _areas.sections) {
    const L::Rect drawn = rect.shrunk(b);
    fill_rounded(p, drawn, 4, qcolor(ThemeUtils::translucent_button_color_normal));
    if (_proposal.pivot != location) continue;
    switch (_proposal.direction) {
      case Dir::ABOVE:
        draw_border(p, drawn, valid, true, false, false, false);
        break;
      case Dir::BELOW:
        draw_border(p, drawn, valid, false, true, false, false);
        break;
      case Dir::INSIDE: {
        QColor c = valid;
        // A section that already holds parts gets a fainter outline, at 40 percent of the colour's
        // alpha: 1.0 becomes 0.4. An empty one keeps the full colour.
        if (!data->get_layout_parts(location).empty()) c.setAlphaF(c.alphaF() * 0.4);
        draw_border(p, drawn, c, true, true, true, true);
        break;
      }
      case Dir::NONE:
        break;
    }
  }

  const auto pivot_parts =
      _proposal.pivot == Location::NONE ? std::vector<Part>{} : data->get_layout_parts(_proposal.pivot);
  const bool inside = _proposal.direction == Dir::INSIDE && _proposal.index >= 0;
  for (const auto& [part, rect] : _areas.parts) {
    const L::Rect drawn = rect.shrunk(b);
    // The dragged part's old square stays visible but dimmed, and this test comes first so that it
    // wins over hover.
    if (_drag && _drag->layout_part == part) {
      fill_rounded(p, drawn, 4, qcolor(ThemeUtils::translucent_button_color_disabled));
    } else if (_hovered == part) {
      fill_rounded(p, drawn, 4, qcolor(ThemeUtils::translucent_button_color_hover));
    } else {
      fill_rounded(p, drawn, 4, qcolor(ThemeUtils::translucent_button_color_normal));
      if (inside) {
        const int i = static_cast<int>(std::find(pivot_parts.begin(), pivot_parts.end(), part) - pivot_parts.begin());
        // The dragged part lands before part p, or after part p - 1.
        if (i == _proposal.index) {
          draw_border(p, drawn, valid, false, false, true, false);
        } else if (i == _proposal.index - 1 && _proposal.index >= static_cast<int>(pivot_parts.size())) {
          draw_border(p, drawn, valid, false, false, false, true);
        }
      }
    }
    draw_icon(p, L::icon_name(part), rect);
  }

  // The pen has to be set again because fill_rounded switched it off, and the text would not show
  // without one.
  p.setPen(qcolor(ThemeUtils::common_text_color));
  const QString label = QString::fromStdString(skivra::tr("Excluded") + ":");
  const QFontMetricsF metrics(font());
  p.setFont(font());
  // Centred across the widget, with the baseline at 150 - 5 = 145 units, just above the excluded
  // section.
  p.drawText(QPointF((width() - metrics.horizontalAdvance(label)) / 2, ui(0.75 * WIDTH - 5)), label);

  // The dragged part follows the pointer.
  if (_drag) {
    // Half a square is taken off both coordinates so the pointer sits in the middle, wherever on
    // the part the press was.
    const L::Rect at{_pointer.x() - L::PART_UI_SIZE / 2, _pointer.y() - L::PART_UI_SIZE / 2, L::PART_UI_SIZE,
                     L::PART_UI_SIZE};
    fill_rounded(p, at, 4, qcolor(ThemeUtils::translucent_button_color_pressed));
    draw_icon(p, L::icon_name(_drag->layout_part), at);
  }
}

}  // namespace skivra
