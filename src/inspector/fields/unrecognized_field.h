#pragma once
#include "gui/widgets/better_line_edit.h"
#include "inspector/fields/attribute_field.h"

namespace skivra {

// The plain field: the text as typed, for attributes without a field of their own. It reads
// the value once when placed and does not follow later changes.
class UnrecognizedField : public BetterLineEdit, public AttributeField {
  Q_OBJECT

public:
  explicit UnrecognizedField(State& state, QWidget* parent = nullptr);
  ~UnrecognizedField() override;

  QWidget* widget() override { return this; }
  void set_value(const std::string& new_value, bool save = false) override;
  void sync() override;
  // The tooltip in the current language.
  void update_translation();

protected:
  void _start() override;
  void showEvent(QShowEvent* event) override;

private:
  LineEditColor _color;
};

}  // namespace skivra
