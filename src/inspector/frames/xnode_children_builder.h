#pragma once
#include <QWidget>

#include <memory>
#include <vector>

#include "model/xid.h"

namespace skivra {

class Element;
class State;
class XNode;

// Makes node frames: one per child of an element, and the preview of dragged nodes.
class XNodeChildrenBuilder {
public:
  XNodeChildrenBuilder() = delete;

  // New unplaced frames for the element's children in document order.
  static std::vector<QWidget*> create(State& state, const std::shared_ptr<Element>& element);
  // A new frame for one node: an element frame for an element, a node frame otherwise.
  static QWidget* create_frame(State& state, const std::shared_ptr<XNode>& node);
  // A stack of frames of the nodes at the xids, last xid first, at 0.85 opacity.
  static QWidget* generate_drag_preview(State& state, const std::vector<XID>& xids);
};

}  // namespace skivra
