/*
 * Shows a draggable bar of action buttons over the window and keeps it in place as the window, the
 * panel or the UI scale changes. update_layout() drops the contents and builds them again from the
 * save data, at the start and on each change signal. Placement goes through _logic, which works
 * out pixels from fractions and the current free area, so the panel's size must be settled before
 * it is placed. The event filter serves two objects: the window for its resizes and the handle for
 * drags.
 */
#include "menus/shortcut_panel.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>

#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/shortcut_utils.h"
#include "gui/frame/handler_gui.h"
#include "gui/frame/menu_stack.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/theme/theme_utils.h"
#include "gui/widgets/better_button.h"
#include "menus/shortcut_panel_config.h"

namespace skivra {

namespace {

using Logic = ShortcutPanelLogic;

// The drag handle: a pattern of dots tiled over a rectangle of at least the layout's size.
class DragHandle : public QWidget {
public:
  DragHandle(Logic::Size dots, QWidget* parent) : QWidget(parent), _dots(dots) {
    setCursor(Qt::SizeAllCursor);
    setFocusPolicy(Qt::NoFocus);
  }
  QSize minimumSizeHint() const override { return {ui_round(_dots.w), ui_round(_dots.h)}; }
  QSize sizeHint() const override { return minimumSizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Color c = ThemeUtils::common_subtle_text_color;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(c.r, c.g, c.b, c.a));
    const QSizeF tile(ui(_dots.w), ui(_dots.h));
    // The widget can be larger than the pattern, since update_layout() gives the handle a minimum
    // length of its own, so the tile is centred in it.
    const QPointF origin((width() - tile.width()) / 2, (height() - tile.height()) / 2);
    const double step = ui(8), radius = ui(1.5);
    // Starting half a step in centres each dot in its cell: where ui(8) is 8, a tile 16 wide puts
    // dots at 4 and 12.
    for (double y = step / 2; y < tile.height(); y += step)
      for (double x = step / 2; x < tile.width(); x += step)
        p.drawEllipse(origin + QPointF(x, y), radius, radius);
  }

private:
  Logic::Size _dots;
};

QPushButton* make_icon_button(QPushButton* button, std::string_view icon, std::string_view variation) {
  button->setIcon(InterfaceIcons::get(icon));
  button->setMinimumSize(ui_round(30), ui_round(30));
  button->setCursor(Qt::PointingHandCursor);
  button->setFocusPolicy(Qt::NoFocus);
  if (!variation.empty()) button->setProperty(ProxyStyle::VARIATION_PROPERTY, QString::fromUtf8(variation.data(), variation.size()));
  return button;
}

}  // namespace

ShortcutPanel::ShortcutPanel(HandlerGUI& gui, QWidget* window)
    : PanelWidget(window, "DarkPanel"), _gui(gui), _configs(gui.configs()), _window(window) {
  setObjectName("shortcut_panel");
  auto* outer = new QVBoxLayout(this);
  outer->setSizeConstraint(QLayout::SetFixedSize);
  if (window) window->installEventFilter(this);
  _connections += _configs.shortcut_panel_changed.connect([this] { update_layout(); });
  _scale_connection = connect(&gui, &HandlerGUI::ui_scale_applied, this, [this](double) { update_layout(); });
  // The contents come first, because the start position set below depends on the panel's built
  // size through free_area().
  update_layout();
  const SaveData* data = _configs.savedata();
  _layout = Logic::layout_from_number(data ? data->get_int(SaveData::SHORTCUT_PANEL_LAYOUT) : 0);
  const Logic::Point start = Logic::start_fractions(_layout);
  set_position_relative({start.x, start.y});
}

ShortcutPanel::~ShortcutPanel() {
  if (_window) _window->removeEventFilter(this);
  disconnect(_scale_connection);
}

ShortcutPanel* ShortcutPanel::show_in(HandlerGUI& gui) {
  QWidget* window = gui.window();
  if (!window) return nullptr;
  auto* panel = new ShortcutPanel(gui, window);
  panel->show();
  // Above the window's contents, under any menu or popup already open.
  panel->raise();
  for (QObject* child : window->children())
    if (auto* layer = dynamic_cast<StackLayer*>(child)) {
      // children() runs from bottom to top, so the first layer found is the lowest and the panel
      // goes below them all. The loop must end here, as restacking reorders the list it walks.
      panel->stackUnder(layer);
      break;
    }
  panel->sync_relative_position();
  return panel;
}

void ShortcutPanel::update_layout() {
  const SaveData* data = _configs.savedata();
  _layout = Logic::layout_from_number(data ? data->get_int(SaveData::SHORTCUT_PANEL_LAYOUT) : 0);
  const Logic::LayoutSpec& spec = Logic::get_layout_spec(_layout);

  // The theme's dark box without inner margin.
  set_panel_box_override(std::nullopt);
  // Read after the override is dropped, so the copy starts from the theme's box and not from the
  // last override.
  StyleBox box = panel_box();
  box.set_margin_all(0);
  set_panel_box_override(box);

  // The old contents may be in the middle of a click: they go at the end of the event.
  if (_box) {
    // A hidden widget takes no room in a layout, so the old box does not add to the new size while
    // it waits for deletion.
    _box->hide();
    _box->deleteLater();
  }
  _buttons.clear();
  _box = new QWidget(this);
  layout()->addWidget(_box);
  auto* main = new QBoxLayout(spec.horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, _box);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(ui_round(6));

  _handle = new DragHandle(spec.dots, _box);
  if (spec.horizontal)
    _handle->setMinimumWidth(ui_round(spec.handle));
  else
    _handle->setMinimumHeight(ui_round(spec.handle));
  // An old handle keeps its filter until it is deleted, but eventFilter() compares with _handle,
  // so only the new one can drag.
  _handle->installEventFilter(this);
  main->addWidget(_handle, 0, Qt::AlignCenter);

  _config = make_icon_button(new QPushButton(_box), "Gear", "TranslucentButton");
  _config->setObjectName("shortcut_panel_config_button");
  connect(_config, &QPushButton::clicked, this, [this] { _open_config(); });
  main->addWidget(_config, 0, Qt::AlignCenter);

  _area = new QWidget(_box);
  auto* grid = new QGridLayout(_area);
  const int margin = ui_round(4);
  grid->setContentsMargins(margin, margin, margin, margin);
  grid->setSpacing(ui_round(4));
  // Without save data the list is empty, and only the handle and the gear button have anything to
  // show.
  const auto actions = data ? Logic::button_actions(data->get_shortcut_panel_slots(), SaveData::SHORTCUT_PANEL_MAX_SLOTS)
                            : std::vector<std::string>{};
  for (int i = 0; i < static_cast<int>(actions.size()); ++i) {
    auto* button = new BetterButton(_area);
    button->set_action(actions[i]);
    make_icon_button(button, ShortcutUtils::get_action_icon(actions[i]), "");
    const Logic::Cell cell = Logic::grid_cell(_layout, i);
    grid->addWidget(button, cell.row, cell.column, Qt::AlignCenter);
    _buttons.push_back(button);
  }
  main->addWidget(_area, 0, Qt::AlignCenter);
  _box->show();
  // free_area() reads the panel's width and height, so the new contents must be laid out and the
  // panel shrunk before it is placed again.
  layout()->activate();
  adjustSize();
  sync_relative_position();
}

ShortcutPanelLogic::Size ShortcutPanel::free_area() const {
  if (!_window) return {0, 0};
  return Logic::free_area({static_cast<double>(_window->width()), static_cast<double>(_window->height())},
                          {static_cast<double>(width()), static_cast<double>(height())});
}

QPointF ShortcutPanel::position_window_relative() const {
  const Logic::Point p = _logic.position_window_relative();
  return {p.x, p.y};
}

void ShortcutPanel::set_position_relative(QPointF fractions) {
  // _logic gets the exact fractions and only the widget's place is rounded, such as 99.6 to 100,
  // so rounding errors do not pile up over many resizes.
  const Logic::Point pos = _logic.set_position_relative({fractions.x(), fractions.y()}, free_area());
  move(static_cast<int>(std::lround(pos.x)), static_cast<int>(std::lround(pos.y)));
}

void ShortcutPanel::set_position_absolute(QPointF point) {
  const Logic::Point pos = _logic.set_position_absolute({point.x(), point.y()}, free_area());
  move(static_cast<int>(std::lround(pos.x)), static_cast<int>(std::lround(pos.y)));
}

void ShortcutPanel::sync_relative_position() { set_position_relative(position_window_relative()); }

void ShortcutPanel::resizeEvent(QResizeEvent* event) {
  PanelWidget::resizeEvent(event);
  // The panel's own size is part of the free area, so new contents shift its place too. Moving
  // does not resize, so this does not loop.
  sync_relative_position();
}

bool ShortcutPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _window && event->type() == QEvent::Resize) sync_relative_position();
  if (watched == _handle && _handle) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      // buttons() tells what is held during the event, so a second button pressed in mid-drag
      // halts the moves, and the release of either button ends the drag.
      const bool primary_only = mouse->buttons() == Qt::LeftButton;
      if (type == QEvent::MouseButtonPress && primary_only) {
        _drag_offset = mouse->position();
        _dragging = true;
        return true;
      }
      if (type == QEvent::MouseMove && primary_only && _dragging && _window) {
        // The pointer in window coordinates, less the grab point in the handle, less the handle's
        // place in the panel, gives the panel's new top left corner. With the pointer at x 105, a
        // grab at 5 and the handle at 2, the panel goes to 98, before _logic fits it to the free
        // area. Mapping through the window keeps this right although the handle moves along with
        // the panel.
        set_position_absolute(_handle->mapTo(_window, mouse->position()) - _drag_offset - _handle->mapTo(this, QPointF()));
        return true;
      }
      if (type == QEvent::MouseButtonRelease) _dragging = false;
    }
  }
  return PanelWidget::eventFilter(watched, event);
}

void ShortcutPanel::_open_config() { _gui.add_menu(new ShortcutPanelConfig(_configs)); }

}  // namespace skivra
