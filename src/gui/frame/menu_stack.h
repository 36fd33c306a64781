#pragma once
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace skivra {

class MenuStack;

// A widget filling the window that holds one widget of a stack. It watches what it holds:
// when that widget is freed, hidden by itself or moved elsewhere, the stack lets go of this
// layer, so no empty layer is left over the window.
class StackLayer : public QWidget {
public:
  StackLayer(QWidget* window, MenuStack* stack);
  ~StackLayer() override;
  MenuStack* stack() const { return _stack; }
  QWidget* content() const { return _content; }

protected:
  void _hold(QWidget* content);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Tab and Shift+Tab go round the widgets of this layer only: the keyboard never moves to
  // what lies beneath it.
  bool focusNextPrevChild(bool next) override;
  virtual void _content_changed(QEvent*) {}

private:
  void _release();

  MenuStack* _stack;
  QPointer<QWidget> _content;
  QMetaObject::Connection _destroyed_hook;
};

// A rectangle filling the window, black at opacity 0.4, that eats every pointer event and
// holds one menu or dialog centred at its minimum size.
class DimOverlay : public StackLayer {
public:
  DimOverlay(QWidget* window, MenuStack* stack);
  void set_content(QWidget* content);
  void place_content();

  static constexpr double DIM_ALPHA = 0.4;

  // The widget that had the keyboard when this overlay was pushed; it gets it back when the
  // overlay goes while the keyboard is inside it.
  QPointer<QWidget> previous_focus;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void _content_changed(QEvent* event) override;
};

// A transparent widget filling the window that holds one popup and hands every pointer event
// that lands on it (anywhere but on its popup) to its handler, consuming it.
class PopupCatcher : public StackLayer {
public:
  PopupCatcher(QWidget* window, MenuStack* stack);
  void set_popup(QWidget* popup);
  QWidget* popup() const { return content(); }
  std::function<void(QEvent*)> handler;

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void _content_changed(QEvent* event) override;
};

// The menu stack (menus and dialogs on dim overlays) and the popup stack (popups on
// catchers) over one window. The stacks own what is pushed: overlays and catchers are freed,
// with the widget they hold, at the end of the frame in which they were removed.
class MenuStack {
public:
  explicit MenuStack(QWidget* window);
  ~MenuStack();
  MenuStack(const MenuStack&) = delete;
  MenuStack& operator=(const MenuStack&) = delete;

  QWidget* window() const { return _window; }
  // The stack that holds the widget (on one of its overlays or catchers); null when none does.
  static MenuStack* of(const QWidget* widget);

  // Menus and dialogs.
  void add_menu(QWidget* new_menu);
  void add_dialog(QWidget* new_dialog);
  void remove_all_menus();
  // Removes one overlay: the given one wherever it lies (nothing when it is no longer on the
  // stack), or the top one when none is given.
  void _remove_control(DimOverlay* overlay = nullptr);

  // Popups.
  void add_popup(QWidget* new_popup);
  // Pops the top catcher; with a catcher given, only when it is the top one.
  void remove_popup(PopupCatcher* overlay_ref = nullptr);
  void remove_all_popups();
  // Placement; rect and pos are given in the coordinates of vp (the window when null).
  void popup_under_rect(QWidget* popup, const QRectF& rect, QWidget* vp = nullptr);
  void popup_under_rect_center(QWidget* popup, const QRectF& rect, QWidget* vp = nullptr);
  void popup_under_pos(QWidget* popup, const QPointF& pos, QWidget* vp = nullptr);
  QPointF popup_clamp_pos(QWidget* popup, const QPointF& attempt_pos, QWidget* vp = nullptr) const;

  // Queues a pointer motion at the pointer for the end of the frame, so hover states refresh.
  // Nothing when the pointer is exactly at the window's top-left corner.
  void throw_mouse_motion_event();

  const std::vector<QPointer<DimOverlay>>& menu_stack() const { return _menu_stack; }
  const std::vector<QPointer<PopupCatcher>>& popup_stack() const { return _popup_stack; }
  bool has_menus() const { return !_menu_stack.empty(); }
  bool has_popups() const { return !_popup_stack.empty(); }
  int menu_count() const { return static_cast<int>(_menu_stack.size()); }
  int popup_count() const { return static_cast<int>(_popup_stack.size()); }
  QWidget* top_menu() const;
  QWidget* top_popup() const;

  // Runs first in every push of a menu or dialog, before anything changes (ends a drag).
  std::function<void()> before_control_added;
  // Shadow given to popups that draw a panel (colour black at 0.1, size 8).
  static constexpr double POPUP_SHADOW_ALPHA = 0.1;
  static constexpr int POPUP_SHADOW_SIZE = 8;

  // The view origin of vp in window coordinates and its visible size.
  QPointF view_origin(QWidget* vp) const;
  QSizeF view_size(QWidget* vp) const;
  // The smallest size the widget accepts.
  static QSize minimum_size_of(QWidget* widget);
  // The size a popup takes: its size hint, never below its minimum, above its maximum or
  // beyond the window.
  QSize popup_size_of(QWidget* popup) const;
  // Gives a popup its size again and keeps it inside the window (its contents changed).
  void _fit_popup(QWidget* popup);

  // A layer's widget went away (freed, hidden by itself or moved out): its layer leaves the
  // stack wherever it lies.
  void _on_layer_emptied(StackLayer* layer);

private:
  void _add_control(QWidget* control);
  void _parse_popup_overlay_event(QEvent* event);
  void _place_popup(QWidget* popup, QPointF pos, QWidget* vp);
  void _free_at_end_of_frame(QWidget* widget);
  void _hand_back_focus(QWidget* layer);
  void _fit_to_window();
  void _on_window_event(QEvent* event);
  // The keyboard stays on the top menu or dialog (or a popup above it) while one is open.
  void _keep_focus_on_top(QWidget* now);
  DimOverlay* _top_overlay() const;

  class WindowWatcher;
  QPointer<QWidget> _window;
  WindowWatcher* _watcher = nullptr;
  std::vector<QPointer<DimOverlay>> _menu_stack;
  std::vector<QPointer<PopupCatcher>> _popup_stack;
  // Layers taken off a stack and waiting for the end of the frame.
  std::vector<QPointer<QWidget>> _doomed;
  bool _closing = false;
  bool _moving_focus = false;
  std::shared_ptr<bool> _motion_pending;
};

}  // namespace skivra
