/*
 * Lays menus, dialogs and popups over a window, each inside a layer widget that fills the window
 * and consumes the pointer events reaching it. Pushing wraps the widget in a layer, shows it and
 * raises it; removing takes the layer off its stack at once and hides it, while the delete waits
 * for a deferred call. Each layer filters the events of the widget it holds and tells the stack
 * when that widget is gone. A watcher on the window reports resizes and focus changes, which close
 * popups and keep the keyboard on the top menu.
 */
#include "gui/frame/menu_stack.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>

#include "base/frame_loop.h"
#include "gui/frame/event_kinds.h"
#include "gui/widgets/panel_widget.h"

namespace skivra {

namespace {

// Layers can be freed from outside, which leaves null pointers in the lists. Dropping these first
// lets the callers use back() and indexes without testing for null.
template <typename T>
void prune(std::vector<QPointer<T>>& list) {
  list.erase(std::remove_if(list.begin(), list.end(), [](const QPointer<T>& p) { return p.isNull(); }), list.end());
}

}  // namespace

// StackLayer

StackLayer::StackLayer(QWidget* window, MenuStack* stack) : QWidget(window), _stack(stack) {
  setAttribute(Qt::WA_NoMousePropagation);
  setGeometry(window->rect());
}

StackLayer::~StackLayer() {
  // The held widget goes with this layer: nothing of that may reach the stack.
  QObject::disconnect(_destroyed_hook);
  if (_content) _content->removeEventFilter(this);
}

// The order matters: setParent hides a visible widget, so show() has to follow it. The filter goes
// in last, or it would take that hiding for the content going away by itself.
void StackLayer::_hold(QWidget* content) {
  _content = content;
  content->setParent(this);
  content->show();
  content->installEventFilter(this);
  _destroyed_hook = QObject::connect(content, &QObject::destroyed, this, [this] { _release(); });
}

// The hook and the filter go first, so one loss is reported once even if the widget is hidden now
// and freed later. When this runs from the destroyed signal, _content is already null.
void StackLayer::_release() {
  QObject::disconnect(_destroyed_hook);
  if (_content) _content->removeEventFilter(this);
  if (_stack) _stack->_on_layer_emptied(this);
}

bool StackLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _content) {
    switch (event->type()) {
      case QEvent::ParentChange:
        if (_content->parentWidget() != this) _release();
        break;
      case QEvent::HideToParent:  // hidden by itself, not with this layer
        _release();
        break;
      default:
        _content_changed(event);
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

bool StackLayer::focusNextPrevChild(bool next) {
  QWidget* start = QApplication::focusWidget();
  // With the focus outside this layer the search starts at the layer itself. It then follows the
  // focus chain, which also runs through widgets outside the layer, and ends after one full round.
  if (!start || !isAncestorOf(start)) start = this;
  for (QWidget* w = next ? start->nextInFocusChain() : start->previousInFocusChain(); w && w != start;
       w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
    if (w == this || !isAncestorOf(w)) continue;
    if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() || w->focusProxy()) continue;
    w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return true;  // nothing else to go to: the keyboard stays where it is
}

// DimOverlay

DimOverlay::DimOverlay(QWidget* window, MenuStack* stack) : StackLayer(window, stack) {
  setObjectName("DimOverlay");
}

void DimOverlay::set_content(QWidget* content) {
  _hold(content);
  place_content();
}

void DimOverlay::place_content() {
  QWidget* held = content();
  if (!held) return;
  const QSize size = MenuStack::minimum_size_of(held);
  // In an overlay of 800x600, content of 300x200 lands at 250,200. Content wider than the overlay
  // gets a negative x and sticks out equally on both sides.
  held->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

bool DimOverlay::event(QEvent* event) {
  if (is_pointer_event(event->type())) {
    event->accept();
    return true;
  }
  if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) place_content();
  return QWidget::event(event);
}

void DimOverlay::_content_changed(QEvent* event) {
  // The minimum size is computed afresh from the layout's items.
  if (event->type() == QEvent::LayoutRequest) place_content();
}

void DimOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor dim(0, 0, 0);
  dim.setAlphaF(DIM_ALPHA);
  painter.fillRect(rect(), dim);
}

// PopupCatcher

PopupCatcher::PopupCatcher(QWidget* window, MenuStack* stack) : StackLayer(window, stack) {
  setObjectName("PopupCatcher");
}

void PopupCatcher::set_popup(QWidget* popup) { _hold(popup); }

bool PopupCatcher::event(QEvent* event) {
  if (is_pointer_event(event->type())) {
    // What the popup itself left unconsumed comes up here too; only what landed beside it counts.
    bool on_popup = false;
    // The event position and the popup's geometry are both in this widget's coordinates, so they
    // compare directly. An event that carries no single point counts as beside the popup.
    if (auto* mouse = dynamic_cast<QSinglePointEvent*>(event); mouse && popup() && popup()->isVisible())
      on_popup = popup()->geometry().contains(mouse->position().toPoint());
    // The handler may take this very catcher off the stack. That is possible in the middle of an
    // event because the delete is deferred.
    if (handler && !on_popup) handler(event);
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void PopupCatcher::_content_changed(QEvent* event) {
  switch (event->type()) {
    case QEvent::LayoutRequest:
      // What the popup shows changed (a page switched, rows added): it takes its new size.
      if (stack() && popup()) stack()->_fit_popup(popup());
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      update();  // the shadow follows the popup
      break;
    default:
      break;
  }
}

void PopupCatcher::paintEvent(QPaintEvent*) {
  auto* panel = dynamic_cast<PanelWidget*>(popup());
  if (!panel || !panel->isVisible()) return;
  QPainter painter(this);
  // The catcher draws the shadow because a child widget cannot paint outside its own rectangle.
  panel->paint_shadow(painter, QRectF(panel->geometry()));
}

// MenuStack

class MenuStack::WindowWatcher : public QObject {
public:
  WindowWatcher(MenuStack& stack, QWidget* window) : QObject(window), _stack(stack) {
    window->installEventFilter(this);
    // The signal covers the whole application, so _keep_focus_on_top has to sort out focus changes
    // in other windows.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { _stack._keep_focus_on_top(now); });
  }
  // Made before any layer, so it goes first when the window frees its children: from then
  // on, nothing that leaves the window changes a stack.
  ~WindowWatcher() override {
    _stack._closing = true;
    _stack._watcher = nullptr;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent()) _stack._on_window_event(event);
    return false;
  }

private:
  MenuStack& _stack;
};

// The pending flag is shared with the queued motion call, which may run after this stack is gone
// and still writes to it.
MenuStack::MenuStack(QWidget* window) : _window(window), _motion_pending(std::make_shared<bool>(false)) {
  if (window) _watcher = new WindowWatcher(*this, window);
}

MenuStack::~MenuStack() {
  // Set before anything is deleted, so focus changes and emptied layers no longer alter the lists
  // being walked here. Layers still waiting for the end of the frame are deleted too; their queued
  // calls then find a null pointer and do nothing.
  _closing = true;
  if (!_watcher) return;  // the window and every layer on it are gone
  delete _watcher;
  for (auto& overlay : _menu_stack) delete overlay.data();
  for (auto& catcher : _popup_stack) delete catcher.data();
  for (auto& layer : _doomed) delete layer.data();
}

MenuStack* MenuStack::of(const QWidget* widget) {
  // The walk starts at the widget itself, so a layer passed in finds its own stack. With nested
  // layers the nearest one decides.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* layer = dynamic_cast<const StackLayer*>(w)) return layer->stack();
  }
  return nullptr;
}

QSize MenuStack::minimum_size_of(QWidget* widget) {
  QSize hint = widget->minimumSizeHint();
  if (!hint.isValid()) hint = widget->sizeHint();
  if (!hint.isValid()) hint = QSize(0, 0);
  // An explicit minimum beats the hint and an explicit maximum beats both. A hint of 120x40 with a
  // minimum of 200x30 gives 200x40; if the text needs a height of 64 at width 200, the result is
  // 200x64. The maximum is applied again at the end because that step can exceed it.
  hint = hint.expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
  // Wrapped text needs more height at the smallest width than the hint says.
  if (widget->hasHeightForWidth()) hint.setHeight(std::max(hint.height(), widget->heightForWidth(hint.width())));
  return hint.boundedTo(widget->maximumSize());
}

QSize MenuStack::popup_size_of(QWidget* popup) const {
  QSize size = popup->sizeHint().expandedTo(minimum_size_of(popup)).boundedTo(popup->maximumSize());
  if (popup->hasHeightForWidth()) size.setHeight(std::max(size.height(), popup->heightForWidth(size.width())));
  // The window limit comes last, so it wins even over the popup's minimum.
  return _window ? size.boundedTo(_window->size()) : size;
}

void MenuStack::_fit_popup(QWidget* popup) {
  const QSize size = popup_size_of(popup);
  if (popup->size() != size) popup->resize(size);
  if (!_window) return;
  const QPoint pos = popup->pos();
  // The catcher fills the window from its corner, so the popup's position is in window
  // coordinates. In a window 800 wide, a popup 200 wide at x 700 moves to 600.
  const QPoint kept(std::clamp(pos.x(), 0, std::max(0, _window->width() - size.width())),
                    std::clamp(pos.y(), 0, std::max(0, _window->height() - size.height())));
  if (kept != pos) popup->move(kept);
}

QWidget* MenuStack::top_menu() const {
  return _menu_stack.empty() || !_menu_stack.back() ? nullptr : _menu_stack.back()->content();
}

QWidget* MenuStack::top_popup() const {
  return _popup_stack.empty() || !_popup_stack.back() ? nullptr : _popup_stack.back()->popup();
}

void MenuStack::_free_at_end_of_frame(QWidget* widget) {
  if (!widget) return;
  // Focus is handed back before the layer is hidden. Callers have already taken the layer off its
  // stack, so the focus handler no longer sees it as the top one. Hiding the layer does not count
  // as its content hiding itself, so no second removal starts.
  _hand_back_focus(widget);
  widget->hide();
  prune(_doomed);
  _doomed.emplace_back(widget);
  // Removal can start inside an event of the layer or its content, where an immediate delete would
  // free a widget still in use. The guarded pointer covers a layer that was freed earlier.
  frame_loop().call_deferred([doomed = QPointer<QWidget>(widget)] { delete doomed.data(); });
}

// Hiding a widget that holds the keyboard would pass it to the next widget of the window (a
// field the user never chose); it goes back to where it was before the overlay, or nowhere.
void MenuStack::_hand_back_focus(QWidget* layer) {
  QWidget* focused = QApplication::focusWidget();
  if (!focused || (focused != layer && !layer->isAncestorOf(focused))) return;
  auto* overlay = dynamic_cast<DimOverlay*>(layer);
  // Catchers remember no earlier widget, so focus inside a popup is simply cleared.
  QWidget* previous = overlay ? overlay->previous_focus.data() : nullptr;
  if (previous && previous != layer && !layer->isAncestorOf(previous) && previous->isVisible() &&
      previous->isEnabled()) {
    previous->setFocus(Qt::OtherFocusReason);
  } else {
    focused->clearFocus();
  }
}

void MenuStack::add_menu(QWidget* new_menu) {
  prune(_menu_stack);
  // A menu takes the place of the one beneath, which stays on the stack hidden until
  // _remove_control shows it again. A dialog, by contrast, leaves the one beneath visible.
  if (!_menu_stack.empty()) _menu_stack.back()->hide();
  _add_control(new_menu);
}

void MenuStack::add_dialog(QWidget* new_dialog) {
  prune(_menu_stack);
  if (!_menu_stack.empty()) _menu_stack.back()->show();
  _add_control(new_dialog);
}

void MenuStack::_add_control(QWidget* control) {
  if (!_window || !control) return;
  if (before_control_added) before_control_added();
  remove_all_popups();
  auto* overlay = new DimOverlay(_window, this);
  // Recorded before the content is shown, since showing it may already move the focus.
  overlay->previous_focus = QApplication::focusWidget();
  _menu_stack.emplace_back(overlay);
  overlay->set_content(control);
  overlay->show();
  overlay->raise();
  // Typing goes to the new menu or dialog, never to a field beneath it.
  if (QApplication::focusWidget()) {
    _keep_focus_on_top(QApplication::focusWidget());
  } else {
    overlay->setFocus(Qt::OtherFocusReason);
  }
  throw_mouse_motion_event();
}

DimOverlay* MenuStack::_top_overlay() const {
  for (auto it = _menu_stack.rbegin(); it != _menu_stack.rend(); ++it)
    if (*it) return it->data();
  return nullptr;
}

void MenuStack::_keep_focus_on_top(QWidget* now) {
  DimOverlay* top = _top_overlay();
  // The setFocus below triggers this method again through focusChanged, and _moving_focus stops
  // that second round. A hidden top overlay is one still being set up in _add_control, or one
  // hidden from outside.
  if (_closing || _moving_focus || !top || !_window || top->isHidden()) return;
  // No widget has the keyboard when the window itself loses it: nothing to take back then.
  if (!now || now->window() != _window->window() || top->isAncestorOf(now)) return;
  // Popups lie above every menu.
  for (const auto& catcher : _popup_stack)
    if (catcher && now && catcher->isAncestorOf(now)) return;
  _moving_focus = true;
  // Back to the field the menu last gave the keyboard, else the menu itself.
  QWidget* target = top->focusWidget() ? top->focusWidget() : top;
  target->setFocus(Qt::OtherFocusReason);
  _moving_focus = false;
}

void MenuStack::_remove_control(DimOverlay* overlay) {
  prune(_menu_stack);
  if (_menu_stack.empty()) return;
  std::size_t idx = _menu_stack.size() - 1;
  if (overlay) {
    auto it = std::find(_menu_stack.begin(), _menu_stack.end(), overlay);
    if (it == _menu_stack.end()) return;
    idx = static_cast<std::size_t>(it - _menu_stack.begin());
  }
  DimOverlay* removed = _menu_stack[idx];
  _menu_stack.erase(_menu_stack.begin() + static_cast<std::ptrdiff_t>(idx));
  // The overlay beneath appears only if the removed one was showing. With A and B hidden under C,
  // removing C shows B, while removing B leaves A hidden and C in place. It is shown before the
  // focus is handed back, because _hand_back_focus accepts only a visible widget.
  if (!removed->isHidden() && idx > 0) _menu_stack[idx - 1]->show();
  _free_at_end_of_frame(removed);
  throw_mouse_motion_event();
}

void MenuStack::remove_all_menus() {
  prune(_menu_stack);
  if (_menu_stack.empty()) return;
  // Unlike _remove_control, this shows no lower overlay on the way, as the whole stack goes.
  while (!_menu_stack.empty()) {
    DimOverlay* overlay = _menu_stack.back();
    _menu_stack.pop_back();
    _free_at_end_of_frame(overlay);
  }
  throw_mouse_motion_event();
}

void MenuStack::add_popup(QWidget* new_popup) {
  if (!_window || !new_popup) return;
  auto* catcher = new PopupCatcher(_window, this);
  _popup_stack.emplace_back(catcher);
  catcher->handler = [this](QEvent* event) { _parse_popup_overlay_event(event); };
  catcher->set_popup(new_popup);
  catcher->show();
  catcher->raise();
  if (auto* panel = dynamic_cast<PanelWidget*>(new_popup)) {
    QColor shadow(0, 0, 0);
    shadow.setAlphaF(POPUP_SHADOW_ALPHA);
    panel->add_shadow(shadow, POPUP_SHADOW_SIZE);
  }
  // The placing methods read popup->size() right after this call, so the final size has to be set
  // here.
  _fit_popup(new_popup);
  throw_mouse_motion_event();
}

void MenuStack::_parse_popup_overlay_event(QEvent* event) {
  if (_popup_stack.empty()) return;
  // Only these three types are mouse button events, which makes the cast below valid. Wheel and
  // motion events close nothing, though the catcher still consumes them.
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease &&
      event->type() != QEvent::MouseButtonDblClick)
    return;
  const auto button = static_cast<QMouseEvent*>(event)->button();
  if (button == Qt::LeftButton || button == Qt::MiddleButton || button == Qt::RightButton) remove_popup();
}

void MenuStack::remove_popup(PopupCatcher* overlay_ref) {
  prune(_popup_stack);
  if (_popup_stack.empty()) return;
  if (overlay_ref && _popup_stack.back() != overlay_ref) return;
  PopupCatcher* catcher = _popup_stack.back();
  _popup_stack.pop_back();
  _free_at_end_of_frame(catcher);
  throw_mouse_motion_event();
}

void MenuStack::remove_all_popups() {
  prune(_popup_stack);
  if (_popup_stack.empty()) return;
  while (!_popup_stack.empty()) {
    PopupCatcher* catcher = _popup_stack.back();
    _popup_stack.pop_back();
    _free_at_end_of_frame(catcher);
  }
  throw_mouse_motion_event();
}

void MenuStack::_on_layer_emptied(StackLayer* layer) {
  if (_closing || !layer) return;
  if (auto* overlay = dynamic_cast<DimOverlay*>(layer)) {
    _remove_control(overlay);
    return;
  }
  // A popup that went away takes its catcher with it wherever it lies, so no empty catcher
  // is left to eat clicks.
  prune(_popup_stack);
  auto it = std::find(_popup_stack.begin(), _popup_stack.end(), layer);
  // A layer already popped and waiting for its delete can still report that it was emptied; it is
  // no longer found here, so it is not freed twice.
  if (it == _popup_stack.end()) return;
  _popup_stack.erase(it);
  _free_at_end_of_frame(layer);
  throw_mouse_motion_event();
}

QPointF MenuStack::view_origin(QWidget* vp) const {
  if (!vp || vp == _window || !_window) return {0, 0};
  // mapTo works only towards an ancestor. A view outside this window goes through screen
  // coordinates instead.
  if (_window->isAncestorOf(vp)) return QPointF(vp->mapTo(_window, QPoint(0, 0)));
  return QPointF(_window->mapFromGlobal(vp->mapToGlobal(QPoint(0, 0))));
}

QSizeF MenuStack::view_size(QWidget* vp) const {
  QWidget* view = vp ? vp : _window.data();
  return view ? QSizeF(view->size()) : QSizeF();
}

void MenuStack::_place_popup(QWidget* popup, QPointF pos, QWidget* vp) {
  const QPointF clamped = popup_clamp_pos(popup, pos, vp);
  // Rounds down on both sides of zero: 10.7 becomes 10 and -0.5 becomes -1, where a plain cast
  // would give 0.
  popup->move(static_cast<int>(std::floor(clamped.x())), static_cast<int>(std::floor(clamped.y())));
}

void MenuStack::popup_under_rect(QWidget* popup, const QRectF& rect, QWidget* vp) {
  add_popup(popup);
  // Without a window add_popup returns before giving the popup a parent, and a popup with none has
  // no place to take.
  if (popup->parentWidget() == nullptr) return;
  const QSizeF size(popup->size());
  const double h = view_size(vp).height();
  QPointF pos(rect.left(), rect.bottom());
  // The popup goes above the rectangle only if it does not fit below and the rectangle lies in the
  // lower half. In a view 600 high, a rectangle from 500 to 530 and a popup of 100 would reach
  // 630, so it starts at 400. In the upper half it stays below, and the clamp pulls it in.
  if (!(rect.bottom() + size.height() < h || rect.center().y() <= h / 2)) pos.setY(rect.top() - size.height());
  _place_popup(popup, pos + view_origin(vp), vp);
}

void MenuStack::popup_under_rect_center(QWidget* popup, const QRectF& rect, QWidget* vp) {
  add_popup(popup);
  if (popup->parentWidget() == nullptr) return;
  const QSizeF size(popup->size());
  const double h = view_size(vp).height();
  // A rectangle at 100 with width 80 and a popup 200 wide give 100 + 40 - 100, so x is 40.
  QPointF pos(rect.left() + rect.width() / 2 - size.width() / 2, rect.bottom());
  if (!(rect.bottom() + size.height() < h || rect.center().y() <= h / 2)) pos.setY(rect.top() - size.height());
  _place_popup(popup, pos + view_origin(vp), vp);
}

void MenuStack::popup_under_pos(QWidget* popup, const QPointF& pos, QWidget* vp) {
  add_popup(popup);
  if (popup->parentWidget() == nullptr) return;
  _place_popup(popup, pos + view_origin(vp), vp);
}

QPointF MenuStack::popup_clamp_pos(QWidget* popup, const QPointF& attempt_pos, QWidget* vp) const {
  const QPointF origin = view_origin(vp);
  const QSizeF visible = view_size(vp);
  const QSizeF size(popup->size());
  // Low first: a popup larger than the view ends on its far edge unless it starts before it.
  auto clamp_axis = [](double value, double low, double high) {
    // In a view 300 wide at origin 0, a popup 400 wide has a high bound of -100, below the low
    // bound. A wanted x of 50 gives -100, so the right edges meet, while -20 gives 0. std::clamp
    // is undefined for such bounds.
    if (value < low) return low;
    if (value > high) return high;
    return value;
  };
  return {clamp_axis(attempt_pos.x(), origin.x(), origin.x() + visible.width() - size.width()),
          clamp_axis(attempt_pos.y(), origin.y(), origin.y() + visible.height() - size.height())};
}

void MenuStack::throw_mouse_motion_event() {
  // One queued motion is enough for a frame, however many layers are pushed or removed in it.
  if (!_window || *_motion_pending) return;
  const QPoint global = QCursor::pos();
  if (_window->mapFromGlobal(global) == QPoint(0, 0)) return;
  *_motion_pending = true;
  // Sent to the window itself, so the widgets under the pointer get their enter and leave.
  frame_loop().call_deferred([window = _window, global, pending = _motion_pending] {
    *pending = false;
    if (!window) return;
    QWindow* handle = window->window()->windowHandle();
    if (!handle) return;
    const QPointF local = handle->mapFromGlobal(QPointF(global));
    // The position is the one from when the motion was queued; buttons and modifiers are read at
    // the moment of sending.
    QMouseEvent motion(QEvent::MouseMove, local, local, QPointF(global), Qt::NoButton,
                       QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(handle, &motion);
  });
}

void MenuStack::_fit_to_window() {
  if (!_window) return;
  // The new geometry sends each overlay a resize event, on which it centres its content again. A
  // hidden overlay gets that event when it is next shown.
  for (auto& overlay : _menu_stack)
    if (overlay) overlay->setGeometry(_window->rect());
  for (auto& catcher : _popup_stack)
    if (catcher) catcher->setGeometry(_window->rect());
}

void MenuStack::_on_window_event(QEvent* event) {
  if (event->type() == QEvent::Resize) {
    // A popup's placement no longer holds once the window changes its size.
    remove_all_popups();
    _fit_to_window();
  }
}

}  // namespace skivra
