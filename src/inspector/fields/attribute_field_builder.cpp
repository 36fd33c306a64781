#include "inspector/fields/attribute_field_builder.h"

#include <string>

#include "inspector/color/color_field.h"
#include "inspector/fields/enum_field.h"
#include "inspector/fields/name_field.h"
#include "inspector/fields/number_field.h"
#include "inspector/fields/number_field_with_slider.h"
#include "inspector/fields/transform_field.h"
#include "inspector/fields/unrecognized_field.h"
#include "model/db.h"

namespace skivra {

AttributeFieldKind AttributeFieldBuilder::kind_for(std::string_view attribute) {
  switch (DB::get_attribute_type(attribute)) {
    case AttributeType::ID: return AttributeFieldKind::ID;
    case AttributeType::HREF: return AttributeFieldKind::HREF;
    case AttributeType::TRANSFORM_LIST: return AttributeFieldKind::TRANSFORM;
    case AttributeType::COLOR: return AttributeFieldKind::COLOR;
    case AttributeType::ENUM: return AttributeFieldKind::ENUM;
    case AttributeType::NUMERIC:
      return DB::attribute_number_range(attribute) == NumberRange::UNIT ? AttributeFieldKind::NUMBER_WITH_SLIDER
                                                                         : AttributeFieldKind::NUMBER;
    case AttributeType::LIST:
    case AttributeType::PATHDATA:
    case AttributeType::UNKNOWN: break;
  }
  return AttributeFieldKind::UNRECOGNIZED;
}

QWidget* AttributeFieldBuilder::create(std::string_view attribute, Element& element, State& state, QWidget* parent) {
  QWidget* widget = nullptr;
  AttributeField* field = nullptr;
  auto make = [&](auto* made) {
    widget = made;
    field = made;
  };
  switch (kind_for(attribute)) {
    case AttributeFieldKind::ID: make(new IdField(state, parent)); break;
    case AttributeFieldKind::HREF: make(new HrefField(state, parent)); break;
    case AttributeFieldKind::ENUM: make(new EnumField(state, parent)); break;
    case AttributeFieldKind::NUMBER_WITH_SLIDER: make(new NumberFieldWithSlider(state, parent)); break;
    case AttributeFieldKind::NUMBER: make(new NumberField(state, parent)); break;
    case AttributeFieldKind::COLOR: make(new ColorField(state, parent)); break;
    // The transform list field is not built yet: the plain field stands in.
    case AttributeFieldKind::TRANSFORM: make(new TransformField(state, parent)); break;
    case AttributeFieldKind::UNRECOGNIZED: make(new UnrecognizedField(state, parent)); break;
  }
  // The id and reference fields keep their fixed names.
  field->set_attribute_name(std::string(attribute));
  field->set_element(element);
  return widget;
}

}  // namespace skivra
