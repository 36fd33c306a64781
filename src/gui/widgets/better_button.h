#pragma once
#include <QPointer>
#include <QPushButton>

#include <optional>
#include <string>

#include "base/frame_loop.h"
#include "base/key_binding.h"
#include "gui/theme/style_box.h"
#include "model/color.h"

namespace skivra {

// A push button that can stand for an action of the catalogue: a click injects the action as
// its key binding would be pressed; the action's key pressed anywhere (and consumed by no
// widget) flashes the button in its pressed look; its tooltip names the action and its
// shortcut. Toggle buttons get a look of their own for pressed and hovered at once.
//
// Set `action`, the toggle mode and the hover-pressed font colour before the button is first
// shown: then they decide whether a click runs the action and what the hover font colour is.
class BetterButton : public QPushButton {
  Q_OBJECT

public:
  static constexpr double HIGHLIGHT_TIME = 0.2;

  explicit BetterButton(QWidget* parent = nullptr);
  explicit BetterButton(const QString& text, QWidget* parent = nullptr);
  ~BetterButton() override;

  const std::string& action() const { return _action; }
  void set_action(std::string action) { _action = std::move(action); }
  // Drawn over the button while it is pressed and hovered.
  const std::optional<StyleBox>& hover_pressed_stylebox() const { return _hover_pressed_stylebox; }
  void set_hover_pressed_stylebox(std::optional<StyleBox> box);
  // Laid over the theme's hover and pressed font colours; transparent changes nothing.
  Color hover_pressed_font_color() const { return _hover_pressed_font_color; }
  void set_hover_pressed_font_color(Color color) { _hover_pressed_font_color = color; }

  // Ends a running flash.
  void end_highlight();
  bool is_highlighted() const { return _timer != 0; }
  bool just_pressed() const { return _just_pressed; }
  bool is_hovered() const { return _hovered; }

  // The flash on the action's key, for an input event that no widget consumed. The event
  // goes on to the dispatcher either way.
  void handle_unconsumed_input(const InputEvent& event);

  // The rich text of the action's tooltip; empty for a plain button (the ordinary tooltip).
  QString action_tooltip() const;
  // Lays `over` with its alpha over `base`.
  static Color blend(Color over, Color base);

protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void _enter_interface();
  void _on_pressed();
  void _watch_window(bool watch);

  std::string _action;
  std::optional<StyleBox> _hover_pressed_stylebox;
  Color _hover_pressed_font_color{0, 0, 0, 0};
  // The hover font colour fixed when the button entered the interface.
  std::optional<Color> _hover_font_color;
  bool _entered = false;
  bool _just_pressed = false;
  bool _hovered = false;
  FrameLoop::TimerId _timer = 0;
  QPointer<QWidget> _watched_window;
};

}  // namespace skivra
