/*
 * Judges a reference by the markup rule it shares with ids and then by the base class's name
 * check; any level but INVALID is stored.
 */
#include "model/attribute_href.h"

#include "model/attribute_id.h"

namespace skivra {

AttributeHref::AttributeHref(std::string name) : Attribute(std::move(name)) {}

Attribute::NameValidityLevel AttributeHref::get_validity(std::string_view id) {
  if (id.empty() || !AttributeID::is_markup_safe(id)) return NameValidityLevel::INVALID;
  // One "#" goes before the name check, so "#a" is judged as "a".
  if (id.starts_with('#')) id.remove_prefix(1);
  return get_name_validity(id);
}

void AttributeHref::set_value(std::string_view new_value) {
  _set_value_base(get_validity(new_value) == NameValidityLevel::INVALID ? std::string_view() : new_value);
}

bool AttributeHref::_keeps_meaning(std::string_view text) const {
  return text.empty() || get_validity(text) != NameValidityLevel::INVALID;
}

}  // namespace skivra
