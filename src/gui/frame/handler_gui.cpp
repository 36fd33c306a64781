/*
 * Routes input and window events to the editor core and to the menus and dialogs over one window.
 * Keys reach handle_input through the window's event filter, or start in throw_action_event as
 * injected keys or deferred action events, and the dispatcher turns them into the commands wired
 * in the constructor. Those commands look up slots, hooks and the active tab when they run, so
 * these may change after construction. A second filter, on the application, notes double clicks
 * and claims files dragged over child widgets. Callbacks left in longer-lived objects are cleared
 * by the destructor or guarded by a life watch.
 */
#include "gui/frame/handler_gui.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

#include "base/action_map.h"
#include "base/frame_loop.h"
#include "base/log.h"
#include "base/translator.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/shortcut_utils.h"
#include "editor/state.h"
#include "editor/tab_data.h"
#include "model/element_root.h"
#include "gui/dialogs/confirm_dialog.h"
#include "gui/frame/action_injector.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/frame/project_info.h"
#include "gui/frame/system_opener.h"

namespace skivra {

namespace {

// Returns a reference to the stored pointer, so the constructor and destructor assign through it
// while get() reads it.
HandlerGUI*& current() {
  static HandlerGUI* instance = nullptr;
  return instance;
}

}  // namespace

// Sees every event of the program before its receiver, for the input pre-pass.
class HandlerGUI::PrePass : public QObject {
public:
  // Parented to the service, which therefore also deletes it.
  explicit PrePass(HandlerGUI& gui) : QObject(&gui), _gui(gui) {}
  // The pre-pass only takes notes and never stops an event. The result comes from the file-drop
  // check alone, and true keeps the event from its receiver.
  bool eventFilter(QObject* watched, QEvent* event) override {
    _gui._pre_pass(event);
    return _gui._take_file_drop(watched, event);
  }

private:
  HandlerGUI& _gui;
};

HandlerGUI::HandlerGUI(QWidget* window, Configs& configs, State& state, QObject* parent)
    : QObject(parent), _window(window), _configs(configs), _state(state) {
  _stacks = std::make_unique<MenuStack>(window);
  _drag = new DragManager(window, this);
  // Pushing a menu or dialog ends a drag in progress, so no drop lands beneath it.
  _stacks->before_control_added = [this] { _drag->cancel(); };
  // The dispatcher asks for the stacks and the drag through these callbacks at the time it needs
  // them, so it keeps no copy of their state that could go stale.
  _dispatcher.set_context({
      [this] { return _stacks->has_popups(); },
      [this] { return _stacks->has_menus(); },
      [this] { return _drag->is_dragging(); },
      [this] { _stacks->remove_popup(); },
      [this] { _stacks->_remove_control(); },
  });
  _wire_commands();
  current() = this;
  // The injector that was in place is kept, so that the destructor can put it back.
  _previous_injector = ActionInjector::set([this](const std::string& action) { throw_action_event(action); });
  _state.run_action = [this](const std::string& action) { throw_action_event(action); };
}

HandlerGUI::~HandlerGUI() {
  // If another service was made later, it is the current one and its injector is installed.
  // Restoring ours then would cut the newer service off from injected actions, so both are left
  // alone.
  if (current() == this) {
    current() = nullptr;
    ActionInjector::set(std::move(_previous_injector));
  }
  // The callback captures this, and the state is held by reference and may live on.
  _state.run_action = nullptr;
  // The title hook is set in start() alone, so a service that never started leaves another owner's
  // hook in place.
  if (_started) _configs.hooks.update_window_title = nullptr;
  if (_window) _window->removeEventFilter(this);
  // The application object may be gone before the service, hence the test of qApp.
  if (qApp && _pre_pass_filter) qApp->removeEventFilter(_pre_pass_filter);
  QObject::disconnect(_screen_connection);
  // This callback reaches the drag manager through this, so it is dropped before the members are
  // torn down.
  _stacks->before_control_added = nullptr;
}

HandlerGUI* HandlerGUI::get() { return current(); }

void HandlerGUI::start() {
  // A second call does nothing, which keeps filters and connections from being installed twice.
  if (_started || !_window) return;
  _started = true;
  // Window hooks: keys nobody took, dropped files, size and state, the screen.
  _window->installEventFilter(this);
  // Qt delivers drag and drop events only to widgets that accept drops.
  _window->setAcceptDrops(true);
  // The input pre-pass sees every pointer event first.
  _pre_pass_filter = new PrePass(*this);
  qApp->installEventFilter(_pre_pass_filter);
  _track_screen();

  _configs.hooks.update_window_title = [this] { update_window_title(); };
  _connections += _configs.active_tab_changed.connect([this] { update_window_title(); });
  _connections += _configs.active_tab_status_changed.connect([this] { update_window_title(); });
  update_window_title();
  _connections += _configs.ui_scale_changed.connect([this] { update_ui_scale(); });
  // The frame loop may run the callback after the service is destroyed. The watch expires with the
  // service, so the callback tests it before it touches this.
  auto watch = _life.watch();
  frame_loop().next_frame([this, watch] {
    if (!watch.expired()) update_ui_scale();
  });
}

// ---- commands ------------------------------------------------------------------------------

std::string HandlerGUI::_active_tab_path() const {
  // An empty path stands for no save data, no active tab or a tab without a file, so callers need
  // one test.
  SaveData* data = _configs.savedata();
  auto tab = data ? data->get_active_tab() : nullptr;
  return tab ? tab->svg_file_path() : std::string();
}

void HandlerGUI::_wire_commands() {
  auto& d = _dispatcher;
  // Wraps a command that needs the save data. The data is fetched on each run, and the command
  // does nothing while there is none.
  auto with_data = [this](std::function<void(SaveData&)> fn) {
    return [this, fn = std::move(fn)] {
      if (SaveData* data = _configs.savedata()) fn(*data);
    };
  };
  auto with_tab = [this](std::function<void(TabData&)> fn) {
    return [this, fn = std::move(fn)] {
      SaveData* data = _configs.savedata();
      if (auto tab = data ? data->get_active_tab() : nullptr) fn(*tab);
    };
  };
  // Takes the slot by reference at the call. The commands capture this and read the slot when they
  // run, so a slot filled in after the constructor still works.
  auto slot = [](const std::function<void()>& fn) {
    if (fn) fn();
  };

  // Universal.
  d.set_command("quit", [this] { prompt_quit(); });
  d.set_command("toggle_fullscreen", [this] { toggle_fullscreen(); });
  d.set_command("about_info", [this] { open_about(); });
  d.set_command("about_donate", [this] { open_donate(); });
  d.set_command("check_updates", [this] { open_update_checker(); });
  d.set_command("open_settings", [this] { open_settings(); });
  d.set_command("about_repo", [] { SystemOpener::open_url(ProjectInfo::REPOSITORY_URL); });
  d.set_command("about_website", [] { SystemOpener::open_url(ProjectInfo::WEBSITE_URL); });
  // An unsaved tab has no file to show.
  d.set_command("open_externally", [this] {
    const std::string path = _active_tab_path();
    if (path.empty()) return;
    if (slots.open_svg) {
      slots.open_svg(path);
    } else {
      SystemOpener::open_svg(path);
    }
  });
  d.set_command("open_in_folder", [this] {
    const std::string path = _active_tab_path();
    if (path.empty()) return;
    if (slots.open_svg_folder) {
      slots.open_svg_folder(path);
    } else {
      SystemOpener::open_svg_folder(path);
    }
  });

  // Effects.
  d.set_command("view_show_grid", [this] { _state.toggle_show_grid(); });
  d.set_command("view_show_handles", [this] { _state.toggle_show_handles(); });
  d.set_command("view_rasterized_svg", [this] { _state.toggle_view_rasterized(); });
  d.set_command("view_show_reference", [this] { _state.toggle_show_reference(); });
  d.set_command("view_overlay_reference", [this] { _state.toggle_overlay_reference(); });
  d.set_command("load_reference", [this, slot] { slot(slots.open_image_import_dialog); });
  // Flips the sign and keeps the size, so the snap distance survives being switched: 0.5 becomes
  // -0.5, and the next toggle brings back 0.5. A value of 0 stays 0.
  d.set_command("toggle_snap", with_data([](SaveData& data) {
                  data.set(SaveData::SNAP, -data.get_real(SaveData::SNAP));
                }));

  // Editor.
  d.set_command("import", [this, slot] { slot(slots.open_svg_import_dialog); });
  d.set_command("export", [this] { open_export(); });
  d.set_command("save", [this, slot] { slot(slots.save_svg); });
  d.set_command("save_as", [this, slot] { slot(slots.save_svg_as); });
  d.set_command("close_tab", [this] { _close_tabs(TabCloseMode::SINGLE); });
  d.set_command("close_all_other_tabs", [this] { _close_tabs(TabCloseMode::ALL_OTHERS); });
  d.set_command("close_tabs_to_left", [this] { _close_tabs(TabCloseMode::TO_LEFT); });
  d.set_command("close_tabs_to_right", [this] { _close_tabs(TabCloseMode::TO_RIGHT); });
  d.set_command("close_empty_tabs", [this] { _close_tabs(TabCloseMode::EMPTY); });
  d.set_command("close_saved_tabs", [this] { _close_tabs(TabCloseMode::SAVED); });
  d.set_command("new_tab", with_data([](SaveData& data) { data.add_empty_tab(); }));
  // Wraps from the last tab to the first: with 3 tabs and index 2, (2 + 1) % 3 is 0. The count is
  // tested first because a remainder by zero is undefined.
  d.set_command("select_next_tab", with_data([](SaveData& data) {
                  const int count = data.get_tab_count();
                  if (count > 0) data.set_active_tab_index((data.get_active_tab_index() + 1) % count);
                }));
  // In C++ the remainder of a negative number is negative, so the count is added before a second
  // remainder. With 3 tabs and index 0, -1 % 3 is -1, plus 3 is 2, the last tab. From index 2 the
  // steps give 1, 4 and 1.
  d.set_command("select_previous_tab", with_data([](SaveData& data) {
                  const int count = data.get_tab_count();
                  if (count > 0) data.set_active_tab_index(((data.get_active_tab_index() - 1) % count + count) % count);
                }));
  d.set_command("copy_svg_text", [this] {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
      clipboard->setText(QString::fromStdString(_state.svg_text));
  });
  d.set_command("optimize", [this] { _state.optimize(); });
  d.set_command("reset_svg", [this, slot] { slot(_configs.hooks.reset_svg); });
  d.set_command("debug", [this] { _state.toggle_show_debug(); });

  // Pristine.
  d.set_command("ui_undo", with_tab([](TabData& tab) { tab.undo(); }));
  d.set_command("ui_redo", with_tab([](TabData& tab) { tab.redo(); }));
  d.set_command(std::string(ShortcutUtils::CANCEL_ACTION), [this] { _state.clear_all_selections(); });
  d.set_command("delete", [this] { _state.delete_selected(); });
  d.set_command("move_up", [this] { _state.move_up_selected(); });
  d.set_command("move_down", [this] { _state.move_down_selected(); });
  d.set_command("duplicate", [this] { _state.duplicate_selected(); });
  d.set_command("select_all", [this] { _state.select_all(); });

  d.set_path_command_handler([this](char letter) { _state.respond_to_key_input(letter); });
}

void HandlerGUI::_close_tabs(TabCloseMode mode) {
  if (SaveData* data = _configs.savedata()) close_tabs(data->get_active_tab_index(), mode);
}

void HandlerGUI::close_tabs(int idx, TabCloseMode mode) {
  SaveData* data = _configs.savedata();
  if (!data) return;
  // The slot takes over the whole job, prompts included, so nothing below runs when it is set.
  if (slots.close_tabs) {
    slots.close_tabs(idx, mode);
    return;
  }
  // No prompts can be shown: close only what loses nothing.
  for (const auto& tab : tabs_to_close(*data, idx, mode)) {
    if (!tab_closes_without_prompt(*tab)) {
      Log::info("A tab with unsaved changes stays open: there is no dialog to ask about it.");
      continue;
    }
    // The tab is looked up by identity each time, since every removal shifts the indexes after it.
    // When the first two of three tabs are closed, the second is already at index 0 by its turn.
    // The search stops right after the removal because the list it walks has changed.
    const auto& tabs = data->get_tabs();
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
      if (tabs[static_cast<std::size_t>(i)] == tab) {
        data->remove_tab(i);
        break;
      }
    }
  }
}

bool HandlerGUI::handle_input(const InputEvent& event) {
  // The dispatcher goes first, so zoom sees only what no command took.
  if (_dispatcher.dispatch(event)) return true;
  // The zoom of the canvas, which lies shaded beneath a menu or dialog.
  if (_stacks->has_menus()) return false;
  // The table points at the slots instead of copying the functions. An empty slot is skipped, and
  // its key stays unconsumed.
  const std::pair<const char*, std::function<void()>*> zooms[] = {
      {"zoom_in", &slots.zoom_in}, {"zoom_out", &slots.zoom_out}, {"zoom_reset", &slots.zoom_reset}};
  for (const auto& [action, fn] : zooms) {
    if (*fn && ShortcutUtils::is_action_pressed(event, action)) {
      (*fn)();
      return true;
    }
  }
  return false;
}

void HandlerGUI::throw_action_event(const std::string& action) {
  // The first valid binding is used and the rest are ignored. Sent as a key, the action passes
  // through the same path as typing.
  for (const KeyBinding& binding : ActionMap::main().action_get_events(action)) {
    if (!ShortcutUtils::is_shortcut_valid(binding, action)) continue;
    _inject_key(action, binding);
    return;
  }
  auto watch = _life.watch();
  frame_loop().call_deferred([this, watch, action] {
    if (watch.expired()) return;
    handle_input(InputEvent::action_event(action, true));
    // Handling the press can run any command and may destroy the service, so the watch is tested
    // again before the release.
    if (watch.expired()) return;
    handle_input(InputEvent::action_event(action, false));
  });
}

bool HandlerGUI::is_text_editing_action(std::string_view action) {
  static constexpr std::string_view editing[] = {"ui_undo", "ui_redo", "ui_cut", "ui_copy", "ui_paste", "select_all"};
  return std::find(std::begin(editing), std::end(editing), action) != std::end(editing);
}

void HandlerGUI::_inject_key(const std::string& action, const KeyBinding& binding) {
  // A field, a list or a scroll area with the keyboard would take a key such as Ctrl+Up or
  // Delete as its own; the field's own editing actions are its to take.
  QPointer<QWidget> target = is_text_editing_action(action) ? QApplication::focusWidget() : nullptr;
  // A focused widget in another window is passed over. Events sent to the main window arrive in
  // eventFilter and go on to handle_input.
  if (!target || !_window || target->window() != _window->window()) target = _window.data();
  if (!target) return;
  auto press = KeyEventAdapter::to_qt_event(binding, true);
  // sendEvent delivers at once and leaves ownership here, so the event can be freed on return.
  QCoreApplication::sendEvent(target, press.get());
  // The press may have deleted the focused widget, which clears the QPointer. The release then
  // goes to the window, or nowhere if that is gone too.
  if (!target) target = _window.data();
  if (!target) return;
  auto release = KeyEventAdapter::to_qt_event(binding, false);
  QCoreApplication::sendEvent(target, release.get());
}

bool HandlerGUI::_on_key(QKeyEvent* event) {
  const auto input = KeyEventAdapter::to_input_event(*event);
  // Keys with no counterpart in the program's input events are left to Qt, as are those nothing
  // consumed.
  if (!input) return false;
  if (!handle_input(*input)) return false;
  event->accept();
  return true;
}

// ---- openers -------------------------------------------------------------------------------

void HandlerGUI::_confirm(ConfirmationSpec spec) {
  remove_all_menus();
  if (slots.show_confirmation) {
    slots.show_confirmation(spec);
    return;
  }
  auto* dialog = new ConfirmDialog;
  add_menu(dialog);
  dialog->setup(spec.title, spec.message, spec.action_text, std::move(spec.action));
}

void HandlerGUI::_open_menu(const std::function<QWidget*()>& create) {
  // Open menus close even when the slot is empty or creates nothing, so the call can end with no
  // menu at all.
  remove_all_menus();
  if (!create) return;
  if (QWidget* menu = create()) add_menu(menu);
}

void HandlerGUI::prompt_quit() {
  _confirm({skivra::tr("Quit Skivra"), skivra::tr("Do you want to quit Skivra?"), skivra::tr("Quit"), [this] { quit(); }});
}

void HandlerGUI::open_settings() { _open_menu(slots.create_settings_menu); }
void HandlerGUI::open_about() { _open_menu(slots.create_about_menu); }
void HandlerGUI::open_donate() { _open_menu(slots.create_donate_menu); }

std::string HandlerGUI::get_update_check_message() {
  return fill_placeholder(skivra::tr("This will connect to {host} to compare version numbers. No other data is collected "
                             "or transmitted."),
                          "host", ProjectInfo::RELEASES_HOST);
}

void HandlerGUI::open_update_checker() {
  auto watch = _life.watch();
  _confirm({skivra::tr("Check for updates?"), get_update_check_message(), skivra::tr("OK"), [this, watch] {
              // The update menu is created only after the user confirms, and the watch covers a
              // service destroyed while the dialog was open.
              if (!watch.expired()) _open_menu(slots.create_update_menu);
            }});
}

void HandlerGUI::open_export() {
  remove_all_menus();
  const auto& root = _state.root_element;
  const double width = root ? root->width : 0.0;
  const double height = root ? root->height : 0.0;
  // A missing root gives 0 by 0, which counts as undefined, as do NaN, infinite and negative
  // sizes.
  const bool defined = std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
  // True when the longer side is more than 16384 times the shorter. For 1 by 20000, 1 exceeds
  // 0.8192, so it is extreme; for 100 by 50, 0.02 does not exceed 163.84. Testing defined first
  // keeps zero out of the divisions.
  const bool extreme = defined && 1.0 / std::min(width, height) > 16384.0 / std::max(width, height);
  if (defined && !extreme) {
    _open_menu(slots.create_export_menu);
    return;
  }
  std::string message =
      defined ? skivra::tr("The graphic can be exported only as SVG because its proportions are too extreme.")
              : skivra::tr("The graphic can be exported only as SVG because its size is not defined.");
  message += "\n\n";
  message += skivra::tr("Do you want to proceed?");
  auto watch = _life.watch();
  _confirm({skivra::tr("Export SVG"), std::move(message), skivra::tr("Export"), [this, watch] {
              if (!watch.expired() && slots.open_svg_export_dialog) slots.open_svg_export_dialog();
            }});
}

void HandlerGUI::run_end_of_frame_work() {
  // The order matters: deferred calls run after the commit, and the settings are written last so
  // that changes made by either step are included.
  _state.flush_pending_commit();
  frame_loop().flush_deferred();
  _configs.flush();
}

void HandlerGUI::quit() {
  // Done before the program is told to end, because no further frame may run to do this work.
  run_end_of_frame_work();
  if (slots.end_program) {
    slots.end_program();
  } else {
    QCoreApplication::quit();
  }
}

void HandlerGUI::about_requested() {
  auto watch = _life.watch();
  frame_loop().call_deferred([this, watch] {
    if (!watch.expired()) open_about();
  });
}

// ---- window hooks --------------------------------------------------------------------------

void HandlerGUI::_pre_pass(QEvent* event) {
  // The release that ends a double click is marked as one too.
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
    return;
  // The cast is valid because the test above lets through mouse button events only.
  if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return;
  if (type == QEvent::MouseButtonRelease) {
    // A release passes here once for every widget it propagates to.
    if (event == _seen_release) return;
    // A double click arrives as press, release, double-click press, release. The first release
    // finds the flag false; the double-click press sets it, so the second release is marked and
    // the flag is cleared for the next click.
    _seen_release = event;
    _release_is_double = _last_mouse_click_double;
    _last_mouse_click_double = false;
    return;
  }
  // The pointer is only compared, never followed. It is reset on a press because a later release
  // event may be created at the same address and would be taken for one already seen.
  _seen_release = nullptr;
  _release_is_double = false;
  _last_mouse_click_double = type == QEvent::MouseButtonDblClick;
}

bool HandlerGUI::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched != _window) return false;
  switch (type) {
    case QEvent::KeyPress:
      return _on_key(static_cast<QKeyEvent*>(event));
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return _on_drop_event(event);
    case QEvent::WindowStateChange:
      // State, show and window id changes are only observed: returning false lets the window
      // handle them as well.
      _on_window_state_changed();
      return false;
    case QEvent::Show:
      _track_screen();
      if (_scale_waits_for_window) update_ui_scale();
      return false;
    case QEvent::WinIdChange:
      _track_screen();
      return false;
    default:
      return false;
  }
}

bool HandlerGUI::_take_file_drop(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Qt derives the drag enter and move events from QDropEvent, so the cast below holds for all
  // three types.
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // The window itself is left to eventFilter, which handles its drops. Widgets of other windows
  // keep theirs.
  if (!widget || !_window || widget == _window || !_window->isAncestorOf(widget)) return false;
  const QMimeData* mime = static_cast<QDropEvent*>(event)->mimeData();
  if (!mime || !mime->hasUrls()) return false;
  bool has_file = false;
  // One local file is enough to claim the drag. A drag of web links alone goes on to the widget
  // under the pointer.
  for (const QUrl& url : mime->urls()) has_file = has_file || url.isLocalFile();
  // A text field would insert the file's address as text: files go to the import instead.
  return has_file && _on_drop_event(event);
}

bool HandlerGUI::_on_drop_event(QEvent* event) {
  auto* drop = static_cast<QDropEvent*>(event);
  std::vector<std::string> paths;
  if (const QMimeData* mime = drop->mimeData(); mime && mime->hasUrls()) {
    for (const QUrl& url : mime->urls())
      if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  }
  // With a menu or dialog open, dropped files are refused.
  if (paths.empty() || _stacks->has_menus()) {
    // Returning true even for a refusal keeps the event from the widget, which could otherwise
    // accept it.
    drop->ignore();
    return true;
  }
  // Enter and move events must be accepted too, or Qt does not deliver the drop. The paths are
  // applied on the drop alone.
  drop->acceptProposedAction();
  if (event->type() == QEvent::Drop) {
    _window->activateWindow();
    _window->setFocus(Qt::OtherFocusReason);
    if (_configs.hooks.apply_svgs_from_paths) _configs.hooks.apply_svgs_from_paths(paths);
  }
  return true;
}

}  // namespace skivra
