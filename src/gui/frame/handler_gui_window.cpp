/*
 * Keeps the window in step with the interface scale, switches it in and out of fullscreen and sets
 * its title. A change of screen leads to update_ui_scale, which works out the new factor, resizes
 * the window on desktop while the old factor is still in force, and only then applies the factor
 * and signals it. Going fullscreen stores either the old rectangle or the fact that the window was
 * maximized, and leaving reads that back. When the system changes the fullscreen state itself, the
 * stored values are dropped and a fallback rectangle serves instead.
 */
#include "gui/frame/handler_gui.h"

// The window side of the GUI frame service: the screen it is on, the interface scale, fullscreen
// and the title.

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "base/frame_loop.h"
#include "base/platform.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/tab_data.h"
#include "gui/frame/project_info.h"
#include "gui/frame/scale_rules.h"
#include "gui/frame/ui_scale.h"
#include "gui/frame/window_title.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

namespace {

bool is_desktop() { return !Platform::is_android() && !Platform::is_web(); }

// Runs fn on the window after a number of frames, if the window still exists.
void after_frames(QPointer<QWidget> window, int frames, std::function<void(QWidget&)> fn) {
  // Counts down by queueing itself again with one frame less, so 2 frames mean two trips through
  // next_frame before fn runs, and 0 runs it at once. The guarded pointer is tested at each step,
  // so a window freed during the wait ends the chain.
  if (!window) return;
  if (frames <= 0) {
    fn(*window);
    return;
  }
  frame_loop().next_frame([window, frames, fn = std::move(fn)]() mutable {
    after_frames(window, frames - 1, std::move(fn));
  });
}

}  // namespace

void HandlerGUI::_track_screen() {
  if (!_window) return;
  QWindow* handle = _window->windowHandle();
  // The native handle exists only once the window has been created. Before that nothing is
  // connected, and the call has to be repeated later.
  if (!handle) return;
  // Dropping the previous connection first keeps repeated calls from running the scale update
  // several times for one screen change.
  QObject::disconnect(_screen_connection);
  _screen_connection = connect(handle, &QWindow::screenChanged, this, [this](QScreen*) { update_ui_scale(); });
}

// ---- scale ---------------------------------------------------------------------------------

PixelSize HandlerGUI::get_window_default_size() {
  return {ProjectInfo::DEFAULT_WINDOW_WIDTH, ProjectInfo::DEFAULT_WINDOW_HEIGHT};
}

// The largest inner size that fits on the screen together with the window's frame. With 1920x1040
// available, an outer size of 1296x759 and an inner size of 1280x720, the frame takes 16x39 and
// the result is 1904x1001. An empty size comes back when there is no window or no screen.
PixelSize HandlerGUI::get_usable_rect() const {
  if (!_window) return {};
  QScreen* screen = _window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QSize available = screen->availableGeometry().size();
  const QSize outer = _window->frameGeometry().size();
  const QSize inner = _window->geometry().size();
  return {std::max(0, available.width() - outer.width() + inner.width()),
          std::max(0, available.height() - outer.height() + inner.height())};
}

double HandlerGUI::get_max_ui_scale(PixelSize usable_screen_size) {
  return ScaleRules::get_max_ui_scale(usable_screen_size, get_window_default_size());
}

double HandlerGUI::get_min_ui_scale(PixelSize usable_screen_size) {
  return ScaleRules::get_min_ui_scale(usable_screen_size, get_window_default_size());
}

double HandlerGUI::get_auto_ui_scale() const {
  return ScaleRules::get_auto_ui_scale(get_usable_rect(), get_window_default_size(), Platform::is_android());
}

void HandlerGUI::update_ui_scale() {
  if (!_window) return;
  if (!_window->isVisible()) {
    // Waits for the window to be shown.
    _scale_waits_for_window = true;
    return;
  }
  _scale_waits_for_window = false;
  SaveData* data = _configs.savedata();
  const auto approach = data ? static_cast<SaveData::ScalingApproach>(data->get_int(SaveData::UI_SCALE))
                             : SaveData::ScalingApproach::AUTO;
  // Has to be read before _apply_scale at the end, because the resize below works from the ratio
  // of old to new.
  const double old_factor = UiScale::get();
  const PixelSize default_size = get_window_default_size();
  const PixelSize usable = get_usable_rect();
  const double factor = ScaleRules::chosen_factor(approach, usable, default_size, Platform::is_android());

  if (is_desktop()) {
    const Qt::WindowStates states = _window->windowState();
    // A maximized or fullscreen window keeps its size; just its minimum follows the new factor.
    if (!(states & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
      const PixelSize size =
          ScaleRules::rescaled_window_size({_window->width(), _window->height()}, old_factor, factor, usable);
      // Qt never resizes a window below its minimum size, so the minimum of the old factor is
      // lifted first. Otherwise going to a smaller scale could leave the window too large.
      _window->setMinimumSize(0, 0);
      _window->resize(size.x, size.y);
    }
    const PixelSize minimum = ScaleRules::minimum_window_size(default_size, factor);
    _window->setMinimumSize(minimum.x, minimum.y);
  }
  _apply_scale(factor);
}

void HandlerGUI::_apply_scale(double factor) {
  // An unchanged factor neither restyles the interface nor emits the signal.
  if (factor == UiScale::get()) return;
  ThemeUtils::apply_ui_scale(factor);
  Q_EMIT ui_scale_applied(factor);
}

// ---- fullscreen and title ------------------------------------------------------------------

void HandlerGUI::toggle_fullscreen() {
  if (!_window) return;
  // While this is set, _on_window_state_changed ignores what it is told, so the switch made here
  // does not wipe the values kept for the way back. Every path out of this method must clear it.
  _toggling = true;
  const Qt::WindowStates states = _window->windowState();
  if (!(states & Qt::WindowFullScreen)) {
    _was_window_maximized = (states & Qt::WindowMaximized) != 0;
    // A maximized window has no rectangle worth keeping: its present geometry is the maximized
    // one, and the flag alone is enough to return to it.
    if (_was_window_maximized) {
      _window_old_rect.reset();
    } else {
      // pos() counts the window frame and size() does not, which matches move() and resize(), used
      // to restore them.
      _window_old_rect = QRect(_window->pos(), _window->size());
    }
    // Set before the state changes, so a report that arrives after _toggling is cleared still
    // agrees with it and keeps the stored values.
    _fullscreen_by_toggle = true;
    _window->setWindowState((states & ~Qt::WindowMaximized) | Qt::WindowFullScreen);
    _toggling = false;
    return;
  }
  _fullscreen_by_toggle = false;
  if (_was_window_maximized) {
    _window->setWindowState((states & ~Qt::WindowFullScreen) | Qt::WindowMaximized);
    _toggling = false;
    return;
  }
  if (_window_old_rect) {
    const QRect rect = *_window_old_rect;
    _window->setWindowState(states & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
    _window->resize(rect.size());
    _toggling = false;
    // The position takes once the window system has settled the size.
    after_frames(_window, FULLSCREEN_RESTORE_FRAMES, [pos = rect.topLeft()](QWidget& w) { w.move(pos); });
    return;
  }
  // Fullscreen entered elsewhere keeps nothing here; read what Qt kept before leaving it.
  const QRect rect = _fallback_windowed_rect();
  _window->setWindowState(states & ~(Qt::WindowFullScreen | Qt::WindowMaximized));
  _window->resize(rect.size());
  _toggling = false;
  // This rectangle is inner geometry, so setGeometry puts it back rather than move, which would
  // place the frame's corner there.
  after_frames(_window, FULLSCREEN_RESTORE_FRAMES, [rect](QWidget& w) { w.setGeometry(rect); });
}

// The caller must have checked _window. It must also call this before leaving fullscreen.
QRect HandlerGUI::_fallback_windowed_rect() const {
  // The windowed geometry Qt remembers (inner geometry), when it is usable.
  const QSize minimum = _window->minimumSize();
  const QRect normal = _window->normalGeometry();
  if (normal.isValid() && normal.width() >= minimum.width() && normal.height() >= minimum.height()) return normal;
  // Else a window of most of the screen, centred on it.
  const PixelSize size = ScaleRules::restored_window_size(get_usable_rect(), {minimum.width(), minimum.height()});
  QRect rect(QPoint(), QSize(size.x, size.y));
  // Without a screen the rectangle keeps its corner at 0,0.
  if (QScreen* screen = _window->screen()) rect.moveCenter(screen->availableGeometry().center());
  return rect;
}

void HandlerGUI::_on_window_state_changed() {
  if (_toggling || !_window) return;
  // Fullscreen entered or left by the system: what was kept no longer belongs to it.
  const bool fullscreen = (_window->windowState() & Qt::WindowFullScreen) != 0;
  // A mismatch means the change did not come from toggle_fullscreen. If the system enters
  // fullscreen, the state is true and the flag false, so the stored values go and the next toggle
  // uses the fallback. If the system leaves a toggled fullscreen, the state is false and the flag
  // true, with the same result.
  if (fullscreen != _fullscreen_by_toggle) {
    _fullscreen_by_toggle = false;
    _was_window_maximized = false;
    _window_old_rect.reset();
  }
}

void HandlerGUI::update_window_title() {
  if (!_window) return;
  SaveData* data = _configs.savedata();
  std::string title;
  if (data) {
    auto tab = data->get_active_tab();
    title = WindowTitle::make(data->get_bool(SaveData::USE_FILENAME_FOR_WINDOW_TITLE), tab.get());
  } else {
    title = std::string(WindowTitle::APP_NAME);
  }
  // Qt reads the text [*] in a window title as the place for its modified mark, so the title is
  // escaped before it is set.
  _window->setWindowTitle(QString::fromStdString(WindowTitle::escape_for_qt(title)));
}

}  // namespace skivra
