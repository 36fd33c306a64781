#pragma once
#include <QLayout>
#include <QList>

namespace skivra {

// Lays its items out left to right and wraps onto further lines as the width requires.
class FlowLayout : public QLayout {
public:
  // The gap between items, in interface units unless given in pixels.
  static constexpr double GAP = 4.0;
  explicit FlowLayout(QWidget* parent = nullptr);
  FlowLayout(QWidget* parent, int spacing);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(_items.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize minimumSize() const override;
  QSize sizeHint() const override;
  void setGeometry(const QRect& rect) override;
  void invalidate() override;

private:
  int _arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> _items;
  int _gap;
  // The last answer of heightForWidth, until the items change.
  mutable int _cached_width = -1;
  mutable int _cached_height = 0;
};

}  // namespace skivra
