/*
 * Keeps a scrolling list of node frames, building them as the view nears them, and turns pointer
 * positions over it into drops and inserts. A scroll or viewport resize runs _place_list, which
 * sets the bar's range and places the list widget, and then update_visible_frames, which has
 * frames built around the view and places the list again. Positions are compared in content
 * coordinates: the list widget starts at base(), which is added to go from its coordinates to
 * content and subtracted to go back. During a drag the proposal lives in State, where drop and
 * autoscroll read it.
 */
#include "inspector/frames/element_container.h"

#include <QCursor>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QCoreApplication>

#include <algorithm>

#include "base/frame_loop.h"
#include "base/translator.h"
#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/context_popup.h"
#include "gui/widgets/scroll_key_filter.h"
#include "inspector/frames/drop_proposal.h"
#include "inspector/frames/element_frame.h"
#include "inspector/frames/move_to_overlay.h"
#include "model/db.h"
#include "model/element.h"
#include "model/element_root.h"
#include "model/xid_utils.h"

namespace skivra {

namespace {

// The tallest window of the list placed at once: widgets may be at most 2^24 - 1 pixels tall.
constexpr int LIST_WINDOW = 1 << 23;

}  // namespace

// A scroll area without a widget: its range is the list's content height and the list's window
// is placed by hand.
class ElementContainer::ListArea : public QScrollArea {
public:
  ListArea(ElementContainer& container, QWidget* parent) : QScrollArea(parent), _container(container) {
    verticalScrollBar()->setSingleStep(20);
  }

protected:
  // The bar's value alone moves nothing here: the list is placed from it first, then frames are
  // built for the place reached.
  void scrollContentsBy(int, int) override {
    _container._place_list();
    _container.update_visible_frames();
  }
  bool viewportEvent(QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      _container._place_list();
      _container.update_visible_frames();
    }
    return QScrollArea::viewportEvent(event);
  }
  // Nothing is left to do: viewportEvent has placed the list for the new size before the event
  // gets here.
  void resizeEvent(QResizeEvent*) override {}
  // A field reached with Tab is scrolled into view, as a scroll area does with its widget.
  bool focusNextPrevChild(bool next) override {
    // Calls QWidget's version, past QScrollArea's own, which scrolls for the widget set on it;
    // here there is none.
    if (!QWidget::focusNextPrevChild(next)) return false;
    QWidget* focus = focusWidget();
    if (!focus || !_container._list->isAncestorOf(focus)) return true;
    const int margin = 50;
    QScrollBar* bar = verticalScrollBar();
    const int top = focus->mapTo(_container._list, QPoint(0, 0)).y() + _container._list->base();
    const int bottom = top + focus->height();
    const int vh = viewport()->height();
    if (top - margin < bar->value()) {
      bar->setValue(top - margin);
    } else if (bottom + margin > bar->value() + vh) {
      // The smaller value keeps the top of a field taller than the view in sight. With a view 400
      // high and a field from 500 to 520, min(450, 170) scrolls to 170.
      bar->setValue(std::min(top - margin, bottom + margin - vh));
    }
    return true;
  }

private:
  ElementContainer& _container;
};

ElementContainer::ElementContainer(State& state, QWidget* parent) : QWidget(parent), _state(state) {
  setObjectName("element_container");
  _scroll = new ListArea(*this, this);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setFrameShape(QFrame::NoFrame);
  // Ctrl+Up and the other action keys move elements; they don't scroll the list.
  ScrollKeyFilter::install(_scroll);
  _list = new FrameList(state, &_heights, ui_round(4), _scroll->viewport());
  _list->setObjectName("frame_list");
  _list->learns_kinds = true;
  _list->on_content_changed = [this] {
    _place_list();
    // New slots may have come into view: look once the posted layout work is done.
    if (_band_queued) return;
    // One posted pass serves all changes reported before it runs.
    _band_queued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          _band_queued = false;
          update_visible_frames();
        },
        Qt::QueuedConnection);
  };
  _list->installEventFilter(this);
  _overlay = new MoveToOverlay(this);

  if (HandlerGUI* gui = HandlerGUI::get()) {
    DragManager* drag = &gui->drag_manager();
    connect(drag, &DragManager::drag_began, this, [this] { _on_drag_began(); });
    connect(drag, &DragManager::drag_ended, this, [this](bool) { _on_drag_ended(); });
  }
  _connections += frame_loop().process_frame.connect([this](double delta) {
    if (_dragging) autoscroll(delta);
  });
}

ElementContainer::~ElementContainer() {
  _connections.disconnect_all();
  // The list is a child widget and outlives this body, so its callback must not reach the
  // container any more.
  _list->on_content_changed = nullptr;
  // A container destroyed in mid-drag still has to pair its begin_animation and clear the drag
  // from State, which lives on without it.
  if (_dragging) {
    frame_loop().end_animation();
    _state.set_selection_dragged(false);
    _state.clear_proposed_drop_xid();
  }
}

void ElementContainer::set_root(const std::shared_ptr<Element>& root) {
  // The top-level slot at the top of the view stays there: frames above it that were never
  // built may be estimated differently now.
  QScrollBar* bar = _scroll->verticalScrollBar();
  const int value = bar->value();
  const int anchor = _slot_at(value);
  // The offset is how far the view has scrolled into the slot. At value 320 with the slot at 300
  // it is 20; if the slot starts at 340 after the reset, the bar goes to 360.
  const int offset = anchor < _list->count() ? value - (_list->slot_rect(anchor).top() + _list->base()) : 0;
  _list->reset(root);
  _place_list();
  // A view at the very top stays there. The slot is checked again because the new root may have
  // fewer children.
  if (value > 0 && anchor < _list->count()) bar->setValue(_list->slot_rect(anchor).top() + _list->base() + offset);
  update_visible_frames();
  updateGeometry();
}

int ElementContainer::_slot_at(int y) const {
  return _list->slot_at(y - _list->base());
}

void ElementContainer::_place_list() {
  // Setting the bar's range or value can call scrollContentsBy, which calls this method again.
  if (_placing) return;
  _placing = true;
  QScrollBar* bar = _scroll->verticalScrollBar();
  const QWidget* viewport = _scroll->viewport();
  // Placing the list can change its content height, and with it range and base. It repeats until
  // the height holds, at most four times, so heights that keep changing can't hang it.
  for (int round = 0; round < 4; ++round) {
    const int vh = viewport->height();
    const int content = _list->content_height();
    // A view at the end stays at the end while the frames there get their heights.
    const bool at_end = bar->value() > 0 && bar->value() == bar->maximum();
    bar->setPageStep(vh);
    bar->setRange(0, std::max(0, content - vh));
    if (at_end) bar->setValue(bar->maximum());
    const int value = bar->value();
    int base = _list->base();
    // A list that fits the window starts at 0. A taller one keeps its base until the view nears a
    // window edge, by the same margins as the outer range in update_visible_frames; then the
    // window is centred on the view's top. A value of 10000000 gives base 5805696.
    if (content <= LIST_WINDOW) {
      base = 0;
    } else if ((base > 0 && value - 2 * vh < base) || value + 3 * vh > base + LIST_WINDOW) {
      base = std::max(0, value - LIST_WINDOW / 2);
    }
    _list->set_base(base);
    // The list covers at least the whole view, so that presses below a short list still reach it
    // and eventFilter.
    const int span = std::max(vh, std::min(content - base, LIST_WINDOW));
    _list->setGeometry(0, base - value, viewport->width(), span);
    if (_list->content_height() == content) break;
  }
  _placing = false;
}

void ElementContainer::update_visible_frames() {
  const int vh = _scroll->viewport()->height();
  // The bar moves made below come back here through scrollContentsBy. A view without height has
  // nothing to show.
  if (_updating || vh <= 0) return;
  _updating = true;
  QScrollBar* bar = _scroll->verticalScrollBar();
  bool built = false;
  // New frames can change heights and bring other slots into view, so this repeats until
  // update_band reports no change, six rounds at most.
  for (int round = 0; round < 6; ++round) {
    const int value = bar->value();
    const int base = _list->base();
    // The slot at the top of the view stays where it is while frames above it get their
    // heights; a view at the end stays at the end.
    const bool at_end = value > 0 && value == bar->maximum();
    const int anchor = _slot_at(value);
    const bool anchored = anchor < _list->count();
    const int anchor_before = anchored ? _list->slot_rect(anchor).top() + base : 0;
    const int y = value - base;
    // The inner range reaches half a view past each edge, the outer one two views. With y 1000 and
    // a view 400 high they are 800 to 1600 and 200 to 2200.
    const bool changed = _list->update_band(y - vh / 2, y + vh + vh / 2, y - 2 * vh, y + 3 * vh);
    _place_list();
    if (!changed) break;
    built = true;
    if (at_end) {
      bar->setValue(bar->maximum());
    } else if (anchored) {
      // Both positions include the base of their moment, because _place_list may have moved it in
      // between. A slot that went from 900 to 950 moves the bar by 50.
      const int shift = _list->slot_rect(anchor).top() + _list->base() - anchor_before;
      if (shift != 0) bar->setValue(value + shift);
    }
  }
  if (built) _order_focus_chain();
  _updating = false;
}

void ElementContainer::_order_focus_chain() {
  // Frames come in the order the view reaches them: Tab goes through them in document order.
  std::vector<QWidget*> widgets;
  _list->collect_focus_order(widgets);
  // Linking each widget to the one before it chains them all; with fewer than two there is nothing
  // to link.
  for (size_t i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

QSize ElementContainer::minimumSizeHint() const {
  // The bar's width is counted even while it is hidden, so the frames still fit once it appears.
  const int bar = _scroll->verticalScrollBar()->sizeHint().width();
  return {_list->minimumSizeHint().width() + bar + 2 * _scroll->frameWidth(), 0};
}

void ElementContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _scroll->setGeometry(rect());
  _overlay->setGeometry(rect());
}

int ElementContainer::_scroll_offset() const {
  return _scroll->verticalScrollBar()->value();
}

// ---- drag mode -----------------------------------------------------------------------------

void ElementContainer::_on_drag_began() {
  HandlerGUI* gui = HandlerGUI::get();
  // A drag that begins while the container is hidden or a menu or popup is open starts no drag
  // mode.
  if (!gui || !isVisible() || gui->menu_stack().has_menus() || gui->menu_stack().has_popups()) return;
  set_dragging(true);
  update_proposed_xid();
}

void ElementContainer::_on_drag_ended() {
  // Acted on whenever a drag mode is on, so that a menu opening mid-drag still ends it.
  if (!_dragging) return;
  set_dragging(false);
  _state.set_selection_dragged(false);
  _state.clear_proposed_drop_xid();
}

void ElementContainer::set_dragging(bool new_state) {
  // Autoscroll needs a frame every tick while the drag lasts.
  if (new_state && !_dragging) frame_loop().begin_animation();
  // Both calls depend on a change of state, so setting the same state twice keeps begin_animation
  // and end_animation paired.
  if (!new_state && _dragging) frame_loop().end_animation();
  _dragging = new_state;
  _overlay->setGeometry(rect());
  _overlay->setVisible(new_state);
  if (new_state) _overlay->raise();
}

// ---- proposal ------------------------------------------------------------------------------

void ElementContainer::update_proposed_xid() {
  update_proposed_xid_at(mapFromGlobal(QCursor::pos()).y());
}

void ElementContainer::update_proposed_xid_at(double y) {
  auto root = _state.root_element;
  if (!root) return;
  // From the container's height to the content's: with the scroll area at 0 and the bar at 300, y
  // 50 becomes 350.
  const double content_y = y - _scroll->geometry().top() + _scroll_offset();
  // Nodes inside frames that are not built lie far from the pointer: their spans are left out.
  std::vector<DropProposal::Span> spans;
  _list->collect_spans(XID{}, 0, spans);
  // Without a result the earlier proposal stays in State.
  if (auto proposal = DropProposal::compute(content_y, spans, root->get_child_count()))
    _state.set_proposed_drop_xid(*proposal);
}

bool ElementContainer::can_drop(const std::vector<XID>& xids) const {
  const XID& proposal = _state.proposed_drop_xid;
  if (proposal.empty()) return false;
  // A node can't move into its own subtree: dragging {1} to {1, 0} is refused.
  return std::none_of(xids.begin(), xids.end(), [&](const XID& x) { return XIDUtils::is_parent(x, proposal); });
}

void ElementContainer::drop(const std::vector<XID>& xids) {
  auto root = _state.root_element;
  if (!root || !can_drop(xids)) return;
  root->move_xnodes_to(xids, _state.proposed_drop_xid);
  _state.queue_svg_save();
}

void ElementContainer::autoscroll(double delta) {
  if (_state.proposed_drop_xid.empty()) return;
  // In global coordinates, like the cursor position it is compared with.
  const QRect area(_scroll->mapToGlobal(QPoint(0, 0)), _scroll->size());
  const int step = DropProposal::autoscroll_step(QCursor::pos().y(), area.top(), area.height(), delta,
                                                 autoscroll_frac, autoscroll_speed);
  if (step == 0) return;
  QScrollBar* bar = _scroll->verticalScrollBar();
  const int before = bar->value();
  bar->setValue(before + step);
  // The pointer may rest while the content moves under it, so the proposal is found anew. At the
  // end of the range nothing moved and it still holds.
  if (bar->value() != before) update_proposed_xid();
}

// ---- rectangles and scrolling --------------------------------------------------------------

QRect ElementContainer::get_xnode_editor_rect(const XID& xid, int inner_index) const {
  // The result is in content coordinates, and an empty rectangle means the path leads to no place
  // that can be known yet.
  if (xid.empty()) return {};
  // The column holding the node, and the node's frame in it (null while not built).
  FrameList* column = _list;
  QWidget* frame = nullptr;
  // Each index picks a slot in the current column, whose frame then gives the next column. For {2,
  // 0} that is slot 2 of the list, then slot 0 inside its frame.
  for (size_t i = 0; i < xid.size(); ++i) {
    if (!column || xid[i] < 0 || xid[i] >= column->count()) return {};
    frame = column->frame_at(xid[i]);
    if (!frame) {
      // A slot without a frame still has its place in the list.
      if (i + 1 < xid.size()) return {};
      const QRect slot = column->slot_rect(xid[i]);
      const QPoint pos = column->mapTo(_list, slot.topLeft()) + QPoint(0, _list->base());
      // An inner_index of -1 asks for the whole node. A part of a frame that is not built has no
      // known place, so only the slot's corner is returned.
      return inner_index == -1 ? QRect(pos, slot.size()) : QRect(pos, QSize());
    }
    if (i + 1 < xid.size()) column = FrameList::child_list_of(frame);
  }
  const QPoint pos = frame->mapTo(_list, QPoint(0, 0)) + QPoint(0, _list->base());
  if (inner_index == -1) return QRect(pos, frame->size());
  if (auto* element_frame = dynamic_cast<ElementFrame*>(frame)) {
    const QRect inner = element_frame->get_inner_rect(inner_index);
    return QRect(inner.topLeft() + pos, inner.size());
  }
  return QRect(pos, QSize());
}

void ElementContainer::_build_path(const XID& xid) {
  // Works from the top down, because a node's column is reached through its parent's frame, which
  // must be built first.
  FrameList* column = _list;
  for (size_t i = 0; i < xid.size() && column; ++i) {
    QWidget* frame = column->build(xid[i]);
    if (!frame) return;
    column->relayout();
    column = FrameList::child_list_of(frame);
  }
  // The new frames' own layouts place their columns.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void ElementContainer::scroll_to_view_element_editor(const XID& xid, int inner_index) {
  QScrollBar* bar = _scroll->verticalScrollBar();
  // Frames built around the node on the way may move it: aim again until it stays.
  for (int round = 0; round < 6; ++round) {
    _build_path(xid);
    _place_list();
    const QRect r = get_xnode_editor_rect(xid, inner_index);
    // Aims to leave a fifth of the height above the node: with a height of 500 and the node at
    // 1000, the bar goes to 900.
    const int target = r.top() - _scroll->height() / 5;
    // The bar clamps what it is given, so the target is clamped too; otherwise a node near either
    // end would never count as reached. The first round always goes on to build the frames around
    // it.
    if (round > 0 && bar->value() == std::clamp(target, bar->minimum(), bar->maximum())) break;
    bar->setValue(target);
    update_visible_frames();
  }
  // _build_path adds frames outside update_visible_frames, which would not order them by itself.
  _order_focus_chain();
}

// ---- menus and empty-area presses ----------------------------------------------------------

ContextPopup* ElementContainer::create_add_menu(const std::function<void(const std::string&)>& add,
                                                const std::string& title, double min_width) {
  static const char* const TAGS[] = {"path",    "circle",   "ellipse", "rect",           "line",          "polygon",
                                     "polyline", "g",       "linearGradient", "radialGradient", "stop"};
  std::vector<QAbstractButton*> entries;
  for (const char* tag : TAGS) {
    const std::string name = tag;
    auto* entry =
        ContextPopup::create_button(name, [add, name] { add(name); }, false, InterfaceIcons::get(DB::get_element_icon(name)));
    entry->setFont(ThemeUtils::mono_font());
    entries.push_back(entry);
  }
  // Made without a parent, so the caller has to hand it on or delete it, as eventFilter does.
  auto* popup = new ContextPopup;
  if (title.empty()) {
    popup->setup(entries, true, min_width, -1.0, {1, 4, 7});
  } else {
    popup->setup_with_title(entries, title, true, min_width, -1.0, {1, 4, 7});
  }
  return popup;
}

ContextPopup* ElementContainer::create_new_element_menu(double y) {
  const double content_y = y - _scroll->geometry().top() + _scroll_offset();
  std::vector<double> bottoms;
  for (int i = 0; i < _list->count(); ++i) {
    const QRect slot = _list->slot_rect(i);
    // The base is added so that the bottoms compare with content_y.
    bottoms.push_back(slot.top() + _list->base() + slot.height());
  }
  const int index = DropProposal::insert_index(content_y, bottoms);
  auto watch = _life.watch();
  return create_add_menu(
      [this, watch, index](const std::string& name) {
        // The menu can outlive the container, so the watch is asked before this is touched. The
        // index stays the one found when the menu was made.
        if (!watch.expired()) add_element(name, index);
      },
      skivra::tr("New element"), -1.0);
}

void ElementContainer::add_element(const std::string& element_name, int element_index) {
  auto root = _state.root_element;
  if (!root) return;
  auto element = DB::element_with_setup(element_name, {});
  if (!element) return;
  // Children may have gone since the menu opened: index 5 in a root that now has 3 becomes 3, the
  // end.
  element_index = std::clamp(element_index, 0, root->get_child_count());
  root->add_xnode(element, XID{element_index});
  _state.queue_svg_save();
}

bool ElementContainer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _list && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // A plain left press on the list clears the selection; with Ctrl or Shift held the selection
    // is kept and the event passes on.
    if (mouse->button() == Qt::LeftButton &&
        !(mouse->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
      _state.clear_all_selections();
      return true;
    }
    if (mouse->button() == Qt::RightButton) {
      const QPoint in_container = _list->mapTo(this, mouse->position().toPoint());
      ContextPopup* popup = create_new_element_menu(in_container.y());
      if (HandlerGUI* gui = HandlerGUI::get()) {
        gui->popup_under_pos(popup, QPointF(in_container), this);
      } else {
        // With no GUI to take the popup, it is still owned here.
        delete popup;
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace skivra
