#pragma once
#include <optional>

#include "gui/widgets/better_line_edit.h"
#include "inspector/fields/attribute_field.h"

namespace skivra {

// The number field: a typed expression, evaluated and clamped to the attribute's range.
class NumberField : public BetterLineEdit, public AttributeField {
  Q_OBJECT

public:
  explicit NumberField(State& state, QWidget* parent = nullptr);
  ~NumberField() override;

  QWidget* widget() override { return this; }
  // Also sets the cached range.
  void set_attribute_name(std::string name) override;

  void set_value(const std::string& new_value, bool save = false) override;
  void sync() override;
  void setup_placeholder();

  double cached_min_value() const { return _cached_min_value; }
  double cached_max_value() const { return _cached_max_value; }

  // The text to store for a typed text: "" for an empty text, else the clamped value of the
  // expression in the attribute's number form, a percentage (the expression before "%")
  // clamped by its fraction; none when the expression gives no finite number.
  static std::optional<std::string> text_to_store(Element* element, const std::string& attribute,
                                                  const std::string& text, double min_value, double max_value);

protected:
  void _start() override;
  void _on_attribute_changed() override;
  void _on_ancestor_attribute_changed() override;
  void showEvent(QShowEvent* event) override;

private:
  double _cached_min_value = 0.0;
  double _cached_max_value = 0.0;
  LineEditColor _color;
};

}  // namespace skivra
