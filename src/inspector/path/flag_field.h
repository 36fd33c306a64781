#pragma once
#include <QPushButton>

class QPainter;

namespace skivra {

// A 0/1 toggle for the two flags of an arc command.
class FlagField : public QPushButton {
  Q_OBJECT
public:
  explicit FlagField(QWidget* parent = nullptr);

  // Stores a different value and, unless told not to, announces it.
  void set_value(int new_value, bool emit_value_changed = true);
  int get_value() const { return _value; }
  bool hovered() const { return _hovered; }

  // The look of a toggle holding `value` in `rect`, shared with the drawn rows.
  static void draw_look(QPainter& painter, const QRectF& rect, int value, bool hovered);

Q_SIGNALS:
  void value_changed(int new_value);

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;

private:
  int _value = 0;
  bool _hovered = false;
};

}  // namespace skivra
