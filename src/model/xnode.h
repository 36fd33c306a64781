#pragma once
#include <memory>

#include "model/xid.h"

namespace skivra {

class Element;
class ElementSVG;
class ElementRoot;

// Base of every node of a document tree. Parents own their children; the links up never
// keep a node alive.
class XNode : public std::enable_shared_from_this<XNode> {
public:
  virtual ~XNode() = default;
  XNode(const XNode&) = delete;
  XNode& operator=(const XNode&) = delete;

  XID xid;
  std::weak_ptr<Element> parent;
  std::weak_ptr<ElementSVG> svg;
  std::weak_ptr<ElementRoot> root;

  std::shared_ptr<Element> get_parent() const { return parent.lock(); }
  std::shared_ptr<ElementSVG> get_svg() const { return svg.lock(); }
  std::shared_ptr<ElementRoot> get_root() const { return root.lock(); }

  virtual bool is_element() const = 0;
  virtual bool is_text_xnode() const { return false; }
  virtual bool is_non_text_xnode() const { return false; }
  // Rewrites the xids of the descendants from this node's own.
  virtual void propagate_xid_correction() {}

protected:
  XNode() = default;
};

}  // namespace skivra
