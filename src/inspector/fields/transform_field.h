#pragma once
#include "inspector/fields/side_button_field.h"

namespace skivra {

class TransformPopup;

// The field of a transform list attribute (transform, gradientTransform). Typed text is read
// by the attribute; the side button opens the popup that edits the list entry by entry.
class TransformField : public SideButtonField {
  Q_OBJECT

public:
  explicit TransformField(State& state, QWidget* parent = nullptr);

  void set_value(const std::string& new_value, bool save = false) override;
  void sync() override;
  void setup_placeholder();

  // The popup over the element's attribute (created on the element when absent), not shown.
  TransformPopup* create_transform_popup();

protected:
  void _start() override;
  void _on_typed(const QString& text) override;
  void _on_submitted(const QString& text) override;

private:
  void _open_popup();
};

}  // namespace skivra
