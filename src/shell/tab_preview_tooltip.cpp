/*
 * Builds a small floating window with an SVG preview beside a rich text label. create() is the way
 * to a filled tooltip, and show_at() then places it and settles its final size.
 */
#include "shell/tab_preview_tooltip.h"

#include <QHBoxLayout>
#include <QLabel>

#include "gui/frame/ui_scale.h"
#include "model/element_root.h"
#include "model/svg_parser.h"
#include "shell/preview_rect.h"

namespace skivra {

TabPreviewTooltip::TabPreviewTooltip() : PanelWidget(nullptr) {
  setObjectName("tab_preview_tooltip");
  setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // The window has no parent, so closing it is what frees it; holders need a pointer that notices
  // the deletion.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* row = new QHBoxLayout(this);
  row->setSpacing(ui_round(SPACING));
  _preview = new PreviewRect(this);
  const int side = ui_round(PREVIEW_SIDE);
  _preview->setFixedSize(side, side);
  row->addWidget(_preview, 0, Qt::AlignVCenter);
  _label = new QLabel(this);
  _label->setTextFormat(Qt::RichText);
  _label->setWordWrap(true);
  row->addWidget(_label, 0, Qt::AlignVCenter);
}

TabPreviewTooltip* TabPreviewTooltip::create(const std::string& svg_text, const QString& label_html) {
  ParseResult parsed = SVGParser::text_to_root(svg_text);
  // Checked before anything is allocated, so text that does not parse yields null and callers must
  // test for it.
  if (parsed.error != ParseError::OK || !parsed.svg) return nullptr;
  auto* tooltip = new TabPreviewTooltip();
  tooltip->_label->setText(label_html);
  // Fitted into the square, then as small as the drawn image but never below the minimum.
  tooltip->_preview->setup_svg(svg_text, {parsed.svg->width, parsed.svg->height});
  tooltip->_preview->shrink_to_fit(ui_round(PREVIEW_MIN_SIDE), ui_round(PREVIEW_MIN_SIDE));
  return tooltip;
}

}  // namespace skivra

namespace skivra {

void TabPreviewTooltip::show_at(const QPoint& global) {
  move(global);
  show();
  // Pins the preview to its current minimum size; adjustSize must come afterwards to fit the
  // window around it.
  _preview->setFixedSize(_preview->minimumSize());
  adjustSize();
}

}  // namespace skivra
