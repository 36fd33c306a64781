/*
 * Turns pointer input on a node's frame into selection and hover changes in State, and redraws the
 * frame when State announces a change. The two halves meet only through State: handle_mouse()
 * calls its select and hover methods, and the connected signals lead back to the highlight,
 * dimming and drop mark. The id is looked up through a weak pointer at each use, so selection,
 * hover and highlighting do nothing once the node is gone. The drop mark sits on a separate
 * sibling widget, which is created at the first mark and then kept aligned with the frame by an
 * event filter.
 */
#include "inspector/frames/xnode_frame_core.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "gui/theme/style_box_painter.h"
#include "gui/widgets/selection_popup.h"
#include "gui/widgets/titled_panel.h"
#include "inspector/frames/frame_highlight.h"
#include "inspector/frames/xnode_children_builder.h"
#include "model/db.h"
#include "model/element.h"
#include "model/element_root.h"
#include "model/xid_utils.h"

namespace skivra {

// The layer lies in front of the frame, so it must let mouse events through; otherwise the frame
// below would get no presses or moves while a mark shows.
DropIndicatorLayer::DropIndicatorLayer(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void DropIndicatorLayer::paintEvent(QPaintEvent*) {
  if (mark == DropProposal::Mark::NONE) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The pen is 2 wide and centred on its path, so an inset of 1 keeps the whole stroke inside the
  // widget.
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), 4, 4);
  // The straight top and bottom lines run into the corners; the clip rounds off their ends.
  painter.setClipPath(clip);
  QPen pen(color, 2);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  switch (mark) {
    case DropProposal::Mark::TOP: painter.drawLine(r.topLeft(), r.topRight()); break;
    case DropProposal::Mark::BOTTOM: painter.drawLine(r.bottomLeft(), r.bottomRight()); break;
    case DropProposal::Mark::ALL: painter.drawRoundedRect(r, 4, 4); break;
    case DropProposal::Mark::NONE: break;
  }
}

XNodeFrameCore::XNodeFrameCore(TitledPanel* frame, State& state, const std::shared_ptr<XNode>& node,
                               bool is_element)
    : QObject(frame), _frame(frame), _state(state), _node(node), _is_element(is_element) {
  // Without tracking, Qt sends moves only while a button is held, and handle_mouse() could not set
  // the hover.
  frame->setMouseTracking(true);
  frame->installEventFilter(this);
  _connections += state.selection_changed.connect([this] { determine_selection_highlight(); });
  _connections += state.hover_changed.connect([this] { determine_selection_highlight(); });
  _connections += state.proposed_drop_changed.connect([this] { update_indicator(); });
  _connections += state.xnode_dragging_state_changed.connect([this] { update_dimming(); });
  if (HandlerGUI* gui = HandlerGUI::get()) {
    // Node frames have no drag suppression; element frames register their own provider.
    if (!is_element) gui->drag_manager().add_source(frame, [this](QPoint) { return start_drag(nullptr); });
  }
  // The signals report only later changes, so a frame built while its node is already selected or
  // dragged needs this first pass.
  determine_selection_highlight();
  update_dimming();
}

// The indicator is a child of the frame's parent, so it would outlive the frame if not deleted
// here. If the parent has already deleted it, the QPointer is null and the delete does nothing.
XNodeFrameCore::~XNodeFrameCore() {
  _connections.disconnect_all();
  delete _indicator.data();
}

XID XNodeFrameCore::xid() const {
  auto n = _node.lock();
  return n ? n->xid : XID{};
}

bool XNodeFrameCore::handle_mouse(QMouseEvent* event) {
  const XID id = xid();
  if (id.empty()) return false;
  const bool ctrl = event->modifiers() & (Qt::ControlModifier);
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  switch (event->type()) {
    case QEvent::MouseMove:
      if (event->buttons() == Qt::NoButton) {
        // A row hovered inside this node, or a hovered node below it, is the more precise hover
        // and is left alone when the move also reaches this frame.
        if (_state.semi_hovered_xid != id && !XIDUtils::is_parent(id, _state.hovered_xid)) _state.set_hovered(id);
      }
      return true;
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so it is handled as a press.
    case QEvent::MouseButtonDblClick:
      if (event->button() == Qt::LeftButton) {
        // Shift is tested first, so Ctrl+Shift acts as Shift.
        if (shift) {
          _state.shift_select(id);
        } else if (ctrl) {
          _state.ctrl_select(id);
        } else if (!_state.is_selected(id)) {
          // A plain press on a selected node changes nothing, which keeps a multiple selection
          // whole for a drag; the release narrows it.
          _state.normal_select(id);
        }
        return true;
      }
      if (event->button() == Qt::RightButton) {
        if (!_state.is_selected(id)) _state.normal_select(id);
        _open_menu(true, event->position(), {});
        return true;
      }
      return false;
    case QEvent::MouseButtonRelease:
      if (event->button() == Qt::LeftButton) {
        // With three nodes selected, a plain click on one of them leaves just that one selected.
        if (!shift && !ctrl && _state.selected_xids.size() >= 2 && _state.is_selected(id)) _state.normal_select(id);
        return true;
      }
      return event->button() == Qt::RightButton;
    default:
      return false;
  }
}

void XNodeFrameCore::on_leave() {
  const XID id = xid();
  // Another node may have taken the hover by now; only this node's own hover is removed.
  if (!id.empty() && _state.hovered_xid == id) _state.remove_hovered(id);
  determine_selection_highlight();
}

void XNodeFrameCore::open_menu_under(const QRectF& rect_in_frame) {
  const XID id = xid();
  if (id.empty()) return;
  _state.normal_select(id);
  _open_menu(false, {}, rect_in_frame);
}

void XNodeFrameCore::_open_menu(bool at_pos, const QPointF& pos, const QRectF& rect) {
  HandlerGUI* gui = HandlerGUI::get();
  if (!gui) return;
  // Just one of pos and rect counts, as at_pos tells; callers pass the other empty.
  const PopupPlace place = at_pos ? PopupPlace::at_pos(pos, _frame) : PopupPlace::under_rect_center(rect, _frame);
  SelectionPopup::popup_selection_context(_state, gui->menu_stack(), place, Utils::LayoutPart::INSPECTOR);
}

void XNodeFrameCore::determine_selection_highlight() {
  const XID id = xid();
  if (id.empty()) return;
  const auto c = FrameHighlight::colors(_state.is_selected(id), _state.hovered_xid == id, id.size());
  _frame->color = FrameHighlight::to_color(c.panel);
  _frame->title_color = FrameHighlight::to_color(c.title);
  _frame->border_color = FrameHighlight::to_color(c.border);
  _frame->update();
}

void XNodeFrameCore::update_dimming() {
  const XID id = xid();
  // Preview frames show the selected nodes too, so without the _preview test they would dim like
  // the originals.
  const bool dim = !_preview && !id.empty() && _state.is_xnode_selection_dragged && _state.is_selected(id);
  if (dim == _dimmed) return;
  _dimmed = dim;
  if (dim) {
    auto* effect = new QGraphicsOpacityEffect(_frame);
    effect->setOpacity(0.55);
    _frame->setGraphicsEffect(effect);
  } else {
    // Setting a null effect deletes the installed one, so no pointer to it is kept.
    _frame->setGraphicsEffect(nullptr);
  }
}

void XNodeFrameCore::update_indicator() {
  DropProposal::Mark mark = DropProposal::Mark::NONE;
  QColor color;
  const XID id = xid();
  const XID& proposal = _state.proposed_drop_xid;
  // A dragged node and everything inside it shows no mark.
  const bool dragged = std::any_of(_state.selected_xids.begin(), _state.selected_xids.end(),
                                   [&](const XID& s) { return XIDUtils::is_parent_or_self(s, id); });
  if (!id.empty() && !proposal.empty() && !dragged) {
    mark = DropProposal::mark_for(id, proposal, _is_element);
    if (mark != DropProposal::Mark::NONE) {
      bool valid = true;
      if (auto root = _state.root_element) {
        // The proposal is the xid the drop would take, so its parent is the element that would
        // receive the nodes.
        auto target = root->get_element(XIDUtils::get_parent_xid(proposal));
        const std::string parent_tag = target ? target->name() : std::string("svg");
        for (const XID& s : _state.selected_xids) {
          auto node = root->get_xnode(s);
          if (!node || !node->is_element()) continue;
          // One element that does not fit makes the whole drop invalid; nodes that are not
          // elements are not checked.
          if (!DB::is_child_element_valid(parent_tag, static_cast<Element&>(*node).name())) valid = false;
        }
      }
      Color base = _state.configs().savedata() ? _state.configs().savedata()->get_validity_color(false, !valid)
                                               : Color{0.5f, 1.0f, 0.5f, 1.0f};
      color = StyleBoxPainter::to_qcolor(base);
      float h, s, v, a;
      color.getHsvF(&h, &s, &v, &a);
      // Saturation moves halfway to full, so 0.5 becomes 0.75. Qt gives greys a hue of -1, which
      // is raised to 0.
      color.setHsvF(std::max(h, 0.0f), s + (1.0f - s) / 2.0f, v, a);
      if (mark == DropProposal::Mark::ALL && _frame->property("has_child_area").toBool())
        color.setAlphaF(color.alphaF() * 0.4f);
    }
  }
  // The layer is made only when there is a mark to show; clearing a mark needs no layer.
  if (mark != DropProposal::Mark::NONE) _attach_indicator();
  if (!_indicator) return;
  if (_indicator->mark == mark && _indicator->color == color) return;
  _indicator->mark = mark;
  _indicator->color = color;
  _indicator->update();
}

std::optional<DragData> XNodeFrameCore::start_drag(const bool* suppress_drag) {
  if (suppress_drag && *suppress_drag) return std::nullopt;
  if (_state.selected_xids.empty()) return std::nullopt;
  _state.set_selection_dragged(true);
  std::vector<XID> xids = XIDUtils::filter_descendants(_state.selected_xids);
  if (HandlerGUI* gui = HandlerGUI::get())
    gui->drag_manager().set_drag_preview(XNodeChildrenBuilder::generate_drag_preview(_state, xids));
  // The list is moved out last, because the preview is built from it first.
  return DragData{DRAG_KIND, std::move(xids)};
}

void XNodeFrameCore::_attach_indicator() {
  if (_indicator || !_frame->parentWidget()) return;
  _indicator = new DropIndicatorLayer(_frame->parentWidget());
  _sync_indicator();
}

void XNodeFrameCore::_sync_indicator() {
  if (!_indicator) return;
  // After the frame changes parent, the old layer is in the wrong one. Deleting it clears the
  // QPointer, and the next mark makes a new layer.
  if (_indicator->parentWidget() != _frame->parentWidget()) {
    delete _indicator.data();
    return;
  }
  _indicator->setGeometry(_frame->geometry());
  _indicator->setVisible(_frame->isVisible());
  _indicator->raise();
}

bool XNodeFrameCore::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _frame) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ParentChange: _sync_indicator(); break;
      default: break;
    }
  }
  // The filter only watches; returning true would keep these events from the frame.
  return false;
}

}  // namespace skivra
