#pragma once
#include "inspector/fields/side_button_field.h"

namespace skivra {

class ContextPopup;

// The keyword field: one of the attribute's keywords, typed or chosen in its popup.
class EnumField : public SideButtonField {
  Q_OBJECT

public:
  explicit EnumField(State& state, QWidget* parent = nullptr);

  void set_value(const std::string& new_value, bool save = false) override;
  void sync() override;
  void setup_placeholder();

  // The empty text or one of the keywords, exactly.
  static bool is_accepted(std::string_view attribute, std::string_view text);
  // The keyword popup, not shown: the reset entry, then one entry per keyword.
  ContextPopup* create_keyword_popup();

protected:
  void _start() override;
  void _on_ancestor_attribute_changed() override;
  void _on_typed(const QString& text) override;
  void _on_submitted(const QString& text) override;

private:
  void _open_popup();
};

}  // namespace skivra
