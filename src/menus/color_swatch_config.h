#pragma once
#include <QAbstractButton>

#include <memory>
#include <optional>

namespace skivra {

class Palette;

// The swatch of one colour of a palette in the palette editor: draws the colour (a
// checkerboard under translucent ones), a gear while hovered and the drop marker that its row
// proposes; dragged to reorder colours.
class ColorSwatchConfig : public QAbstractButton {
  Q_OBJECT

public:
  // As a drag's data: the dragged colour. As a proposal: the target palette and insertion index.
  struct DragData {
    std::shared_ptr<Palette> palette;
    int index = -1;
  };
  static constexpr const char* DRAG_KIND = "palette_color";
  static constexpr int SIZE = 22;

  explicit ColorSwatchConfig(QWidget* parent = nullptr);

  std::shared_ptr<Palette> palette;
  int idx = -1;
  std::optional<DragData> proposed_drop_data;
  // Drawn at 55 % opacity while it is being dragged.
  bool dragged = false;

  QString make_tooltip() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
};

}  // namespace skivra
