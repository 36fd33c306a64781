#pragma once
// A shown, active window with the program's look and default key bindings, its menu and
// popup stacks, a manual frame loop and a recorder of injected actions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "base/action_map.h"
#include "base/frame_loop.h"
#include "editor/shortcut_utils.h"
#include "gui/frame/action_injector.h"
#include "gui/frame/menu_stack.h"
#include "gui/theme/theme_utils.h"

namespace skivra::widget_test {

// Counts the key presses that reach it, that is those no widget inside it consumed.
class KeySink : public QWidget {
public:
  using QWidget::QWidget;
  std::vector<int> keys;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int key = event->key();
    if (key != Qt::Key_Control && key != Qt::Key_Shift && key != Qt::Key_Alt && key != Qt::Key_Meta)
      keys.push_back(key);
    event->accept();
  }
};

class WidgetEnv : public ::testing::Test {
protected:
  WidgetEnv() : _saved_map(ActionMap::main()) {
    static const bool themed = [] {
      ThemeUtils::generate_and_apply_theme();
      return true;
    }();
    (void)themed;
    ShortcutUtils::install_default_bindings();
    _previous_injector = ActionInjector::set([this](const std::string& action) { injected.push_back(action); });
    window.resize(400, 300);
    window.setFocusPolicy(Qt::NoFocus);
    stack = std::make_unique<MenuStack>(&window);
  }
  ~WidgetEnv() override {
    stack.reset();
    step(2);
    ActionInjector::set(std::move(_previous_injector));
    ActionMap::main() = _saved_map;
  }

  void show() {
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    // Activation focuses the first field; tests start with none focused.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
  }
  void step(int frames = 1) { scoped.loop.step(frames); }
  QWindow* handle() { return window.windowHandle(); }
  QPoint at(QWidget* widget, QPoint local) { return widget->mapTo(&window, local); }
  void press(QPoint window_pos, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(handle(), button, {}, window_pos);
  }
  void release(QPoint window_pos, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(handle(), button, {}, window_pos);
  }
  void click(QPoint window_pos, Qt::MouseButton button = Qt::LeftButton) {
    press(window_pos, button);
    release(window_pos, button);
  }
  void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    click(at(widget, widget->rect().center()), button);
  }

  ScopedManualFrameLoop scoped;
  KeySink window;
  std::unique_ptr<MenuStack> stack;
  std::vector<std::string> injected;

private:
  ActionMap _saved_map;
  ActionInjector::Injector _previous_injector;
};

}  // namespace skivra::widget_test
