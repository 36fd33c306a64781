#pragma once
#include <QRect>
#include <QWidget>

#include <vector>

#include "base/connection_set.h"
#include "editor/life_token.h"
#include "model/xid.h"

class QScrollArea;
class QVBoxLayout;

namespace skivra {

class ContextPopup;
class MoveToOverlay;
class State;

// The scrolling list of top-level node frames with its drag and drop: the drop proposal from
// the pointer's height, autoscroll at the edges, the move overlay, the "New element" menu of
// the empty area and scrolling a node into view.
class ElementContainer : public QWidget {
public:
  static constexpr double autoscroll_frac = 0.35;
  static constexpr double autoscroll_speed = 1500.0;

  explicit ElementContainer(State& state, QWidget* parent = nullptr);
  ~ElementContainer() override;

  // Replaces the top-level frames; the old ones are hidden at once and freed at the end of the
  // frame (one of them may be handling the event that caused the change).
  void set_frames(std::vector<QWidget*> frames);
  const std::vector<QWidget*>& frames() const { return _frames; }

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
  QWidget* list_widget() const { return _list; }
  MoveToOverlay* overlay() const { return _overlay; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void _on_drag_began();
  void _on_drag_ended();
  int _scroll_offset() const;

  State& _state;
  QScrollArea* _scroll = nullptr;
  QWidget* _list = nullptr;
  QVBoxLayout* _list_layout = nullptr;
  MoveToOverlay* _overlay = nullptr;
  std::vector<QWidget*> _frames;
  bool _dragging = false;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
