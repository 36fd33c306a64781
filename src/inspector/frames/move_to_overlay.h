#pragma once
#include <QWidget>

namespace skivra {

class ElementContainer;

// The drop target over the frame list, shown while a drag is under way: takes lists of xids
// and moves the nodes to the proposed place.
class MoveToOverlay : public QWidget {
public:
  explicit MoveToOverlay(ElementContainer* container);
  ~MoveToOverlay() override;

private:
  ElementContainer* _container;
};

}  // namespace skivra
