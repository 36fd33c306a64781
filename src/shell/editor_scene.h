#pragma once
#include <QPointer>
#include <QWidget>

#include <vector>

#include "base/connection_set.h"
#include "base/utils.h"
#include "editor/life_token.h"

class QAbstractButton;

namespace skivra {

class CanvasView;
class CodeEditor;
class Display;
class GlobalActions;
class HandlerGUI;
class Inspector;
class OffsetSplitter;
class TabBar;

// The main window's frame, built from the saved panel layout: a left column with the top bar
// and the code editor and inspector (split, switched by a toggle row, or alone), and the tab
// strip over the canvas frame in the right column. Rebuilt on every layout change; the old
// panels leave at the end of the frame.
class EditorScene : public QWidget {
public:
  static constexpr double LEFT_MIN_WIDTH = 408.0;
  static constexpr double MARGIN = 6.0;
  static constexpr double VERTICAL_SPLIT_GAP = 10.0;

  explicit EditorScene(HandlerGUI& gui, QWidget* parent = nullptr);
  ~EditorScene() override;

  // Discards the panels and builds the frame again from the layout.
  void update_layout();
  // A new panel for a part: the code editor, the inspector, the canvas frame, or an empty
  // placeholder for any other value.
  QWidget* create_layout_node(Utils::LayoutPart part);
  void update_theme();

  // The current panels; null when the layout shows none.
  CodeEditor* code_editor() const;
  Inspector* inspector() const;
  Display* display() const;
  CanvasView* canvas() const;
  TabBar* tab_bar() const;
  GlobalActions* global_actions() const;
  OffsetSplitter* horizontal_splitter() const;
  OffsetSplitter* vertical_splitter() const;
  // The toggle row's buttons in list order; empty without a toggle row.
  std::vector<QAbstractButton*> toggle_buttons() const;

private:
  QWidget* _build_toggle_row(const std::vector<Utils::LayoutPart>& parts);
  void _wire_zoom();

  HandlerGUI& _gui;
  QPointer<QWidget> _root;
  QPointer<CodeEditor> _code_editor;
  QPointer<Inspector> _inspector;
  QPointer<Display> _display;
  QPointer<TabBar> _tab_bar;
  QPointer<GlobalActions> _global_actions;
  QPointer<OffsetSplitter> _horizontal;
  QPointer<OffsetSplitter> _vertical;
  std::vector<QPointer<QAbstractButton>> _toggles;
  double _built_scale = 0.0;
  // The toggle row's connections to the services; they go with the row.
  ConnectionSet _row_connections;
  ConnectionSet _connections;
  LifeToken _life;
};

}  // namespace skivra
