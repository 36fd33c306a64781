#pragma once
#include "gui/widgets/titled_panel.h"

namespace skivra {

// A titled panel with the title above the panel.
class VTitledPanel : public TitledPanel {
public:
  explicit VTitledPanel(QWidget* parent = nullptr) : TitledPanel(true, parent) {}
};

}  // namespace skivra
