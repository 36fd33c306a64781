/*
 * Shows an element's children as a column in which a slot may be just a height without a frame.
 * reset gives each child a slot with a remembered or estimated height, update_band builds frames
 * in view and frees distant ones, and relayout replaces guesses by measured heights and places the
 * frames. _tops count from the start of the content; subtracting _base gives widget coordinates.
 * Element frames hold lists of their own, so the band, span and focus walks recurse through them,
 * and the height table is shared.
 */
#include "inspector/frames/frame_list.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <algorithm>

#include "base/frame_loop.h"
#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "inspector/frames/element_frame.h"
#include "inspector/frames/xnode_children_builder.h"
#include "model/basic_xnode.h"
#include "model/element.h"

namespace skivra {

namespace {

// Heights of frames never measured, in interface units.
constexpr double ELEMENT_GUESS = 90.0;
constexpr double NODE_GUESS = 40.0;

// Elements by tag, other nodes by kind (names no tag has).
std::string_view kind_key(const XNode& node) {
  if (node.is_element()) return static_cast<const Element&>(node).name();
  switch (static_cast<const BasicXNode&>(node).get_type()) {
    case NodeType::COMMENT: return "#comment";
    case NodeType::TEXT: return "#text";
    case NodeType::CDATA: return "#cdata";
    case NodeType::UNKNOWN: break;
  }
  return "#other";
}

}  // namespace

FrameList::FrameList(State& state, Heights* heights, int margin, QWidget* parent)
    : QWidget(parent), _state(state), _margin(margin) {
  // A table passed in is only pointed to, so it must outlive this list.
  if (!heights) {
    _own_heights = std::make_unique<Heights>();
    heights = _own_heights.get();
  }
  _heights = heights;
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  _content_height = 2 * _margin;
}

FrameList::~FrameList() {
  on_content_changed = nullptr;
}

void FrameList::reset(const std::shared_ptr<Element>& element) {
  for (size_t i = 0; i < _frames.size(); ++i) _release(static_cast<int>(i));
  _element = element;
  const size_t n = element ? element->children().size() : 0;
  _frames.assign(n, nullptr);
  _slot_heights.assign(n, 0);
  _tops.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    // A height measured under the same xid beats an estimate, which keeps the scroll position
    // steadier over a rebuild. If another node now has that xid, the height is corrected once its
    // frame is measured.
    auto known = _heights->by_xid.find(_child_xid(static_cast<int>(i)));
    _slot_heights[i] = known != _heights->by_xid.end() ? known->second : _estimate(*element->children()[i]);
  }
  // The total is settled first, so relayout finds no change and doesn't call on_content_changed;
  // the parent layout is told by updateGeometry below.
  _recount();
  relayout();
  updateGeometry();
}

QWidget* FrameList::frame_at(int idx) const {
  if (idx < 0 || idx >= count()) return nullptr;
  return _frames[static_cast<size_t>(idx)];
}

XID FrameList::_child_xid(int idx) const {
  auto e = _element.lock();
  XID xid = e ? e->xid : XID{};
  xid.push_back(idx);
  return xid;
}

// Returns the existing frame if there is one, so repeated calls are harmless. The new frame gets
// the slot's old height; the caller must run relayout to measure it, as update_band and build_top
// do. Null comes back for a bad index, a vanished element or a child list that has shrunk since
// reset.
QWidget* FrameList::build(int idx) {
  if (idx < 0 || idx >= count()) return nullptr;
  QWidget*& slot = _frames[static_cast<size_t>(idx)];
  if (slot) return slot;
  auto e = _element.lock();
  if (!e || idx >= static_cast<int>(e->children().size())) return nullptr;
  slot = XNodeChildrenBuilder::create_frame(_state, e->children()[static_cast<size_t>(idx)], _heights);

  if (!slot) return nullptr;
  slot->setParent(this);
  const QRect r = slot_rect(idx);
  slot->setGeometry(r);
  // setParent hides a widget, so it has to be shown again.
  slot->show();
  _hfw_width = -1;
  return slot;
}

// The slot keeps its height, so freeing a frame doesn't move those below it. The guarded pointer
// covers the case that the list, as parent, is destroyed before the deferred call runs.
void FrameList::_release(int idx) {
  QWidget*& slot = _frames[static_cast<size_t>(idx)];
  if (!slot) return;
  QWidget* old = slot;
  slot = nullptr;
  old->hide();
  // Freed at the end of the frame: it may be handling the event that caused this.
  frame_loop().call_deferred([p = QPointer<QWidget>(old)] { delete p.data(); });
  _hfw_width = -1;
}

QRect FrameList::slot_rect(int idx) const {
  if (idx < 0 || idx >= count()) return {};
  const size_t i = static_cast<size_t>(idx);
  return QRect(_margin, _tops[i] - _base, std::max(0, width() - 2 * _margin), _slot_heights[i]);
}

// Binary search for the first slot that ends below y, which works because the slot ends never
// decrease. With slots at 0 to 90 and 94 to 134, both y 90 and y 92 give slot 1; a y past the last
// slot gives count().
int FrameList::slot_at(int y) const {
  int lo = 0;
  for (int hi = count(); lo < hi;) {
    const int mid = (lo + hi) / 2;
    const size_t m = static_cast<size_t>(mid);
    if (_tops[m] - _base + _slot_heights[m] <= y) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

void FrameList::set_base(int base) {
  if (base == _base) return;
  _base = base;
  relayout();
}

int FrameList::_estimate(const XNode& node) const {
  auto known = _heights->by_kind.find(kind_key(node));
  const bool element = node.is_element();
  int h = known != _heights->by_kind.end() ? known->second : ui_round(element ? ELEMENT_GUESS : NODE_GUESS);
  if (!element) return h;
  const auto& children = static_cast<const Element&>(node).children();
  if (children.empty()) return h;
  // The learnt height of a kind excludes child frames, so these are added here. There is one
  // spacing per child: one above the child list and one between neighbours. With a spacing of 4,
  // an element of 90 with two text nodes of 40 comes to 90 + 8 + 80 = 178.
  const int spacing = ui_round(SPACING);
  h += spacing * static_cast<int>(children.size());
  for (const auto& child : children) h += _estimate(*child);
  return h;
}

int FrameList::_measure(QWidget* frame, int width) const {
  const int hint = frame->sizeHint().height();
  if (!frame->hasHeightForWidth()) return std::max(hint, frame->minimumSizeHint().height());
  return std::max(frame->heightForWidth(width), frame->minimumSizeHint().height());
}

void FrameList::_recount() {
  const int spacing = ui_round(SPACING);
  int y = _margin;
  for (size_t i = 0; i < _frames.size(); ++i) {
    _tops[i] = y;
    y += _slot_heights[i] + (i + 1 < _frames.size() ? spacing : 0);
  }
  _content_height = y + _margin;
}

void FrameList::relayout() {
  // Placing frames can send events that lead back here; the running pass does the work.
  if (_in_relayout) return;
  _in_relayout = true;
  const int w = std::max(0, width() - 2 * _margin);
  // Before the first real width, wrapped fields would measure far too tall and spoil the shared
  // table.
  const bool measure = width() > 0;
  bool changed = false;
  auto e = _element.lock();
  for (size_t i = 0; i < _frames.size(); ++i) {
    QWidget* f = _frames[i];
    if (!f || !measure) continue;
    const int h = _measure(f, w);
    if (h != _slot_heights[i]) {
      _slot_heights[i] = h;
      changed = true;
    }
    _heights->by_xid[_child_xid(static_cast<int>(i))] = h;
    if (learns_kinds && e && i < e->children().size()) {
      const XNode& node = *e->children()[i];
      // Kinds keep the height of the frame without its child frames.
      const FrameList* inner = child_list_of(f);
      // Mirrors _estimate: a frame 300 tall around a child list of 206, with a spacing of 4,
      // teaches 90 for its tag.
      const int own = inner ? h - inner->height() - ui_round(SPACING) : h;
      const std::string_view key = kind_key(node);
      if (auto it = _heights->by_kind.find(key); it != _heights->by_kind.end()) {
        it->second = own;
      } else {
        _heights->by_kind.emplace(std::string(key), own);
      }
    }
  }
  const int before = _content_height;
  _recount();
  for (size_t i = 0; i < _frames.size(); ++i) {
    if (QWidget* f = _frames[i]) f->setGeometry(_margin, _tops[i] - _base, w, _slot_heights[i]);
  }
  // Released before the callback, so the owner may call set_base or relayout from it.
  _in_relayout = false;
  if (changed || before != _content_height) {
    _hfw_width = -1;
    updateGeometry();
    if (on_content_changed) on_content_changed();
  }
}

bool FrameList::_pinned(QWidget* frame) const {
  QWidget* focus = QApplication::focusWidget();
  // Freeing the frame that holds the focus would end the user's typing, so it stays however far it
  // scrolls away.
  if (focus && frame->isAncestorOf(focus)) return true;
  if (frame->underMouse()) return true;
  if (HandlerGUI* gui = HandlerGUI::get()) {
    // A menu or a drag may still point at a field or frame in it.
    if (gui->menu_stack().has_menus() || gui->menu_stack().has_popups()) return true;
    if (gui->drag_manager().is_dragging()) return true;
  }
  return false;
}

// All four limits are in this widget's coordinates. The keep range must contain the build range,
// or frames just built would be freed again. Returns true if a frame was built or freed at any
// depth.
bool FrameList::update_band(int top, int bottom, int keep_top, int keep_bottom) {
  bool changed = false;
  const int n = count();
  // Building a frame changes the heights below it: build, measure, and look again.
  for (int round = 0; round < 8; ++round) {
    bool built = false;
    for (int i = slot_at(top); i < n && _tops[static_cast<size_t>(i)] - _base < bottom; ++i) {
      if (!_frames[static_cast<size_t>(i)] && build(i)) built = true;
    }
    if (!built) break;
    changed = true;
    relayout();
  }
  for (int i = 0; i < n; ++i) {
    QWidget* f = _frames[static_cast<size_t>(i)];
    if (!f) continue;
    const QRect r = slot_rect(i);
    if ((r.bottom() < keep_top || r.top() >= keep_bottom) && !_pinned(f)) {
      _release(i);
      changed = true;
    }
  }
  if (changed) relayout();
  for (int i = slot_at(keep_top); i < n && _tops[static_cast<size_t>(i)] - _base < keep_bottom; ++i) {
    FrameList* inner = child_list_of(_frames[static_cast<size_t>(i)]);
    if (!inner) continue;
    // Shifts the limits into the inner list's coordinates: for a list at y 120, a band from 100 to
    // 700 becomes -20 to 580.
    const int offset = inner->mapTo(this, QPoint(0, 0)).y();
    if (inner->update_band(top - offset, bottom - offset, keep_top - offset, keep_bottom - offset)) changed = true;
  }
  return changed;
}

// Covers slots without a frame too, using their estimated heights. A parent's span comes before
// those of its descendants, which are added only where its frame is built.
void FrameList::collect_spans(const XID& parent_xid, int offset, std::vector<DropProposal::Span>& spans) const {
  auto e = _element.lock();
  if (!e) return;
  const auto& children = e->children();
  for (int i = 0; i < count() && i < static_cast<int>(children.size()); ++i) {
    const size_t s = static_cast<size_t>(i);
    XID xid = parent_xid;
    xid.push_back(i);
    const double top = _tops[s] + offset;
    spans.push_back({xid, top, top + _slot_heights[s], children[s]->is_element()});
    if (const FrameList* inner = child_list_of(_frames[s])) {
      // mapTo gives widget coordinates, so _base is added back to return to content coordinates.
      inner->collect_spans(xid, inner->mapTo(this, QPoint(0, 0)).y() + _base + offset, spans);
    }
  }
}

void FrameList::build_top(int height) {
  for (int i = 0; i < count() && _tops[static_cast<size_t>(i)] < height; ++i) {
    // child_list_of accepts null, so a failed build or a frame without children is simply passed
    // over.
    if (FrameList* inner = child_list_of(build(i))) inner->build_top(height - _tops[static_cast<size_t>(i)]);
  }
  relayout();
}

void FrameList::collect_focus_order(std::vector<QWidget*>& widgets) const {
  for (QWidget* f : _frames) {
    if (!f) continue;
    const FrameList* inner = child_list_of(f);
    for (QWidget* w : f->findChildren<QWidget*>()) {
      // findChildren also returns the widgets of nested frames. They are left to the recursive
      // call below, so each is listed once and after the parent's own fields.
      if (inner && (w == inner || inner->isAncestorOf(w))) continue;
      if (w->focusPolicy() & Qt::TabFocus) widgets.push_back(w);
    }
    if (inner) inner->collect_focus_order(widgets);
  }
}

int FrameList::built_count() const {
  int n = 0;
  for (QWidget* f : _frames) {
    if (!f) continue;
    ++n;
    if (const FrameList* inner = child_list_of(f)) n += inner->built_count();
  }
  return n;
}

FrameList* FrameList::child_list_of(QWidget* frame) {
  auto* element_frame = dynamic_cast<ElementFrame*>(frame);
  return element_frame ? element_frame->child_list() : nullptr;
}

int FrameList::heightForWidth(int width) const {
  if (width == _hfw_width) return _hfw_height;
  const int w = std::max(0, width - 2 * _margin);
  const int spacing = ui_round(SPACING);
  int h = 2 * _margin;
  for (size_t i = 0; i < _frames.size(); ++i) {
    // Measures without touching the slots, as a layout may ask about widths that are never
    // applied. Slots without a frame count with their stored height.
    h += _frames[i] ? _measure(_frames[i], w) : _slot_heights[i];
    if (i + 1 < _frames.size()) h += spacing;
  }
  _hfw_width = width;
  _hfw_height = h;
  return h;
}

QSize FrameList::sizeHint() const {
  int w = 0;
  for (QWidget* f : _frames) {
    if (f) w = std::max(w, f->sizeHint().width());
  }
  return {w + 2 * _margin, _content_height};
}

QSize FrameList::minimumSizeHint() const {
  int w = 0;
  for (QWidget* f : _frames) {
    if (f) w = std::max(w, f->minimumSizeHint().width());
  }
  // No minimum height, so the list can be made shorter than its content.
  return {w + 2 * _margin, 0};
}

bool FrameList::event(QEvent* event) {
  // Sent when a child's size hint changes. The list places its frames itself, so it must answer by
  // measuring them again.
  if (event->type() == QEvent::LayoutRequest) {
    _hfw_width = -1;
    relayout();
    return true;
  }
  return QWidget::event(event);
}

void FrameList::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A new width can wrap the fields differently, which changes the heights.
  relayout();
}

}  // namespace skivra
