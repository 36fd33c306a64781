#pragma once
#include <QPointer>
#include <QString>

#include <string>

#include "gui/widgets/panel_widget.h"

namespace skivra {

class GoodColorPicker;
class SaveData;

// The settings colour field's popup: a colour picker whose every change is announced.
class ColorEditPopup : public PanelWidget {
  Q_OBJECT

public:
  ColorEditPopup(SaveData* save_data, bool enable_alpha, QWidget* parent = nullptr);

  std::string current_value;
  GoodColorPicker* picker() const { return _picker; }

Q_SIGNALS:
  void color_picked(const QString& color);

protected:
  void showEvent(QShowEvent* event) override;

private:
  GoodColorPicker* _picker = nullptr;
  bool _started = false;
};

}  // namespace skivra
