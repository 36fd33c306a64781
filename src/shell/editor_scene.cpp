/*
 * Builds the main window's frame from the saved layout and replaces it whole when the layout or
 * the interface scale changes. update_layout() retires the old widget tree, creates the splitters
 * and columns, asks create_layout_node() for each panel, and ends by pointing the zoom slots at
 * the new canvas. The current widgets are held in QPointers, which the accessors read and which
 * turn null when a widget is deleted. Connections made for a toggle row are kept apart from the
 * scene's own, because they have to end with each rebuild.
 */
#include "shell/editor_scene.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/frame_loop.h"
#include "canvas/canvas_view.h"
#include "canvas/code_editor.h"
#include "canvas/display.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "editor/translation_utils.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/style_box_painter.h"
#include "gui/theme/theme_utils.h"
#include "inspector/frames/inspector.h"
#include "shell/global_actions.h"
#include "shell/layout_logic.h"
#include "shell/offset_splitter.h"
#include "shell/tab_bar.h"

namespace skivra {

namespace {
using Part = Utils::LayoutPart;
using Location = SaveData::LayoutLocation;
}  // namespace

EditorScene::EditorScene(HandlerGUI& gui, QWidget* parent) : QWidget(parent), _gui(gui) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Configs& configs = gui.configs();
  _connections += configs.layout_changed.connect([this] { update_layout(); });
  _connections += configs.theme_changed.connect([this] { update_theme(); });
  // Sizes are interface units: a new scale builds the frame again.
  connect(&gui, &HandlerGUI::ui_scale_applied, this, [this](double scale) {
    // The scale is compared with the one the frame was built at, so a signal that repeats the same
    // scale does not throw away the panels.
    if (scale != _built_scale) update_layout();
  });
  update_layout();
  update_theme();
}

// The slots capture this or widgets of the frame, so both sets are cut before the members and
// child widgets go.
EditorScene::~EditorScene() {
  _row_connections.disconnect_all();
  _connections.disconnect_all();
}

CodeEditor* EditorScene::code_editor() const { return _code_editor; }
Inspector* EditorScene::inspector() const { return _inspector; }
Display* EditorScene::display() const { return _display; }
TabBar* EditorScene::tab_bar() const { return _tab_bar; }
GlobalActions* EditorScene::global_actions() const { return _global_actions; }
OffsetSplitter* EditorScene::horizontal_splitter() const { return _horizontal; }
OffsetSplitter* EditorScene::vertical_splitter() const { return _vertical; }
// Not stored separately: the canvas belongs to the display, so it is null whenever the display is.
CanvasView* EditorScene::canvas() const { return _display ? _display->canvas_view() : nullptr; }

std::vector<QAbstractButton*> EditorScene::toggle_buttons() const {
  std::vector<QAbstractButton*> out;
  // Buttons that have already been deleted read as null and are left out.
  for (const auto& b : _toggles)
    if (b) out.push_back(b);
  return out;
}

void EditorScene::update_theme() {
  QPalette p = palette();
  p.setColor(QPalette::Window, StyleBoxPainter::to_qcolor(ThemeUtils::overlay_panel_inner_color));
  setPalette(p);
  // A plain child widget does not paint its palette's window colour by itself; auto fill makes the
  // colour set above visible.
  setAutoFillBackground(true);
}

// The new panel has no parent yet. The caller owns it until it is added to a layout or splitter,
// which takes it over.
QWidget* EditorScene::create_layout_node(Part part) {
  State& state = _gui.state();
  switch (part) {
    case Part::CODE_EDITOR:
      return new CodeEditor(state, &_gui.menu_stack());
    case Part::INSPECTOR:
      return new Inspector(state, _gui.configs());
    case Part::VIEWPORT: {
      auto* display = new Display(state, _gui.configs());
      HandlerGUI* gui = &_gui;
      // The canvas gets a query, not a value, so it sees the drag state at the time it asks.
      display->canvas_view()->set_gui_drag_query([gui] { return gui->drag_manager().is_dragging(); });
      return display;
    }
    default: {
      auto* placeholder = new QWidget;
      placeholder->setObjectName("layout_placeholder");
      return placeholder;
    }
  }
}

void EditorScene::update_layout() {
  SaveData* data = _gui.configs().savedata();
  // Checked before anything is touched: without save data an existing frame stays as it is.
  if (!data) return;
  // The old panels may have a handler of their own on the stack: they leave at the end of the frame.
  if (_root) {
    _root->hide();
    layout()->removeWidget(_root);
    // The deferred call holds a QPointer. If the scene is destroyed first, it deletes its child
    // frame itself, the pointer reads null and the delete does nothing.
    frame_loop().call_deferred([old = _root] { delete old.data(); });
  }
  // The old row lives on until the deferred delete, so without this it would still answer language
  // and scroll signals meant for the new one.
  _row_connections.disconnect_all();
  _toggles.clear();
  // The new layout may lack these three, and their QPointers would not clear until the old panels
  // are deleted. The other pointers are assigned on each rebuild, so they need no reset.
  _code_editor = nullptr;
  _inspector = nullptr;
  _vertical = nullptr;

  _built_scale = UiScale::get();
  const int margin = ui_round(MARGIN);
  _horizontal = new OffsetSplitter(Qt::Horizontal, *data, SaveData::HORIZONTAL_SPLITTER_OFFSET,
                                   LayoutLogic::OffsetBase::START, this);
  _horizontal->setObjectName("horizontal_splitter");
  _horizontal->setHandleWidth(margin);
  // The whole frame hangs under the horizontal splitter, so hiding and deleting this one widget
  // retires it all.
  _root = _horizontal;

  auto* left = new QWidget;
  left->setObjectName("left_column");
  left->setMinimumWidth(ui_round(LEFT_MIN_WIDTH));
  auto* column = new QVBoxLayout(left);
  column->setContentsMargins(margin, margin, 0, margin);
  column->setSpacing(margin);
  _global_actions = new GlobalActions(_gui, left);
  column->addWidget(_global_actions);

  // Panels are made through create_layout_node and remembered for the accessors.
  auto node = [this](Part part) {
    QWidget* w = create_layout_node(part);
    if (auto* editor = dynamic_cast<CodeEditor*>(w)) _code_editor = editor;
    if (auto* inspector = dynamic_cast<Inspector*>(w)) _inspector = inspector;
    return w;
  };
  // The saved layout is reduced to one of four cases; frame.parts lists the panels for the left
  // column in order.
  const LayoutLogic::Frame frame = LayoutLogic::frame_case(data->get_layout());
  switch (frame.kind) {
    case LayoutLogic::FrameCase::SPLIT: {
      _vertical = new OffsetSplitter(Qt::Vertical, *data, SaveData::LEFT_VERTICAL_SPLITTER_OFFSET,
                                     LayoutLogic::OffsetBase::END);
      _vertical->setObjectName("left_vertical_splitter");
      _vertical->setHandleWidth(ui_round(VERTICAL_SPLIT_GAP));
      // A splitter places widgets in the order they are added, so the first part is the upper one.
      _vertical->addWidget(node(frame.parts[0]));
      _vertical->addWidget(node(frame.parts[1]));
      column->addWidget(_vertical, 1);
      break;
    }
    case LayoutLogic::FrameCase::TOGGLE_ROW: {
      auto* box = new QWidget;
      auto* box_layout = new QVBoxLayout(box);
      box_layout->setContentsMargins(0, 0, 0, 0);
      box_layout->setSpacing(margin);
      // This call fills _toggles in the order of frame.parts. It has to come before the loop that
      // pairs button i with panel i.
      box_layout->addWidget(_build_toggle_row(frame.parts), 0, Qt::AlignHCenter);
      std::vector<QWidget*> panels;
      for (Part part : frame.parts) {
        QWidget* panel = node(part);
        // An explicit hide lasts when the parent is shown later, so only the chosen panel appears.
        panel->hide();
        box_layout->addWidget(panel, 1);
        panels.push_back(panel);
      }
      // The pressed button's panel is shown, the others hidden; the first starts pressed.
      for (size_t i = 0; i < _toggles.size(); ++i) {
        QPointer<QWidget> shown = panels[i];
        std::vector<QPointer<QWidget>> all(panels.begin(), panels.end());
        // Switching buttons emits toggled twice, once for the button going off and once for the
        // one going on; only the latter acts. With box as the context, the connection ends when
        // box is deleted.
        connect(_toggles[i], &QAbstractButton::toggled, box, [shown, all](bool on) {
          if (!on) return;
          for (const auto& p : all)
            if (p && p != shown) p->hide();
          if (shown) shown->show();
        });
      }
      if (!_toggles.empty()) _toggles[0]->setChecked(true);
      if (!panels.empty()) panels[0]->show();
      column->addWidget(box, 1);
      break;
    }
    case LayoutLogic::FrameCase::SINGLE:
      column->addWidget(node(frame.parts[0]), 1);
      break;
    case LayoutLogic::FrameCase::EMPTY:
      // The stretch takes the free height and keeps the top bar at the top of the column.
      column->addStretch(1);
      break;
  }

  auto* right = new QWidget;
  right->setObjectName("right_column");
  auto* right_column = new QVBoxLayout(right);
  right_column->setContentsMargins(0, margin, 0, 0);
  right_column->setSpacing(0);
  _tab_bar = new TabBar(_gui, right);
  right_column->addWidget(_tab_bar);
  // The static cast relies on create_layout_node() returning a Display for VIEWPORT.
  _display = static_cast<Display*>(create_layout_node(Part::VIEWPORT));
  right_column->addWidget(_display, 1);

  _horizontal->addWidget(left);
  _horizontal->addWidget(right);
  // Stretch 0 against 1 gives extra window width to the canvas side, while the left column keeps
  // its size.
  _horizontal->setStretchFactor(0, 0);
  _horizontal->setStretchFactor(1, 1);
  layout()->addWidget(_horizontal);
  // Painted last of the columns: the canvas waits for an image drawn elsewhere at its paint.
  right->raise();
  // Runs after _display is set, because the slots take the canvas from it.
  _wire_zoom();
}

QWidget* EditorScene::_build_toggle_row(const std::vector<Part>& parts) {
  auto* row = new QWidget;
  row->setObjectName("layout_toggle_row");
  auto* row_layout = new QHBoxLayout(row);
  row_layout->setContentsMargins(0, 0, 0, 0);
  row_layout->setSpacing(ui_round(4));
  auto* group = new QButtonGroup(row);
  group->setExclusive(true);
  std::vector<std::pair<QPointer<QPushButton>, Part>> named;
  for (Part part : parts) {
    auto* button = new QPushButton(row);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFlat(true);
    button->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("FlatButton"));
    button->setIcon(InterfaceIcons::get(LayoutLogic::icon_name(part)));
    button->setCursor(Qt::PointingHandCursor);
    // It acts on the press; the exclusive group keeps a pressed button pressed.
    connect(button, &QPushButton::pressed, button, [button] { button->setChecked(true); });
    group->addButton(button);
    row_layout->addWidget(button);
    // Appended in the order of parts; update_layout() and toggle_buttons() rely on that order.
    _toggles.emplace_back(button);
    named.emplace_back(button, part);
  }
  // Captures the button and part pairs by value, since the lambda is kept by the language signal
  // after this method returns.
  auto retranslate = [named] {
    for (const auto& [button, part] : named)
      if (button) button->setText(QString::fromStdString(TranslationUtils::get_layout_part_name(part)));
  };
  retranslate();
  _row_connections += _gui.configs().language_changed.connect(retranslate);
  // Asked to see a node in the inspector: the inspector's button is pressed.
  for (const auto& [button, part] : named) {
    // Without an inspector in the row no scroll connection is made.
    if (part != Part::INSPECTOR) continue;
    QPointer<QPushButton> inspector_button = button;
    _row_connections += _gui.state().requested_scroll_to_selection.connect([inspector_button](const XID&, int) {
      if (inspector_button) inspector_button->setChecked(true);
    });
  }
  return row;
}

// Each slot holds the canvas of this build, so this has to run again after every rebuild.
// Assigning replaces the slots of the previous frame, and with no canvas left a zoom call does
// nothing.
void EditorScene::_wire_zoom() {
  QPointer<CanvasView> view = canvas();
  _gui.slots.zoom_in = [view] {
    if (view) view->zoom_in();
  };
  _gui.slots.zoom_out = [view] {
    if (view) view->zoom_out();
  };
  _gui.slots.zoom_reset = [view] {
    if (view) view->zoom_reset();
  };
}

}  // namespace skivra
