/*
 * Builds the dialog that edits the panel's layout and slots. The drop-downs and clear buttons
 * write straight to the save data, and the rows are not patched in place: the change signal runs
 * _rebuild_rows(), which makes them all again from what is stored. Each handler fetches savedata()
 * anew and checks it for null, so no pointer to it is kept between events.
 */
#include "menus/shortcut_panel_config.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/translator.h"
#include "editor/configs.h"
#include "editor/save_data.h"
#include "editor/shortcut_utils.h"
#include "editor/translation_utils.h"
#include "gui/frame/ui_scale.h"
#include "gui/theme/interface_icons.h"
#include "gui/theme/proxy_style.h"
#include "gui/widgets/dropdown.h"
#include "menus/shortcut_panel_logic.h"

namespace skivra {

ShortcutPanelConfig::ShortcutPanelConfig(Configs& configs, QWidget* parent) : DialogPanel(parent), _configs(configs) {
  setObjectName("shortcut_panel_config");
  title_label()->setText(QString::fromStdString(skivra::tr("Configure Shortcut Panel")));
  message_label()->hide();

  auto* layout_row = new QHBoxLayout;
  layout_row->addWidget(new QLabel(QString::fromStdString(skivra::tr("Layout"))));
  _layout = new Dropdown;
  std::vector<FieldValue> values;
  std::map<FieldValue, std::string> texts;
  for (const auto& [layout, text] : ShortcutPanelLogic::get_preset_value_text_map()) {
    // List entries, text keys and the current value all hold a 64-bit integer, because a
    // FieldValue of another type would not compare equal to them.
    values.emplace_back(static_cast<std::int64_t>(layout));
    texts[FieldValue(static_cast<std::int64_t>(layout))] = text;
  }
  _layout->set_values(std::move(values));
  _layout->set_value_text_map(std::move(texts));
  // The stored layout is set before the connect below, so showing it does not write it back.
  if (const SaveData* data = _configs.savedata())
    _layout->set_value(FieldValue(static_cast<std::int64_t>(data->get_int(SaveData::SHORTCUT_PANEL_LAYOUT))), false);
  connect(_layout, &Dropdown::value_changed, this, [this](const FieldValue& value) {
    if (SaveData* data = _configs.savedata()) data->set(SaveData::SHORTCUT_PANEL_LAYOUT, value);
  });
  _layout->setMinimumWidth(ui_round(200));
  layout_row->addWidget(_layout, 1);
  parts()->addLayout(layout_row);

  // An empty placeholder: _rebuild_rows() needs a widget that is already in parts() to replace.
  _rows = new QWidget;
  _rows->setMinimumWidth(ui_round(340));
  parts()->addWidget(_rows);
  _connections += _configs.shortcut_panel_changed.connect([this] { _rebuild_rows(); });
  _rebuild_rows();

  QPushButton* close = add_button(skivra::tr("Close"));
  connect(close, &QPushButton::clicked, this, [this] { close_dialog(); });
}

void ShortcutPanelConfig::_rebuild_rows() {
  SaveData* data = _configs.savedata();
  if (!data) return;
  // The old rows may be the sender of this change: they go at the end of the event.
  QWidget* old = _rows;
  _rows = new QWidget;
  _rows->setMinimumWidth(old->minimumWidth());
  // replaceWidget() hands back the old widget's layout item, which the caller owns. Deleting the
  // item leaves the widget itself alive for deleteLater().
  delete parts()->replaceWidget(old, _rows);
  old->hide();
  old->deleteLater();
  // Both lists point into the old rows. They are refilled in slot order with one entry per slot,
  // so an index is also a slot number.
  _slot_dropdowns.clear();
  _clear_buttons.clear();

  const auto& actions = ShortcutUtils::get_all_actions();
  std::vector<FieldValue> values;
  std::map<FieldValue, std::string> texts;
  for (const auto& action : actions) {
    values.emplace_back(action);
    texts[FieldValue(action)] = TranslationUtils::get_action_description(action);
  }
  // Each row gets the same list of taken actions, its own included: with an action in slot 0, the
  // rows of slots 0 and 1 both have it disabled, which keeps it from being picked twice.
  std::vector<FieldValue> used;
  for (const auto& [slot, action] : data->get_shortcut_panel_slots()) used.emplace_back(action);

  auto* grid = new QGridLayout(_rows);
  grid->setContentsMargins(0, 0, 0, 0);
  const int box = ui_round(28);
  for (int slot = 0; slot < SaveData::SHORTCUT_PANEL_MAX_SLOTS; ++slot) {
    const std::string action = data->get_shortcut_panel_slot(slot);
    auto* icon = new QLabel;
    icon->setFixedSize(box, box);
    icon->setAlignment(Qt::AlignCenter);
    if (!action.empty()) icon->setPixmap(InterfaceIcons::get(ShortcutUtils::get_action_icon(action)).pixmap(ui_round(16)));
    grid->addWidget(icon, slot, 0);

    auto* dropdown = new Dropdown;
    dropdown->setMinimumSize(ui_round(100), box);
    dropdown->set_align_left(true);
    dropdown->set_values(values);
    dropdown->set_value_text_map(texts);
    dropdown->set_disabled_values(used);
    // A free slot shows a default FieldValue rather than an empty action name, and is set before
    // the connect so that nothing is stored.
    dropdown->set_value(action.empty() ? FieldValue() : FieldValue(action), false);
    connect(dropdown, &Dropdown::value_changed, this, [this, slot](const FieldValue& value) {
      // get_if() gives null for a value that is not a string, and the slot is then left as it was.
      const auto* chosen = std::get_if<std::string>(&value);
      if (SaveData* d = _configs.savedata(); d && chosen) d->set_shortcut_panel_slot(slot, *chosen);
    });
    grid->addWidget(dropdown, slot, 1);
    _slot_dropdowns.push_back(dropdown);

    QPushButton* clear = nullptr;
    if (!action.empty()) {
      clear = new QPushButton;
      clear->setIcon(InterfaceIcons::get("Close"));
      clear->setFixedSize(box, box);
      clear->setCursor(Qt::PointingHandCursor);
      clear->setFocusPolicy(Qt::NoFocus);
      clear->setProperty(ProxyStyle::VARIATION_PROPERTY, QStringLiteral("FlatButton"));
      connect(clear, &QPushButton::clicked, this, [this, slot] {
        if (SaveData* d = _configs.savedata()) d->erase_shortcut_panel_slot(slot);
      });
      grid->addWidget(clear, slot, 2);
    } else {
      // Holds the place of the clear button, so the drop-downs keep the same width in free and set
      // rows.
      grid->addItem(new QSpacerItem(box, box, QSizePolicy::Fixed, QSizePolicy::Fixed), slot, 2);
    }
    _clear_buttons.push_back(clear);
  }
  grid->setColumnStretch(1, 1);
  _rows->show();
}

}  // namespace skivra
