#pragma once
#include <QSplitter>

#include "editor/save_data.h"
#include "shell/layout_logic.h"

namespace skivra {

// A splitter of two sections whose divider stands at an offset stored in the settings: the
// offset is applied at every resize (clamped to the sections' minimum sizes, the stored value
// untouched) and a divider dragged by the user stores its new offset.
class OffsetSplitter : public QSplitter {
public:
  OffsetSplitter(Qt::Orientation orientation, SaveData& data, SaveData::Field field, LayoutLogic::OffsetBase base,
                 QWidget* parent = nullptr);

  // Puts the divider where the stored offset says.
  void apply_offset();
  int stored_offset() const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  int _length() const;
  int _min_length(int index) const;
  void _on_moved();

  SaveData& _data;
  SaveData::Field _field;
  LayoutLogic::OffsetBase _base;
  bool _applying = false;
};

}  // namespace skivra
