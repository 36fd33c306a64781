#pragma once
#include "gui/widgets/better_line_edit.h"
#include "inspector/fields/attribute_field.h"
#include "model/attribute.h"

namespace skivra {

// A field whose text is a name judged by a validity level: the id field and the reference
// field. Accepts the empty text (which removes the attribute) and every text that is not
// INVALID.
class NameField : public BetterLineEdit, public AttributeField {
  Q_OBJECT

public:
  using Level = Attribute::NameValidityLevel;

  NameField(State& state, std::string fixed_name, QWidget* parent = nullptr);
  ~NameField() override;

  QWidget* widget() override { return this; }
  // The name is fixed.
  void set_attribute_name(std::string) override {}

  void set_value(const std::string& new_value, bool save = false) override;
  void sync() override;

  bool is_accepted(std::string_view text) const;
  virtual Level validity(std::string_view text) const = 0;

protected:
  void _start() override;
  void showEvent(QShowEvent* event) override;

private:
  LineEditColor _color;
};

class IdField : public NameField {
  Q_OBJECT

public:
  explicit IdField(State& state, QWidget* parent = nullptr);
  Level validity(std::string_view text) const override;
};

class HrefField : public NameField {
  Q_OBJECT

public:
  explicit HrefField(State& state, QWidget* parent = nullptr);
  Level validity(std::string_view text) const override;
};

}  // namespace skivra
