#pragma once
#include <memory>

#include "base/connection_set.h"
#include "gui/widgets/panel_widget.h"

class QLabel;
class QToolButton;

namespace skivra {

class BetterLineEdit;
class ColorEdit;
class Configs;
class Palette;

// The popup of one palette colour: its name (edited in a field), its value in a colour field
// and a button that asks for its deletion.
class ConfigureColorPopup : public PanelWidget {
  Q_OBJECT

public:
  ConfigureColorPopup(Configs& configs, std::shared_ptr<Palette> palette, int idx, QWidget* parent = nullptr);

  std::shared_ptr<Palette> palette;
  int idx = -1;

  QLabel* name_label() const { return _name_label; }
  QToolButton* edit_button() const { return _edit; }
  BetterLineEdit* name_edit() const { return _name_edit; }
  ColorEdit* color_edit() const { return _color_edit; }
  QToolButton* delete_button() const { return _delete; }
  void start_name_edit();

Q_SIGNALS:
  void color_deletion_requested();
  // The colour's value or name was changed.
  void color_edited();

private:
  void _show_name();
  void _retranslate();

  QWidget* _name_row = nullptr;
  QLabel* _name_label = nullptr;
  QToolButton* _edit = nullptr;
  BetterLineEdit* _name_edit = nullptr;
  ColorEdit* _color_edit = nullptr;
  QToolButton* _delete = nullptr;
  ConnectionSet _connections;
};

}  // namespace skivra
