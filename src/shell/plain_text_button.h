#pragma once
#include <QColor>
#include <QPushButton>

namespace skivra {

// A button that draws its own text over the style's box: centred, cut with an ellipsis to the
// button's width, in a colour of its own while enabled (the theme's text colour otherwise).
class PlainTextButton : public QPushButton {
public:
  using QPushButton::QPushButton;
  void set_enabled_text_color(const QColor& color);
  const QColor& enabled_text_color() const { return _color; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor _color;
};

}  // namespace skivra
