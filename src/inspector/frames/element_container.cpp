#include "inspector/frames/element_container.h"

#include <QCursor>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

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

ElementContainer::ElementContainer(State& state, QWidget* parent) : QWidget(parent), _state(state) {
  setObjectName("element_container");
  _scroll = new QScrollArea(this);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setFrameShape(QFrame::NoFrame);
  // Ctrl+Up and the other action keys move elements; they don't scroll the list.
  ScrollKeyFilter::install(_scroll);
  _list = new QWidget;
  _list->setObjectName("frame_list");
  _list_layout = new QVBoxLayout(_list);
  _list_layout->setContentsMargins(ui_round(4), ui_round(4), ui_round(4), ui_round(4));
  _list_layout->setSpacing(ui_round(4));
  _list_layout->addStretch(1);
  _scroll->setWidget(_list);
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
  if (_dragging) {
    frame_loop().end_animation();
    _state.set_selection_dragged(false);
    _state.clear_proposed_drop_xid();
  }
}

void ElementContainer::set_frames(std::vector<QWidget*> frames) {
  for (QWidget* old : _frames) {
    _list_layout->removeWidget(old);
    old->hide();
    frame_loop().call_deferred([p = QPointer<QWidget>(old)] { delete p.data(); });
  }
  _frames = std::move(frames);
  int index = 0;
  for (QWidget* frame : _frames) _list_layout->insertWidget(index++, frame);
  updateGeometry();
}

QSize ElementContainer::minimumSizeHint() const {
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
  const double content_y = y - _scroll->geometry().top() + _scroll_offset();
  std::vector<DropProposal::Span> spans;
  for (const auto& node : root->get_all_xnode_descendants()) {
    const QRect r = get_xnode_editor_rect(node->xid);
    spans.push_back({node->xid, static_cast<double>(r.top()), static_cast<double>(r.top() + r.height()),
                     node->is_element()});
  }
  if (auto proposal = DropProposal::compute(content_y, spans, root->get_child_count()))
    _state.set_proposed_drop_xid(*proposal);
}

bool ElementContainer::can_drop(const std::vector<XID>& xids) const {
  const XID& proposal = _state.proposed_drop_xid;
  if (proposal.empty()) return false;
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
  const QRect area(_scroll->mapToGlobal(QPoint(0, 0)), _scroll->size());
  const int step = DropProposal::autoscroll_step(QCursor::pos().y(), area.top(), area.height(), delta,
                                                 autoscroll_frac, autoscroll_speed);
  if (step == 0) return;
  QScrollBar* bar = _scroll->verticalScrollBar();
  const int before = bar->value();
  bar->setValue(before + step);
  if (bar->value() != before) update_proposed_xid();
}

// ---- rectangles and scrolling --------------------------------------------------------------

QRect ElementContainer::get_xnode_editor_rect(const XID& xid, int inner_index) const {
  if (xid.empty() || xid[0] < 0 || xid[0] >= static_cast<int>(_frames.size())) return {};
  QWidget* frame = _frames[static_cast<size_t>(xid[0])];
  for (size_t i = 1; i < xid.size(); ++i) {
    auto* element_frame = dynamic_cast<ElementFrame*>(frame);
    frame = element_frame ? element_frame->get_xnode_editor(xid[i]) : nullptr;
    if (!frame) return {};
  }
  const QPoint pos = frame->mapTo(_list, QPoint(0, 0));
  if (inner_index == -1) return QRect(pos, frame->size());
  if (auto* element_frame = dynamic_cast<ElementFrame*>(frame)) {
    const QRect inner = element_frame->get_inner_rect(inner_index);
    return QRect(inner.topLeft() + pos, inner.size());
  }
  return QRect(pos, QSize());
}

void ElementContainer::scroll_to_view_element_editor(const XID& xid, int inner_index) {
  const QRect r = get_xnode_editor_rect(xid, inner_index);
  _scroll->verticalScrollBar()->setValue(r.top() - _scroll->height() / 5);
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
  for (QWidget* frame : _frames) bottoms.push_back(frame->mapTo(_list, QPoint(0, 0)).y() + frame->height());
  const int index = DropProposal::insert_index(content_y, bottoms);
  auto watch = _life.watch();
  return create_add_menu(
      [this, watch, index](const std::string& name) {
        if (!watch.expired()) add_element(name, index);
      },
      skivra::tr("New element"), -1.0);
}

void ElementContainer::add_element(const std::string& element_name, int element_index) {
  auto root = _state.root_element;
  if (!root) return;
  auto element = DB::element_with_setup(element_name, {});
  if (!element) return;
  element_index = std::clamp(element_index, 0, root->get_child_count());
  root->add_xnode(element, XID{element_index});
  _state.queue_svg_save();
}

bool ElementContainer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _list && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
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
        delete popup;
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace skivra
