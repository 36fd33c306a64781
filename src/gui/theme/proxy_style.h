#pragma once
#include <QProxyStyle>

#include <string>
#include <string_view>

#include "gui/theme/theme.h"

class QStyleOptionButton;

namespace skivra {

// The families of standard widgets that the theme draws.
enum class ThemeFamily {
  NONE,
  PANEL,
  BUTTON,
  CHECK_BOX,
  LINE_EDIT,
  TEXT_EDIT,
  SCROLL_BAR,
  SEPARATOR,
  LABEL,
  TAB_CONTAINER,
  ITEM_LIST,
  TOOLTIP,
};

// The theme type a widget draws with, and its family.
struct ThemedWidget {
  ThemeFamily family = ThemeFamily::NONE;
  std::string type;
};

// Fusion, with every standard widget of a theme family drawn from the program-wide theme
// through StyleBoxPainter, at the interface scale. A widget chooses a variation with the
// dynamic property "themeVariation"; widgets of types the theme does not know keep Fusion's look.
class ProxyStyle : public QProxyStyle {
public:
  static constexpr const char* VARIATION_PROPERTY = "themeVariation";

  ProxyStyle();

  // The theme type and family of a widget: its variation when the theme knows it, else the
  // standard type of its class.
  static ThemedWidget themed(const QWidget* widget);
  // The type a variation comes from at the end of its chain ("" for none).
  static std::string_view root_type(std::string_view type);
  // The width a button label of an icon and a text takes as drawn with the type's space
  // between the two; the text's fractional advance rounded up, so it is never cut.
  static int icon_and_text_width(const QStyleOptionButton& label, std::string_view type, const QFont& font);

  QPalette standardPalette() const override;
  void polish(QWidget* widget) override;
  void unpolish(QWidget* widget) override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* data = nullptr) const override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool _draw_themed_primitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const;
  bool _draw_themed_control(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const;
  void _draw_scroll_bar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
  QRect _scroll_bar_rect(const QStyleOptionComplex* option, SubControl sub, const QWidget* widget) const;
};

// Sets a widget's variation and draws it anew with it.
void set_theme_variation(QWidget* widget, std::string_view variation);

}  // namespace skivra
