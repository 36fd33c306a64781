/*
 * Chooses the kind of inspector field from an attribute's type in the database, and separately
 * creates an UnrecognizedField bound to an attribute and element.
 */
#include "inspector/attribute_field_builder.h"

#include <string>

#include "inspector/unrecognized_field.h"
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
      // Among numeric attributes only those with the unit range get the slider; any other range
      // gives a plain number field.
      return DB::attribute_number_range(attribute) == NumberRange::UNIT ? AttributeFieldKind::NUMBER_WITH_SLIDER
                                                                         : AttributeFieldKind::NUMBER;
    // Naming these types instead of using a default label lets a compiler warn when a new type has
    // no case. They leave the switch and end as UNRECOGNIZED.
    case AttributeType::LIST:
    case AttributeType::PATHDATA:
    case AttributeType::UNKNOWN: break;
  }
  return AttributeFieldKind::UNRECOGNIZED;
}

QWidget* AttributeFieldBuilder::create(std::string_view attribute, Element& element, State& state, QWidget* parent) {
  auto* field = new UnrecognizedField(state, parent);
  field->set_attribute_name(std::string(attribute));
  field->set_element(element);
  return field;
}

}  // namespace skivra
