/*
 * Wraps a colour picker in a popup panel and, on the first show only, puts off its set-up to the
 * next frame. current_value must be filled in before that frame runs.
 */
#include "inspector/color/color_edit_popup.h"

#include <QVBoxLayout>

#include "base/frame_loop.h"
#include "inspector/color/good_color_picker.h"

namespace skivra {

ColorEditPopup::ColorEditPopup(SaveData* save_data, bool enable_alpha, QWidget* parent) : PanelWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  _picker = new GoodColorPicker(save_data, enable_alpha, this);
  layout->addWidget(_picker);
}

void ColorEditPopup::showEvent(QShowEvent* event) {
  PanelWidget::showEvent(event);
  if (_started) return;
  _started = true;
  // The popup may be deleted before the frame comes; the guarded pointer is then null and the
  // callback does nothing.
  QPointer<ColorEditPopup> self(this);
  frame_loop().next_frame([self] {
    if (!self) return;
    self->_picker->setup_color(self->current_value, Color{0, 0, 0, 1});
    // Connected after setup_color, so a change signalled during the set-up is not announced as a
    // pick.
    connect(self->_picker, &GoodColorPicker::color_changed, self.data(), &ColorEditPopup::color_picked);
  });
}

}  // namespace skivra
