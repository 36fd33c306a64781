#pragma once
#include <string_view>

class QWidget;

namespace skivra {

class Element;
class State;

// The field kinds, by the attribute's type and number range.
enum class AttributeFieldKind {
  ID,
  HREF,
  TRANSFORM,
  COLOR,
  ENUM,
  NUMBER_WITH_SLIDER,
  NUMBER,
  UNRECOGNIZED,
};

// The one factory of attribute fields.
class AttributeFieldBuilder {
public:
  AttributeFieldBuilder() = delete;

  // The kind for an attribute name; the name alone decides, not the element.
  static AttributeFieldKind kind_for(std::string_view attribute);

  // A new field bound to the element and attribute, not yet placed (it starts when first
  // shown). The caller owns the widget and places it; AttributeField::of(widget) gives the
  // field's protocol (set_value, sync, field_focused).
  static QWidget* create(std::string_view attribute, Element& element, State& state, QWidget* parent = nullptr);
};

}  // namespace skivra
