#pragma once
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

#include "gui/theme/style_box.h"

namespace skivra {

// A container that draws the theme's panel box ("Panel", or one of its variations) behind its
// children and keeps its layout's margins at the box's content margins. A box set as its own
// override replaces the theme's for this widget only.
class PanelWidget : public QWidget {
public:
  explicit PanelWidget(QWidget* parent = nullptr, std::string_view variation = {});

  // The theme type the panel draws with: its variation, or "Panel".
  std::string theme_type() const;
  void set_variation(std::string_view variation);

  // The box drawn: the override, else the theme's panel box (an empty box when the theme has none).
  StyleBox panel_box() const;
  void set_panel_box_override(std::optional<StyleBox> box);
  bool has_panel_box_override() const { return _override.has_value(); }
  // Sets a copy of the drawn box with a shadow as the override.
  void add_shadow(const QColor& color, int size);
  // Draws only the box's shadow around rect (the popup stack paints it behind the panel,
  // outside the panel's own area).
  void paint_shadow(QPainter& painter, const QRectF& rect) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

private:
  void _sync_margins();

  std::string _variation;
  std::optional<StyleBox> _override;
};

}  // namespace skivra
