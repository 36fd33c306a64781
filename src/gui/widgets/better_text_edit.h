#pragma once
#include <QLineF>
#include <QPlainTextEdit>
#include <QPointer>

#include <optional>
#include <sigc++/connection.h>

#include "base/frame_loop.h"
#include "editor/life_token.h"
#include "gui/theme/style_box.h"
#include "gui/theme/theme_utils.h"

namespace skivra {

class MenuStack;
class ContextPopup;
struct InputEvent;

// The program's multi-line text field: its own thin blinking caret on a layer over the text,
// overtype shown as a line under the character, the program's popup menu instead of the
// toolkit's, and the user's undo and redo bindings routed to the field's own history. A
// press outside the field, or Escape, releases its focus; what that means is up to the user
// of the field.
class BetterTextEdit : public QPlainTextEdit {
public:
  static constexpr Color caret_color = hex_color("ddeeffdd");
  static constexpr double BLINK_PERIOD = 0.6;

  explicit BetterTextEdit(QWidget* parent = nullptr);
  ~BetterTextEdit() override;

  // Sets the text and clears the field's undo history.
  void initialize_text(const QString& text);
  // One caret redraw at the end of the frame, however often asked.
  void queue_redraw_caret();
  // Flips the blink phase.
  void blink();

  // The stack the field's menu is shown on; when none is set, the stack of the overlay the
  // field lies in, else the stacks of the program's window when the field lies in it.
  void set_menu_stack(MenuStack* stack) { _menu_stack = stack; }
  MenuStack* menu_stack() const;

  // A box drawn instead of the theme's normal box (the code editor joins the field to its
  // neighbours with it).
  void set_normal_box_override(std::optional<StyleBox> box);
  StyleBox normal_box() const;

  bool overtype_mode() const { return _overtype_mode; }
  bool is_hovered() const { return _hovered; }
  bool caret_blink_shown() const { return _blonk; }
  // The drawn caret in viewport coordinates; none while the layer is empty.
  std::optional<QLineF> caret_line() const { return _caret_line; }
  // The menu opened by the last right click while it is open.
  ContextPopup* context_popup() const;

protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  class CaretLayer;
  void _redraw_caret();
  void _clear_caret();
  void _restart_blink_timer();
  void _stop_blink_timer();
  void _on_frame();
  void _open_context_menu(const QPointF& viewport_pos);
  void _highlight_selection_occurrences();
  bool _has_open_popup() const;
  void _paint_frame();
  void _update_margins();
  void _update_tab_stops();
  // The handled keys: true when consumed.
  bool _handle_action_keys(QKeyEvent* event);

  CaretLayer* _surface = nullptr;
  FrameLoop* _timer_loop = nullptr;
  FrameLoop::TimerId _timer = 0;
  bool _is_caret_queued_for_redraw = false;
  bool _hovered = false;
  bool _overtype_mode = false;
  // The theme's font as last applied; replaced at a change of the interface scale unless a
  // user of the field set a font of its own.
  QFont _theme_font;
  bool _blonk = true;
  bool _watching_window = false;
  std::optional<QLineF> _caret_line;
  std::optional<StyleBox> _box_override;
  QPointer<QWidget> _popup;
  MenuStack* _menu_stack = nullptr;
  sigc::connection _frame_connection;
  LifeToken _life;
};

}  // namespace skivra
