/*
 * Builds a row of disabled buttons from the bindings ActionMap holds for one action and tints
 * those that clash with another action. setup makes the buttons and then runs _update_conflicts,
 * which runs again whenever the configs signal shortcuts_changed. That later run refreshes only
 * tint and tooltip; the button texts stay as setup made them.
 */
#include "menus/presented_shortcut.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "base/action_map.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/proxy_style.h"
#include "menus/shortcut_conflicts.h"

namespace skivra {

PresentedShortcut::PresentedShortcut(Configs& configs, QWidget* parent) : QWidget(parent), _configs(configs) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(ui_round(4), ui_round(2), ui_round(4), ui_round(2));
  _label = new QLabel;
  _label->setTextFormat(Qt::PlainText);
  layout->addWidget(_label, 1);
  _row = new QWidget;
  auto* row = new QHBoxLayout(_row);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(ui_round(4));
  layout->addWidget(_row);
  _connections += _configs.shortcuts_changed.connect([this] { _update_conflicts(); });
}

void PresentedShortcut::setup(const std::string& action) {
  _action = action;
  for (const KeyBinding& binding : ActionMap::main().action_get_events(action)) {
    auto* button = new QPushButton(QString::fromStdString(binding.to_text()), _row);
    button->setEnabled(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(ui_round(160), ui_round(24));
    set_theme_variation(button, "TranslucentButton");
    _row->layout()->addWidget(button);
    _buttons.push_back(button);
  }
  _update_conflicts();
}

void PresentedShortcut::_update_conflicts() {
  SaveData* data = _configs.savedata();
  if (!data) return;
  const auto& events = ActionMap::main().action_get_events(_action);
  const Color w = data->get_color(SaveData::BASIC_COLOR_WARNING);
  // Button i stands for binding i, because setup adds the buttons in list order. The second bound
  // covers a binding list that has become shorter than the row.
  for (std::size_t i = 0; i < _buttons.size() && i < events.size(); ++i) {
    QPushButton* button = _buttons[i];
    if (ShortcutConflicts::is_conflicting(*data, events, i)) {
      QPalette p = button->palette();
      // The buttons stay disabled, so the tint has to go into the Disabled group; a colour set for
      // the Active group would not show.
      p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor::fromRgbF(w.r, w.g, w.b, 0.8));
      button->setPalette(p);
      button->setToolTip(QString::fromStdString(ShortcutConflicts::tooltip(*data, events[i], _action)));
    } else {
      // An empty palette drops an earlier tint, and the button takes its inherited colours again.
      button->setPalette(QPalette());
      button->setToolTip({});
    }
  }
}

}  // namespace skivra
