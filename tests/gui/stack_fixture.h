#pragma once
// A shown window with the menu and popup stacks over it, driven by a manual frame loop.
#include <gtest/gtest.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/action_map.h"
#include "base/frame_loop.h"
#include "editor/shortcut_utils.h"
#include "gui/frame/action_injector.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/theme_utils.h"

namespace skivra::testing {

// Counts the events it receives; accepts pointer presses so nothing passes through it.
class EventRecorder : public QWidget {
public:
  using QWidget::QWidget;
  int count(QEvent::Type type) const {
    auto it = counts.find(type);
    return it == counts.end() ? 0 : it->second;
  }
  int pointer_events() const {
    return count(QEvent::MouseButtonPress) + count(QEvent::MouseButtonRelease) + count(QEvent::MouseMove) +
           count(QEvent::Wheel);
  }
  std::map<QEvent::Type, int> counts;

protected:
  bool event(QEvent* event) override {
    ++counts[event->type()];
    return QWidget::event(event);
  }
};

// A widget that accepts nothing smaller than w by h.
inline QWidget* sized_widget(int w, int h) {
  auto* widget = new QWidget;
  widget->setMinimumSize(w, h);
  return widget;
}

class StackEnv : public ::testing::Test {
protected:
  StackEnv() {
    window.resize(800, 600);
    below = new EventRecorder(&window);
    below->setGeometry(0, 0, 800, 600);
    below->setMouseTracking(true);
    stack = std::make_unique<MenuStack>(&window);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    release_held_buttons();
  }
  ~StackEnv() override {
    stack.reset();
    step();
  }

  void step(int frames = 1) { scoped.loop.step(frames); }
  QWindow* handle() { return window.windowHandle(); }
  // Buttons that earlier input left held would turn the next click into a drag.
  void release_held_buttons() {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
      if (QGuiApplication::mouseButtons() & button) QTest::mouseRelease(handle(), button, {}, QPoint(799, 599));
  }
  // A press and release through the window, which finds the widget under the point.
  void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(handle(), button, {}, at);
    QTest::mouseRelease(handle(), button, {}, at);
  }

  ScopedManualFrameLoop scoped;
  QWidget window;
  EventRecorder* below = nullptr;
  std::unique_ptr<MenuStack> stack;
};

// The same, active, with the program's look and default key bindings, and a recorder of the
// actions that widgets inject.
class PopupEnv : public StackEnv {
protected:
  PopupEnv() : _saved_map(ActionMap::main()) {
    static const bool themed = [] {
      ThemeUtils::generate_and_apply_theme();
      return true;
    }();
    (void)themed;
    ActionMap::main().clear();
    ShortcutUtils::install_default_bindings();
    _previous_injector = ActionInjector::set([this](const std::string& action) {
      injected.push_back(action);
      popups_at_injection.push_back(stack ? stack->popup_count() : -1);
    });
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  ~PopupEnv() override {
    ActionInjector::set(std::move(_previous_injector));
    ActionMap::main() = _saved_map;
  }
  QPoint at(QWidget* widget) { return widget->mapTo(&window, widget->rect().center()); }

  std::vector<std::string> injected;
  std::vector<int> popups_at_injection;

private:
  ActionMap _saved_map;
  ActionInjector::Injector _previous_injector;
};

}  // namespace skivra::testing
