#pragma once
#include <QPushButton>

namespace skivra {

// A button of a popup menu in the ContextButton look: never focused; its text can sit at the
// left; it can hold a row (a wrapper), whose size is then its own; as the inner button of a
// wrapper it draws no box of its own.
class ContextEntryButton : public QPushButton {
public:
  explicit ContextEntryButton(const QString& text = {}, QWidget* parent = nullptr);

  void set_align_left(bool align_left);
  bool align_left() const { return _align_left; }
  void set_draws_box(bool draws_box);

  QSize sizeHint() const override;
  // Where the label (icon and text) is drawn.
  QRect label_rect() const;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  bool _align_left = false;
  bool _draws_box = true;
};

}  // namespace skivra
