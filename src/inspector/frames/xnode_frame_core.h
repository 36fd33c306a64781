#pragma once
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <optional>

#include "base/connection_set.h"
#include "gui/frame/drag_manager.h"
#include "inspector/frames/drop_proposal.h"

class QMouseEvent;

namespace skivra {

class State;
class TitledPanel;
class XNode;

// The drop indicator of one frame: a surface laid over the frame (a sibling in the frame's
// parent, so it stays in front of the frame and everything inside it).
class DropIndicatorLayer : public QWidget {
public:
  explicit DropIndicatorLayer(QWidget* parent);
  DropProposal::Mark mark = DropProposal::Mark::NONE;
  QColor color;

protected:
  void paintEvent(QPaintEvent* event) override;
};

// What element frames and node frames share: selection and hover by the pointer, the
// selection menu, the highlight colours, the dimming while dragged, the drag start and the
// drop indicator. The frame forwards its pointer events; the node is held weakly.
class XNodeFrameCore : public QObject {
public:
  // The drag data kind of dragged nodes; the payload is a std::vector<XID>.
  static constexpr const char* DRAG_KIND = "xids";

  XNodeFrameCore(TitledPanel* frame, State& state, const std::shared_ptr<XNode>& node, bool is_element);
  ~XNodeFrameCore() override;

  std::shared_ptr<XNode> node() const { return _node.lock(); }
  // The node's xid now (empty when the node is gone).
  XID xid() const;
  State& state() const { return _state; }

  // Pointer input that reached the frame itself; true when consumed.
  bool handle_mouse(QMouseEvent* event);
  // The pointer left the frame: the node's hover ends.
  void on_leave();
  // The selection menu for the element alone, centred under a rectangle of the frame.
  void open_menu_under(const QRectF& rect_in_frame);

  void determine_selection_highlight();
  void update_dimming();
  void update_indicator();
  bool is_dimmed() const { return _dimmed; }
  // Frames of the drag preview are never dimmed.
  void set_preview(bool preview) {
    _preview = preview;
    update_dimming();
  }
  DropIndicatorLayer* indicator() const { return _indicator; }

  // Drag start; null suppress_drag for node frames.
  std::optional<DragData> start_drag(const bool* suppress_drag);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void _attach_indicator();
  void _sync_indicator();
  void _open_menu(bool at_pos, const QPointF& pos, const QRectF& rect);

  TitledPanel* _frame;
  State& _state;
  std::weak_ptr<XNode> _node;
  bool _is_element;
  bool _dimmed = false;
  bool _preview = false;
  QPointer<DropIndicatorLayer> _indicator;
  ConnectionSet _connections;
};

}  // namespace skivra
