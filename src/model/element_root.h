#pragma once
#include <sigc++/signal.h>

#include "model/element_svg.h"
#include "model/xid.h"

namespace skivra {

// The outermost svg of a document, and the only place where nodes are added, deleted, moved,
// duplicated or replaced.
class ElementRoot : public ElementSVG {
public:
  static std::shared_ptr<ElementRoot> create();

  bool is_root() const override { return true; }

  sigc::signal<void(const XID&)> any_attribute_changed;
  sigc::signal<void(const std::vector<XID>&)> xnodes_added;
  sigc::signal<void(const std::vector<XID>&)> xnodes_deleted;
  sigc::signal<void(const XID&, const std::vector<std::int32_t>&)> xnodes_moved_in_parent;
  sigc::signal<void(const std::vector<XID>&, const XID&)> xnodes_moved_to;
  sigc::signal<void()> xnode_layout_changed;
  sigc::signal<void()> basic_xnode_text_changed;
  sigc::signal<void()> basic_xnode_rendered_text_changed;

  std::shared_ptr<XNode> get_xnode(const XID& xid) const;
  std::shared_ptr<Element> get_element(const XID& xid) const;
  std::shared_ptr<Element> get_element_by_id(std::string_view id) const;

  // Structural operations. Stale or invalid xids are reported and change nothing.
  void add_xnode(std::shared_ptr<XNode> node, const XID& xid);
  void delete_xnodes(const std::vector<XID>& xids);
  void move_xnodes_in_parent(const std::vector<XID>& xids, bool down);
  void move_xnodes_to(const std::vector<XID>& xids, XID location);
  void duplicate_xnodes(const std::vector<XID>& xids);
  void replace_xnode(const XID& xid, std::shared_ptr<XNode> node);
  // With not_applied, answers whether anything would change; otherwise applies and gives false.
  bool optimize(bool not_applied = false);

  std::string _get_own_default(std::string_view name) const override;

protected:
  std::shared_ptr<Element> _make_empty() const override;

private:
  ElementRoot() = default;
  // Checks that every xid names a node other than the root.
  bool _check_xids(const std::vector<XID>& xids, const char* operation) const;
  // Gives every svg element of a subtree that just entered the document its size and mapping.
  static void _refresh_svg_caches(XNode& node);
};

}  // namespace skivra
