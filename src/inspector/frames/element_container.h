#pragma once
#include <QRect>
#include <QWidget>

#include <vector>

#include "base/connection_set.h"
#include "editor/life_token.h"
#include "inspector/frames/frame_list.h"
#include "model/xid.h"

class QScrollArea;

namespace skivra {

class ContextPopup;
class MoveToOverlay;
class State;

// The scrolling list of top-level node frames with its drag and drop: the drop proposal from
// the pointer's height, autoscroll at the edges, the move overlay, the "New element" menu of
// the empty area and scrolling a node into view. Frames exist only near the part of the list
// on screen (and along the way to a node scrolled into view); the list scrolls over the
// heights of all of them, built or not.
class ElementContainer : public QWidget {
public:
  static constexpr double autoscroll_frac = 0.35;
  static constexpr double autoscroll_speed = 1500.0;

  explicit ElementContainer(State& state, QWidget* parent = nullptr);
  ~ElementContainer() override;

  // Replaces the frames with those of the element's children (none for null); the old ones are
  // hidden at once and freed at the end of the frame (one of them may be handling the event
  // that caused the change).
  void set_root(const std::shared_ptr<Element>& root);
  // One entry per top-level node, null where no frame is built.
  const std::vector<QWidget*>& frames() const { return _list->frames(); }
  // The frames built now, at every depth.
  int built_frame_count() const { return _list->built_count(); }
  // Builds the frames near the part of the list on screen and frees those far from it.
  void update_visible_frames();

  void set_dragging(bool new_state);
  bool is_dragging() const { return _dragging; }
  // The proposal from the pointer's current place, or from a height in this widget.
  void update_proposed_xid();
  void update_proposed_xid_at(double y);
  // The refusal rule of the move overlay for the current proposal.
  bool can_drop(const std::vector<XID>& xids) const;
  // Moves the nodes to the proposal and commits.
  void drop(const std::vector<XID>& xids);

  void add_element(const std::string& element_name, int element_index);
  QRect get_xnode_editor_rect(const XID& xid, int inner_index = -1) const;
  void scroll_to_view_element_editor(const XID& xid, int inner_index = -1);
  // One autoscroll step for a frame of delta seconds.
  void autoscroll(double delta);

  // The "New element" menu for a pointer at a height in this widget (not shown).
  ContextPopup* create_new_element_menu(double y);
  // The add menu's entries; each adds its tag through `add`.
  static ContextPopup* create_add_menu(const std::function<void(const std::string&)>& add, const std::string& title,
                                       double min_width);

  // As wide as the widest frame needs beside the scroll bar, so no frame is cut at the side.
  QSize minimumSizeHint() const override;

  QScrollArea* scroll_area() const { return _scroll; }
  FrameList* list_widget() const { return _list; }
  MoveToOverlay* overlay() const { return _overlay; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class ListArea;
  void _on_drag_began();
  void _on_drag_ended();
  int _scroll_offset() const;
  // Sets the scroll range from the content height and places the list's window in view.
  void _place_list();
  // The first top-level slot that ends below a content height.
  int _slot_at(int y) const;
  void _order_focus_chain();
  // Builds the frames on the way to the node, so that it has a rectangle.
  void _build_path(const XID& xid);

  State& _state;
  QScrollArea* _scroll = nullptr;
  FrameList::Heights _heights;
  FrameList* _list = nullptr;
  MoveToOverlay* _overlay = nullptr;
  bool _placing = false;
  bool _updating = false;
  bool _band_queued = false;
  bool _dragging = false;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
