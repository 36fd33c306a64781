/*
 * Draws two text labels above the canvas, one with frame rate, memory and object counts, one with
 * recent presses. Switching it on resets the counters and the log, fills the statistics once and
 * starts a timer that keeps refreshing them. Presses come through an event filter on the window,
 * which stays installed while the overlay is off, so the active flag decides whether they are
 * logged. Destruction stops the timer and removes the filter.
 */
#include "canvas/debug_overlay.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>
#include <fstream>
#include <unistd.h>

#include "base/utils.h"
#include "gui/frame/key_event_adapter.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

namespace {

// Resident memory of the process, where the platform tells it.
std::uint64_t resident_memory() {
#ifdef __linux__
  // The first two fields count pages, so the resident one is multiplied by the page size: 2560
  // pages of 4096 bytes give 10485760. A failed read falls through to 0.
  std::ifstream statm("/proc/self/statm");
  std::uint64_t total = 0, resident = 0;
  if (statm >> total >> resident) return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
#endif
  return 0;
}

int count_tree(const QObject* object) {
  int n = 1;
  for (const QObject* child : object->children()) n += count_tree(child);
  return n;
}

bool is_press(const QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: return true;
    default: return false;
  }
}

}  // namespace

DebugOverlay::DebugOverlay(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* column = new QVBoxLayout(this);
  const int margin = ui_round(6);
  column->setContentsMargins(margin, margin, margin, margin);
  _stats = new QLabel(this);
  _input = new QLabel(this);
  for (QLabel* label : {_stats, _input}) {
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, StyleBoxPainter::to_qcolor(ThemeUtils::common_text_color));
    label->setPalette(palette);
    column->addWidget(label);
  }
  column->addStretch(1);
  // Hidden explicitly, so showing the parent does not bring the overlay up before set_active does.
  hide();
}

DebugOverlay::~DebugOverlay() {
  _stop_timer();
  if (_window) _window->removeEventFilter(this);
}

void DebugOverlay::set_window(QWidget* window) {
  // The native window receives input before it is handed to a child widget, so presses meant for a
  // child are seen too. While no native window exists, the widget itself is watched until a later
  // call finds the handle.
  QObject* target = window ? static_cast<QObject*>(window->windowHandle()) : nullptr;
  if (!target) target = window;
  if (_window == target) return;
  if (_window) _window->removeEventFilter(this);
  _window = target;
  if (_window) _window->installEventFilter(this);
}

void DebugOverlay::set_active(bool active) {
  _active = active;
  if (!active) {
    _stop_timer();
    hide();
    return;
  }
  show();
  raise();
  _log.clear();
  _input->clear();
  // Starting the interval here keeps frames drawn while the overlay was off out of the first rate.
  _last_frames = frame_loop().frame_count();
  _last_time = frame_loop().now();
  update_debug();
  // A second activation keeps the running timer instead of starting another one.
  if (_timer == 0) {
    _timer = frame_loop().start_timer(
        REFRESH_SECONDS, [self = QPointer<DebugOverlay>(this)] {
          if (self) self->update_debug();
        },
        true);
  }
}

void DebugOverlay::_stop_timer() {
  if (_timer != 0) frame_loop().stop_timer(_timer);
  _timer = 0;
}

void DebugOverlay::update_debug() {
  const std::uint64_t frames = frame_loop().frame_count();
  const double now = frame_loop().now();
  const double elapsed = now - _last_time;
  // The rate covers the time since the previous call, whoever made it: 30 frames in 0.5 s give 60.
  // With no time passed it is 0, which avoids a division by zero.
  const double fps = elapsed > 0 ? static_cast<double>(frames - _last_frames) / elapsed : 0.0;
  _last_frames = frames;
  _last_time = now;

  int nodes = 0, stray = 0, objects = 0;
  const QWidget* top = window();
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const int n = count_tree(widget);
    objects += n;
    // Nodes are the tree of the overlay's own window, stray ones belong to other windows that are
    // hidden; other visible windows count only as objects.
    if (widget == top) nodes = n;
    else if (!widget->isVisible()) stray += n;
  }
  if (QCoreApplication* app = QCoreApplication::instance()) objects += count_tree(app);

  std::string text;
  text += "FPS: " + Utils::num_simple(std::round(fps), 0) + "\n";
  text += "Static Mem: " + DebugInputLog::human_size(resident_memory()) + "\n";
  text += "Nodes: " + Utils::num_simple(nodes, 0) + "\n";
  text += "Stray nodes: " + Utils::num_simple(stray, 0) + "\n";
  text += "Objects: " + Utils::num_simple(objects, 0) + "\n";
  _stats->setText(QString::fromStdString(text));
  adjustSize();
}

std::string DebugOverlay::describe_event(const QEvent& event) {
  if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) {
    const auto& key = static_cast<const QKeyEvent&>(event);
    std::string name;
    // Falls back from the program's binding text to Qt's portable text and then to the key number,
    // so the name does not end up empty.
    if (auto binding = KeyEventAdapter::to_key_binding(key)) name = binding->to_text();
    if (name.empty())
      name = QKeySequence(key.keyCombination()).toString(QKeySequence::PortableText).toStdString();
    if (name.empty()) name = "key " + Utils::num_simple(key.key(), 0);
    std::string text = "Key " + name + (event.type() == QEvent::KeyPress ? " pressed" : " released");
    // The mark makes held-key repeats differ from the first press, so they fold into a line of
    // their own.
    if (key.isAutoRepeat()) text += " (echo)";
    return text;
  }
  if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick ||
      event.type() == QEvent::MouseButtonRelease) {
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    std::string button;
    switch (mouse.button()) {
      case Qt::LeftButton: button = "Left"; break;
      case Qt::RightButton: button = "Right"; break;
      case Qt::MiddleButton: button = "Middle"; break;
      case Qt::BackButton: button = "Back"; break;
      case Qt::ForwardButton: button = "Forward"; break;
      default: button = "button " + Utils::num_simple(static_cast<double>(mouse.button()), 0); break;
    }
    const char* what = event.type() == QEvent::MouseButtonPress      ? " pressed"
                       : event.type() == QEvent::MouseButtonDblClick ? " double-clicked"
                                                                      : " released";
    const QPointF p = mouse.position();
    return "Mouse " + button + what + " at (" + Utils::num_simple(p.x(), 0) + ", " + Utils::num_simple(p.y(), 0) +
           ")";
  }
  return "Event " + Utils::num_simple(static_cast<double>(event.type()), 0);
}

bool DebugOverlay::eventFilter(QObject* watched, QEvent* event) {
  if (_active && watched == _window && is_press(event)) {
    _log.add(describe_event(*event));
    _input->setText(QString::fromStdString(_log.text()));
    adjustSize();
  }
  // The base filter returns false, so logged presses still reach the window.
  return QWidget::eventFilter(watched, event);
}

}  // namespace skivra
