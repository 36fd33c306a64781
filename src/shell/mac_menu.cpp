/*
 * Builds the menus of a native menu bar from the model and sends a chosen item either to the GUI
 * frame as an action or to the snap setting. A rebuild replaces the model, the menus and the
 * action table together, so one pair of menu and item indices names the same entry in the model
 * and in the actions. Checked states are then recomputed from a snapshot of the state and
 * settings, after a rebuild, a change signal or a trigger.
 */
#include "shell/mac_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/state.h"
#include "gui/frame/handler_gui.h"
#include "gui/theme/interface_icons.h"

namespace skivra {

using Model = MacMenuModel;

MacMenu::MacMenu(HandlerGUI& gui, QMenuBar* bar, QObject* parent) : QObject(parent), _gui(gui), _bar(bar) {
  Configs& configs = gui.configs();
  State& state = gui.state();
  _connections += configs.language_changed.connect([this] { rebuild(); });
  _connections += configs.shortcuts_changed.connect([this] { rebuild(); });
  _connections += configs.snap_changed.connect([this] { update_marks(); });
  for (auto* signal : {&state.view_rasterized_changed, &state.show_grid_changed, &state.show_handles_changed,
                       &state.show_reference_changed, &state.overlay_reference_changed, &state.show_debug_changed})
    _connections += signal->connect([this] { update_marks(); });
  rebuild();
}

MacMenu::~MacMenu() = default;

MacMenu* MacMenu::install(HandlerGUI& gui, QMainWindow& window) {
  auto* bar = new QMenuBar;
  bar->setNativeMenuBar(true);
  // Asking for a native bar is only a request. Where the platform refuses it, the bar has no
  // parent yet and has to be deleted here.
  if (!bar->isNativeMenuBar()) {
    delete bar;
    return nullptr;
  }
  window.setMenuBar(bar);
  // The window owns the bar and the bar owns this object, so both go with the window.
  return new MacMenu(gui, bar, bar);
}

void MacMenu::rebuild() {
  // The guarded pointer turns null once the bar is destroyed, and a late signal then does nothing.
  if (!_bar) return;
  // The old menus may be showing the item that led here: they go at the end of the event.
  for (QMenu* menu : _menus) {
    _bar->removeAction(menu->menuAction());
    menu->deleteLater();
  }
  _menus.clear();
  _actions.clear();
  _model = Model::build();
  for (const Model::Menu& spec : _model) {
    auto* menu = new QMenu(QString::fromStdString(spec.title.empty() ? "Skivra" : spec.title), _bar);
    auto* radios = new QActionGroup(menu);
    // Without exclusion the group changes no mark by itself, so a stored step of 3 can leave the
    // six radios unmarked.
    radios->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    std::vector<QAction*> actions;
    for (const Model::Item& item : spec.items) {
      if (item.kind == Model::Kind::SEPARATOR) {
        // Separators take a slot too, which keeps the action indices equal to the model's item
        // indices.
        actions.push_back(menu->addSeparator());
        continue;
      }
      // The binding is shown after a tab: text, not a shortcut of the bar.
      QString text = QString::fromStdString(item.text);
      if (!item.accelerator.empty()) text += '\t' + QString::fromStdString(item.accelerator);
      QAction* action = menu->addAction(text);
      if (item.kind == Model::Kind::ICON) action->setIcon(InterfaceIcons::get(item.icon));
      if (item.kind == Model::Kind::CHECK || item.kind == Model::Kind::RADIO) action->setCheckable(true);
      if (item.kind == Model::Kind::RADIO) radios->addAction(action);
      // Help has an "open_settings" entry as well, so the menu's role decides which one becomes
      // the Preferences item. NoRole keeps Qt from moving other entries by guessing from their
      // text.
      if (spec.role == Model::Role::APPLICATION && item.action == "open_settings")
        action->setMenuRole(QAction::PreferencesRole);
      else
        action->setMenuRole(QAction::NoRole);
      // The item is captured by value because a rebuild replaces _model, and a reference into it
      // would dangle.
      connect(action, &QAction::triggered, this, [this, item] { _trigger(item); });
      actions.push_back(action);
    }
    _bar->addMenu(menu);
    _menus.push_back(menu);
    _actions.push_back(std::move(actions));
  }
  update_marks();
}

Model::MarkState MacMenu::mark_state() const {
  const State& state = _gui.state();
  Model::MarkState marks;
  marks.show_grid = state.show_grid;
  marks.show_handles = state.show_handles;
  marks.view_rasterized = state.view_rasterized;
  marks.show_reference = state.show_reference;
  marks.overlay_reference = state.overlay_reference;
  marks.show_debug = state.show_debug;
  // Without settings snap stays 0, which marks neither the toggle nor a step.
  if (const SaveData* data = _gui.configs().savedata()) marks.snap = data->get_real(SaveData::SNAP);
  return marks;
}

void MacMenu::update_marks() {
  const Model::MarkState marks = mark_state();
  // setChecked() does not emit triggered, so setting marks cannot lead back into _trigger().
  for (size_t m = 0; m < _model.size() && m < _actions.size(); ++m)
    for (size_t i = 0; i < _model[m].items.size() && i < _actions[m].size(); ++i)
      if (_actions[m][i]->isCheckable()) _actions[m][i]->setChecked(Model::is_marked(_model[m].items[i], marks));
}

QAction* MacMenu::item_action(int menu, int item) const {
  if (menu < 0 || menu >= static_cast<int>(_actions.size())) return nullptr;
  const auto& actions = _actions[menu];
  return item >= 0 && item < static_cast<int>(actions.size()) ? actions[item] : nullptr;
}

void MacMenu::_trigger(const Model::Item& item) {
  if (item.kind == Model::Kind::RADIO) {
    // Steps are positive and the sign holds on or off, so picking 2 while -0.5 is stored also
    // turns snapping on.
    if (SaveData* data = _gui.configs().savedata()) data->set(SaveData::SNAP, item.value);
  } else if (!item.action.empty()) {
    _gui.throw_action_event(item.action);
  }
  // A mark shows the state, not the click.
  update_marks();
}

}  // namespace skivra
