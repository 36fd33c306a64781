#pragma once
#include "gui/widgets/titled_panel.h"

namespace skivra {

// A titled panel with the title at the left of the panel.
class HTitledPanel : public TitledPanel {
public:
  explicit HTitledPanel(QWidget* parent = nullptr) : TitledPanel(false, parent) {}
};

}  // namespace skivra
