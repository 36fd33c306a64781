/*
 * Draws a style box behind the children and copies the box's content margins to the layout.
 * Painting, margins and shadow all take the box from panel_box(), so an override affects them
 * together. Changes of the box made here sync the margins and repaint; style changes and layout
 * requests sync the margins too. The shadow is left out of the panel's own painting and is drawn
 * on request through paint_shadow, with a painter the caller supplies.
 */
#include "gui/widgets/panel_widget.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>

#include <cmath>

#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"

namespace skivra {

PanelWidget::PanelWidget(QWidget* parent, std::string_view variation) : QWidget(parent), _variation(variation) {
  setAttribute(Qt::WA_StyledBackground, false);
  if (!_variation.empty()) setProperty(ProxyStyle::VARIATION_PROPERTY, QString::fromStdString(_variation));
}

std::string PanelWidget::theme_type() const {
  return _variation.empty() ? std::string(ThemeTypes::PANEL) : _variation;
}

void PanelWidget::set_variation(std::string_view variation) {
  _variation = std::string(variation);
  setProperty(ProxyStyle::VARIATION_PROPERTY, QString::fromStdString(_variation));
  // The new variation's box may have other content margins. While an override is set, the box
  // stays the same and only the property and theme_type() change.
  _sync_margins();
  update();
}

StyleBox PanelWidget::panel_box() const {
  // The override wins over the theme, so theme changes do not reach a panel that has one.
  if (_override) return *_override;
  if (auto box = Theme::program_default().get_stylebox(theme_type(), ThemeSlots::PANEL)) return *box;
  return StyleBox::empty();
}

void PanelWidget::set_panel_box_override(std::optional<StyleBox> box) {
  _override = std::move(box);
  _sync_margins();
  update();
}

void PanelWidget::add_shadow(const QColor& color, int size) {
  // A copy of the box as it is now: once it is the override, later changes of theme or variation
  // no longer show. A second call starts from that copy and replaces its shadow.
  StyleBox box = panel_box();
  box.shadow_color = Color{static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
                           static_cast<float>(color.blueF()), static_cast<float>(color.alphaF())};
  box.shadow_size = size;
  set_panel_box_override(box);
}

void PanelWidget::paint_shadow(QPainter& painter, const QRectF& rect) const {
  const StyleBox box = panel_box();
  if (box.kind != StyleBox::Kind::FLAT || box.shadow_size <= 0) return;
  StyleBox shadow = box;
  // Centre and border are switched off so that only the shadow is left to draw; the copy keeps the
  // panel's own box as it was.
  shadow.draw_center = false;
  shadow.border_color = Color{0, 0, 0, 0};
  StyleBoxPainter::draw(painter, shadow, rect);
}

void PanelWidget::paintEvent(QPaintEvent*) {
  StyleBox box = panel_box();
  box.shadow_size = 0;  // drawn by whoever holds the panel, outside its area
  QPainter painter(this);
  StyleBoxPainter::draw(painter, box, QRectF(rect()));
}

void PanelWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::StyleChange) _sync_margins();
  QWidget::changeEvent(event);
}

bool PanelWidget::event(QEvent* event) {
  // A layout may be installed after the constructor or set_variation ran, when _sync_margins had
  // nothing to adjust. These events give it another chance.
  if (event->type() == QEvent::Polish || event->type() == QEvent::LayoutRequest) _sync_margins();
  return QWidget::event(event);
}

void PanelWidget::_sync_margins() {
  if (!layout()) return;
  const QMarginsF m = StyleBoxPainter::content_margins(panel_box());
  // Layout margins are whole pixels, so each side is rounded to the nearest one: 4.4 gives 4, 4.5
  // gives 5.
  const QMargins whole(static_cast<int>(std::lround(m.left())), static_cast<int>(std::lround(m.top())),
                       static_cast<int>(std::lround(m.right())), static_cast<int>(std::lround(m.bottom())));
  // New margins invalidate the layout, and a layout request leads back here through event().
  // Leaving equal margins alone lets that settle after one change.
  if (layout()->contentsMargins() != whole) layout()->setContentsMargins(whole);
}

}  // namespace skivra
