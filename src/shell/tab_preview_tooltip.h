#pragma once
#include <QPointer>
#include <QString>

#include <string>

#include "gui/widgets/panel_widget.h"

class QLabel;

namespace skivra {

class PreviewRect;

// The tab strip's tooltip for a tab other than the active one: a preview of the tab's edited
// copy beside the tab's label. Shown as a tooltip window that lets pointer events through.
class TabPreviewTooltip : public PanelWidget {
public:
  static constexpr double PREVIEW_SIDE = 96.0;
  static constexpr double PREVIEW_MIN_SIDE = 16.0;
  static constexpr double SPACING = 8.0;
  // How long it stays without a new request.
  static constexpr int SHOW_MS = 10000;

  // A preview of the text beside the label (rich text); null when the text has no document
  // to show.
  static TabPreviewTooltip* create(const std::string& svg_text, const QString& label_html);

  // Shows it at a global position, the preview shrunk to its drawn image.
  void show_at(const QPoint& global);

  PreviewRect* preview() const { return _preview; }
  QLabel* label() const { return _label; }

private:
  TabPreviewTooltip();

  PreviewRect* _preview = nullptr;
  QLabel* _label = nullptr;
};

}  // namespace skivra
