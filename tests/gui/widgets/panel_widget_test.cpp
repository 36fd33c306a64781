/*
 * Compares two panels, one left as the theme draws it and one given a shadow and then an override,
 * to show that changes stay with the panel they were made on. The untouched panel and the theme's
 * own entry must still equal the box read at the start.
 */
#include "gui/widgets/panel_widget.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme.h"
#include "gui/theme/theme_names.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

TEST(PanelWidget, AnOverrideAndAShadowChangeOnlyThisPanel) {
  static const bool theme_ready = [] {
    ThemeUtils::generate_and_apply_theme();
    return true;
  }();
  (void)theme_ready;
  PanelWidget themed;
  PanelWidget shadowed;
  // Passing the panel as parent installs the layout on it; the margin checks below need one.
  new QVBoxLayout(&shadowed);
  const StyleBox theme_box = themed.panel_box();
  ASSERT_EQ(theme_box.kind, StyleBox::Kind::FLAT);

  shadowed.add_shadow(QColor(0, 0, 0, 26), 8);
  EXPECT_EQ(shadowed.panel_box().shadow_size, 8);
  EXPECT_EQ(shadowed.panel_box().bg_color, theme_box.bg_color);  // a copy of the drawn box
  EXPECT_EQ(themed.panel_box(), theme_box);
  EXPECT_EQ(*Theme::program_default().get_stylebox(ThemeTypes::PANEL, ThemeSlots::PANEL), theme_box);

  // The layout's margins follow the drawn box.
  StyleBox roomy = StyleBox::flat(Color{0, 0, 0, 1});
  roomy.set_margin(Side::LEFT, 5).set_margin(Side::TOP, 6).set_margin(Side::RIGHT, 7).set_margin(Side::BOTTOM, 9);
  shadowed.set_panel_box_override(roomy);
  const QMarginsF m = StyleBoxPainter::content_margins(roomy);
  // A layout takes whole pixels, so the box's margins are rounded before comparing.
  EXPECT_EQ(shadowed.layout()->contentsMargins(),
            QMargins(qRound(m.left()), qRound(m.top()), qRound(m.right()), qRound(m.bottom())));
  // Clearing the override brings back the plain theme box; the shadow added earlier is gone too.
  shadowed.set_panel_box_override(std::nullopt);
  EXPECT_EQ(shadowed.panel_box(), theme_box);
}

}  // namespace skivra
