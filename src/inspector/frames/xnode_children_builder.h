#pragma once
#include <QWidget>

#include <memory>
#include <vector>

#include "inspector/frames/frame_list.h"
#include "model/xid.h"

namespace skivra {

class Element;
class State;
class XNode;

// Makes node frames (the columns of child frames build them as they come into view) and the
// preview of dragged nodes.
class XNodeChildrenBuilder {
public:
  XNodeChildrenBuilder() = delete;

  // A new unplaced frame for one node: an element frame for an element, a node frame otherwise;
  // its child columns share the learnt heights given (null: their own).
  static QWidget* create_frame(State& state, const std::shared_ptr<XNode>& node,
                               FrameList::Heights* heights = nullptr);
  // A stack of frames of the nodes at the xids, last xid first, at 0.85 opacity.
  static QWidget* generate_drag_preview(State& state, const std::vector<XID>& xids);
};

}  // namespace skivra
