#pragma once
#include <set>
#include <string>
#include <vector>

#include "base/math_types.h"
#include "model/xid.h"

namespace skivra {

class Element;
class ElementRoot;
class XNode;

// How a drag draws in three layers: what lies below the dragged element, the element itself
// with its ancestors (the middle), and what lies above. Below and above are rendered once and
// only the middle per frame; composited they must draw as the whole document does, so a plan
// is refused whenever the split could change the picture. Qt-free.
//
// Each layer's text keeps the root's start tag, the start tags of the middle's ancestors (their
// transforms and inherited properties), every style sheet and whatever something references,
// so the middle draws with the definitions it uses. What a layer leaves out is dropped where
// nothing needs it, or kept as an empty shell of a plain group around what is needed.
class DragLayers {
public:
  enum class Layer { BELOW, MIDDLE, ABOVE };

  // Why a drag is not layered.
  enum class Fallback {
    NONE,
    // The xid names no element below the root.
    NO_ELEMENT,
    // The root has a group effect, or something in the document blends with what lies under it.
    DOCUMENT_EFFECT,
    // An ancestor is no plain group (g, a or svg), or the element lies in one that is no rendered container.
    CONTAINER,
    // The middle, something in it or one of its ancestors is referenced, or holds a style sheet.
    REFERENCED,
    // A style sheet could match differently in a layer, or set a group effect.
    STYLE_SHEET,
    // What a layer leaves out holds something needed that cannot be kept without drawing it.
    HIDDEN_NEEDED,
    // Text that may hide a reference (a character or entity reference).
    UNSURE,
  };

  // The plan for dragging the element at `dragged`.
  static DragLayers plan(const ElementRoot& root, const XID& dragged);

  bool ok() const { return _fallback == Fallback::NONE; }
  Fallback fallback() const { return _fallback; }
  // The element the middle draws whole: the dragged one, or its topmost ancestor with a group
  // effect (opacity, filter, mask, clip, blending, isolation), which must be composited whole.
  const XID& middle() const { return _middle; }
  // Whether a node at `xid` lies in the middle (a change there leaves below and above as they are).
  bool in_middle(const XID& xid) const { return ok() && lies_in(xid, _middle); }
  // Whether the node at `xid` is the one at `top` or lies inside it.
  static bool lies_in(const XID& xid, const XID& top);

  // The layer's text for a cut-out, as SVGParser::root_cutout_to_text writes the whole; empty
  // unless ok(). The tree must have the shape it had when planned.
  std::string text(Layer layer, const ElementRoot& root, double width, double height, const Rect2& viewbox) const;

  // Whether an element draws as a group composited on its own.
  static bool has_group_effect(const Element& element);

  // The same split of the same tree gives the same layer texts.
  friend bool operator==(const DragLayers&, const DragLayers&) = default;

private:
  enum class Treat { VISIBLE, HIDDEN, SKIPPED };

  void _append(std::string& out, const XNode& node, Treat treat) const;
  // Appends the children of a chain element before (or after) the chain's child at `depth`.
  void _append_side(std::string& out, const Element& parent, size_t depth, bool after, Treat treat) const;

  Fallback _fallback = Fallback::NO_ELEMENT;
  XID _middle;
  // Elements every layer must hold: referenced elements and style sheets, with their ancestors.
  std::set<XID> _needed;
  // For each element of the chain from the root down to the middle's parent, the indices of its
  // needed children: all a layer that leaves the others out must look at.
  std::vector<std::vector<size_t>> _needed_children;
};

}  // namespace skivra
