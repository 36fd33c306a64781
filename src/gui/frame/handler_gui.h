#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/connection_set.h"
#include "base/key_binding.h"
#include "editor/life_token.h"
#include "gui/frame/action_injector.h"
#include "gui/frame/command_dispatcher.h"
#include "gui/frame/drag_manager.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/scale_rules.h"
#include "gui/frame/tab_close_mode.h"

namespace skivra {

class Configs;
class State;

// A confirmation dialog as data: title, message, the action button's text and its action.
// The other button is "Cancel".
struct ConfirmationSpec {
  std::string title;
  std::string message;
  std::string action_text;
  std::function<void()> action;
};

// The GUI frame service: the one link to the main window. Owns the menu and popup stacks over
// it, the command dispatcher with every command wired to the editor core, the drag manager,
// the interface scale, fullscreen and the window title. Key events that no widget consumed
// reach it through an event filter on the window.
class HandlerGUI : public QObject {
  Q_OBJECT

public:
  // What the later layers provide (menus, dialogs, file flows, the canvas's zoom); src/app
  // fills them in, tests use fakes. An empty slot does nothing.
  struct Slots {
    // Menus: a new widget, pushed with add_menu by the openers.
    std::function<QWidget*()> create_settings_menu;
    std::function<QWidget*()> create_about_menu;
    std::function<QWidget*()> create_donate_menu;
    std::function<QWidget*()> create_update_menu;
    std::function<QWidget*()> create_export_menu;
    // Creates a confirmation dialog, pushes it with add_menu and sets it up; the standard
    // confirmation dialog when empty.
    std::function<void(const ConfirmationSpec&)> show_confirmation;
    // File flows.
    std::function<void()> open_svg_import_dialog;
    std::function<void()> open_image_import_dialog;
    std::function<void()> save_svg;
    std::function<void()> save_svg_as;
    // The export dialog for SVG (a new export of the default format).
    std::function<void()> open_svg_export_dialog;
    // Without one, only tabs that lose nothing are closed (no prompts can be shown).
    std::function<void(int initial_idx, TabCloseMode mode)> close_tabs;
    std::function<void(const std::string& file_path)> open_svg;
    std::function<void(const std::string& file_path)> open_svg_folder;
    // The canvas's zoom; the actions run while no menu or dialog is open.
    std::function<void()> zoom_in;
    std::function<void()> zoom_out;
    std::function<void()> zoom_reset;
    // Ends the program once the end-of-frame work is done; the application quits by default.
    std::function<void()> end_program;
  };

  HandlerGUI(QWidget* window, Configs& configs, State& state, QObject* parent = nullptr);
  ~HandlerGUI() override;
  HandlerGUI(const HandlerGUI&) = delete;
  HandlerGUI& operator=(const HandlerGUI&) = delete;

  // The service of the running program (the last one made); null when there is none.
  static HandlerGUI* get();

  // Start-up, after the settings store: window hooks, the title, the scale one frame later.
  void start();

  Slots slots;

  QWidget* window() const { return _window; }
  MenuStack& menu_stack() { return *_stacks; }
  DragManager& drag_manager() { return *_drag; }
  CommandDispatcher& dispatcher() { return _dispatcher; }
  Configs& configs() const { return _configs; }
  State& state() const { return _state; }

  // Menu and popup stacks.
  void add_menu(QWidget* new_menu) { _stacks->add_menu(new_menu); }
  void add_dialog(QWidget* new_dialog) { _stacks->add_dialog(new_dialog); }
  void remove_all_menus() { _stacks->remove_all_menus(); }
  void add_popup(QWidget* new_popup) { _stacks->add_popup(new_popup); }
  void remove_popup() { _stacks->remove_popup(); }
  void remove_all_popups() { _stacks->remove_all_popups(); }
  void popup_under_rect(QWidget* popup, const QRectF& rect, QWidget* vp = nullptr) {
    _stacks->popup_under_rect(popup, rect, vp);
  }
  void popup_under_rect_center(QWidget* popup, const QRectF& rect, QWidget* vp = nullptr) {
    _stacks->popup_under_rect_center(popup, rect, vp);
  }
  void popup_under_pos(QWidget* popup, const QPointF& pos, QWidget* vp = nullptr) {
    _stacks->popup_under_pos(popup, pos, vp);
  }
  void throw_mouse_motion_event() { _stacks->throw_mouse_motion_event(); }

  // Closes the tabs the mode selects from the tab at initial_idx through the file flows'
  // close_tabs (with their save prompts); without it, only tabs that lose nothing.
  void close_tabs(int initial_idx, TabCloseMode mode);

  // Dispatch. An input event that no widget consumed; true when it was consumed.
  bool handle_input(const InputEvent& event);
  // Injects the action as input: its first valid key binding as a key press and release, or,
  // without one, a synthetic action event at the end of the frame. The text-editing actions
  // (undo, redo, cut, copy, paste, select all) go to the focused widget first, as typed; every
  // other action goes to the window, so no focused widget takes it on the way.
  void throw_action_event(const std::string& action);
  static bool is_text_editing_action(std::string_view action);
  // Whether the left-button release being delivered ends a double click.
  bool is_double_click_release() const { return _release_is_double; }
  bool last_mouse_click_double() const { return _last_mouse_click_double; }

  // Openers and confirmations.
  void prompt_quit();
  void open_settings();
  void open_about();
  void open_donate();
  void open_update_checker();
  void open_export();
  // The message of the update-check confirmation.
  static std::string get_update_check_message();
  // Quitting: the end-of-frame work (commit, edited copy, settings), then the program ends.
  void quit();
  // Runs the work waiting for the end of the frame now: a pending commit, deferred calls and
  // the settings write.
  void run_end_of_frame_work();
  // The system's About request: opens the About menu at the end of the frame.
  void about_requested();

  // Interface scale and window.
  static PixelSize get_window_default_size();
  PixelSize get_usable_rect() const;
  static double get_max_ui_scale(PixelSize usable_screen_size);
  static double get_min_ui_scale(PixelSize usable_screen_size);
  double get_auto_ui_scale() const;
  void update_ui_scale();
  void toggle_fullscreen();
  void update_window_title();
  bool was_window_maximized() const { return _was_window_maximized; }
  const std::optional<QRect>& window_old_rect() const { return _window_old_rect; }
  // Frames between restoring the size and the position when fullscreen ends.
  static constexpr int FULLSCREEN_RESTORE_FRAMES = 3;

Q_SIGNALS:
  // The interface scale changed; fonts and styles are already updated.
  void ui_scale_applied(double scale);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class PrePass;
  void _pre_pass(QEvent* event);
  void _wire_commands();
  void _confirm(ConfirmationSpec spec);
  void _open_menu(const std::function<QWidget*()>& create);
  void _close_tabs(TabCloseMode mode);
  void _inject_key(const std::string& action, const KeyBinding& binding);
  bool _on_key(QKeyEvent* event);
  bool _on_drop_event(QEvent* event);
  // Files dragged over any widget of the window are the window's drop.
  bool _take_file_drop(QObject* watched, QEvent* event);
  void _on_window_state_changed();
  QRect _fallback_windowed_rect() const;
  void _apply_scale(double factor);
  std::string _active_tab_path() const;
  void _track_screen();

  QPointer<QWidget> _window;
  Configs& _configs;
  State& _state;
  std::unique_ptr<MenuStack> _stacks;
  DragManager* _drag = nullptr;
  CommandDispatcher _dispatcher;

  bool _last_mouse_click_double = false;
  bool _release_is_double = false;
  const QEvent* _seen_release = nullptr;
  PrePass* _pre_pass_filter = nullptr;
  bool _started = false;
  bool _scale_waits_for_window = false;

  bool _was_window_maximized = false;
  std::optional<QRect> _window_old_rect;
  // The fullscreen state the window was put in by toggle_fullscreen, to tell it from a change
  // made by the system.
  bool _fullscreen_by_toggle = false;
  bool _toggling = false;

  ActionInjector::Injector _previous_injector;
  ConnectionSet _connections;
  QMetaObject::Connection _screen_connection;
  LifeToken _life;
};

}  // namespace skivra
