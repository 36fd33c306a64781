#pragma once
#include <QAbstractButton>

#include <memory>
#include <optional>
#include <string>

#include "model/color.h"
#include "model/gradient_ramp.h"

namespace skivra {

class ElementRoot;

// A read-only button showing one colour text: a colour, a keyword or a gradient reference.
class ColorSwatch : public QAbstractButton {
  Q_OBJECT

public:
  explicit ColorSwatch(QWidget* parent = nullptr);

  std::string color;
  std::string color_name;
  Color current_color{0, 0, 0, 1};
  // The document whose gradients url references name.
  std::weak_ptr<ElementRoot> root;

  const std::optional<GradientTexture>& gradient_texture() const { return _gradient_texture; }
  // The colour painted (none for "none" and for references).
  std::optional<Color> fill_color() const;
  QString make_tooltip() const;

  QSize sizeHint() const override;

protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  std::optional<GradientTexture> _gradient_texture;
};

}  // namespace skivra
