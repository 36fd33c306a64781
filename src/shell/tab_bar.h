#pragma once
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "base/connection_set.h"
#include "editor/life_token.h"
#include "gui/frame/drag_manager.h"
#include "shell/tab_bar_logic.h"

class QPainter;

namespace skivra {

class Configs;
class HandlerGUI;
class SaveData;
class State;
class TabPreviewTooltip;

// The payload of a tab drag.
struct TabDragData {
  int index = -1;
};

// The tab strip above the editor: one tab per open document, drawn by hand on one surface,
// with the active tab's close button, the "+" button and scroll areas when the tabs do not
// fit. Switches, closes (through the GUI frame's close commands), reorders by drag, and
// offers the tab menu. The geometry lives in TabBarLogic.
class TabBar : public QWidget {
  Q_OBJECT

public:
  // The drag kind of a TabDragData.
  static constexpr const char* DRAG_KIND = "tab";
  // The strip's height in interface units.
  static constexpr double HEIGHT = 24.0;

  explicit TabBar(HandlerGUI& gui, QWidget* parent = nullptr);
  ~TabBar() override;

  const TabBarLogic& logic() const { return _logic; }
  int proposed_drop_idx() const { return _proposed_drop_idx; }
  void set_proposed_drop_idx(int idx);
  bool is_continuous_scrolling() const { return _continuous; }

  // The overlay buttons while they exist.
  QPushButton* close_button() const { return _close_button; }
  QPushButton* add_button() const { return _add_button; }

  void set_scroll(double value);
  void scroll_backwards(double factor = 1.0);
  void scroll_forwards(double factor = 1.0);
  void scroll_to_active();
  // Rebuilds the overlay buttons at the current squares; cleanup removes them.
  void activate();
  void cleanup();

  // The tooltip text at a point (see TabBarLogic::tab_tooltip_text).
  std::string get_tooltip_text(QPoint pos) const;
  // The preview tooltip while one is shown.
  TabPreviewTooltip* preview_tooltip() const;
  // The name drawn on a shown tab.
  std::string tab_name(int shown_index) const;
  // Opens the tab menu of a saved tab, under the tab; the popup, or null.
  QWidget* open_tab_menu(int idx);

  // Where continuous scrolling reads the pointer (the cursor by default; tests replace it).
  void set_pointer_source(std::function<QPoint()> source) { _pointer_source = std::move(source); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;

private:
  SaveData* _data() const;
  void _sync_tabs();
  void _on_tabs_notification();
  void _apply_scale();
  void _after_scroll_change(bool changed);
  void _activate_later(int idx);
  void _set_continuous(bool on);
  void _on_frame();
  void _show_tooltip(QPoint pos, QPoint global);
  void _hide_preview_tooltip();
  void _paint_tabs(QPainter& painter);
  void _paint_scroll_areas(QPainter& painter);
  void _register_drag();
  std::optional<DragData> _drag_data_at(QPoint pos);

  HandlerGUI& _gui;
  Configs& _configs;
  State& _state;
  TabBarLogic _logic;
  int _proposed_drop_idx = -1;
  bool _continuous = false;
  sigc::connection _frame_connection;
  std::optional<QPoint> _hover;
  bool _left_held = false;
  QPointer<QPushButton> _close_button;
  QPointer<QPushButton> _add_button;
  QPointer<DragManager> _drag;
  QPointer<TabPreviewTooltip> _preview_tooltip;
  int _preview_tab = -1;
  std::function<QPoint()> _pointer_source;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
