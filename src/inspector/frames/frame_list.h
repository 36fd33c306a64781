#pragma once
#include <QRect>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "inspector/frames/drop_proposal.h"
#include "model/xid.h"

namespace skivra {

class Element;
class State;
class XNode;

// The column of node frames for the children of one element (the root for the inspector's top
// level). A frame exists only for the children in or near the part of the list on screen;
// every other child keeps a slot with a height: the one its frame had when it last existed, or
// an estimate. Frames are placed by hand, one under the other, as wide as the column.
class FrameList : public QWidget {
public:
  // Heights learnt from built frames, shared by the columns of one inspector: by xid (a frame
  // built again at the same place), and by kind for childless nodes never built yet.
  struct Heights {
    std::map<XID, int> by_xid;
    std::map<std::string, int, std::less<>> by_kind;
  };

  static constexpr int SPACING = 4;

  // An empty column; heights may be shared, or null for a column of its own.
  FrameList(State& state, Heights* heights, int margin, QWidget* parent = nullptr);
  ~FrameList() override;

  // Discards every frame and makes one slot per child of the element (none for null), no frame
  // built yet.
  void reset(const std::shared_ptr<Element>& element);

  int count() const { return static_cast<int>(_frames.size()); }
  // One entry per child, null where no frame is built.
  const std::vector<QWidget*>& frames() const { return _frames; }
  QWidget* frame_at(int idx) const;
  // The frame of child idx, built when missing (null for an index out of range).
  QWidget* build(int idx);
  // Slot idx in the column's coordinates (content coordinates less the base).
  QRect slot_rect(int idx) const;
  // The first slot that ends below a height in the column's coordinates (count() for none).
  int slot_at(int y) const;
  // The whole column's height, margins included.
  int content_height() const { return _content_height; }
  // Frames lie at their content height less the base, so that a column taller than a widget
  // may be can be shown a window at a time.
  void set_base(int base);
  int base() const { return _base; }

  // Builds the frames of the slots that meet [top, bottom) and frees those wholly outside
  // [keep_top, keep_bottom), in this column and the columns inside its frames (column
  // coordinates). Frames that hold the keyboard, the pointer or an open menu's target stay.
  // True when a frame was built or freed.
  bool update_band(int top, int bottom, int keep_top, int keep_bottom);
  // Builds the frames of the slots starting above the height, here and inside them (where no
  // scroll area drives the column).
  void build_top(int height);
  // The spans of every slot and of the built frames inside them, document order, parents first,
  // in this column's content coordinates shifted by offset.
  void collect_spans(const XID& parent_xid, int offset, std::vector<DropProposal::Span>& spans) const;
  // The widgets that Tab reaches in the built frames, in document order.
  void collect_focus_order(std::vector<QWidget*>& widgets) const;
  // The built frames here and in the columns inside them.
  int built_count() const;
  // The column inside a frame of this kind of list, or null.
  static FrameList* child_list_of(QWidget* frame);

  // Places the built frames and measures them; the slot heights follow.
  void relayout();
  // Called after a relayout changed the content height (the top level's scroll area listens).
  std::function<void()> on_content_changed;
  // Whether measured frames teach the heights of their kind (the top level's column: nested
  // columns are narrower, their frames taller).
  bool learns_kinds = false;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  // The estimated height of a node's frame, its children's frames included.
  int _estimate(const XNode& node) const;
  int _measure(QWidget* frame, int width) const;
  XID _child_xid(int idx) const;
  void _release(int idx);
  bool _pinned(QWidget* frame) const;
  void _recount();

  State& _state;
  std::unique_ptr<Heights> _own_heights;
  Heights* _heights;
  int _margin;
  std::weak_ptr<Element> _element;
  std::vector<QWidget*> _frames;
  std::vector<int> _slot_heights;
  std::vector<int> _tops;
  int _content_height = 0;
  int _base = 0;
  bool _in_relayout = false;
  mutable int _hfw_width = -1;
  mutable int _hfw_height = 0;
};

}  // namespace skivra
