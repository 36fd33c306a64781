/*
 * Keeps two stacks of window-sized child widgets: dimming overlays that each hold a menu or
 * dialog, and catchers that each hold a popup. Adding wraps the given widget, raises the wrapper
 * above its siblings and listens for the widget's destruction, so one deleted from elsewhere also
 * leaves its stack. Removal takes the entry off the stack first, hides it and leaves the deletion
 * to the frame loop. A watcher on the window drops popups and refits overlays on a resize, and the
 * _closing flag stops stack changes during teardown.
 */
#include "gui/menu_stack.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "base/frame_loop.h"
#include "gui/panel_widget.h"

namespace skivra {

namespace {

bool is_pointer_event(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return true;
    default:
      return false;
  }
}

}  // namespace

// DimOverlay

DimOverlay::DimOverlay(QWidget* window, MenuStack* stack) : QWidget(window), _stack(stack) {
  setObjectName("DimOverlay");
  // Mouse events the content leaves unhandled stop here instead of reaching the window behind.
  setAttribute(Qt::WA_NoMousePropagation);
  setGeometry(window->rect());
}

void DimOverlay::set_content(QWidget* content) {
  _content = content;
  content->setParent(this);
  content->installEventFilter(this);
  // Has to follow setParent(), which hides the widget.
  content->show();
  place_content();
}

void DimOverlay::place_content() {
  if (!_content) return;
  const QSize size = MenuStack::minimum_size_of(_content);
  // Centred at its minimum size: 400x300 in a 1000x600 window lands at (300, 150).
  _content->setGeometry(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size));
}

bool DimOverlay::event(QEvent* event) {
  if (is_pointer_event(event->type())) {
    // Pointer input beside the content is swallowed, so the dimmed widgets below cannot be used.
    event->accept();
    return true;
  }
  if (event->type() == QEvent::Resize) place_content();
  return QWidget::event(event);
}

bool DimOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _content && event->type() == QEvent::LayoutRequest) {
    // The minimum size is computed afresh from the layout's items.
    place_content();
  }
  return QWidget::eventFilter(watched, event);
}

void DimOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // An alpha of 102 out of 255 darkens the window by 40 percent.
  painter.fillRect(rect(), QColor(0, 0, 0, 102));
}

// PopupCatcher

PopupCatcher::PopupCatcher(QWidget* window, MenuStack* stack) : QWidget(window), _stack(stack) {
  setObjectName("PopupCatcher");
  setAttribute(Qt::WA_NoMousePropagation);
  setGeometry(window->rect());
}

void PopupCatcher::set_popup(QWidget* popup) {
  _popup = popup;
  popup->setParent(this);
  popup->installEventFilter(this);
  popup->show();
}

bool PopupCatcher::event(QEvent* event) {
  if (is_pointer_event(event->type())) {
    // The handler may take this very catcher off the stack. Its deletion is deferred, because this
    // function still uses the object afterwards.
    if (handler) handler(event);
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

bool PopupCatcher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _popup) {
    switch (event->type()) {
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
  return QWidget::eventFilter(watched, event);
}

void PopupCatcher::paintEvent(QPaintEvent*) {
  // The catcher paints the shadow because a popup cannot draw outside its own rectangle. The cast
  // also gives null for a popup that is gone, which covers the use of _popup below.
  auto* panel = dynamic_cast<PanelWidget*>(_popup.data());
  if (!panel || !_popup->isVisible()) return;
  QPainter painter(this);
  panel->paint_shadow(painter, QRectF(_popup->geometry()));
}

// MenuStack

class MenuStack::WindowWatcher : public QObject {
public:
  WindowWatcher(MenuStack& stack, QWidget* window) : QObject(window), _stack(stack) { window->installEventFilter(this); }
  // Made before any overlay, so it goes first when the window frees its children: from then
  // on, widgets leaving the window change no stack.
  ~WindowWatcher() override {
    _stack._closing = true;
    _stack._watcher = nullptr;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The result is not passed on: the filter only observes, and the window still handles the
    // event itself.
    if (watched == parent()) _stack._on_window_event(event);
    return false;
  }

private:
  MenuStack& _stack;
};

MenuStack::MenuStack(QWidget* window) : _window(window) { _watcher = new WindowWatcher(*this, window); }

MenuStack::~MenuStack() {
  // Set before any deletion: the destroyed handlers would otherwise erase entries from the stacks
  // while the loops below walk them.
  _closing = true;
  // A watcher that still exists means the window does too, so the wrappers have to be deleted
  // here. Without it the window is already freeing them as its children.
  if (_watcher) {
    delete _watcher;
    for (auto& overlay : _menu_stack) delete overlay.data();
    for (auto& catcher : _popup_stack) delete catcher.data();
  }
}

MenuStack* MenuStack::of(const QWidget* widget) {
  // Starts at the widget itself and climbs through its parents, so the nearest wrapper decides. A
  // widget outside menus and popups yields null.
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* catcher = dynamic_cast<const PopupCatcher*>(w)) return catcher->stack();
    if (auto* overlay = dynamic_cast<const DimOverlay*>(w)) return overlay->stack();
  }
  return nullptr;
}

QSize MenuStack::minimum_size_of(QWidget* widget) {
  QSize hint = widget->minimumSizeHint();
  if (!hint.isValid()) hint = widget->sizeHint();
  if (!hint.isValid()) hint = QSize(0, 0);
  // An explicit minimum raises the hint and the maximum is applied last, so it wins. A hint of
  // 80x20 with a minimum size of 120x0 gives 120x20.
  return hint.expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
}

QWidget* MenuStack::top_menu() const {
  return _menu_stack.empty() || !_menu_stack.back() ? nullptr : _menu_stack.back()->content();
}

QWidget* MenuStack::top_popup() const {
  return _popup_stack.empty() || !_popup_stack.back() ? nullptr : _popup_stack.back()->popup();
}

void MenuStack::_free_at_end_of_frame(QWidget* widget) {
  if (!widget) return;
  widget->hide();
  // Hidden at once but deleted later, since the caller may be running inside an event of this
  // widget. The QPointer turns null if the window frees the widget first, and deleting null does
  // nothing.
  frame_loop().call_deferred([doomed = QPointer<QWidget>(widget)] { delete doomed.data(); });
}

void MenuStack::add_menu(QWidget* new_menu) {
  // A menu replaces the one below on screen, which stays in the stack until _remove_control()
  // shows it again.
  if (!_menu_stack.empty() && _menu_stack.back()) _menu_stack.back()->hide();
  _add_control(new_menu);
}

void MenuStack::add_dialog(QWidget* new_dialog) {
  // Unlike a menu, a dialog leaves the entry below it visible.
  if (!_menu_stack.empty() && _menu_stack.back()) _menu_stack.back()->show();
  _add_control(new_dialog);
}

void MenuStack::_add_control(QWidget* control) {
  if (!_window || !control) return;
  if (before_control_added) before_control_added();
  // Popups go before the overlay is raised, so none is left open beneath it.
  remove_all_popups();
  auto* overlay = new DimOverlay(_window, this);
  _menu_stack.emplace_back(overlay);
  overlay->set_content(control);
  overlay->show();
  overlay->raise();
  // Covers a control deleted by other code: its overlay must go too, or an empty dimmed layer
  // would keep blocking the window.
  QObject::connect(control, &QObject::destroyed, overlay, [this, ref = QPointer<DimOverlay>(overlay)] {
    if (!_closing) _remove_control(ref.data());
  });
  throw_mouse_motion_event();
}

void MenuStack::_remove_control(DimOverlay* overlay) {
  if (_menu_stack.empty()) return;
  // Without a given overlay the topmost one is removed.
  std::size_t idx = _menu_stack.size() - 1;
  if (overlay) {
    auto it = std::find(_menu_stack.begin(), _menu_stack.end(), overlay);
    // An overlay that has already left the stack needs no second removal.
    if (it == _menu_stack.end()) return;
    idx = static_cast<std::size_t>(it - _menu_stack.begin());
  }
  QPointer<DimOverlay> removed = _menu_stack[idx];
  _menu_stack.erase(_menu_stack.begin() + static_cast<std::ptrdiff_t>(idx));
  // Only the removal of a shown overlay uncovers the one below. With A hidden under B, removing B
  // shows A, while removing A leaves B as it is. After the erase, idx - 1 still names the entry
  // that lay beneath. isHidden() asks about the overlay's own state, so a hidden window does not
  // affect the answer.
  const bool was_visible = removed && !removed->isHidden();
  if (was_visible && idx > 0 && _menu_stack[idx - 1]) _menu_stack[idx - 1]->show();
  _free_at_end_of_frame(removed.data());
  throw_mouse_motion_event();
}

void MenuStack::remove_all_menus() {
  if (_menu_stack.empty()) return;
  // Empties the stack directly instead of through _remove_control(), which would show each lower
  // menu on the way.
  while (!_menu_stack.empty()) {
    QPointer<DimOverlay> overlay = _menu_stack.back();
    _menu_stack.pop_back();
    _free_at_end_of_frame(overlay.data());
  }
  throw_mouse_motion_event();
}

void MenuStack::add_popup(QWidget* new_popup) {
  if (!_window || !new_popup) return;
  // Earlier popups stay open, so a popup can open another; the newest catcher lies on top and gets
  // the input first.
  auto* catcher = new PopupCatcher(_window, this);
  _popup_stack.emplace_back(catcher);
  catcher->handler = [this](QEvent* event) { _parse_popup_overlay_event(event); };
  catcher->set_popup(new_popup);
  catcher->show();
  catcher->raise();
  // Scales an alpha between 0 and 1 to Qt's 0 to 255, and the added 0.5 makes the cut to int
  // round: 0.5 becomes 128.
  if (auto* panel = dynamic_cast<PanelWidget*>(new_popup))
    panel->add_shadow(QColor(0, 0, 0, static_cast<int>(POPUP_SHADOW_ALPHA * 255 + 0.5)), POPUP_SHADOW_SIZE);
  // The popup_under functions read the popup's size right after this call, so it has to be set
  // here.
  new_popup->resize(minimum_size_of(new_popup));
  QObject::connect(new_popup, &QObject::destroyed, catcher, [this, ref = QPointer<PopupCatcher>(catcher)] {
    if (!_closing) _on_popup_left(ref.data());
  });
  throw_mouse_motion_event();
}

void MenuStack::_parse_popup_overlay_event(QEvent* event) {
  if (_popup_stack.empty()) return;
  // Moves, wheel turns and touches beside the popup are swallowed by the catcher but leave it
  // open. The check also ensures that the cast below meets a real QMouseEvent.
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease &&
      event->type() != QEvent::MouseButtonDblClick)
    return;
  const auto button = static_cast<QMouseEvent*>(event)->button();
  if (button == Qt::LeftButton || button == Qt::MiddleButton || button == Qt::RightButton) remove_popup();
}

void MenuStack::remove_popup(PopupCatcher* overlay_ref) {
  if (_popup_stack.empty()) return;
  // A caller that names a catcher closes it only while it is on top; with null the top one goes,
  // whichever it is.
  if (overlay_ref && _popup_stack.back() != overlay_ref) return;
  QPointer<PopupCatcher> catcher = _popup_stack.back();
  _popup_stack.pop_back();
  _free_at_end_of_frame(catcher.data());
  throw_mouse_motion_event();
}

void MenuStack::_on_popup_left(PopupCatcher* catcher) {
  // A popup that went away takes its catcher with it wherever it lies, so no empty catcher
  // is left to eat clicks.
  auto it = std::find(_popup_stack.begin(), _popup_stack.end(), catcher);
  // A popup closed by remove_popup() is destroyed after its catcher has left the stack, so there
  // is nothing more to do for it.
  if (it == _popup_stack.end()) return;
  _popup_stack.erase(it);
  _free_at_end_of_frame(catcher);
  throw_mouse_motion_event();
}

void MenuStack::remove_all_popups() {
  if (_popup_stack.empty()) return;
  while (!_popup_stack.empty()) {
    QPointer<PopupCatcher> catcher = _popup_stack.back();
    _popup_stack.pop_back();
    _free_at_end_of_frame(catcher.data());
  }
  throw_mouse_motion_event();
}

QPointF MenuStack::view_origin(QWidget* vp) const {
  if (!vp || vp == _window || !_window) return {0, 0};
  // Gives the view's top-left corner in window coordinates. mapTo() requires the view to lie
  // inside the window.
  return QPointF(vp->mapTo(_window, QPoint(0, 0)));
}

QSizeF MenuStack::view_size(QWidget* vp) const {
  // Without a view the whole window counts as the view.
  QWidget* view = vp ? vp : _window.data();
  return view ? QSizeF(view->size()) : QSizeF();
}

void MenuStack::_place_popup(QWidget* popup, QPointF pos, QWidget* vp) {
  const QPointF clamped = popup_clamp_pos(popup, pos, vp);
  // The catcher starts at the window's corner, so window coordinates serve as the popup's own.
  // Flooring moves fractions one way on both sides of zero: -0.5 goes to -1, where a plain cast
  // would give 0.
  popup->move(static_cast<int>(std::floor(clamped.x())), static_cast<int>(std::floor(clamped.y())));
}

void MenuStack::popup_under_rect(QWidget* popup, const QRectF& rect, QWidget* vp) {
  // Comes first because it gives the popup the size used below.
  add_popup(popup);
  const QSizeF size(popup->size());
  const double h = view_size(vp).height();
  QPointF pos(rect.left(), rect.bottom());
  // Flips above the rectangle only if there is no room below and its centre lies in the lower
  // half. In a view 600 high, a rectangle from 500 to 520 with a popup of 100 puts it at 400. In
  // the upper half it stays below, and the clamp pushes it up where needed.
  if (!(rect.bottom() + size.height() < h || rect.center().y() <= h / 2)) pos.setY(rect.top() - size.height());
  _place_popup(popup, pos + view_origin(vp), vp);
}

void MenuStack::popup_under_rect_center(QWidget* popup, const QRectF& rect, QWidget* vp) {
  add_popup(popup);
  const QSizeF size(popup->size());
  const double h = view_size(vp).height();
  // Lines up the two centres: a rectangle at 100, 40 wide, with a popup 100 wide gives 100 + 20 -
  // 50 = 70.
  QPointF pos(rect.left() + rect.width() / 2 - size.width() / 2, rect.bottom());
  if (!(rect.bottom() + size.height() < h || rect.center().y() <= h / 2)) pos.setY(rect.top() - size.height());
  _place_popup(popup, pos + view_origin(vp), vp);
}

void MenuStack::popup_under_pos(QWidget* popup, const QPointF& pos, QWidget* vp) {
  add_popup(popup);
  // Nothing flips here; the clamp alone keeps the popup in view.
  _place_popup(popup, pos + view_origin(vp), vp);
}

QPointF MenuStack::popup_clamp_pos(QWidget* popup, const QPointF& attempt_pos, QWidget* vp) const {
  const QPointF origin = view_origin(vp);
  const QSizeF visible = view_size(vp);
  const QSizeF size(popup->size());
  auto clamp_axis = [](double value, double low, double high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
  };
  // Both limits and attempt_pos are in window coordinates. In a view 800 wide at origin 0, a popup
  // 200 wide asked for at 700 ends at 600.
  return {clamp_axis(attempt_pos.x(), origin.x(), origin.x() + visible.width() - size.width()),
          clamp_axis(attempt_pos.y(), origin.y(), origin.y() + visible.height() - size.height())};
}

void MenuStack::throw_mouse_motion_event() {
  if (!_window) return;
  const QPoint global = QCursor::pos();
  const QPoint local = _window->mapFromGlobal(global);
  if (local == QPoint(0, 0)) return;
  // Widgets that appear or vanish under a resting cursor get no move event by themselves, so one
  // is sent to refresh hover states. It waits for the frame loop, so that the target is looked up
  // after the current changes; the window may be gone by then, hence the check.
  frame_loop().call_deferred([window = _window, global] {
    if (!window) return;
    // Mapped again from the global position, since the window may have moved since the call.
    const QPoint at = window->mapFromGlobal(global);
    QWidget* target = window->childAt(at);
    if (!target) target = window;
    QMouseEvent motion(QEvent::MouseMove, QPointF(target->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                       QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(target, &motion);
  });
}

void MenuStack::_fit_to_window() {
  if (!_window) return;
  // The wrappers are in no layout, so they do not follow the window by themselves. Hidden overlays
  // are resized too, ready to be shown again, and the resize makes an overlay centre its content
  // anew.
  for (auto& overlay : _menu_stack)
    if (overlay) overlay->setGeometry(_window->rect());
  for (auto& catcher : _popup_stack)
    if (catcher) catcher->setGeometry(_window->rect());
}

bool MenuStack::_on_window_event(QEvent* event) {
  if (event->type() == QEvent::Resize) {
    // A popup's placement no longer holds once the window changes its size.
    remove_all_popups();
    _fit_to_window();
  }
  return false;
}

}  // namespace skivra
